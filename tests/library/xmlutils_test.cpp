/*
 * Checks the XML helpers on small documents written inline: finding a child element, reading a
 * node's text, turning backslash escapes into characters, and loading documents that may be
 * hostile or broken. Parse puts each sample through LoadXmlDocument, so the lookup tests depend on
 * the same loader that the last test examines. The helpers accept a null node, which lets a lookup
 * be nested in a read without a check between them.
 */
#include "library/xmlutils.h"

#include "tests/support/logcapture.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

namespace
{
// ASSERT macros cannot be used in a function that returns a value, so a sample that does not load
// is reported here and the test goes on with the document as it is.
wxXmlDocument Parse(const std::string& xml)
{
    wxXmlDocument document;
    EXPECT_TRUE(LoadXmlDocument(xml, document)) << xml;
    return document;
}

// The root's first child of that name.
const wxXmlNode* Node(const wxXmlDocument& document, const char* name)
{
    // Gives null when there is no such child. GetXmlNodeContent reads null as an empty string, so
    // a mistyped name in a test shows up as empty text, not as a crash.
    return FindXmlChild(document.GetRoot(), name);
}
} // namespace

TEST(XmlUtils, NodeTextIsItsFirstTextChild)
{
    // In the second element the comment is skipped and "After the note" is the first text child;
    // "bold" belongs to the inner element and "more" is a later text child, so neither is
    // returned. A CDATA section counts as text.
    const wxXmlDocument document = Parse(
        "<r><hello>Hello</hello><commented><!-- a note -->After the note<b>bold</b>more</commented>"
        "<cdata><![CDATA[<raw> & text]]></cdata><empty></empty><elements><b>inner</b></elements></r>");
    EXPECT_EQ(GetXmlNodeContent(Node(document, "hello")), "Hello");
    EXPECT_EQ(GetXmlNodeContent(Node(document, "commented")), "After the note") << "only that one child's text";
    EXPECT_EQ(GetXmlNodeContent(Node(document, "cdata")), "<raw> & text");
    EXPECT_EQ(GetXmlNodeContent(Node(document, "empty")), "");
    EXPECT_EQ(GetXmlNodeContent(Node(document, "elements")), "") << "text inside a child element is not the node's";
    EXPECT_EQ(GetXmlNodeContent(nullptr), "");
    EXPECT_EQ(GetXmlParamValue(document.GetRoot(), "hello"), "Hello");
    EXPECT_EQ(GetXmlParamValue(Node(document, "hello"), ""), "Hello") << "an empty name reads the node itself";
    EXPECT_EQ(GetXmlParamValue(document.GetRoot(), "missing"), "");
}

TEST(XmlUtils, FindXmlChildTakesTheFirstDirectElementOfExactlyThatName)
{
    // The root begins with a text node, so the search has to step over children that are not
    // elements.
    const wxXmlDocument document = Parse(
        "<r>text first<dc:title>one</dc:title><title>plain</title><Title>capital</Title>"
        "<dc:title>two</dc:title><deeper><wanted>inside</wanted></deeper></r>");
    EXPECT_EQ(GetXmlNodeContent(FindXmlChild(document.GetRoot(), "dc:title")), "one");
    EXPECT_EQ(GetXmlNodeContent(FindXmlChild(document.GetRoot(), "title")), "plain") << "no namespace processing";
    EXPECT_EQ(GetXmlNodeContent(FindXmlChild(document.GetRoot(), "Title")), "capital");
    EXPECT_EQ(FindXmlChild(document.GetRoot(), "wanted"), nullptr) << "only direct children";
    // The first child of title is its text node "plain", which has no children, so a search below
    // it ends in null.
    EXPECT_EQ(FindXmlChild(FindXmlChild(document.GetRoot(), "title")->GetChildren(), "x"), nullptr);
    EXPECT_EQ(FindXmlChild(nullptr, "r"), nullptr);
}

TEST(XmlUtils, GetXmlTextTurnsBackslashEscapesIntoCharacters)
{
    // Backslashes are doubled for C++: "a\\nb" is the four characters a, \, n, b in the document,
    // and the \n pair becomes one line feed. An unknown escape such as \q and a backslash at the
    // end stay as they are.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a\\nb", "a\nb"},
        {"tab\\there\\r", "tab\there\r"},
        {"\\\\n", "\\\\n"}, // two backslashes stay, and the n after them is a plain n
        {"ends\\", "ends\\"},
        {"\\q", "\\q"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
    {
        // The text is pasted into the markup unescaped, so a case must not contain < or &.
        const wxXmlDocument document = Parse(std::string("<r><v>") + c.text + "</v></r>");
        EXPECT_EQ(GetXmlText(document.GetRoot(), "v"), c.expected) << c.text;
    }
}

TEST(XmlUtils, DocumentsFromOutsideLoadOnlyWhenTheyAreSafeAndWellFormed)
{
    // Has to exist before the first load, because the last check expects that none of the loads
    // below logged anything.
    ScopedLogCapture log;
    // Each entity repeats the one before it ten times, so lol9 stands for 10^9 copies of "lol",
    // about 3 GB of text from a very short document.
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
        "]>\n<package><metadata><dc:title>&lol9;</dc:title></metadata></package>\n";
    // A DOCTYPE that only names an outside DTD loads, while one with declarations in brackets is
    // refused even when it defines no entity. The UTF-16 sample needs its length, 10, because
    // every second byte after the byte-order mark is zero. The oversized one passes the limit by
    // the 7 bytes of its tags.
    const struct
    {
        const char* what;
        std::string xml;
        bool loads;
    } cases[] = {
        {"plain", "<package><metadata/></package>", true},
        {"a DOCTYPE naming an outside DTD, never fetched",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.2 Package//EN\" "
         "\"http://openebook.org/dtds/oeb-1.2/oebpkg12.dtd\">\n<package/>",
         true},
        {"a byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><package/>", true},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><package>caf\xE9</package>", true},
        {"UTF-16", std::string("\xFF\xFE<\0p\0/\0>\0", 10), true},
        {"an entity expansion bomb", laughs, false},
        {"a DTD subset without entities", "<!DOCTYPE p [<!ELEMENT p ANY>]><p/>", false},
        {"an external entity", "<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><p>&e;</p>", false},
        {"an undefined entity", "<p>&e;</p>", false},
        {"not well-formed", "<package><metadata></package>", false},
        {"no root", "<?xml version=\"1.0\"?>", false},
        {"empty", "", false},
        {"too large", "<p>" + std::string(SyMAX_XML_DOCUMENT_BYTES, 'x') + "</p>", false},
    };
    for (const auto& c : cases)
    {
        // The two-second bound catches a loader that gives the right answer only after expanding
        // the entities or waiting for the network.
        wxStopWatch watch;
        wxXmlDocument document;
        EXPECT_EQ(LoadXmlDocument(c.xml, document), c.loads) << c.what;
        EXPECT_LT(watch.Time(), 2000) << c.what;
    }
    // The table shows only that Latin-1 loads; this shows that its byte E9 is decoded to the right
    // letter.
    wxXmlDocument latin;
    ASSERT_TRUE(LoadXmlDocument("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p>caf\xE9</p>", latin));
    EXPECT_EQ(GetXmlNodeContent(latin.GetRoot()), wxString::FromUTF8("caf\xC3\xA9"));
    EXPECT_TRUE(log->GetEntries().empty()) << "failures are the caller's to report";
}

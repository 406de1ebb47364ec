/*
 * Checks how a page's html becomes the plain text the book view shows. The work has two steps:
 * HtmlToText reads a file and writes text to a stream, then TidyLines trims the lines and shortens
 * runs of blank ones. Convert stops after the first step and so shows the line breaks as written,
 * while Shown goes through both.
 */
#include "library/bookview.h"

#include "engines/textlines.h"
#include "tests/library/epubbuilder.h"
#include "tests/support/wxprint.h"

#include <wx/mstream.h>

namespace
{
class HtmlToTextTest : public TempHomeTest
{
protected:
    // The page's text as HtmlToText writes it.
    wxString Convert(const std::string& html)
    {
        // Every call overwrites the same page.html, so a test works on one page at a time.
        const wxString path = EpubBuilder::WriteBytes(m_home.Join("page.html"), html);
        wxMemoryOutputStream output;
        EXPECT_TRUE(SyBookView::HtmlToText(path, output));
        // The buffer is sized from the stream first, because CopyTo fills memory the caller
        // provides. An empty page gives zero bytes and an empty text.
        std::string bytes(output.GetSize(), '\0');
        output.CopyTo(&bytes[0], bytes.size());
        wxString text;
        EXPECT_TRUE(wxTTSDecodeAuto(bytes, text));
        return text;
    }
    // The text as the book view shows it.
    wxString Shown(const std::string& html)
    {
        // TidyLines works on separate lines and ends each with a line feed, so "three" without a
        // break after it is still shown as "three\n".
        wxArrayString lines;
        wxTTSSplitLines(Convert(html), lines);
        return SyBookView::TidyLines(lines);
    }
};
} // namespace

// In the nested case the inner bullets leave the outer count alone, so B becomes "2." after x. In
// the case of four breaks, the paragraph's own blank line and the four br tags are cut to two
// blank lines between One and Two. A non-breaking space comes out as an ordinary blank, and &copy;
// as a word that can be spoken.
TEST_F(HtmlToTextTest, PagesBecomeTheLinesTheyShow)
{
    // Paragraphs and headings end with a blank line, the last one included.
    const struct
    {
        const char* what;
        const char* html;
        // UTF-8, since one case expects an em dash.
        const char* shown;
    } cases[] = {
        {"numbered list", "<ol><li>One</li><li>Two</li>\n<li>Three</li></ol>", "1. One\n2. Two\n3. Three\n"},
        {"bulleted list", "<ul>\n<li>Apple</li>\n<li>Pear</li>\n</ul>", "Apple\nPear\n"},
        {"nested lists count apart", "<OL><LI>A<ul><li>x</li></ul></LI><li>B</li></OL>", "1. A\nx\n2. B\n"},
        {"paragraphs", "<p>First.</p>\n<p>Second.</p>", "First.\n\nSecond.\n\n"},
        {"line breaks", "Line one<br/>Line two<BR>three", "Line one\nLine two\nthree\n"},
        {"a heading gains a full stop", "<h1>Chapter One</h1><p>Text.</p>", "Chapter One.\n\nText.\n\n"},
        {"but not after a question mark", "<h2>Why?</h2><p>Because.</p>", "Why?\n\nBecause.\n\n"},
        {"nor after blanks that follow one", "<h3>\n  Really? \n</h3>", "Really?\n\n"},
        {"a heading of inline markup", "<h2><a id=\"x\"></a><span>Part</span> <i>Two</i>\n</h2>", "Part Two.\n\n"},
        {"references", "<p>&copy; 1851 &amp; 1852: Tom &amp; Jerry&nbsp;&mdash;&#160;&#x41; &bogus; &lt;b&gt;</p>",
         "copyright 1851 & 1852: Tom & Jerry \xE2\x80\x94 A &bogus; <b>\n\n"},
        {"an unknown reference alone says nothing", "<p>&bogus;</p>", ""},
        {"words around inline tags keep their blanks", "<p>Call me <i>Ishmael</i>. Some <b>years</b>\nago</p>",
         "Call me Ishmael. Some years ago\n\n"},
        {"line ends inside text are blanks", "<p>one\ntwo</p>", "one two\n\n"},
        {"title, style and script are not read",
         "<html><head><title>Moby Dick</title><style>p { margin: 0; }</style>"
         "<script>var x = 1;</script></head><body><p>Text</p></body></html>",
         "Text\n\n"},
        {"a script that closes itself", "<script src=\"x.js\"/><p>Shown</p>", "Shown\n\n"},
        {"four blank lines become two", "<p>One</p><br/><br/><br/><br/><p>Two</p>", "One\n\n\nTwo\n\n"},
        {"a list ends its last item's line", "<ol><li>First</li><li>Second</li></ol><p>After.</p>",
         "1. First\n2. Second\nAfter.\n\n"},
        {"blocks stand on lines of their own",
         "<div>One.</div><div>Two</div><blockquote>Quoted</blockquote>Loose<p>Para</p>"
         "<dl><dt>Term</dt><dd>Meaning</dd></dl><hr/>End",
         "One.\nTwo\nQuoted\nLoose\nPara\n\nTerm\nMeaning\nEnd\n"},
        {"table rows are lines, cells parted by blanks",
         "<table><tr><td>a1</td><td>b1</td></tr><tr><th>a2</th><th>b2</th></tr></table>After",
         "a1 b1\na2 b2\nAfter\n"},
        {"an item's number stays with the block it holds",
         "<ol><li><p>One</p></li><li>\n<div>Two</div></li></ol><ul><li><p>Dot</p></li></ul>",
         "1. One\n\n2. Two\n\nDot\n\n"},
        {"blocks in blocks add no empty lines", "<div>\n  <div><p>Deep.</p></div>\n</div><div>Next</div>",
         "Deep.\n\nNext\n"},
        {"an empty page", "", ""},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and c.what names the
    // one that failed.
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.html), wxString::FromUTF8(c.shown)) << c.what;
}

TEST_F(HtmlToTextTest, HeadingsListsAndParagraphsAsWritten)
{
    // A heading starts on a new line and ends with a blank one. TidyLines later drops the leading
    // line feed.
    EXPECT_EQ(Convert("<h1>Why?</h1>"), "\nWhy?\n\n");
    // The full stop is added even when the heading holds no words.
    EXPECT_EQ(Convert("<h1></h1>"), "\n.\n\n");
    EXPECT_EQ(Convert("<ol><li>a</li></ol>"), "\n1. a\n");
    // Outside a list an item gets neither a number nor a line of its own.
    EXPECT_EQ(Convert("<li>outside a list</li>"), "outside a list");
    // Surplus end tags must not upset the list nesting: the item after them is treated as standing
    // outside any list.
    EXPECT_EQ(Convert("</ul></ol><li>a</li>"), "a") << "closing more lists than were opened";
    // The lone byte E9 is not valid UTF-8, so the text has to be decoded as Latin-1, where E9 is
    // the accented e.
    EXPECT_EQ(Convert("caf\xE9 in Latin-1"), wxString::FromUTF8("caf\xC3\xA9 in Latin-1"));
    wxMemoryOutputStream output;
    EXPECT_FALSE(SyBookView::HtmlToText(m_home.Join("missing.html"), output));
}

TEST(TidyLines, LinesAreTrimmedAndBlankRunsCut)
{
    // Traced: the first two lines are dropped because no text came before them, A loses its
    // blanks, the four empty lines after it become two, and the tab counts as blank, so B is
    // followed by two blank lines.
    wxArrayString lines;
    for (const char* line : {"", "  ", "  A  ", "", "", "", "", "B", "\t", ""})
        lines.Add(line);
    EXPECT_EQ(SyBookView::TidyLines(lines), "A\n\n\nB\n\n\n") << "nothing before the text, two blanks at most";
    EXPECT_EQ(SyBookView::TidyLines(wxArrayString()), "");
}

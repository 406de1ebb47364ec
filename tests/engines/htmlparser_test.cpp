/*
 * Checks the HTML tokenizer by flattening its result to one line of text and comparing that with a
 * table of expected strings. Further tests walk the token list directly to check the links between
 * tokens, parsing from a file, and the release of a very long list. The result is flat: tags,
 * closing tags and text are siblings under one root, whatever the nesting in the page.
 */
#include "engines/htmlparser.h"

#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>

namespace
{
// One token a field: "type:name", then "[attr=value,...]" and "{text}" when present.
wxString Dump(const wxTTSSimpleHtmlParser& parser)
{
    wxString dump;
    const wxTTSSimpleHtmlTag* root = parser.GetTopLevelTag();
    // Walks the root's direct children only, which is enough because tokens have no children. The
    // root must exist, so a parse has to come first.
    for (const wxTTSSimpleHtmlTag* tag = root->GetChildren(); tag; tag = tag->GetNext())
    {
        if (!dump.empty())
            dump << wxT("|");
        // The type is printed as its number. In the table below 0 is text, 2 an opening tag, 3 a
        // closing tag, 4 a "<!" declaration and 5 an entity standing at the start of a text run.
        dump << static_cast<int>(tag->GetType()) << wxT(":") << tag->GetName();
        if (tag->GetFirstAttribute())
        {
            dump << wxT("[");
            for (const wxTTSSimpleHtmlAttribute* a = tag->GetFirstAttribute(); a; a = a->GetNext())
                dump << a->GetName() << wxT("=") << a->GetValue() << (a->GetNext() ? wxT(",") : wxT(""));
            dump << wxT("]");
        }
        if (!tag->GetText().empty())
            dump << wxT("{") << tag->GetText() << wxT("}");
    }
    return dump;
}
} // namespace

TEST(SimpleHtmlParser, Tokens)
{
    // Text loses its leading blanks but keeps trailing ones. An entity inside running text stays
    // part of it, while one at the start becomes a token: "<b>&amp; Jerry" gives 2:b, 5:amp and
    // then the text "Jerry". Unclosed quotes, tags and comments end with the input instead of
    // failing the parse.
    struct Case
    {
        const wchar_t* html;
        const wchar_t* tokens;
    } cases[] = {
        {L"", L""},
        {L"Hello <b>world", L"0:TEXT{Hello }|2:b|0:TEXT{world}"},
        {L"  lead and trail  <i>", L"0:TEXT{lead and trail  }|2:i"},
        {L"Tom &amp; Jerry", L"0:TEXT{Tom &amp; Jerry}"},
        {L"<b>&amp; Jerry", L"2:b|5:amp|0:TEXT{Jerry}"},
        {L"&amp rest", L"5:amp rest"},
        {L"<BR>", L"2:BR"},
        {L"<!-- note -->x<!-- a --><!-- b -->y", L"0:TEXT{x}|0:TEXT{y}"},
        {L"x<!-- never closed <b>", L"0:TEXT{x}"},
        {L"<br/>", L"2:br[/=]"},
        {L"<input disabled>", L"2:input[disabled=]"},
        {L"<a \"quoted\" 12 href=\"x y\" t=v>", L"2:a[quoted=,12=,href=x y,t=v]"},
        {L"<a href=\"open", L"2:a[href=open]"},
        {L"<a x = 'y z'>", L"2:a[x='y,z'=]"},
        {L"< b>", L"2:b"},
        {L"<1>", L"2:[1=]"},
        {L"</b x>", L"3:b|0:TEXT{>}"},
        {L"</p>", L"3:p"},
        {L"<!DOCTYPE html>", L"4:DOCTYPE[html=]"},
        {L"<h1 class=\"t\">T\u00EDtulo</h1>", L"2:h1[class=t]|0:TEXT{T\u00EDtulo}|3:h1"},
        {L"<\u00E9t\u00E9>", L"2:\u00E9t\u00E9"},
        {L"a <", L"0:TEXT{a }|2:"},
    };
    // One parser serves all cases, so each parse must also drop the tokens of the one before.
    wxTTSSimpleHtmlParser parser;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(parser.ParseString(c.html));
        EXPECT_EQ(Dump(parser), wxString(c.tokens)) << wxString(c.html);
    }
}

TEST(SimpleHtmlParser, RootAndParents)
{
    wxTTSSimpleHtmlParser parser;
    EXPECT_EQ(parser.GetTopLevelTag(), nullptr);
    parser.ParseString(wxT("<p>one</p>two"));
    const wxTTSSimpleHtmlTag* root = parser.GetTopLevelTag();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), wxT("TOPLEVEL"));
    EXPECT_EQ(root->GetType(), wxTTS_SIMPLE_HTML_TOPLEVEL);
    int count = 0;
    for (const wxTTSSimpleHtmlTag* tag = root->GetChildren(); tag; tag = tag->GetNext(), ++count)
    {
        EXPECT_EQ(tag->GetParent(), root);
        EXPECT_EQ(tag->GetChildren(), nullptr);
    }
    // The four are the opening p, "one", the closing p and "two".
    EXPECT_EQ(count, 4);
    parser.Clear();
    EXPECT_EQ(parser.GetTopLevelTag(), nullptr);
}

TEST_F(TempHomeTest, ParseFileJoinsLinesAndKeepsOldTokensOnFailure)
{
    const wxString path = m_home.Join("page.html");
    // The CRLF between the lines comes back as a single newline, and the newline at the end of the
    // file is dropped.
    ASSERT_TRUE(WriteBytes(path, "a\r\nb\n"));
    wxTTSSimpleHtmlParser parser;
    ASSERT_TRUE(parser.ParseFile(path));
    EXPECT_EQ(Dump(parser), wxT("0:TEXT{a\nb}"));

    EXPECT_FALSE(parser.ParseFile(m_home.Join("missing.html")));
    EXPECT_EQ(Dump(parser), wxT("0:TEXT{a\nb}"));

    // A lone E9 byte is not valid UTF-8, so the accented letter can only come out right if the
    // encoding passed to ParseFile is used.
    ASSERT_TRUE(WriteBytes(path, "<p>caf\xE9"));
    ASSERT_TRUE(parser.ParseFile(path, wxT("iso-8859-1")));
    EXPECT_EQ(Dump(parser), wxString(L"2:p|0:TEXT{caf\u00E9}"));
}

// Deleting a long token list walks it; recursion along it would overflow the stack.
TEST(SimpleHtmlParser, DeletesAHugePage)
{
    wxString page;
    for (int i = 0; i < 100000; ++i)
        page << wxT("<b>x");
    wxTTSSimpleHtmlParser parser;
    parser.ParseString(page);
    int count = 0;
    for (const wxTTSSimpleHtmlTag* tag = parser.GetTopLevelTag()->GetChildren(); tag; tag = tag->GetNext())
        ++count;
    // Each "<b>x" yields a tag and a text token, so 100000 repeats make 200000.
    EXPECT_EQ(count, 200000);
    parser.Clear();
    EXPECT_EQ(parser.GetTopLevelTag(), nullptr);
}

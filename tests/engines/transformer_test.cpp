/*
 * Checks how the transformer replaces words from a pronunciation list, in plain text and inside
 * markup, and how it turns whole files into plain text, SSML or SAPI XML. The word tests call the
 * transformer directly, while the file tests go through a fixture that writes an input file, runs
 * TransformFile with a set of flag bits and compares the output byte for byte. The fixture points
 * TMPDIR at a folder of its own, so its tear-down also catches temporary files left behind.
 * Further tests load pronunciation files in several encodings and check what a failed load or save
 * leaves.
 */
#include "engines/transformer.h"

#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <clocale>

namespace
{
// The wrappers are compared byte for byte, line breaks included: the header ends with a newline
// and the footer starts with one, so an empty body shows as one blank line between them.
const char kSsmlHeader[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<speak xmlns=\"http://www.w3.org/2001/10/synthesis\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" version=\"1.0\">\n";
const char kSsmlFooter[] = "\n</speak>\n";
const char kSapiHeader[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<sapi>\n";
const char kSapiFooter[] = "\n</sapi>\n";

bool IsWellFormedXml(const std::string& bytes)
{
    wxMemoryInputStream input(bytes.data(), bytes.size());
    // Must be alive during Load, so that the parser's error messages for malformed input are
    // dropped and the return value alone reports the failure.
    wxLogNull noLog;
    wxXmlDocument document;
    return document.Load(input);
}

// Each test gets its own temporary folder, also as TMPDIR, so leftover "speech" files show.
class TransformerTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        m_tmp = m_home.Join("tmp");
        wxMkdir(m_tmp);
        // Has to run before TMPDIR is overwritten. If the variable was not set, m_savedTmp stays
        // empty, which TearDown takes as the sign to unset it again.
        wxGetEnv("TMPDIR", &m_savedTmp);
        wxSetEnv("TMPDIR", m_tmp);
    }
    void TearDown() override
    {
        // The search has to come before the environment is restored only in spirit, as it uses
        // m_tmp itself; it covers subfolders too, and one leftover file fails the test that caused
        // it.
        wxArrayString left;
        wxDir::GetAllFiles(m_tmp, &left);
        EXPECT_TRUE(left.empty()) << "temporary files left: " << left.size();
        if (m_savedTmp.empty())
            wxUnsetEnv("TMPDIR");
        else
            wxSetEnv("TMPDIR", m_savedTmp);
    }

    // Runs one file transformation and returns the bytes of the output file. The flags go to
    // TransformFile as they are; result, if not null, receives its return value. The fixture's
    // transformer is used, so entries a test added earlier stay in force over several calls.
    std::string Transform(const std::string& input, int flags, bool* result = nullptr)
    {
        const wxString in = m_home.Join("in.txt");
        const wxString out = m_home.Join("out.txt");
        EXPECT_TRUE(WriteBytes(in, input));
        // Several cases in a test share the same output name. Without this, a run that writes
        // nothing would be judged by the output of the case before it.
        if (wxFileExists(out))
            wxRemoveFile(out);
        const bool ok = m_transformer.TransformFile(in, out, flags);
        if (result)
            *result = ok;
        return ReadBytes(out);
    }

    wxTTSTransformer m_transformer;
    wxString m_tmp;
    wxString m_savedTmp;
};
} // namespace

TEST(Transformer, SubstituteWords)
{
    wxTTSTransformer transformer;
    transformer.Add(wxT("tomato"), wxT("tomahto"));
    // The replacement holds the word itself. Expecting "a b" for "a" shows that replaced text is
    // not searched again, which would otherwise never end or give "a b b".
    transformer.Add(wxT("a"), wxT("a b"));
    transformer.Add(wxT("don"), wxT("do"));
    transformer.Add(wxT("x"), wxT("ex"));
    transformer.Add(wxString(L"Caf\u00E9"), wxT("kafay"));
    // Matching ignores case and takes whole words. The apostrophe ends a word, so "don't" gives
    // "do" plus "'t"; a digit belongs to it, so "x2" stays while the lone "x" becomes "ex". The
    // last column is the return value, true when at least one word was replaced.
    struct Case
    {
        const wchar_t* in;
        int flags;
        const wchar_t* out;
        bool replaced;
    } cases[] = {
        {L"Tomato, tomato.", 0x1, L"tomahto, tomahto.", true},
        {L"Tomato, tomato.", 0, L"Tomato, tomato.", false},
        {L"tomatoes", 0x1, L"tomatoes", false},
        {L"a", 0x1, L"a b", true},
        {L"don't", 0x1, L"do't", true},
        {L"x2 and x 2", 0x1, L"x2 and ex 2", true},
        {L"\tCAF\u00C9\r\n", 0x1, L"\tkafay\r\n", true},
        {L"\u00E9tomato", 0x1, L"\u00E9tomato", false},
    };
    // Under the C locale too, "é" is part of a word.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The old locale name was copied into a string first, because the buffer setlocale returns may
    // be overwritten by this call.
    std::setlocale(LC_ALL, "C");
    for (const Case& c : cases)
    {
        wxString out;
        EXPECT_EQ(transformer.SubstituteWords(c.in, out, c.flags), c.replaced) << wxString(c.in);
        EXPECT_EQ(out, wxString(c.out)) << wxString(c.in);
    }
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, previous.c_str());
}

// Tags, comments and references are markup, not words; text between them is.
TEST(Transformer, SubstituteWordsInMarkup)
{
    wxTTSTransformer transformer;
    // These words also occur as entity names, tag names or attributes. Replacing them with WRONG
    // makes a substitution inside markup visible at once.
    for (const wchar_t* word : {L"lt", L"amp", L"p", L"em", L"class", L"x41"})
        transformer.Add(word, wxT("WRONG"));
    transformer.Add(wxT("tom"), wxT("Thomas"));
    // In the fourth case a space follows "&amp" before the semicolon, so it is no reference and
    // "amp" counts as a word. In the last one the tag is not closed, yet its "p" is still left
    // alone.
    const struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Tom &amp; Jerry: 3 &lt; 4", L"Thomas &amp; Jerry: 3 &lt; 4"},
        {L"<p class=\"em\">Tom</p><EM>tom</EM>", L"<p class=\"em\">Thomas</p><EM>Thomas</EM>"},
        {L"<!-- tom <p> --> tom &#x41; &#65;", L"<!-- tom <p> --> Thomas &#x41; &#65;"},
        {L"&amp no reference; amp", L"&WRONG no reference; WRONG"},
        {L"tom <p", L"Thomas <p"},
    };
    for (const auto& c : cases)
    {
        wxString out;
        transformer.SubstituteWordsInMarkup(c.in, out, 0x1);
        EXPECT_EQ(out, wxString(c.out)) << wxString(c.in);
    }

    // A tag or comment open at the end of a line goes on in the next.
    wxTTSMarkupState state = wxTTSMarkupState::Text;
    // The state is read at the start of a call and written at its end, so the same variable must
    // be passed for consecutive lines. Here it goes from Text to Tag, then to Comment and back to
    // Text.
    wxString out;
    transformer.SubstituteWordsInMarkup(wxT("tom <p"), out, 0x1, &state);
    EXPECT_EQ(state, wxTTSMarkupState::Tag);
    // The line starts inside the tag left open before, so "class" and "em" are kept up to the
    // closing bracket. The first "tom" is text and is replaced, the second stands in a comment.
    transformer.SubstituteWordsInMarkup(wxT("class=em>tom <!-- tom"), out, 0x1, &state);
    EXPECT_EQ(out, wxT("class=em>Thomas <!-- tom"));
    EXPECT_EQ(state, wxTTSMarkupState::Comment);
    // The same word on both sides of the comment's end: the first "p" is kept, the second
    // replaced.
    transformer.SubstituteWordsInMarkup(wxT("p --> p"), out, 0x1, &state);
    EXPECT_EQ(out, wxT("p --> WRONG"));
    EXPECT_EQ(state, wxTTSMarkupState::Text);
}

TEST(Transformer, ListEditsAndTheMap)
{
    wxTTSTransformer transformer;
    // The list keeps both entries, lower-cased, but the lookup map holds one replacement for a
    // word. Add leaves an existing map entry alone, so "red" wins for now.
    transformer.Add(wxT("Read"), wxT("red"));
    transformer.Add(wxT("read"), wxT("reed"));
    EXPECT_EQ(transformer.GetWords()[0], wxT("read"));
    EXPECT_EQ(transformer.GetReplacement(wxT("READ")), wxT("red"));
    // Rebuilding walks the list anew and lets the later duplicate win, so the answer changes from
    // "red" to "reed" although the list is the same.
    transformer.RebuildMap();
    EXPECT_EQ(transformer.GetReplacement(wxT("READ")), wxT("reed"));
    // Edits go by position in the list. With entry 0 changed and the duplicate at 1 removed, a
    // lookup must give "rid" and not the removed "reed".
    transformer.SetReplacement(0, wxT("rid"));
    transformer.RemoveAt(1);
    EXPECT_EQ(transformer.GetReplacement(wxT("read")), wxT("rid"));
    transformer.Insert(wxT("Sow"), wxT("so"), 0);
    EXPECT_TRUE(transformer.HasWord(wxT("SOW")));
    // An absent word gives an empty string, not an error.
    EXPECT_EQ(transformer.GetReplacement(wxT("unknown")), wxT(""));
    EXPECT_TRUE(transformer.Clear());
    EXPECT_FALSE(transformer.HasWord(wxT("sow")));
    wxString text = wxT("a-b-c");
    // Returns whether a character was changed: two dashes are replaced here, and the second call
    // below finds none left.
    EXPECT_TRUE(wxTTSReplaceChar(text, wxT('-'), wxT('+')));
    EXPECT_EQ(text, wxT("a+b+c"));
    EXPECT_FALSE(wxTTSReplaceChar(text, wxT('-'), wxT('+')));
}

TEST_F(TransformerTest, LineRewriting)
{
    m_transformer.Add(wxT("tomato"), wxT("tomahto"));
    // Flag 0x4 turns curly double quotes, the right single quote, the ellipsis and the en dash
    // into plain characters but leaves the left single quote. Flags 0x2 and 0x8 empty a line and
    // keep its line break. Adding 0x10 to 0x2 keeps the title. Once a word is replaced, the file
    // is written with plain newlines and a final one; without a match its bytes stay as they were.
    struct Case
    {
        const char* in;
        int flags;
        const char* out;
    } cases[] = {
        {"\xE2\x80\x9Cwait\xE2\x80\x9D\xE2\x80\xA6 \xE2\x80\x93 it\xE2\x80\x99s \xE2\x80\x98q\n", 0x4,
         "\"wait\". - it's \xE2\x80\x98q\n"},
        {"<title>T</title>\nbody\n", 0x2, "\nbody\n"},
        {"<TITLE>T</TITLE>\n", 0x12, "<TITLE>T</TITLE>\n"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE x>\nkeep\n", 0x8, "\n\nkeep\n"},
        {"Tomato\r\nsoup", 0x1, "tomahto\nsoup\n"},
        {"unchanged\r\n", 0x1, "unchanged\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transform(c.in, c.flags), c.out) << c.in;
}

TEST_F(TransformerTest, NativeInputIsCopiedByteForByte)
{
    // The mark, the curly quotes, the entity, the CRLF and the missing last newline would each
    // show a rewrite, as 0x10 has to override the other three flags.
    const std::string html = "\xEF\xBB\xBF<p>\xE2\x80\x9Cq\xE2\x80\x9D &eacute;</p>\r\n<title>x</title>";
    bool ok = false;
    EXPECT_EQ(Transform(html, 0x10 | 0x80 | 0x4 | 0x2, &ok), html);
    EXPECT_TRUE(ok);
}

TEST_F(TransformerTest, HtmlConversion)
{
    // Flag 0x800 numbers the items of ordered lists, and the outer count survives a nested list:
    // after "A" and the inner "b" comes "2. C". Flag 0x400 adds "Heading 2: " and a full stop,
    // though h6 gets neither. In XML output numeric references are rewritten in decimal, so x41
    // gives 65, while 0x20 decodes them. Unknown or impossible references such as number 1 vanish,
    // but a bare ampersand is kept as text.
    struct Case
    {
        const char* html;
        int flags;
        const char* body;
    } cases[] = {
        {"<ol><li>One<li>Two</ol>", 0x880, "\n1. One2. Two"},
        {"<ol><li>One<li>Two</ol>", 0x80, "\nOneTwo"},
        {"<ul><li>One<li>Two</ul><ol><li>A<ul><li>b</ul><li>C</ol>", 0x880, "\nOneTwo\n1. A\nb2. C"},
        {"<li>One", 0x880, "One"},
        {"<h2>Intro</h2>", 0x480, "\nHeading 2: Intro.\n"},
        {"<H3>Why?</H3>", 0x80, "\nWhy?\n"},
        {"<h6>Small</h6>", 0x480, "Small"},
        {"<p>Tom</p>x<br>y", 0x80, "\nTom\nx\ny"},
        {"<title>Secret</title><b>Body", 0x80, "Body"},
        {"<b>&amp;<i>&lt;<i>&#233;<i>&#x41;<i>&apos;", 0x80, "&amp;&lt;&#233;&#65;&apos;"},
        {"<b>&amp;<i>&lt;<i>&#233;<i>&apos;", 0x20, "&<\xC3\xA9'"},
        {"<b>&copy;", 0x80, "copyright"},
        {"<b>&copy;", 0x20, "copyright"},
        {"<b>&bogus;<i>&#1;<i>&#xFFFFFFFF;<i>&#;", 0x80, ""},
        {"<b>&eacute;<i>&rsquo;<i>&nbsp;x", 0x80, "\xC3\xA9\xE2\x80\x99 x"},
        {"<b>&eacute;", 0x40, "\xC3\xA9"},
        {"Caf&eacute; &amp; AT&T; R&D > 1", 0x80, "Caf\xC3\xA9 &amp; AT R&amp;D &gt; 1"},
        {"Caf&eacute; &amp; R&D", 0x20, "Caf\xC3\xA9 & R&D"},
        {"<p>Hi", 0x40, "\nHi"},
    };
    for (const Case& c : cases)
    {
        std::string expected = c.body;
        // The table holds the body alone; the wrapper follows from the flags, and output with 0x20
        // has none.
        if (c.flags & 0x40)
            expected = kSapiHeader + expected + kSapiFooter;
        else if (c.flags & 0x80)
            expected = kSsmlHeader + expected + kSsmlFooter;
        bool ok = false;
        const std::string out = Transform(c.html, c.flags, &ok);
        EXPECT_TRUE(ok) << c.html;
        EXPECT_EQ(out, expected) << c.html;
        // Plain text from 0x20 has no root element and may hold a bare ampersand, so the parser
        // check is limited to the two XML forms.
        if (c.flags & 0xC0)
            EXPECT_TRUE(IsWellFormedXml(out)) << out;
    }
}

TEST_F(TransformerTest, EntityNamesHoldingOtherCharacters)
{
    const char raw[] = "<b>&amp\0\0;<i>&amp x;<i>&#12a;<i>&e\xC3\xA9;<i>&#x41#;";
    // The text contains NUL bytes, so its length comes from the array, less the closing NUL. Built
    // from the pointer alone, the string would end after "&amp" and the other names would go
    // untested.
    const std::string html(raw, sizeof raw - 1);
    EXPECT_EQ(Transform(html, 0x80), std::string(kSsmlHeader) + kSsmlFooter);
}

// Rewritten lines are converted through a temporary file that replaces the output.
TEST_F(TransformerTest, ConversionAfterRewriting)
{
    m_transformer.Add(wxT("intro"), wxT("introduction"));
    bool ok = false;
    // Flags 0x400, 0x80, 0x4 and 0x1 together. The word is replaced and the quotes straightened
    // first, so the heading is read out with "introduction"; the line break between the two
    // elements adds nothing to the output.
    const std::string out = Transform("<h1>Intro</h1>\n<p>\xE2\x80\x9Cq\xE2\x80\x9D</p>", 0x485, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, std::string(kSsmlHeader) + "\nHeading 1: introduction.\n\n\"q\"\n" + kSsmlFooter);
}

TEST_F(TransformerTest, PlainTextIsEscapedBeforeWrapping)
{
    m_transformer.Add(wxT("home"), wxT("<emphasis>home</emphasis>"));
    // Escaping comes before substitution. In the other order the emphasis tags from the
    // replacement would be escaped too and reach the engine as text.
    EXPECT_EQ(Transform("x <y went & came home\n", 0x201),
              std::string(kSsmlHeader) + "x &lt;y went &amp; came <emphasis>home</emphasis>\n" + kSsmlFooter);
    EXPECT_EQ(Transform("plain\n", 0x100), std::string(kSapiHeader) + "plain\n" + kSapiFooter);
    EXPECT_TRUE(IsWellFormedXml(Transform("a<b & c>d\n", 0x200)));
}

// Entries named like the references escaping makes, or like tags, leave the markup alone.
TEST_F(TransformerTest, SubstitutionKeepsTheMarkup)
{
    for (const wchar_t* word : {L"lt", L"amp", L"gt", L"p", L"em", L"class"})
        m_transformer.Add(word, wxT("WRONG"));
    m_transformer.Add(wxT("tom"), wxT("Thomas"));
    // The third case has a tag broken over two lines, so the markup state must be carried from
    // line to line, or "class" and "p" would be replaced. In the last, 0x10 leaves out conversion
    // and wrapper but not the substitution asked for by 0x1.
    const struct
    {
        const char* in;
        int flags;
        std::string out;
    } cases[] = {
        {"Tom & Jerry: 3 < 4\n", 0x205,
         std::string(kSsmlHeader) + "Thomas &amp; Jerry: 3 &lt; 4\n" + kSsmlFooter},
        {"Tom & Jerry: 3 < 4\n", 0x101,
         std::string(kSapiHeader) + "Thomas &amp; Jerry: 3 &lt; 4\n" + kSapiFooter},
        {"<p>Tom &amp; Jerry: <em\nclass=\"p\">3 &lt; 4</em></p>\n", 0x885,
         std::string(kSsmlHeader) + "\nThomas &amp; Jerry: 3 &lt; 4\n" + kSsmlFooter},
        {"<p>Tom &gt; <em>p</em></p>\n", 0x841,
         std::string(kSapiHeader) + "\nThomas &gt; WRONG\n" + kSapiFooter},
        {"<speak><p class=\"em\">Tom &amp; p</p></speak>\n", 0x11,
         "<speak><p class=\"em\">Thomas &amp; WRONG</p></speak>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Transform(c.in, c.flags), c.out) << c.in;
}

// A page is decoded once, by byte-order mark, else as UTF-8, else as Latin-1, whether or not
// any line is rewritten before it is converted.
TEST_F(TransformerTest, PagesInEveryEncodingAreConverted)
{
    const std::string body = "\nCaf\xC3\xA9 au lait, the menu.\n";
    const struct
    {
        const char* name;
        std::string page;
    } pages[] = {
        {"Latin-1", "<p>Caf\xE9 au lait, the menu.</p>"},
        {"UTF-8", "<p>Caf\xC3\xA9 au lait, the menu.</p>"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF<p>Caf\xC3\xA9 au lait, the menu.</p>"},
    };
    for (bool rewritten : {false, true})
    {
        // The entry replaces "menu" by itself, which sends the page through the rewriting step
        // without changing the expected text. It stays for the direct call below.
        if (rewritten)
            m_transformer.Add(wxT("menu"), wxT("menu"));
        for (const auto& page : pages)
        {
            bool ok = false;
            EXPECT_EQ(Transform(page.page, 0x881, &ok), kSsmlHeader + body + kSsmlFooter)
                << page.name << (rewritten ? ", rewritten" : "");
            EXPECT_TRUE(ok) << page.name;
        }
    }

    const wxString in = m_home.Join("latin1.html");
    ASSERT_TRUE(WriteBytes(in, pages[0].page));
    wxMemoryOutputStream memory;
    {
        // The text stream encodes into the memory stream, and it is flushed and gone before the
        // bytes are counted.
        wxTextOutputStream text(memory, wxEOL_NATIVE, wxConvUTF8);
        EXPECT_TRUE(m_transformer.HtmlToSpeechXml(in, memory, text, 0x20));
        text.Flush();
    }
    std::string converted(memory.GetLength(), '\0');
    memory.CopyTo(&converted[0], converted.size());
    EXPECT_EQ(converted, body);
}

TEST_F(TransformerTest, UnreadableInput)
{
    EXPECT_FALSE(m_transformer.TransformFile(m_home.Join("missing.txt"), m_home.Join("out.txt"), 0x80));
    // Without an entry there is nothing to substitute; with one and flag 0x1 the rewriting step is
    // in play, and a missing input must fail there as well.
    m_transformer.Add(wxT("x"), wxT("y"));
    EXPECT_FALSE(m_transformer.TransformFile(m_home.Join("missing.txt"), m_home.Join("out.txt"), 0x81));
}

namespace
{
// Writes the mark and then one unit for each character, without surrogate pairs, so two-byte units
// suit characters up to U+FFFF. For one-byte units the text is written as UTF-8 and bigEndian has
// no effect.
std::string Encode(const wxString& text, const char* bom, int unitBytes, bool bigEndian)
{
    std::string bytes = bom;
    if (unitBytes == 1)
        return bytes + Utf8(text);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 code = (*it).GetValue();
        for (int i = 0; i < unitBytes; ++i)
        {
            // For U+00E9 in two bytes, big-endian shifts by 8 and then 0 and gives 00 E9;
            // little-endian shifts by 0 and then 8 and gives E9 00.
            const int shift = bigEndian ? 8 * (unitBytes - 1 - i) : 8 * i;
            bytes += static_cast<char>((code >> shift) & 0xFF);
        }
    }
    return bytes;
}
} // namespace

TEST_F(TempHomeTest, PronunciationFileEncodings)
{
    // Three of these lines are entries. A line splits at its first comma, so "red,reed" is one
    // replacement; lines without a word, a replacement or a comma are skipped, as are empty ones.
    const wxString content(L"read,red,reed\r\n,x\nx,\nno comma\nRead,r\u00EAd\nCaf\u00E9,kafay\n\n");
    struct Case
    {
        const char* name;
        const char* bom;
        int unitBytes;
        bool bigEndian;
    } cases[] = {
        {"utf-8 without mark", "", 1, false},
        {"utf-8", "\xEF\xBB\xBF", 1, false},
        {"utf-16le", "\xFF\xFE", 2, false},
        {"utf-16be", "\xFE\xFF", 2, true},
        {"utf-32le", "", 4, false},
        {"utf-32be", "", 4, true},
    };
    const wxString path = m_home.Join("pronunciation.txt");
    for (const Case& c : cases)
    {
        std::string bytes = Encode(content, c.bom, c.unitBytes, c.bigEndian);
        // The UTF-32 marks contain NUL bytes and cannot pass through Encode's C string, so they
        // are added here with an explicit length. The little-endian one begins with the UTF-16
        // mark FF FE, so a loader has to test for the longer mark first.
        if (c.unitBytes == 4 && c.bigEndian)
            bytes = std::string("\0\0\xFE\xFF", 4) + bytes;
        else if (c.unitBytes == 4)
            bytes = std::string("\xFF\xFE\0\0", 4) + bytes;
        ASSERT_TRUE(WriteBytes(path, bytes));
        wxTTSTransformer transformer;
        ASSERT_TRUE(transformer.LoadPronunciations(path)) << c.name;
        ASSERT_EQ(transformer.GetWords().size(), 3u) << c.name;
        EXPECT_EQ(transformer.GetWords()[0], wxT("read")) << c.name;
        EXPECT_EQ(transformer.GetReplacements()[0], wxT("red,reed")) << c.name;
        // After loading, the later of two entries for a word wins, unlike after two calls of Add.
        EXPECT_EQ(transformer.GetReplacement(wxT("READ")), wxString(L"r\u00EAd")) << c.name;
        EXPECT_EQ(transformer.GetReplacement(wxString(L"CAF\u00C9")), wxT("kafay")) << c.name;
    }
}

// A file that is no valid UTF-8 and has no mark is read as Latin-1 rather than lost.
TEST_F(TempHomeTest, PronunciationFileInLatin1)
{
    const wxString path = m_home.Join("pronunciation.txt");
    // E9 followed by a comma is not a valid UTF-8 sequence, which is what triggers the fallback.
    ASSERT_TRUE(WriteBytes(path, "caf\xE9,kafay\n"));
    wxTTSTransformer transformer;
    ASSERT_TRUE(transformer.LoadPronunciations(path));
    EXPECT_EQ(transformer.GetReplacement(wxString(L"Caf\u00C9")), wxT("kafay"));
}

TEST_F(TempHomeTest, PronunciationFileSaveAndFailures)
{
    wxTTSTransformer transformer;
    transformer.Add(wxString(L"Caf\u00E9"), wxT("ka,fay"));
    transformer.Add(wxT("x"), wxT("ex"));
    const wxString path = m_home.Join("pronunciation.txt");
    ASSERT_TRUE(transformer.SavePronunciations(path));
    // Words are saved lower-cased. The comma inside the replacement needs no quoting, because
    // loading splits at the first one.
    EXPECT_EQ(ReadBytes(path), "caf\xC3\xA9,ka,fay\nx,ex\n");

    wxTTSTransformer loaded;
    ASSERT_TRUE(loaded.LoadPronunciations(path));
    EXPECT_EQ(loaded.GetWords(), transformer.GetWords());
    EXPECT_EQ(loaded.GetReplacements(), transformer.GetReplacements());

    // A failed load empties the list instead of keeping the entries read before.
    EXPECT_FALSE(loaded.LoadPronunciations(m_home.Join("missing.txt")));
    EXPECT_TRUE(loaded.GetWords().empty());
    EXPECT_FALSE(transformer.SavePronunciations(m_home.Join("no/such/folder/p.txt")));
    EXPECT_EQ(ReadBytes(path), "caf\xC3\xA9,ka,fay\nx,ex\n");
}

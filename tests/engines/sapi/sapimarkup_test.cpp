/*
 * Checks how speech text is cut into sentence pieces, first as plain text and then as SAPI XML
 * that is rewritten as SSML. Tests pass a string to SpMakePieces, whose second argument selects
 * XML, and compare the resulting texts, marks and source positions. No voice or layer is started,
 * so the tests can run in any order.
 */
#include "engines/sapi/sapimarkup.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::wstring> Texts(const std::vector<SpPiece>& pieces)
{
    std::vector<std::wstring> texts;
    for (const SpPiece& piece : pieces)
        texts.push_back(piece.text);
    return texts;
}
} // namespace

TEST(SapiMarkup, PlainTextSplitsIntoSentences)
{
    // A full stop inside a number does not end a sentence, nor does a single line break, while a
    // blank line does. Closing quotes stay with the sentence they end, and blank input gives no
    // piece at all.
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"Hello world. This is a test.", {L"Hello world.", L"This is a test."}},
        {L"Really?! \"Yes.\" No", {L"Really?!", L"\"Yes.\"", L"No"}},
        {L"Version 1.5 works.", {L"Version 1.5 works."}},
        {L"First line\nsame sentence\n\nNew paragraph", {L"First line\nsame sentence", L"New paragraph"}},
        {L"   ", {}},
        {L"", {}},
        {L"... . ", {L"... ."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(SpMakePieces(c.text, false)), c.pieces) << c.text;
}

TEST(SapiMarkup, PlainPiecesKnowWhereTheyStart)
{
    const std::wstring text = L"  One two.  Three four.";
    const auto pieces = SpMakePieces(text, false);
    ASSERT_EQ(pieces.size(), 2u);
    // "Three" is at index 12 of the source, after two leading spaces, "One two." and two more
    // spaces. Offset 6 within the piece is the "f" of "four", so it maps to 12 + 6 = 18.
    EXPECT_EQ(pieces[1].sourcePos, text.find(L"Three"));
    EXPECT_EQ(pieces[1].sourceLen, wcslen(L"Three four."));
    EXPECT_EQ(pieces[1].SourcePosition(6), text.find(L"four"));
}

TEST(SapiMarkup, OverlongSentenceIsCutAtASpace)
{
    std::wstring text;
    // Gives 1500 characters without a sentence end, so length alone has to force the cuts.
    for (int i = 0; i < 300; ++i)
        text += L"word ";
    const auto pieces = SpMakePieces(text, false);
    ASSERT_GT(pieces.size(), 1u);
    for (const SpPiece& piece : pieces)
    {
        EXPECT_LE(piece.text.size(), 410u);
        EXPECT_NE(piece.text.back(), L' ');
        EXPECT_EQ(piece.text.find(L"wo rd"), std::wstring::npos);
    }
}

TEST(SapiMarkup, SapiXmlMapsToSsml)
{
    // Each expected piece is a complete speak document. Pronunciation and voice tags vanish but
    // leave their text, comments vanish whole, and an overlong silence is capped at 60000 ms. A
    // tag that is never closed with ">" is read as text, and an element with no content yields no
    // piece.
    struct Case
    {
        const wchar_t* xml;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"<?xml version=\"1.0\"?><sapi>Hello <emph>big</emph> world</sapi>",
         {L"<speak>Hello <emphasis>big</emphasis> world</speak>"}},
        {L"Wait<silence msec=\"250\"/>now", {L"<speak>Wait<break time=\"250ms\"/>now</speak>"}},
        {L"<pron sym=\"h eh 1 l ow\">hello</pron> <voice required=\"Gender=Female\">there</voice>",
         {L"<speak>hello there</speak>"}},
        {L"<spell>abc</spell>", {L"<speak><say-as interpret-as=\"characters\">abc</say-as></speak>"}},
        // A sentence end inside emphasis closes it and opens it again in the next piece.
        {L"<emph>One. Two</emph>", {L"<speak><emphasis>One.</emphasis></speak>",
                                    L"<speak><emphasis>Two</emphasis></speak>"}},
        // Unbalanced and unknown tags are dropped; a stray "<" and "&" stay as text.
        {L"a </emph><unknown x='1'>b</unknown> c < d & e &amp; f",
         {L"<speak>a b c &lt; d &amp; e &amp; f</speak>"}},
        {L"<!-- note --><emph>open only", {L"<speak><emphasis>open only</emphasis></speak>"}},
        {L"<silence msec=\"99999999\"/>", {L"<speak><break time=\"60000ms\"/></speak>"}},
        {L"<unfinished tag", {L"<speak>&lt;unfinished tag</speak>"}},
        {L"<sapi></sapi>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(SpMakePieces(c.xml, true)), c.pieces) << c.xml;
}

TEST(SapiMarkup, BookmarksBecomeMarksOrLeadTheSentence)
{
    const auto pieces =
        SpMakePieces(L"One <bookmark mark=\"a&amp;b\"/>two.<bookmark mark='7'/> Three.", true);
    // The first bookmark falls inside a sentence, so it becomes a mark element with the generated
    // name m0, and SpPieceMark leads back from that name to the decoded "a&b". The second follows
    // a full stop and therefore belongs to the next piece.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, L"<speak>One <mark name=\"m0\"/>two.</speak>");
    EXPECT_EQ(SpPieceMark(pieces[0], L"m0"), L"a&b");
    EXPECT_EQ(SpPieceMark(pieces[0], L"m1"), L"");
    // A mark ahead of the first word is counted here and kept in marks, but gets no element in the
    // SSML.
    EXPECT_EQ(pieces[1].leadingMarks, 1u);
    EXPECT_EQ(pieces[1].marks, std::vector<std::wstring>{L"7"});
    EXPECT_EQ(pieces[1].text, L"<speak>Three.</speak>");
}

TEST(SapiMarkup, XmlPiecePositionsPointIntoTheSource)
{
    const std::wstring xml = L"<sapi>Hello <emph>big</emph> world.</sapi>";
    const auto pieces = SpMakePieces(xml, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].sourcePos, xml.find(L"Hello"));
    // The tags differ in length between the two forms, so one fixed shift cannot convert
    // positions. "big" is at 23 in the SSML and 18 in the source, "world" at 38 and 29.
    const size_t big = pieces[0].text.find(L"big");
    EXPECT_EQ(pieces[0].SourcePosition(big), xml.find(L"big"));
    const size_t world = pieces[0].text.find(L"world");
    EXPECT_EQ(pieces[0].SourcePosition(world), xml.find(L"world"));
}

TEST(SapiMarkup, XmlIsDetectedByItsFirstCharacter)
{
    // Leading white space is skipped before the check; a "<" further on does not count.
    EXPECT_TRUE(SpLooksLikeXml(L"  \n<?xml version=\"1.0\"?><sapi/>"));
    EXPECT_TRUE(SpLooksLikeXml(L"<emph>x</emph>"));
    EXPECT_FALSE(SpLooksLikeXml(L"1 < 2"));
    EXPECT_FALSE(SpLooksLikeXml(L""));
}

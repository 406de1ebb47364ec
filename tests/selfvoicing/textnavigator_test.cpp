/*
 * Checks the text navigator on plain strings, without a window. The table test runs sequences of
 * reads in which each call takes the caret by reference and leaves it where the next begins, so a
 * wrong caret can also spoil the steps after it. The second test calls the find, skip and get
 * functions directly at the borders of a text.
 */
#include "selfvoicing/textnavigator.h"

#include "tests/support/wxprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A direction of -1 reads the previous unit, 0 the current and 1 the next. The expected caret
// counts even where nothing is read.
struct Step
{
    SyTextUnit unit;
    int dir;
    const wchar_t* read; // empty: nothing is read
    long caretAfter;
};

struct ReadingCase
{
    const char* name;
    const wchar_t* text;
    long caret;
    std::vector<Step> steps;
};

const SyTextUnit W = SyTextUnitWord;
const SyTextUnit S = SyTextUnitSentence;
const SyTextUnit P = SyTextUnitParagraph;

// Each step starts from the caret the step before left.
const std::vector<ReadingCase>& ReadingCases()
{
    // The next paragraph puts the caret on its first readable character, the previous one on the
    // start of its line. In the text with "Second para", 10 to 12 are line feeds and 13 and 14
    // blanks, so going forward ends at 15 and going back at 13. At the start of the text a
    // previous word reads nothing, but a previous paragraph reads the first one again.
    static const std::vector<ReadingCase> cases = {
        {"current word on the blank is the next word", L"hello world", 5, {{W, 0, L"world", 5}}},
        {"no current word at the very end", L"hello world", 11, {{W, 0, L"", 11}}},
        {"previous word walks back word by word", L"hello world", 8,
         {{W, -1, L"world", 6}, {W, -1, L"hello", 0}, {W, -1, L"", 0}}},
        {"next word stops after the last word", L"hello world", 0,
         {{W, 1, L"world", 6}, {W, 1, L"", 6}}},
        {"sentences around the last one", L"One. Two. Three.", 12,
         {{S, 0, L"Three.", 12}, {S, 1, L"", 12}, {S, -1, L"Two.", 5}, {S, -1, L"One.", 0}}},
        {"the caret on a sentence end is in the next sentence", L"One. Two. Three.", 3,
         {{S, 0, L"Two.", 3}}},
        {"without a sentence end the whole text is the sentence", L"no end here at all", 9,
         {{S, 0, L"no end here at all", 9}, {S, -1, L"no end here at all", 0}, {S, 1, L"", 0}}},
        {"next paragraph goes past the empty lines to the next paragraph's text",
         L"First para\n\n\n  Second para\nThird\n\n", 0,
         {{P, 1, L"Second para", 15}, {P, 1, L"Third", 27}, {P, 1, L"", 27}, {P, -1, L"Second para", 13},
          {P, 0, L"Second para", 13}}},
        {"next paragraph from the end of a line is the next line", L"Line one\nLine two", 8,
         {{P, 1, L"Line two", 9}}},
        {"previous paragraph walks back over empty lines to the start", L"One\n\nTwo\n\n  Three\n\n", 11,
         {{P, -1, L"Two", 5}, {P, -1, L"One", 0}, {P, -1, L"One", 0}}},
        {"previous paragraph from an empty line is the one before the paragraph after it",
         L"One\n\nTwo\n\nThree", 9, {{P, 0, L"Three", 9}, {P, -1, L"Two", 5}}},
        {"previous paragraph from the end of the text is the last one", L"One\nTwo\n\n\n", 10,
         {{P, -1, L"Two", 4}, {P, -1, L"One", 0}}},
        {"leading blanks and line feeds are never read", L"  \n\t lead words. ", 0,
         {{W, 0, L"lead", 0}, {S, 0, L"lead words.", 0}, {P, 0, L"lead words. ", 0}}},
        {"the caret on a line feed is in the following line", L"Line one\nLine two", 8,
         {{P, 0, L"Line two", 8}, {P, -1, L"Line one", 0}}},
        {"empty text reads nothing", L"", 0,
         {{W, 0, L"", 0}, {W, 1, L"", 0}, {W, -1, L"", 0}, {S, 0, L"", 0}, {S, 1, L"", 0},
          {S, -1, L"", 0}, {P, 0, L"", 0}, {P, 1, L"", 0}, {P, -1, L"", 0}}},
        {"a sentence keeps its inner line feeds", L"Over\ntwo lines. Next", 2,
         {{S, 0, L"Over\ntwo lines.", 2}, {S, 1, L"Next", 16}}},
    };
    return cases;
}
} // namespace

TEST(TextNavigatorTest, ReadingCommandsWalkTheText)
{
    for (const ReadingCase& c : ReadingCases())
    {
        SCOPED_TRACE(c.name);
        const SyStringCharacterSource source(c.text);
        const SyTextNavigator navigator(source);
        long caret = c.caret;
        int index = 0;
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(testing::Message() << "step " << index++);
            // A fresh string for each step, so text left from the step before cannot stand in for
            // a missing result.
            wxString text;
            const bool read = navigator.Read(step.unit, step.dir, caret, text);
            EXPECT_EQ(read, *step.read != 0);
            EXPECT_EQ(text, wxString(step.read));
            EXPECT_EQ(caret, step.caretAfter);
        }
    }
}

TEST(TextNavigatorTest, FindAndGetAtTheEdges)
{
    const SyStringCharacterSource source(L"ab. cd");
    const SyTextNavigator navigator(source);
    // The text has six characters, 0 to 5, so 6 and -1 both lie outside.
    EXPECT_EQ(navigator.GetCharAt(6), 0);
    EXPECT_EQ(navigator.GetCharAt(-1), 0);
    EXPECT_EQ(navigator.GetCharAt(5), wxT('d'));
    // Past the end nothing is found in either direction forward.
    EXPECT_EQ(navigator.FindWord(7, 0), -1);
    EXPECT_EQ(navigator.FindWord(7, 1), -1);
    EXPECT_EQ(navigator.FindSentence(7, 1), -1);
    EXPECT_EQ(navigator.FindParagraph(7, 1), -1);
    // Backwards, a start beyond the end still finds the last word, which begins at 4.
    EXPECT_EQ(navigator.FindWord(7, -1), 4);

    long pos = 3;
    EXPECT_TRUE(navigator.SkipWhiteSpace(pos));
    EXPECT_EQ(pos, 4);
    long start = -1;
    long end = -1;
    wxString text;
    // The word is taken from the given position, not from its beginning, and its end is exclusive:
    // 1 to 3 holds "b.".
    ASSERT_TRUE(navigator.GetWord(1, start, end, text));
    EXPECT_EQ(text, wxT("b."));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    ASSERT_TRUE(navigator.GetSentence(0, start, end, text));
    EXPECT_EQ(end, 2); // the mark itself
    ASSERT_TRUE(navigator.GetSentence(4, start, end, text));
    EXPECT_EQ(text, wxT("cd"));
    // No mark closes this sentence, so its end is the text length, 6, and not the index of a last
    // character.
    EXPECT_EQ(end, 6);
    EXPECT_FALSE(navigator.GetParagraph(7, start, end, text));
}

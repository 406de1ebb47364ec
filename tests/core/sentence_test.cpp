/*
 * Runs EndSentence over a table of texts and compares the string it changes in place.
 */
#include "core/sentence.h"

#include <gtest/gtest.h>

TEST(Sentence, EndSentenceDropsOnePunctuationMark)
{
    // An empty text stays empty. "Wait.." loses one dot and gains one, so only the line break is
    // new.
    struct Case
    {
        const char* text;
        const char* terminator;
        const char* expected;
    } cases[] = {
        {"", ".", ""},
        {"Hello", ".", "Hello.\n"},
        {"Hello.", ".", "Hello.\n"},
        {"Why?", ".", "Why.\n"},
        {"Wait..", ".", "Wait..\n"},
        {"Menu Tools:", ";", "Menu Tools;\n"},
        {"Trailing ", ".", "Trailing .\n"},
        {".", ".", ".\n"},
    };
    for (const Case& c : cases)
    {
        wxString text = c.text;
        EndSentence(text, c.terminator);
        EXPECT_EQ(text, c.expected) << '"' << c.text << '"';
    }
}

#include "engines/charclass.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// The classification must not follow the process locale: under "C" the C library calls "é" no
// letter.
TEST(CharClass, NonAsciiLettersUnderTheCLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(wxTTSIsAlpha(wxUniChar(0xE9)));
    EXPECT_TRUE(wxTTSIsAlnum(wxUniChar(0x416)));
    EXPECT_FALSE(wxTTSIsAlnum(wxUniChar(0x2019)));
    EXPECT_FALSE(wxTTSIsAlpha(wxT('7')));
    EXPECT_TRUE(wxTTSIsAlnum(wxT('7')));
    EXPECT_FALSE(wxTTSIsDigit(wxUniChar(0x663)));
    EXPECT_EQ(wxTTSToLower(wxString(L"\u00C9COLE Ab")), wxString(L"\u00E9cole ab"));
    std::setlocale(LC_ALL, previous.c_str());
}

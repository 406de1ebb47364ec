/*
 * Checks the binary reader and writer against exact bytes and by reading back what was written.
 * Integers are little-endian, strings are a 32-bit byte count followed by UTF-8, and doubles are
 * stored as ten-byte extended numbers with the high byte first. A reader moves forward through its
 * bytes, and a read that asks for more than is left puts it into a failed state that lasts. The
 * last tests cover calls that look ahead without failing.
 */
#include "core/binarystream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned, because a negative char would give a negative index into
    // the digit table.
    for (unsigned char c : bytes)
    {
        if (!hex.empty())
            hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}
} // namespace

TEST(BinaryStream, ExtendedBytes)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Sign and exponent fill the first two bytes. For 22050 the exponent is 0x400D - 0x3FFF = 14
    // and the significand 0xAC44 stands for 44100 / 32768, so the value is 44100 / 2 = 22050. NaN
    // is written with the same bytes as infinity, so the two cannot be told apart afterwards.
    struct Case
    {
        double value;
        const char* hex;
    } cases[] = {
        {1.0, "3F FF 80 00 00 00 00 00 00 00"},
        {0.0, "00 00 00 00 00 00 00 00 00 00"},
        {-1.0, "BF FF 80 00 00 00 00 00 00 00"},
        {0.5, "3F FE 80 00 00 00 00 00 00 00"},
        {22050.0, "40 0D AC 44 00 00 00 00 00 00"},
        {inf, "7F FF 00 00 00 00 00 00 00 00"},
        {-inf, "FF FF 00 00 00 00 00 00 00 00"},
        {std::nan(""), "7F FF 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
    {
        SyBinaryWriter writer;
        writer.WriteExtended(c.value);
        EXPECT_EQ(Hex(writer.Bytes()), c.hex) << c.value;
    }
}

TEST(BinaryStream, ExtendedRoundTrip)
{
    // The extended format has more range and precision than a double, so even the smallest one,
    // 5e-324, must come back exactly equal.
    const double values[] = {1.0, -2.5, 3.141592653589793, 1e300, 1e-300, 5e-324, 0.1,
                             std::numeric_limits<double>::infinity()};
    for (double value : values)
    {
        SyBinaryWriter writer;
        writer.WriteExtended(value);
        SyBinaryReader reader(writer.Bytes());
        double back = 0;
        ASSERT_TRUE(reader.ReadExtended(back));
        EXPECT_EQ(back, value);
    }
}

TEST(BinaryStream, IntegersAndStringsAreLittleEndian)
{
    SyBinaryWriter writer;
    writer.WriteU32(0x01020304);
    writer.WriteI32(-1);
    writer.WriteU16(0xABCD);
    writer.WriteU64(5);
    writer.WriteString(wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));
    writer.WriteString(wxString());
    // The count before a string is in bytes: its three characters take five, because each accented
    // letter needs two. An empty string is just a count of 0.
    EXPECT_EQ(Hex(writer.Bytes()), "04 03 02 01 FF FF FF FF CD AB 05 00 00 00 00 00 00 00 "
                                   "05 00 00 00 C3 A9 74 C3 A9 00 00 00 00");

    SyBinaryReader reader(writer.Bytes());
    uint32_t u32 = 0;
    int32_t i32 = 0;
    uint16_t u16 = 0;
    uint64_t u64 = 0;
    // The second string starts as "x" to show that reading an empty string overwrites what was
    // there.
    wxString text, empty = "x";
    EXPECT_TRUE(reader.ReadU32(u32) && reader.ReadI32(i32) && reader.ReadU16(u16) && reader.ReadU64(u64));
    EXPECT_TRUE(reader.ReadString(text) && reader.ReadString(empty));
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(u16, 0xABCD);
    EXPECT_EQ(u64, 5u);
    EXPECT_EQ(text, wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(empty, "");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryStream, ShortReadsFailAndStayFailed)
{
    const std::string bytes("\x01\x02\x03", 3);
    SyBinaryReader reader(bytes);
    // Four bytes are wanted and three are there, so the read fails and the 7 stays. The one-byte
    // read after it fails too, although bytes remain, so a caller may check Failed once at the end
    // of a series.
    uint32_t value = 7;
    EXPECT_FALSE(reader.ReadU32(value));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(reader.Failed());
    uint8_t byte = 0;
    EXPECT_FALSE(reader.ReadU8(byte));
}

TEST(BinaryStream, HugeStringLengthFailsWithoutAllocating)
{
    // The count reads as 0x7FFFFFFF with only three bytes behind it, so it must be checked against
    // what is left before memory is reserved. The literal is split because "abc" would otherwise
    // be read as part of the hex escape.
    const std::string bytes("\xFF\xFF\xFF\x7F" "abc", 7);
    SyBinaryReader reader(bytes);
    wxString text;
    EXPECT_FALSE(reader.ReadString(text));
    EXPECT_TRUE(reader.Failed());
}

TEST(BinaryStream, InvalidUtf8DecodesAsLatin1ForThatStringOnly)
{
    SyBinaryWriter writer;
    // Count and bytes are written separately, because WriteString would turn the text into valid
    // UTF-8.
    writer.WriteU32(3);
    writer.WriteBytes(std::string("\xe9t\xe9", 3));
    writer.WriteString(wxString::FromUTF8("\xc3\xa9"));
    SyBinaryReader reader(writer.Bytes());
    wxString first, second;
    ASSERT_TRUE(reader.ReadString(first) && reader.ReadString(second));
    EXPECT_EQ(first, wxString(L"\u00e9t\u00e9"));
    EXPECT_EQ(second, wxString(L"\u00e9"));
}

TEST(BinaryStream, Utf8IsStrict)
{
    struct Case
    {
        std::string bytes;
        wxString text;
    } cases[] = {
        {"\xf0\x9f\x98\x80 \xe2\x82\xac", L"\U0001F600 \u20ac"},
        {std::string("a\0b", 3), wxString(L"a\0b", 3)},
        // Overlong forms, a surrogate and a code point past U+10FFFF are not UTF-8.
        {"\xe0\x80\x80", L"\u00e0\u0080\u0080"},
        {"\xed\xa0\x80", L"\u00ed\u00a0\u0080"},
        {"\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},
        {"\xe2\x82", L"\u00e2\u0082"},
        // Longer than the decoder's room on the stack, valid and not.
        {std::string(300, 'x') + "\xc3\xa9", wxString(300, 'x') + wxString(L"\u00e9")},
        {std::string(299, 'y') + "\xe9", wxString(299, 'y') + wxString(L"\u00e9")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyDecodeFileString(c.bytes.data(), c.bytes.size()), c.text) << c.bytes;

    // What UTF-8 cannot carry is written as U+FFFD rather than dropping the whole string.
    SyBinaryWriter writer;
    // A lone surrogate has no UTF-8 form. Its replacement takes three bytes, so with the "a" the
    // count is 4.
    writer.WriteString(wxString(L"a\xD800", 2));
    EXPECT_EQ(Hex(writer.Bytes()), "04 00 00 00 61 EF BF BD");
}

TEST(BinaryStream, StringsReadIntoAUsedStringAndBytesInPlace)
{
    SyBinaryWriter writer;
    writer.WriteString(wxString(500, 'a'));
    writer.WriteString(wxT("bc"));
    writer.WriteBytes("xyz");
    SyBinaryReader reader(writer.Bytes());
    wxString text;
    ASSERT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, wxString(500, 'a'));
    // The shorter string goes into the variable that held 500 characters, and nothing of the old
    // text may remain.
    ASSERT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, wxT("bc"));

    // A mismatch neither moves the reader nor makes it fail, so the "x" is still there for the
    // next call. After "yz" is read nothing is left: looking ahead then just returns false, while
    // ReadInPlace past the end makes the reader fail.
    EXPECT_FALSE(reader.SkipIfNext("xy!", 3));
    EXPECT_TRUE(reader.SkipIfNext("x", 1));
    const char* bytes = nullptr;
    ASSERT_TRUE(reader.ReadInPlace(2, &bytes));
    EXPECT_EQ(std::string(bytes, 2), "yz");
    EXPECT_FALSE(reader.SkipIfNext("", 1));
    EXPECT_FALSE(reader.Failed());
    EXPECT_FALSE(reader.ReadInPlace(1, &bytes));
    EXPECT_TRUE(reader.Failed());
}

TEST(BinaryStream, CanHold)
{
    const std::string bytes(12, '\0');
    SyBinaryReader reader(bytes);
    // Twelve bytes hold 3 items of 4 but not 4 items, which need 16. Items of size 0 need no room,
    // so even the largest count fits.
    EXPECT_TRUE(reader.CanHold(3, 4));
    EXPECT_FALSE(reader.CanHold(4, 4));
    EXPECT_FALSE(reader.CanHold(UINT64_MAX, 1));
    EXPECT_TRUE(reader.CanHold(UINT64_MAX, 0));
}

/*
 * Checks the byte form of named, typed values: each variant is written, compared with bytes built
 * by hand, and read back with its name, type and value intact. Hand-built records then cover the
 * results End and Damaged.
 */
#include "commands/typedrecord.h"
#include "core/binarystream.h"
#include "tests/commands/commandsbytes.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

TEST(TypedRecord, WritesEachTypeAndReadsItBack)
{
    const std::string one("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
    // The sign bit is set, the exponent is 0x4000 - 0x3FFF = 1 and the significand is 1.25, giving
    // -1.25 * 2 = -2.5. The length is passed because the bytes contain zeros.
    const std::string minusTwoAndHalf("\xC0\x00\xA0\x00\x00\x00\x00\x00\x00\x00", 10);
    const struct
    {
        wxVariant value;
        std::string bytes;
    } cases[] = {
        {wxVariant(-7L, "n"), CommandsBytes().Long("n", -7).Bytes()},
        {wxVariant(1.0, "d"), CommandsBytes().Extended("d", one).Bytes()},
        {wxVariant(-2.5, "d"), CommandsBytes().Extended("d", minusTwoAndHalf).Bytes()},
        {wxVariant(wxString::FromUTF8("\xC3\xA4 b"), "s"), CommandsBytes().Text("s", "\xC3\xA4 b").Bytes()},
        {wxVariant(true, "b"), CommandsBytes().Bool("b", true).Bytes()},
        {wxVariant(wxDateTime(1, wxDateTime::Jan, 2000), "t"), std::string()},
    };
    for (const auto& c : cases)
    {
        SyBinaryWriter writer;
        TypedRecord::Write(writer, c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.value.GetType();
        // A type the format cannot hold, here a date, writes no bytes at all, so there is nothing
        // to read back.
        if (c.bytes.empty())
            continue;

        SyBinaryReader reader(c.bytes);
        wxVariant read;
        ASSERT_EQ(TypedRecord::Read(reader, read), TypedRecord::Value);
        EXPECT_EQ(read.GetName(), c.value.GetName());
        EXPECT_EQ(read.GetType(), c.value.GetType());
        EXPECT_TRUE(read == c.value) << c.value.GetType();
        EXPECT_TRUE(reader.AtEnd());
    }

    // A bool is true for any value but 0; the end record and unknown codes stop a block.
    wxVariant read;
    // The lowest byte of 0x100 is 0, so the value reads as true only if all 32 bits are tested.
    const std::string anyTrueBytes = CommandsBytes().Str("b").U32(4).U32(0x100).Bytes();
    SyBinaryReader anyTrue(anyTrueBytes);
    ASSERT_EQ(TypedRecord::Read(anyTrue, read), TypedRecord::Value);
    EXPECT_TRUE(read.GetBool());
    const std::string endBytes = CommandsBytes().End().Bytes();
    SyBinaryReader end(endBytes);
    EXPECT_EQ(TypedRecord::Read(end, read), TypedRecord::End);
    const std::string unknownBytes = CommandsBytes().Str("x").U32(5).U32(1).Bytes();
    SyBinaryReader unknown(unknownBytes);
    EXPECT_EQ(TypedRecord::Read(unknown, read), TypedRecord::Damaged);
}

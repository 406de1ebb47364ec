/*
 * Pins down the byte form of wxVariant records and checks that reading undoes writing. Values go
 * through Written to bytes and through ReadBack to a variant again, while ByteBuilder spells out
 * expected or damaged bytes by hand, so the writer and the reader are not merely checked against
 * each other. The last tests go through wxVariantRecordStream, where an end marker closes a group
 * of records and a read that returns false needs Failed() to say why.
 */
#include "library/variantstream.h"

#include "core/binarystream.h"
#include "tests/library/bytebuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Uses a fresh writer on each call, so the bytes are those of this one record. The check is
// EXPECT_TRUE because gtest's ASSERT macros only work in functions returning void; after a failure
// the caller still gets whatever the writer holds.
std::string Written(const wxVariant& variant)
{
    SyBinaryWriter writer;
    EXPECT_TRUE(wxWriteVariant(variant, writer)) << variant.GetType();
    return writer.Bytes();
}

// Succeeds only when the record also uses up all the bytes, so a reader that stops short fails
// here even if the value looks right.
bool ReadBack(const std::string& bytes, wxVariant& variant)
{
    SyBinaryReader reader(bytes);
    return wxReadVariant(variant, reader) && reader.AtEnd();
}

wxVariant ListOf(const wxVariant& a, const wxVariant& b)
{
    wxVariant list;
    // A default-constructed variant is null and Append needs one of list type, so NullList has to
    // come first.
    list.NullList();
    list.Append(a);
    list.Append(b);
    return list;
}
} // namespace

TEST(VariantStream, RecordBytes)
{
    const double inf = std::numeric_limits<double>::infinity();
    wxArrayString strings;
    strings.push_back(wxT("x"));
    strings.push_back(wxString::FromUTF8("\xC3\xA9"));
    // A record is its type, its name and then the value; a long takes eight bytes. Doubles take
    // ten, highest first: a sign bit, a 15-bit exponent biased by 16383 and a mantissa with its
    // leading 1 stored, so 1.0 begins 3F FF 80, 0.5 begins 3F FE 80 and -1.0 begins BF FF 80.
    // Their strings are built with the length 10 because a plain literal would end at its first
    // zero byte. Array strings are UTF-8, so e-acute takes two bytes there, but a char record
    // holds the single byte E9.
    struct Case
    {
        const char* what;
        wxVariant value;
        std::string bytes;
    } cases[] = {
        {"long -1", wxVariant(-1L, wxT("n")), ByteBuilder().Head("long", "n").U64(~0ULL).Bytes()},
        {"long 2^40", wxVariant(1L << 40, wxT("n")), ByteBuilder().Head("long", "n").U64(1ULL << 40).Bytes()},
        {"double 1", wxVariant(1.0, wxT("d")),
         ByteBuilder().Head("double", "d").Raw(std::string("\x3F\xFF\x80\0\0\0\0\0\0\0", 10)).Bytes()},
        {"double 0", wxVariant(0.0, wxT("d")), ByteBuilder().Head("double", "d").Raw(std::string(10, '\0')).Bytes()},
        {"double -1", wxVariant(-1.0, wxT("d")),
         ByteBuilder().Head("double", "d").Raw(std::string("\xBF\xFF\x80\0\0\0\0\0\0\0", 10)).Bytes()},
        {"double 0.5", wxVariant(0.5, wxT("d")),
         ByteBuilder().Head("double", "d").Raw(std::string("\x3F\xFE\x80\0\0\0\0\0\0\0", 10)).Bytes()},
        {"double inf", wxVariant(inf, wxT("d")),
         ByteBuilder().Head("double", "d").Raw(std::string("\x7F\xFF\0\0\0\0\0\0\0\0", 10)).Bytes()},
        {"empty string", wxVariant(wxString(), wxT("s")), ByteBuilder().Head("string", "s").U32(0).Bytes()},
        {"bool", wxVariant(true, wxT("b")), ByteBuilder().Head("bool", "b").U8(1).Bytes()},
        {"list", wxVariant(ListOf(wxVariant(wxT("hi"), wxT("s")), wxVariant(false, wxT("b")))),
         ByteBuilder().Head("list", "").U16(2).StringRecord("s", "hi").BoolRecord("b", false).Bytes()},
        {"arrstring", wxVariant(strings, wxT("a")),
         ByteBuilder().Head("arrstring", "a").U16(2).Str("x").Str("\xC3\xA9").Bytes()},
        {"char A", wxVariant(wxUniChar(0x41), wxT("c")), ByteBuilder().Head("char", "c").U8(0x41).Bytes()},
        {"char e-acute", wxVariant(wxUniChar(0xE9), wxT("c")), ByteBuilder().Head("char", "c").U8(0xE9).Bytes()},
        {"null", wxVariant(), ByteBuilder().Head("null", "").Bytes()},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Hex(Written(c.value)), Hex(c.bytes)) << c.what;
        // Reading starts from the expected bytes rather than the written ones, so a writing error
        // does not hide or cause a reading error. An unreadable record ends the test, since the
        // comparisons below need a filled variant.
        wxVariant back;
        ASSERT_TRUE(ReadBack(c.bytes, back)) << c.what;
        EXPECT_EQ(back.GetType(), c.value.GetType()) << c.what;
        EXPECT_EQ(back.GetName(), c.value.GetName()) << c.what;
        EXPECT_TRUE(back == c.value) << c.what << ": " << back.MakeString();
    }
}

// Each list element is a complete record with a head of its own, which is how the names s and b
// survive although the list itself has none.
TEST(VariantStream, ListElementsKeepTheirNames)
{
    wxVariant back;
    ASSERT_TRUE(ReadBack(Written(ListOf(wxVariant(wxT("hi"), wxT("s")), wxVariant(true, wxT("b")))), back));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back[0].GetName(), wxT("s"));
    EXPECT_EQ(back[1].GetName(), wxT("b"));
    EXPECT_TRUE(back[1].GetBool());
}

TEST(VariantStream, OtherValuesRead)
{
    wxVariant back;
    // A string list of older files comes back as a string array.
    ASSERT_TRUE(ReadBack(ByteBuilder().Head("stringlist", "l").U16(2).Str("a").Str("b").Bytes(), back));
    EXPECT_EQ(back.GetType(), wxT("arrstring"));
    EXPECT_EQ(back.GetArrayString().size(), 2u);

    // The writer stores true as 1, but the reader also takes another nonzero byte, here 7, as
    // true.
    ASSERT_TRUE(ReadBack(ByteBuilder().Head("bool", "b").U8(7).Bytes(), back));
    EXPECT_TRUE(back.GetBool());

    // A date that was never set still has a written form and comes back invalid instead of failing
    // the read.
    ASSERT_TRUE(ReadBack(Written(wxVariant(wxDateTime(), wxT("when"))), back));
    EXPECT_FALSE(back.GetDateTime().IsValid());

    const wxDateTime date(21, wxDateTime::Dec, 2026, 19, 45, 7);
    ASSERT_TRUE(ReadBack(Written(wxVariant(date, wxT("when"))), back));
    EXPECT_TRUE(back.GetDateTime() == date) << back.MakeString();

    // A Latin-1 string does not change how the next one is decoded.
    const std::string twoStrings =
        ByteBuilder().StringRecord("a", "caf\xE9").StringRecord("b", "caf\xC3\xA9").Bytes();
    // The first string ends in a lone E9, which is not valid UTF-8 and is read as Latin-1; the
    // second spells the same letter as C3 A9. One reader takes both records, so a fallback that
    // outlived its string would garble the second.
    SyBinaryReader reader(twoStrings);
    wxVariant a, b;
    ASSERT_TRUE(wxReadVariant(a, reader));
    ASSERT_TRUE(wxReadVariant(b, reader));
    EXPECT_EQ(a.GetString(), wxString(L"caf\u00e9"));
    EXPECT_EQ(b.GetString(), wxString(L"caf\u00e9"));
}

TEST(VariantStream, BadRecordsFailWithoutAllocating)
{
    // Seventeen lists, each holding the next as its one element, around a null: one level more
    // than the reader accepts.
    std::string deep;
    for (int i = 0; i < 17; ++i)
        deep += ByteBuilder().Head("list", "").U16(1).Bytes();
    deep += ByteBuilder().Head("null", "").Bytes();
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown type", ByteBuilder().Head("longlong", "x").U64(1).Bytes()},
        {"huge string", ByteBuilder().Head("string", "s").U32(0xFFFFFFF0u).Str("abc").Bytes()},
        {"huge name", ByteBuilder().Str("string").U32(0x7FFFFFFFu).Bytes()},
        {"huge list", ByteBuilder().Head("list", "").U16(65535).StringRecord("a", "b").Bytes()},
        {"huge arrstring", ByteBuilder().Head("arrstring", "").U16(65535).Str("a").Bytes()},
        {"huge image", ByteBuilder().Head("image", "").U32(15).U32(0xFFFFFFFFu).Raw("xy").Bytes()},
        {"truncated long", ByteBuilder().Head("long", "n").U32(1).Bytes()},
        {"lists nested 17 deep", deep},
    };
    // The sizes promise more than the bytes hold: the huge list claims 65535 elements and carries
    // one, and the truncated long has four of its eight bytes. Each read must return false.
    for (const Case& c : cases)
    {
        wxVariant back;
        SyBinaryReader reader(c.bytes);
        EXPECT_FALSE(wxReadVariant(back, reader)) << c.what;
    }

    // Sixteen levels still read, so together with the case above this fixes the nesting limit from
    // both sides.
    std::string deepest;
    for (int i = 0; i < 16; ++i)
        deepest += ByteBuilder().Head("list", "").U16(1).Bytes();
    deepest += ByteBuilder().Head("null", "").Bytes();
    wxVariant back;
    EXPECT_TRUE(ReadBack(deepest, back));
}

TEST(VariantStream, WriteFailureWritesNothing)
{
    // Both refused writes share this writer, so the final check covers them together. A head left
    // behind by a failed write would be taken for the start of a record by a later read.
    SyBinaryWriter writer;
    EXPECT_FALSE(wxWriteVariant(wxVariant(wxLongLong(5), wxT("x")), writer));
    wxArrayString many;
    // The count is stored in 16 bits, so 65535 strings are the most a record can hold and 65536 is
    // one too many.
    for (int i = 0; i < 65536; ++i)
        many.push_back(wxString());
    EXPECT_FALSE(wxWriteVariant(wxVariant(many, wxT("a")), writer));
    EXPECT_TRUE(writer.Bytes().empty());
}

TEST(VariantStream, RecordStreamConsumesEndMarker)
{
    SyBinaryWriter writer;
    wxVariantRecordStream out(&writer);
    EXPECT_TRUE(out.Write(wxT("a"), 5L));
    EXPECT_TRUE(out.WriteEnd());
    EXPECT_TRUE(out.Write(wxT("b"), wxT("text")));
    // A record named like the marker that is not the marker is an ordinary record.
    EXPECT_TRUE(out.Write(wxT("*END*"), 1L));
    EXPECT_TRUE(out.WriteEnd());

    SyBinaryReader reader(writer.Bytes());
    wxVariantRecordStream in(&reader);
    wxVariant v;
    ASSERT_TRUE(in.ReadVariant(v));
    EXPECT_EQ(v.GetLong(), 5);
    // ReadVariant returns false at the end marker as well as on an error, and Failed() staying
    // false is what tells them apart. The marker is used up by this call, so the next read gives
    // the first record of the following group.
    EXPECT_FALSE(in.ReadVariant(v));
    EXPECT_FALSE(in.Failed());
    ASSERT_TRUE(in.ReadVariant(v));
    EXPECT_EQ(v.GetString(), wxT("text"));
    ASSERT_TRUE(in.ReadVariant(v));
    EXPECT_EQ(v.GetName(), wxT("*END*"));
    EXPECT_FALSE(in.ReadVariant(v));
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(reader.AtEnd());
    // Past the end every read fails.
    EXPECT_FALSE(in.ReadVariant(v));
    EXPECT_TRUE(in.Failed());
}

TEST(VariantStream, RecordsReadAsReadVariantReadsThem)
{
    wxArrayString strings;
    strings.push_back(wxT("x"));
    const wxVariant records[] = {
        wxVariant(-1L, wxT("long")),          wxVariant(true, wxT("yes")),  wxVariant(false, wxT("no")),
        wxVariant(wxT("text"), wxT("string")), wxVariant(wxT("42"), wxT("number")),
        wxVariant(wxT("true"), wxT("word")),  wxVariant(2.5, wxT("double")), wxVariant(strings, wxT("list")),
        wxVariant(wxUniChar('A'), wxT("char")),
    };
    SyBinaryWriter writer;
    wxVariantRecordStream out(&writer);
    for (const wxVariant& record : records)
        ASSERT_TRUE(out.Write(record));
    out.WriteEnd();
    out.Write(wxT("after"), 7L);

    // Two readers walk the same bytes in step, one giving variants and the other raw records, so
    // wxVariant's own conversions serve as the expected results.
    SyBinaryReader variantReader(writer.Bytes());
    SyBinaryReader recordReader(writer.Bytes());
    wxVariantRecordStream variantStream(&variantReader);
    wxVariantRecordStream recordStream(&recordReader);
    wxVariant expected;
    // One object is reused for all the reads, so ReadRecord has to replace everything the previous
    // record left in it.
    wxVariantRecord record;
    for (const wxVariant& written : records)
    {
        ASSERT_TRUE(variantStream.ReadVariant(expected));
        ASSERT_TRUE(recordStream.ReadRecord(record)) << written.GetName();
        EXPECT_EQ(record.name, written.GetName());
        // Both outputs start from the same value, so they can be compared even where the
        // conversion reports false.
        long expectedLong = 0, readLong = 0;
        bool expectedBool = false, readBool = false;
        EXPECT_EQ(record.ToLong(&readLong), expected.Convert(&expectedLong)) << written.GetName();
        EXPECT_EQ(readLong, expectedLong) << written.GetName();
        EXPECT_EQ(record.ToBool(&readBool), expected.Convert(&expectedBool)) << written.GetName();
        EXPECT_EQ(readBool, expectedBool) << written.GetName();
        // GetString gives text for string records only; for the long -1 it is empty, not "-1".
        EXPECT_EQ(record.GetString(), expected.GetType() == wxT("string") ? expected.GetString() : wxString());
        const wxVariant& variant = record.AsVariant();
        EXPECT_EQ(variant.GetType(), expected.GetType());
        EXPECT_EQ(variant.GetName(), expected.GetName());
        EXPECT_EQ(variant.MakeString(), expected.MakeString());
    }
    EXPECT_FALSE(recordStream.ReadRecord(record));
    EXPECT_FALSE(recordStream.Failed());
    // The record behind the marker is still reachable. Only the next read, with no bytes left,
    // sets Failed().
    ASSERT_TRUE(recordStream.ReadRecord(record));
    EXPECT_EQ(record.name, wxT("after"));
    EXPECT_FALSE(recordStream.ReadRecord(record));
    EXPECT_TRUE(recordStream.Failed());
}

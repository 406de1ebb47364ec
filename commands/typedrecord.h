#pragma once

#include <wx/string.h>
#include <wx/variant.h>

#include <cstddef>
#include <functional>

class SyBinaryReader;
class SyBinaryWriter;

// The named, typed records of commands.dat: a name, a type code (1 long, 2 double, 3 string,
// 4 bool) and the value. Blocks end with the string record "END" = "END".
struct TypedRecord
{
    enum Result
    {
        Value,  // a record was read into the variant
        End,    // the end record
        Damaged // cut short, or a type code that leaves the rest of the stream out of step
    };

    enum Code
    {
        CodeLong = 1,
        CodeDouble = 2,
        CodeString = 3,
        CodeBool = 4
    };

    // The end record is the smallest block there is; counts read from the file are checked
    // against it before anything is looped over.
    static constexpr size_t kEndRecordBytes = 18;

    static Result Read(SyBinaryReader& reader, wxVariant& record);
    // Reads a block's records up to its end record, handing each to take; false when the block
    // is damaged or take finds it so.
    static bool ReadBlock(SyBinaryReader& reader, const std::function<bool(const wxVariant&)>& take);
    // Writes a variant of type "long", "double", "string" or "bool"; any other writes nothing.
    static void Write(SyBinaryWriter& writer, const wxVariant& record);
    static void WriteEnd(SyBinaryWriter& writer);

    static void WriteString(SyBinaryWriter& writer, const wxString& name, const wxString& value);
    static void WriteLong(SyBinaryWriter& writer, const wxString& name, long value);
    static void WriteBool(SyBinaryWriter& writer, const wxString& name, bool value);

    // Typed values read leniently: a value that does not convert leaves the default.
    static wxString AsString(const wxVariant& record, const wxString& fallback = wxString());
    static long AsLong(const wxVariant& record, long fallback = 0);
    static bool AsBool(const wxVariant& record, bool fallback = false);
};

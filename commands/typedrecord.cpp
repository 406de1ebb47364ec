/*
 * Reads and writes blocks of named, typed values on top of the binary stream. Each record is a
 * name, a type code and a value whose layout depends on the code. ReadBlock calls Read until the
 * end record turns up, and the typed writers build a variant and pass it to Write, so the layout
 * is set by Read and Write alone and the two must change together.
 */
#include "commands/typedrecord.h"

#include "core/binarystream.h"

namespace
{
const wxString kEnd = wxT("END");
}

TypedRecord::Result TypedRecord::Read(SyBinaryReader& reader, wxVariant& record)
{
    wxString name;
    uint32_t code;
    // On a Damaged result the caller's variant is left untouched, because it is assigned only
    // after the value has been read in full.
    if (!reader.ReadString(name) || !reader.ReadU32(code))
        return Damaged;

    switch (code)
    {
    case CodeLong:
    {
        int32_t value;
        if (!reader.ReadI32(value))
            return Damaged;
        record = wxVariant(static_cast<long>(value), name);
        break;
    }
    case CodeDouble:
    {
        double value;
        if (!reader.ReadExtended(value))
            return Damaged;
        record = wxVariant(value, name);
        break;
    }
    case CodeString:
    {
        wxString value;
        if (!reader.ReadString(value))
            return Damaged;
        record = wxVariant(value, name);
        break;
    }
    case CodeBool:
    {
        uint32_t value;
        if (!reader.ReadU32(value))
            return Damaged;
        record = wxVariant(value != 0, name);
        break;
    }
    default:
        return Damaged;
    }
    // The name alone marks the end, whatever the value or its type, so a value record must not be
    // called "END".
    return name == kEnd ? End : Value;
}

void TypedRecord::Write(SyBinaryWriter& writer, const wxVariant& record)
{
    // The type is settled before the first byte goes out, so an unsupported variant leaves the
    // stream as it was.
    const wxString type = record.GetType();
    uint32_t code;
    if (type == wxT("long"))
        code = CodeLong;
    else if (type == wxT("double"))
        code = CodeDouble;
    else if (type == wxT("string"))
        code = CodeString;
    else if (type == wxT("bool"))
        code = CodeBool;
    else
        return;

    writer.WriteString(record.GetName());
    writer.WriteU32(code);
    switch (code)
    {
    case CodeLong:
        // The stream holds 32 bits, so a long outside that range keeps only its low 32 bits.
        writer.WriteI32(static_cast<int32_t>(record.GetLong()));
        break;
    case CodeDouble:
        writer.WriteExtended(record.GetDouble());
        break;
    case CodeString:
        writer.WriteString(record.GetString());
        break;
    default:
        writer.WriteU32(record.GetBool() ? 1 : 0);
        break;
    }
}

// With four-byte lengths and code this takes 4 + 3 + 4 + 4 + 3 = 18 bytes, the figure in
// kEndRecordBytes.
void TypedRecord::WriteEnd(SyBinaryWriter& writer)
{
    WriteString(writer, kEnd, kEnd);
}

void TypedRecord::WriteString(SyBinaryWriter& writer, const wxString& name, const wxString& value)
{
    Write(writer, wxVariant(value, name));
}

void TypedRecord::WriteLong(SyBinaryWriter& writer, const wxString& name, long value)
{
    Write(writer, wxVariant(value, name));
}

void TypedRecord::WriteBool(SyBinaryWriter& writer, const wxString& name, bool value)
{
    Write(writer, wxVariant(value, name));
}

wxString TypedRecord::AsString(const wxVariant& record, const wxString& fallback)
{
    wxString value;
    return record.Convert(&value) ? value : fallback;
}

long TypedRecord::AsLong(const wxVariant& record, long fallback)
{
    long value;
    // The local has no value until Convert succeeds, so it is read only in that case.
    return record.Convert(&value) ? value : fallback;
}

bool TypedRecord::AsBool(const wxVariant& record, bool fallback)
{
    bool value;
    return record.Convert(&value) ? value : fallback;
}

bool TypedRecord::ReadBlock(SyBinaryReader& reader, const std::function<bool(const wxVariant&)>& take)
{
    wxVariant record;
    for (;;)
    {
        switch (Read(reader, record))
        {
        case End:
            return true;
        case Damaged:
            return false;
        case Value:
            // The same variant is reused for the next record, so take must copy what it wants to
            // keep. When take refuses, the reader stays just after the refused record, not at the
            // end of the block.
            if (!take(record))
                return false;
            break;
        }
    }
}

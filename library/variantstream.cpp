/*
 * Turns named variants into binary records and back. A record is its type name, its own name and a
 * payload whose form the handler of that type decides; strings carry a 32-bit length in front.
 * Reading goes from the type's bytes through two lookups to a handler, which fills the variant;
 * writing starts from the variant's type and undoes a record that fails halfway. Streams read
 * records one by one up to a fixed end record. The handler list and lookups are static, shared by
 * all streams; the lookups point to handlers, so they are emptied whenever the list changes.
 */
#include "library/variantstream.h"

#include "core/binarystream.h"

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/module.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// Owns the handlers. FindHandler asks them in the order they were added, so the first to accept a
// type name gets it.
std::vector<std::unique_ptr<wxVariantHandler>>& Registry()
{
    static std::vector<std::unique_ptr<wxVariantHandler>> handlers;
    return handlers;
}

// The handler of each type name met so far, by its bytes in the file and by its text, so that
// the records of a large library are not decoded and matched name by name. Only names that
// have a handler are kept, so a file cannot grow these.
struct KnownType
{
    wxString name;
    std::string bytes;
    wxVariantHandler* handler;
    // The standard handler's string, long and bool records, which ReadRecord reads itself.
    wxVariantRecord::Kind kind;
};
// A small direct-mapped cache in front of a map keyed by bytes: the few type names and record
// names of a library file come back in every entry, and a slot costs one compare where the map
// hashes every byte. Keys view bytes that the map keeps.
template <typename Value>
class RecentBytes
{
public:
    const Value* Find(std::string_view bytes) const
    {
        const Slot& slot = m_slots[SlotOf(bytes)];
        return slot.value && slot.key == bytes ? slot.value : nullptr;
    }
    void Remember(std::string_view key, const Value* value) { m_slots[SlotOf(key)] = {key, value}; }
    void Clear()
    {
        for (Slot& slot : m_slots)
            slot = Slot();
    }

private:
    struct Slot
    {
        std::string_view key;
        const Value* value = nullptr;
    };
    // Tied to the shift in SlotOf: 32 - 26 leaves 6 bits, so slots 0 to 63. Change one only with
    // the other.
    static constexpr size_t kSlots = 64;

    // Mixes the length, the first two bytes and the last, however long the name is. Names alike in
    // these share a slot and push each other out, as "string" and "strong" would; Find's full
    // compare keeps them apart.
    static size_t SlotOf(std::string_view bytes)
    {
        if (bytes.empty())
            return 0;
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
        const uint32_t mixed = static_cast<uint32_t>(bytes.size()) * 0x9E3779B1u + byte(0) * 0x85EBCA6Bu +
                               byte(bytes.size() - 1) * 0xC2B2AE35u + (bytes.size() > 1 ? byte(1) : 0) * 0x27D4EB2Fu;
        return (mixed * 0x9E3779B1u) >> 26;
    }

    Slot m_slots[kSlots];
};

// Entries of this map stay where they are as it grows; TypesByBytes, RecentTypes and StringType
// all point into them.
std::unordered_map<wxString, KnownType, wxStringHash, wxStringEqual>& TypesByName()
{
    static std::unordered_map<wxString, KnownType, wxStringHash, wxStringEqual> types;
    return types;
}
// Views of the bytes held by TypesByName's entries.
std::unordered_map<std::string_view, const KnownType*>& TypesByBytes()
{
    static std::unordered_map<std::string_view, const KnownType*> types;
    return types;
}
RecentBytes<KnownType>& RecentTypes()
{
    static RecentBytes<KnownType> types;
    return types;
}
// The type of the end marker, asked for at every record.
const KnownType*& StringType()
{
    static const KnownType* type = nullptr;
    return type;
}
// Pointers and views go first, then the entries that own what they refer to.
void ForgetTypes()
{
    StringType() = nullptr;
    RecentTypes().Clear();
    TypesByBytes().clear();
    TypesByName().clear();
}

const KnownType* FindType(const wxString& name)
{
    auto& byName = TypesByName();
    auto found = byName.find(name);
    if (found != byName.end())
        return &found->second;
    wxVariantHandler* handler = wxVariantHandler::FindHandler(name);
    if (!handler)
        return nullptr;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    wxVariantRecord::Kind kind = wxVariantRecord::Other;
    // Only the standard handler's own class is known to store these three types the way ReadRecord
    // reads them. Another handler that took "long" first could use other bytes, so its records
    // stay Other and go through its Read.
    if (handler->GetClassInfo() == wxCLASSINFO(wxStandardVariantHandler))
    {
        if (name == wxT("string"))
            kind = wxVariantRecord::String;
        else if (name == wxT("long"))
            kind = wxVariantRecord::Long;
        else if (name == wxT("bool"))
            kind = wxVariantRecord::Bool;
    }
    const KnownType* type =
        &byName.emplace(name, KnownType{name, std::string(utf8.data(), utf8.length()), handler, kind}).first->second;
    // The key views the entry's own copy of the bytes; utf8 is gone when this returns.
    TypesByBytes().emplace(type->bytes, type);
    return type;
}

// A string's bytes where they lie in the reader's buffer.
bool ReadStringBytes(SyBinaryReader& reader, std::string_view& bytes)
{
    uint32_t length;
    const char* start;
    if (!reader.ReadU32(length) || !reader.ReadInPlace(length, &start))
        return false;
    // Callers use a name's view after the handler has read on, so it relies on the reader's buffer
    // staying in place.
    bytes = std::string_view(start, length);
    return true;
}

const KnownType* ReadType(SyBinaryReader& reader)
{
    std::string_view bytes;
    if (!ReadStringBytes(reader, bytes))
        return nullptr;
    if (const KnownType* recent = RecentTypes().Find(bytes))
        return recent;
    auto& byBytes = TypesByBytes();
    auto found = byBytes.find(bytes);
    const KnownType* type =
        found != byBytes.end() ? found->second : FindType(SyDecodeFileString(bytes.data(), bytes.size()));
    if (type)
        RecentTypes().Remember(type->bytes, type);
    return type;
}

// Record names decoded so far, by their bytes: a library file repeats a few dozen names in
// every entry. A file could hold any number of names, so only so many are kept.
constexpr size_t kMaxKnownNames = 256;
constexpr size_t kMaxKnownNameBytes = 64;

// The name, valid until the next call.
const wxString& NameFromBytes(std::string_view bytes)
{
    // A deque keeps its strings in place as it grows. A vector would move them, and a short
    // string's bytes may lie inside the string object, so the views used as keys would dangle.
    static std::deque<std::string> storage;
    static std::unordered_map<std::string_view, wxString> names;
    static RecentBytes<wxString> recent;
    static wxString unknown;
    if (const wxString* name = recent.Find(bytes))
        return *name;
    auto found = names.find(bytes);
    if (found == names.end() && names.size() < kMaxKnownNames && bytes.size() <= kMaxKnownNameBytes)
    {
        storage.emplace_back(bytes);
        found = names.emplace(storage.back(), SyDecodeFileString(bytes.data(), bytes.size())).first;
    }
    if (found != names.end())
    {
        // The map's own key, not bytes, which views the buffer of the file being read.
        recent.Remember(found->first, &found->second);
        return found->second;
    }
    // The 257th name, or one over 64 bytes, ends here. The one shared string is overwritten by the
    // next such name, so callers copy the result at once.
    SyDecodeFileString(bytes.data(), bytes.size(), unknown);
    return unknown;
}

const wxString kEndMarker(wxT("*END*"));
// The end marker has this one form in a file.
const char kEndRecord[] = "\x06\0\0\0string\x05\0\0\0*END*\x05\0\0\0*END*";

// Compared with the type names of every record, so made once; wxString compares lengths first.
const wxString kString(wxT("string"));
const wxString kLong(wxT("long"));
const wxString kBool(wxT("bool"));
const wxString kNull(wxT("null"));
const wxString kVoidPointer(wxT("void*"));
const wxString kList(wxT("list"));
const wxString kStringList(wxT("stringlist"));
const wxString kArrayString(wxT("arrstring"));
const wxString kDouble(wxT("double"));
const wxString kChar(wxT("char"));
const wxString kDateTime(wxT("datetime"));

// A record is at least its two string lengths.
constexpr size_t kMinRecordBytes = 8;
// The most a 16-bit count can say; 65536 would be written as 0.
constexpr size_t kMaxListCount = 65535;

bool ReadStringArray(SyBinaryReader& reader, wxArrayString& strings)
{
    uint16_t count;
    // Each string takes at least its 4 length bytes, so a count of 1000 needs 4000 bytes left. A
    // false count is refused before room is reserved for it.
    if (!reader.ReadU16(count) || !reader.CanHold(count, 4))
        return false;
    strings.clear();
    strings.reserve(count);
    for (uint16_t i = 0; i < count; ++i)
    {
        wxString text;
        if (!reader.ReadString(text))
            return false;
        strings.push_back(text);
    }
    return true;
}

wxDateTime ParseText(const wxString& text)
{
    wxDateTime date;
    wxString::const_iterator end;
    if (text.empty() || date.ParseISOCombined(text) || date.ParseISOCombined(text, ' '))
        return date;
    if (!date.ParseDateTime(text, &end))
        date = wxDateTime();
    return date;
}

// Dates are written as ISO 8601 text; a date whose text would not read back as the same text
// (beyond the years that text can hold, say) is read as no date, so saving is stable.
wxDateTime ParseDate(const wxString& text)
{
    const wxDateTime date = ParseText(text);
    if (!date.IsValid())
        return date;
    const wxString written = date.FormatISOCombined();
    const wxDateTime again = ParseText(written);
    // Texts are compared rather than dates, because the written form drops anything below a
    // second.
    return again.IsValid() && again.FormatISOCombined() == written ? date : wxDateTime();
}
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(wxVariantHandler, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxStandardVariantHandler, wxVariantHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxPictureVariantHandler, wxVariantHandler);

void wxVariantHandler::AddHandler(wxVariantHandler* handler)
{
    ForgetTypes();
    Registry().emplace_back(handler);
}

wxVariantHandler* wxVariantHandler::FindHandler(const wxString& typeName)
{
    for (const auto& handler : Registry())
    {
        if (handler->CanHandle(typeName))
            return handler.get();
    }
    return nullptr;
}

void wxVariantHandler::CleanUpHandlers()
{
    // First, as the known types hold pointers to the handlers freed next.
    ForgetTypes();
    Registry().clear();
}

void wxStandardVariantHandler::RegisterStandardHandler()
{
    AddHandler(new wxStandardVariantHandler(wxT("Standard wxVariant handler")));
}

bool wxStandardVariantHandler::CanHandle(const wxString& typeName) const
{
    static const wxChar* const kTypes[] = {wxT("string"), wxT("null"),   wxT("list"),
                                           wxT("stringlist"), wxT("arrstring"), wxT("long"),
                                           wxT("double"), wxT("bool"),   wxT("char"),
                                           wxT("void*"),  wxT("datetime")};
    for (const wxChar* type : kTypes)
    {
        if (typeName == type)
            return true;
    }
    return false;
}

// The C++ type of the value assigned gives the variant its type, as 0L makes a "long". "null",
// like an unknown name, falls to the last branch and comes back without the name.
wxVariant wxStandardVariantHandler::CreateVariant(const wxString& typeName, const wxString& name) const
{
    wxVariant variant;
    if (typeName == wxT("string"))
        variant = wxString();
    else if (typeName == wxT("list"))
        variant.NullList();
    else if (typeName == wxT("stringlist") || typeName == wxT("arrstring"))
        variant = wxArrayString();
    else if (typeName == wxT("long"))
        variant = 0L;
    else if (typeName == wxT("double"))
        variant = 0.0;
    else if (typeName == wxT("bool"))
        variant = false;
    else if (typeName == wxT("char"))
        variant = wxUniChar(' ');
    else if (typeName == wxT("void*"))
        variant = static_cast<void*>(nullptr);
    else if (typeName == wxT("datetime"))
        variant = wxDateTime();
    else
        return wxVariant();
    variant.SetName(name);
    return variant;
}

// On failure the variant may be partly filled, as a list whose third element is broken keeps the
// first two; use it only when this returns true.
bool wxStandardVariantHandler::Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader,
                                    int depth)
{
    // The commonest types first. Each value is assigned as a new variant: assigning a string
    // or a number to a variant first asks it for its type, which costs a string each time.
    if (typeName == kString)
    {
        // Decoded into the room of the last string, then copied once into the variant.
        static wxString text;
        if (!reader.ReadString(text))
            return false;
        variant = wxVariant(text);
        // A long string's room is given back, so that the static does not hold on to it until the
        // program ends.
        if (text.length() > 4096)
            wxString().swap(text);
    }
    else if (typeName == kLong)
    {
        uint64_t value;
        if (!reader.ReadU64(value))
            return false;
        // The file holds 64 bits whatever the size of long. Where long has 32, the low half is
        // kept, so -1, stored as 64 set bits, still reads as -1.
        variant = wxVariant(static_cast<long>(value));
    }
    else if (typeName == kBool)
    {
        uint8_t value;
        if (!reader.ReadU8(value))
            return false;
        variant = wxVariant(value != 0);
    }
    else if (typeName == kNull)
    {
        variant.MakeNull();
    }
    else if (typeName == kVoidPointer)
    {
        variant = static_cast<void*>(nullptr);
    }
    else if (typeName == kList)
    {
        uint16_t count;
        // Lists may hold lists, each read by another call of this method, so the depth limit
        // bounds the recursion. A count of 100 needs at least 800 bytes left, checked before any
        // element is read.
        if (depth >= SyMAX_LIST_DEPTH || !reader.ReadU16(count) ||
            !reader.CanHold(count, kMinRecordBytes))
            return false;
        variant.NullList();
        for (uint16_t i = 0; i < count; ++i)
        {
            wxVariant element;
            if (!wxReadVariant(element, reader, depth + 1))
                return false;
            variant.Append(element);
        }
    }
    else if (typeName == kStringList || typeName == kArrayString)
    {
        // Both names end as an array-string variant, whose type is "arrstring", so a "stringlist"
        // is saved again under that name.
        wxArrayString strings;
        if (!ReadStringArray(reader, strings))
            return false;
        variant = strings;
    }
    else if (typeName == kDouble)
    {
        double value;
        if (!reader.ReadExtended(value))
            return false;
        variant = value;
    }
    else if (typeName == kChar)
    {
        uint8_t value;
        if (!reader.ReadU8(value))
            return false;
        variant = wxUniChar(static_cast<unsigned>(value));
    }
    else if (typeName == kDateTime)
    {
        wxString text;
        if (!reader.ReadString(text))
            return false;
        variant = ParseDate(text);
    }
    else
    {
        return false;
    }
    return true;
}

// May leave part of a payload in the writer when it returns false; wxWriteVariant cuts it off
// again.
bool wxStandardVariantHandler::Write(const wxString& type, const wxVariant& variant, SyBinaryWriter& writer)
{
    if (type == kString)
    {
        // Into the room of the last string written, rather than a copy each time.
        static wxString text;
        variant.GetData()->Write(text);
        writer.WriteString(text);
        if (text.length() > 4096)
            wxString().swap(text);
    }
    else if (type == kLong)
    {
        writer.WriteU64(static_cast<uint64_t>(variant.GetLong()));
    }
    else if (type == kBool)
    {
        writer.WriteU8(variant.GetBool() ? 1 : 0);
    }
    else if (type == kNull || type == kVoidPointer)
    {
    }
    else if (type == kList)
    {
        const size_t count = variant.GetCount();
        if (count > kMaxListCount)
            return false;
        writer.WriteU16(static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i)
        {
            // The count is out already, so one element that cannot be written fails the whole
            // list.
            if (!wxWriteVariant(variant[i], writer))
                return false;
        }
    }
    else if (type == kArrayString)
    {
        const wxArrayString strings = variant.GetArrayString();
        if (strings.size() > kMaxListCount)
            return false;
        writer.WriteU16(static_cast<uint16_t>(strings.size()));
        for (const wxString& text : strings)
            writer.WriteString(text);
    }
    else if (type == kDouble)
    {
        writer.WriteExtended(variant.GetDouble());
    }
    else if (type == kChar)
    {
        writer.WriteU8(static_cast<uint8_t>(variant.GetChar().GetValue() & 0xFF));
    }
    else if (type == kDateTime)
    {
        const wxDateTime date = variant.GetDateTime();
        // An invalid date cannot be formatted; empty text stands for it, and ParseDate turns that
        // back into an invalid date.
        writer.WriteString(date.IsValid() ? date.FormatISOCombined() : wxString());
    }
    else
    {
        return false;
    }
    return true;
}

bool wxPictureVariantHandler::CanHandle(const wxString& typeName) const
{
    return typeName == wxT("image");
}

wxVariant wxPictureVariantHandler::CreateVariant(const wxString& typeName, const wxString& name) const
{
    return wxVariant(new wxPictureVariantData, name);
}

bool wxPictureVariantHandler::Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader, int)
{
    if (typeName != wxT("image"))
        return false;
    // Null for a variant without data or with data of another kind, which then gets new picture
    // data. Picture data already there is filled in place, so variants sharing it change too.
    auto* data = dynamic_cast<wxPictureVariantData*>(variant.GetData());
    if (!data)
    {
        data = new wxPictureVariantData;
        variant.SetData(data);
    }
    data->GetImageBlock().ReadBlock(reader);
    return !reader.Failed();
}

bool wxPictureVariantHandler::Write(const wxString& typeName, const wxVariant& variant, SyBinaryWriter& writer)
{
    auto* data = dynamic_cast<wxPictureVariantData*>(variant.GetData());
    if (typeName != wxT("image") || !data)
        return false;
    data->GetImageBlock().WriteBlock(writer);
    return true;
}

bool wxPictureVariantData::Eq(wxVariantData& other) const
{
    auto* picture = dynamic_cast<wxPictureVariantData*>(&other);
    return other.GetType() == wxT("image") && picture &&
           picture->m_imageBlock.GetDataSize() == m_imageBlock.GetDataSize();
}

wxVariantData* wxPictureVariantData::Clone() const
{
    auto* copy = new wxPictureVariantData(m_imageBlock);
    copy->m_image = m_image.Copy();
    return copy;
}

bool wxReadVariant(wxVariant& variant, SyBinaryReader& reader, int depth)
{
    const KnownType* type = ReadType(reader);
    std::string_view name;
    // A record does not store its payload's length, so one of unknown type cannot be passed over:
    // it fails, and nothing after it can be found.
    if (!ReadStringBytes(reader, name) || !type)
        return false;
    if (!type->handler->Read(type->name, variant, reader, depth))
        return false;
    // Asked for only after Read: the elements of a list also go through NameFromBytes and could
    // overwrite the string it returns.
    variant.SetName(NameFromBytes(name));
    return true;
}

bool wxWriteVariant(const wxVariant& variant, SyBinaryWriter& writer)
{
    const KnownType* type = FindType(variant.GetType());
    if (!type)
        return false;
    // On failure the writer is cut back to this size, so a refused variant leaves no bytes and the
    // records around it stay readable.
    const size_t mark = writer.Bytes().size();
    writer.WriteU32(static_cast<uint32_t>(type->bytes.size()));
    writer.WriteBytes(type->bytes);
    writer.WriteString(variant.GetName());
    if (!type->handler->Write(type->name, variant, writer))
    {
        writer.Bytes().resize(mark);
        return false;
    }
    return true;
}

bool wxIsEndMarker(const wxVariant& variant)
{
    // All three must fit: a string record named *END* with another value is ordinary data.
    return variant.GetName() == kEndMarker && variant.GetType() == kString && variant.GetString() == kEndMarker;
}

bool wxVariantRecordStream::SkipEndMarker()
{
    // Every block ends with it: known by its bytes, it costs no variant (while strings can be read).
    const KnownType*& stringType = StringType();
    if (!stringType)
        stringType = FindType(kString);
    // sizeof counts the literal's closing zero byte, which the file does not have; 4 + 6 + 4 + 5 +
    // 4 + 5 = 28 bytes are compared.
    return stringType && m_reader->SkipIfNext(kEndRecord, sizeof kEndRecord - 1);
}

// False at the end of a block and on failure alike; only a failure sets m_failed. From then on
// every call returns false, since the start of the next record is unknown. After an end marker the
// next call goes on with what follows it.
bool wxVariantRecordStream::ReadVariant(wxVariant& variant)
{
    if (!m_reader || m_failed || SkipEndMarker())
        return false;
    if (!wxReadVariant(variant, *m_reader))
    {
        m_failed = true;
        return false;
    }
    return !wxIsEndMarker(variant);
}

// Works like ReadVariant, but numbers need no variant. Use the record only after true: on failure
// its kind may be new while the rest is from the record before.
bool wxVariantRecordStream::ReadRecord(wxVariantRecord& record)
{
    if (!m_reader || m_failed || SkipEndMarker())
        return false;
    const KnownType* type = ReadType(*m_reader);
    std::string_view name;
    if (!ReadStringBytes(*m_reader, name) || !type)
    {
        m_failed = true;
        return false;
    }
    record.kind = type->kind;
    if (type->kind == wxVariantRecord::Long || type->kind == wxVariantRecord::Bool)
    {
        // Read as the standard handler reads them.
        uint64_t number = 0;
        uint8_t flag = 0;
        const bool read = type->kind == wxVariantRecord::Long ? m_reader->ReadU64(number) : m_reader->ReadU8(flag);
        if (!read)
        {
            m_failed = true;
            return false;
        }
        // A bool becomes exactly 0 or 1, so a byte of 7 counts as 1 in ToLong too.
        record.number = type->kind == wxVariantRecord::Long ? static_cast<long>(number) : (flag != 0 ? 1 : 0);
        // Drops the previous record's value; AsVariant builds one from number when asked. Neither
        // type can be the end marker, so true is returned without that test.
        record.value.MakeNull();
        record.name = NameFromBytes(name);
        return true;
    }
    // A fresh variant, so that no handler fills the data of the record before.
    record.value = wxVariant();
    if (!type->handler->Read(type->name, record.value, *m_reader, 0))
    {
        m_failed = true;
        return false;
    }
    record.name = NameFromBytes(name);
    record.value.SetName(record.name);
    return !wxIsEndMarker(record.value);
}

bool wxVariantRecord::ToLong(long* result) const
{
    // Numbers are answered directly, since value is null for them until AsVariant is called; other
    // kinds rely on wxVariant's conversion, which can fail.
    if (kind != Long && kind != Bool)
        return value.Convert(result);
    *result = number;
    return true;
}

bool wxVariantRecord::ToBool(bool* result) const
{
    if (kind != Long && kind != Bool)
        return value.Convert(result);
    *result = number != 0;
    return true;
}

const wxVariant& wxVariantRecord::AsVariant()
{
    // Made anew at each call for these two kinds; the others have value from ReadRecord.
    if (kind == Long)
        value = wxVariant(number, name);
    else if (kind == Bool)
        value = wxVariant(number != 0, name);
    return value;
}

bool wxVariantRecordStream::Write(const wxVariant& variant)
{
    return m_writer && wxWriteVariant(variant, *m_writer);
}

// The fixed records below are written straight from their parts, as the handlers would write them.
namespace
{
// typeLength leaves out the closing zero. The bytes must equal those wxWriteVariant puts before a
// payload, as one reader takes both.
void WriteHead(SyBinaryWriter& writer, const char* type, size_t typeLength, const wxString& name)
{
    writer.WriteU32(static_cast<uint32_t>(typeLength));
    writer.Bytes().append(type, typeLength);
    writer.WriteString(name);
}
} // namespace

bool wxVariantRecordStream::Write(const wxString& name, const wxString& value)
{
    if (!m_writer)
        return false;
    // Looks up no handler, unlike the variant overload, so it writes the record whether or not one
    // is registered.
    WriteHead(*m_writer, "string", 6, name);
    m_writer->WriteString(value);
    return true;
}

bool wxVariantRecordStream::Write(const wxString& name, long value)
{
    if (!m_writer)
        return false;
    WriteHead(*m_writer, "long", 4, name);
    m_writer->WriteU64(static_cast<uint64_t>(value));
    return true;
}

bool wxVariantRecordStream::Write(const wxString& name, bool value)
{
    if (!m_writer)
        return false;
    WriteHead(*m_writer, "bool", 4, name);
    m_writer->WriteU8(value ? 1 : 0);
    return true;
}

bool wxVariantRecordStream::WriteEnd()
{
    if (!m_writer)
        return false;
    // The exact bytes SkipEndMarker compares with; without them the reader would take the next
    // block's records as part of this one.
    m_writer->Bytes().append(kEndRecord, sizeof kEndRecord - 1);
    return true;
}

// Registers the handlers when wxWidgets initialises its modules.
class wxVariantHandlersModule : public wxModule
{
public:
    bool OnInit() override
    {
        wxStandardVariantHandler::RegisterStandardHandler();
        return true;
    }
    // Frees all handlers, the picture handler too, which is why the other module's OnExit is
    // empty.
    void OnExit() override { wxVariantHandler::CleanUpHandlers(); }

    wxDECLARE_DYNAMIC_CLASS(wxVariantHandlersModule);
};

class wxPictureVariantHandlerModule : public wxModule
{
public:
    bool OnInit() override
    {
        // The two modules may start in either order, since the standard handler does not claim
        // "image".
        wxVariantHandler::AddHandler(new wxPictureVariantHandler);
        return true;
    }
    void OnExit() override {}

    wxDECLARE_DYNAMIC_CLASS(wxPictureVariantHandlerModule);
};

// wxWidgets finds modules through their class information, so without these lines neither OnInit
// would run.
wxIMPLEMENT_DYNAMIC_CLASS(wxVariantHandlersModule, wxModule);
wxIMPLEMENT_DYNAMIC_CLASS(wxPictureVariantHandlerModule, wxModule);

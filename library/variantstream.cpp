#include "library/variantstream.h"

#include "core/binarystream.h"

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/module.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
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
};
std::unordered_map<std::string, KnownType>& TypesByBytes()
{
    static std::unordered_map<std::string, KnownType> types;
    return types;
}
std::unordered_map<wxString, KnownType, wxStringHash, wxStringEqual>& TypesByName()
{
    static std::unordered_map<wxString, KnownType, wxStringHash, wxStringEqual> types;
    return types;
}
void ForgetTypes()
{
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
    KnownType type{name, std::string(utf8.data(), utf8.length()), handler};
    TypesByBytes().emplace(type.bytes, type);
    return &byName.emplace(name, type).first->second;
}

const KnownType* ReadType(SyBinaryReader& reader)
{
    uint32_t length;
    std::string bytes;
    if (!reader.ReadU32(length) || !reader.ReadBytes(length, bytes))
        return nullptr;
    auto& byBytes = TypesByBytes();
    auto found = byBytes.find(bytes);
    if (found != byBytes.end())
        return &found->second;
    return FindType(SyDecodeFileString(bytes.data(), bytes.size()));
}

const wxChar* const kEndMarker = wxT("*END*");

// A record is at least its two string lengths.
constexpr size_t kMinRecordBytes = 8;
constexpr size_t kMaxListCount = 65535;

bool ReadStringArray(SyBinaryReader& reader, wxArrayString& strings)
{
    uint16_t count;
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

bool wxStandardVariantHandler::Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader,
                                    int depth)
{
    // The commonest types first.
    if (typeName == wxT("string"))
    {
        wxString text;
        if (!reader.ReadString(text))
            return false;
        variant = text;
    }
    else if (typeName == wxT("long"))
    {
        uint64_t value;
        if (!reader.ReadU64(value))
            return false;
        variant = static_cast<long>(value);
    }
    else if (typeName == wxT("bool"))
    {
        uint8_t value;
        if (!reader.ReadU8(value))
            return false;
        variant = value != 0;
    }
    else if (typeName == wxT("null"))
    {
        variant.MakeNull();
    }
    else if (typeName == wxT("void*"))
    {
        variant = static_cast<void*>(nullptr);
    }
    else if (typeName == wxT("list"))
    {
        uint16_t count;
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
    else if (typeName == wxT("stringlist") || typeName == wxT("arrstring"))
    {
        wxArrayString strings;
        if (!ReadStringArray(reader, strings))
            return false;
        variant = strings;
    }
    else if (typeName == wxT("double"))
    {
        double value;
        if (!reader.ReadExtended(value))
            return false;
        variant = value;
    }
    else if (typeName == wxT("char"))
    {
        uint8_t value;
        if (!reader.ReadU8(value))
            return false;
        variant = wxUniChar(static_cast<unsigned>(value));
    }
    else if (typeName == wxT("datetime"))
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

bool wxStandardVariantHandler::Write(const wxString& type, const wxVariant& variant, SyBinaryWriter& writer)
{
    if (type == wxT("string"))
    {
        writer.WriteString(variant.GetString());
    }
    else if (type == wxT("long"))
    {
        writer.WriteU64(static_cast<uint64_t>(variant.GetLong()));
    }
    else if (type == wxT("bool"))
    {
        writer.WriteU8(variant.GetBool() ? 1 : 0);
    }
    else if (type == wxT("null") || type == wxT("void*"))
    {
    }
    else if (type == wxT("list"))
    {
        const size_t count = variant.GetCount();
        if (count > kMaxListCount)
            return false;
        writer.WriteU16(static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i)
        {
            if (!wxWriteVariant(variant[i], writer))
                return false;
        }
    }
    else if (type == wxT("arrstring"))
    {
        const wxArrayString strings = variant.GetArrayString();
        if (strings.size() > kMaxListCount)
            return false;
        writer.WriteU16(static_cast<uint16_t>(strings.size()));
        for (const wxString& text : strings)
            writer.WriteString(text);
    }
    else if (type == wxT("double"))
    {
        writer.WriteExtended(variant.GetDouble());
    }
    else if (type == wxT("char"))
    {
        writer.WriteU8(static_cast<uint8_t>(variant.GetChar().GetValue() & 0xFF));
    }
    else if (type == wxT("datetime"))
    {
        const wxDateTime date = variant.GetDateTime();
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
    wxString name;
    if (!reader.ReadString(name) || !type)
        return false;
    if (!type->handler->Read(type->name, variant, reader, depth))
        return false;
    variant.SetName(name);
    return true;
}

bool wxWriteVariant(const wxVariant& variant, SyBinaryWriter& writer)
{
    const KnownType* type = FindType(variant.GetType());
    if (!type)
        return false;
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
    return variant.GetName() == kEndMarker && variant.GetType() == wxT("string") &&
           variant.GetString() == kEndMarker;
}

bool wxVariantRecordStream::ReadVariant(wxVariant& variant)
{
    if (!m_reader || m_failed)
        return false;
    if (!wxReadVariant(variant, *m_reader))
    {
        m_failed = true;
        return false;
    }
    return !wxIsEndMarker(variant);
}

bool wxVariantRecordStream::Write(const wxVariant& variant)
{
    return m_writer && wxWriteVariant(variant, *m_writer);
}

// The fixed records below are written straight from their parts, as the handlers would write them.
namespace
{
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
    static const char kEndRecord[] = "\x06\0\0\0string\x05\0\0\0*END*\x05\0\0\0*END*";
    if (!m_writer)
        return false;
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
    void OnExit() override { wxVariantHandler::CleanUpHandlers(); }

    wxDECLARE_DYNAMIC_CLASS(wxVariantHandlersModule);
};

class wxPictureVariantHandlerModule : public wxModule
{
public:
    bool OnInit() override
    {
        wxVariantHandler::AddHandler(new wxPictureVariantHandler);
        return true;
    }
    void OnExit() override {}

    wxDECLARE_DYNAMIC_CLASS(wxPictureVariantHandlerModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(wxVariantHandlersModule, wxModule);
wxIMPLEMENT_DYNAMIC_CLASS(wxPictureVariantHandlerModule, wxModule);

#pragma once

#include "library/imageblock.h"

#include <wx/image.h>
#include <wx/variant.h>

class SyBinaryReader;
class SyBinaryWriter;

// Typed value records: a wxVariant written as its type name, its name and its value. Blocks of
// records are closed by the end marker, a string record "*END*" holding "*END*".

// Reads and writes the values of some variant types; the registry holds one of each kind.
class wxVariantHandler : public wxObject
{
public:
    explicit wxVariantHandler(const wxString& name = wxString()) : m_name(name) {}

    // Reads the value of a record whose type name and name were already read; depth is the
    // number of lists the record is inside.
    virtual bool Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader, int depth) = 0;
    // Writes the value only; typeName is the variant's type.
    virtual bool Write(const wxString& typeName, const wxVariant& variant, SyBinaryWriter& writer) = 0;
    virtual bool CanHandle(const wxString& typeName) const = 0;
    virtual wxVariant CreateVariant(const wxString& typeName, const wxString& name) const = 0;

    const wxString& GetName() const { return m_name; }

    // The registry owns what is added to it.
    static void AddHandler(wxVariantHandler* handler);
    static wxVariantHandler* FindHandler(const wxString& typeName);
    static void CleanUpHandlers();

private:
    wxString m_name;

    wxDECLARE_ABSTRACT_CLASS(wxVariantHandler);
};

// "string", "null", "list", "stringlist" (read as "arrstring"), "arrstring", "long", "double",
// "bool", "char", "void*" and "datetime".
class wxStandardVariantHandler : public wxVariantHandler
{
public:
    explicit wxStandardVariantHandler(const wxString& name = wxString()) : wxVariantHandler(name) {}

    bool Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader, int depth) override;
    bool Write(const wxString& typeName, const wxVariant& variant, SyBinaryWriter& writer) override;
    bool CanHandle(const wxString& typeName) const override;
    wxVariant CreateVariant(const wxString& typeName, const wxString& name) const override;

    static void RegisterStandardHandler();

    wxDECLARE_DYNAMIC_CLASS(wxStandardVariantHandler);
};

// "image": a picture held as an image block.
class wxPictureVariantHandler : public wxVariantHandler
{
public:
    wxPictureVariantHandler() = default;

    bool Read(const wxString& typeName, wxVariant& variant, SyBinaryReader& reader, int depth) override;
    bool Write(const wxString& typeName, const wxVariant& variant, SyBinaryWriter& writer) override;
    bool CanHandle(const wxString& typeName) const override;
    wxVariant CreateVariant(const wxString& typeName, const wxString& name) const override;

    wxDECLARE_DYNAMIC_CLASS(wxPictureVariantHandler);
};

// Variant data that can copy itself.
class wxClonableVariantData : public wxVariantData
{
public:
    wxVariantData* Clone() const override = 0;
};

// The value of an "image" variant.
class wxPictureVariantData : public wxClonableVariantData
{
public:
    wxPictureVariantData() = default;
    explicit wxPictureVariantData(const wxImageBlock& block) : m_imageBlock(block) {}

    bool Eq(wxVariantData& other) const override;
    wxString GetType() const override { return wxT("image"); }
    wxVariantData* Clone() const override;

    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    wxImage& GetImage() { return m_image; }

private:
    wxImageBlock m_imageBlock;
    wxImage m_image;
};

// Lists inside lists deeper than this are refused when read.
constexpr int SyMAX_LIST_DEPTH = 16;

// Reads one record; false when its type has no handler, its value does not fit the input or
// it nests lists too deeply.
bool wxReadVariant(wxVariant& variant, SyBinaryReader& reader, int depth = 0);
// Writes one record; on failure nothing at all is written.
bool wxWriteVariant(const wxVariant& variant, SyBinaryWriter& writer);

// One record of a block as wxVariantRecordStream::ReadRecord gives it: a "long" or "bool"
// record (the bookkeeping of library files) as a number, without a variant being made for it,
// any other in value.
struct wxVariantRecord
{
    enum Kind
    {
        Other,
        String,
        Long,
        Bool
    };

    // As wxVariant::Convert converts the record's value.
    bool ToLong(long* result) const;
    bool ToBool(bool* result) const;
    // The text of a string record, else empty.
    wxString GetString() const { return kind == String ? value.GetString() : wxString(); }
    // The record as ReadVariant gives it.
    const wxVariant& AsVariant();

    Kind kind = Other;
    wxString name;
    // A long record's value, or 1 or 0 for a bool one.
    long number = 0;
    wxVariant value;
};

// The reader or the writer that resources and the library stream their records through.
class wxVariantRecordStream
{
public:
    wxVariantRecordStream() = default;
    explicit wxVariantRecordStream(SyBinaryReader* reader) : m_reader(reader) {}
    explicit wxVariantRecordStream(SyBinaryWriter* writer) : m_writer(writer) {}

    // False at the end marker (which it consumes, leaving the variant as it was) and on
    // failure; call until false to consume one block. After a failure every later call fails too.
    bool ReadVariant(wxVariant& variant);
    // As ReadVariant, into a record.
    bool ReadRecord(wxVariantRecord& record);
    // Whether reading stopped on a bad record rather than at an end marker.
    bool Failed() const { return m_failed; }
    // Makes every later read fail, for a caller that found the stream's content unusable.
    void SetFailed() { m_failed = true; }

    bool Write(const wxVariant& variant);
    bool Write(const wxString& name, const wxString& value);
    bool Write(const wxString& name, const wxChar* value) { return Write(name, wxString(value)); }
    bool Write(const wxString& name, int value) { return Write(name, static_cast<long>(value)); }
    bool Write(const wxString& name, long value);
    bool Write(const wxString& name, bool value);
    bool WriteEnd();

    SyBinaryReader* GetReader() const { return m_reader; }

private:
    // Steps over the end marker when it comes next.
    bool SkipEndMarker();

    SyBinaryReader* m_reader = nullptr;
    SyBinaryWriter* m_writer = nullptr;
    bool m_failed = false;
};

// Whether a record read is the end marker.
bool wxIsEndMarker(const wxVariant& variant);

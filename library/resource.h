#pragma once

#include "core/document.h"
#include "core/properties.h"

#include <wx/arrstr.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

class wxVariantRecordStream;
class SyResourceLibrary;

// Children nested deeper than this are refused when read.
constexpr int SyMAX_CHILD_DEPTH = 8;

// An entry of the resource library: a bag of named values, owned children (an album's tracks)
// and whether it stands for a file on the local disk.
class SyResource : public SyDocument
{
public:
    SyResource();
    ~SyResource() override;
    SyResource(const SyResource&) = delete;
    SyResource& operator=(const SyResource&) = delete;

    // A resource of the same class with the same properties, without children.
    SyResource* Clone() const override;
    // The modified flag, the properties (deeply) and the local-file flag; children stay as they are.
    void Copy(const SyResource& other);

    // Read returns false when something in the body was refused or skipped, or the stream failed;
    // a skipped child's records are consumed, so what follows stays aligned. depth counts the
    // parents of this resource.
    virtual bool Read(wxVariantRecordStream& stream, int depth = 0);
    virtual bool ReadProperties(wxVariantRecordStream& stream);
    virtual bool Write(wxVariantRecordStream& stream) const;
    virtual bool WriteProperties(wxVariantRecordStream& stream) const;
    virtual bool ReadChildren(wxVariantRecordStream& stream, int depth = 0);
    virtual bool WriteChildren(wxVariantRecordStream& stream) const;

    virtual void SetFilename(const wxString& path);
    virtual wxString GetFilename() const;
    virtual wxString GetShortDescription() const;
    virtual wxString GetDescription() const;

    virtual void SetProperty(const wxVariant& value);
    virtual void SetProperty(const wxString& name, bool value);
    virtual void SetProperty(const wxString& name, long value);
    virtual void SetProperty(const wxString& name, int value);
    virtual void SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices);
    virtual void SetProperty(const wxString& name, const wxChar* value);
    virtual void SetProperty(const wxString& name, const wxString& value);
    virtual void AddProperty(const SyProperty& property);
    virtual SyProperty GetProperty(int index) const;
    virtual SyProperty GetProperty(const wxString& name) const;
    virtual wxVariant GetPropertyVariant(const wxString& name) const;
    virtual wxString GetPropertyString(const wxChar* name) const;
    virtual wxString GetPropertyString(const wxString& name) const;
    virtual long GetPropertyLong(const wxString& name) const;
    virtual double GetPropertyDouble(const wxString& name) const;
    virtual bool GetPropertyBool(const wxString& name) const;
    virtual bool HasProperty(const wxString& name) const;
    virtual wxArrayString GetPropertyNames() const;
    virtual int GetPropertyCount() const;
    virtual SyProperty* GetPropertyPtr(int index) const;
    // This resource or the first descendant (depth first) whose file name is the path, compared
    // as the file system compares names.
    virtual SyResource* FindByFilename(const wxString& path);

    void DeleteChildren();
    bool AddChild(SyResource* child);
    size_t GetChildCount() const { return m_children.size(); }
    SyResource* GetChild(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }

    bool IsLocalFile() const { return m_isLocalFile; }

    // The resource of a class named in a file: null when the class is unknown, has no factory
    // or is not a resource.
    static SyResource* CreateByClassName(const wxString& className);

protected:
    // First, so that it fits in the padding at the end of the base class: a library holds
    // tens of thousands of resources.
    bool m_isLocalFile;
    SyProperties m_properties;
    std::vector<std::unique_ptr<SyResource>> m_children;

    wxDECLARE_ABSTRACT_CLASS(SyResource);
};

// The resource of a file that no other module takes.
class SyFileResource : public SyResource
{
    wxDECLARE_DYNAMIC_CLASS(SyFileResource);
};

// One record of the library: a resource with its record id and a deleted flag.
class SyResourceInfo : public wxObject
{
public:
    SyResourceInfo() { Init(); }
    ~SyResourceInfo() override;
    SyResourceInfo(const SyResourceInfo&) = delete;
    SyResourceInfo& operator=(const SyResourceInfo&) = delete;

    void Init();
    // Deleted flag, id and resource pointer; the owns flag stays.
    void Copy(const SyResourceInfo& other);

    bool IsModified() const;
    void SetModified(bool modified);

    // False when the record was refused (the stream is then failed) or its resource's class is
    // unknown (its body is consumed and the record keeps no resource).
    bool Read(wxVariantRecordStream& stream);
    bool Write(wxVariantRecordStream& stream) const;

    bool m_deleted;
    int m_recordId;
    SyResource* m_resource;
    bool m_ownsResource;
};

// A non-owning, ordered list of resources, such as a menu shows.
class SyResourceSet : public wxObject
{
public:
    explicit SyResourceSet(SyResourceLibrary* library = nullptr) : m_library(library) {}

    void Clear() { m_resources.clear(); }
    size_t GetCount() const { return m_resources.size(); }
    SyResource* Item(size_t index) const { return m_resources[index]; }
    void Add(SyResource* resource) { m_resources.push_back(resource); }
    SyResourceLibrary* GetLibrary() const { return m_library; }

    std::vector<SyResource*>& Resources() { return m_resources; }
    const std::vector<SyResource*>& Resources() const { return m_resources; }

private:
    std::vector<SyResource*> m_resources;
    SyResourceLibrary* m_library;
};

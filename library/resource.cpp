/*
 * Writes library entries to a stream of named records and rebuilds them from it. A library record
 * starts with a header block; unless it is deleted or has no resource, the resource's properties
 * follow, then a block with the child count, then for each child a class-name block and the
 * child's own body. ReadRecord returns false at the end of a block and on an error alike, so each
 * reading loop is followed by a check of Failed. Nothing but their order tells the blocks apart,
 * so readers and writers have to change together.
 */
#include "library/resource.h"

#include "core/binarystream.h"
#include "library/variantstream.h"

#include <wx/filename.h>

#include <climits>

wxIMPLEMENT_ABSTRACT_CLASS(SyResource, SyDocument);
wxIMPLEMENT_DYNAMIC_CLASS(SyFileResource, SyResource);

namespace
{
// Made once: they are compared with or written for every record of a library.
const wxString kLocalFile(wxT("is-local-file"));
// The keys are part of the stored format. With this one renamed, a count stored under the old name
// would be ignored, count would stay 0 and the children's blocks would be taken for whatever is
// read next.
const wxString kChildCount(wxT("child-count"));
const wxString kClassName(wxT("class-name"));
const wxString kRecordId(wxT("record-identifier"));
const wxString kDeleted(wxT("deleted"));
const wxString kFilename(wxT("Filename"));
// The smallest block: its end marker alone.
constexpr size_t kMinBlockBytes = 28;

// Compares by the native file system's rule: where case does not count, "Song.MP3" equals
// "song.mp3". Paths are compared as text, so two spellings of one path differ.
bool SameFilename(const wxString& a, const wxString& b)
{
    return wxFileName::IsCaseSensitive() ? a == b : a.CmpNoCase(b) == 0;
}
} // namespace

SyResource::SyResource() : m_isLocalFile(true)
{
}

SyResource::~SyResource()
{
    DeleteChildren();
}

SyResource* SyResource::CreateByClassName(const wxString& className)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    // SyResource itself is declared abstract to the wx class system, so its own name gives null
    // here, although C++ code can still make one with new.
    if (!info || !info->IsDynamic() || !info->IsKindOf(wxCLASSINFO(SyResource)))
        return nullptr;
    wxObject* object = info->CreateObject();
    SyResource* resource = wxDynamicCast(object, SyResource);
    if (!resource)
        delete object;
    return resource;
}

SyResource* SyResource::Clone() const
{
    SyResource* copy = CreateByClassName(GetClassInfo()->GetClassName());
    // Reached by a plain SyResource and by derived classes without a factory; their clone is a
    // plain SyResource.
    if (!copy)
        copy = new SyResource;
    // Copy is not virtual, so fields that a derived class adds are not carried over by this call.
    copy->Copy(*this);
    return copy;
}

void SyResource::Copy(const SyResource& other)
{
    SyDocument::Copy(other);
    m_properties.Clear();
    m_properties.Copy(other.m_properties);
    m_isLocalFile = other.m_isLocalFile;
}

bool SyResource::Read(wxVariantRecordStream& stream, int depth)
{
    // Both results are taken before they are combined: a ReadProperties that returns false must
    // not keep the children's blocks from being consumed.
    const bool properties = ReadProperties(stream);
    const bool children = ReadChildren(stream, depth);
    return properties && children;
}

bool SyResource::ReadProperties(wxVariantRecordStream& stream)
{
    wxVariantRecord record;
    while (stream.ReadRecord(record))
    {
        if (record.name == kLocalFile)
        {
            // The flag goes to its member and not into the bag. A value that is not a bool leaves
            // the member as it was.
            bool flag = true;
            if (record.ToBool(&flag))
                m_isLocalFile = flag;
        }
        else
        {
            SetProperty(record.AsVariant());
        }
    }
    return !stream.Failed();
}

bool SyResource::WriteProperties(wxVariantRecordStream& stream) const
{
    for (size_t i = 0; i < m_properties.GetCount(); ++i)
        stream.Write(m_properties.GetNthProperty(i)->GetValue());
    stream.Write(kLocalFile, m_isLocalFile);
    stream.WriteEnd();
    return true;
}

// Reads the count block, then the children one by one. When the stream fails midway, the children
// added so far stay, including the one being read.
bool SyResource::ReadChildren(wxVariantRecordStream& stream, int depth)
{
    long count = 0;
    wxVariantRecord record;
    while (stream.ReadRecord(record))
    {
        if (record.name == kChildCount && !record.ToLong(&count))
            count = 0;
    }
    if (stream.Failed())
        return false;
    SyBinaryReader* reader = stream.GetReader();
    // The count comes from the file, so it is checked before the loop trusts it: 100 children are
    // only accepted if the reader can hold 100 blocks of 28 bytes. A resource at depth 7 may have
    // children, one at depth 8 may not, which bounds the recursion.
    if (count < 0 || !reader || !reader->CanHold(static_cast<uint64_t>(count), kMinBlockBytes) ||
        (count > 0 && depth >= SyMAX_CHILD_DEPTH))
    {
        stream.SetFailed();
        return false;
    }

    bool complete = true;
    for (long i = 0; i < count; ++i)
    {
        wxString className;
        while (stream.ReadRecord(record))
        {
            if (record.name == kClassName)
                className = record.GetString();
        }
        if (stream.Failed())
            return false;
        // A block without a class name is taken to have no body, so the next block is the next
        // child's.
        if (className.empty())
            continue;
        std::unique_ptr<SyResource> child(CreateByClassName(className));
        if (child)
        {
            // Read stands left of the && so that it still runs once complete is false; the other
            // way round, the child's body would stay in the stream.
            complete = child->Read(stream, depth + 1) && complete;
            AddChild(child.release());
        }
        else
        {
            // Consumed as a plain resource and dropped, so the records after it stay aligned.
            SyResource skipped;
            skipped.Read(stream, depth + 1);
            complete = false;
        }
        if (stream.Failed())
            return false;
    }
    return complete;
}

bool SyResource::WriteChildren(wxVariantRecordStream& stream) const
{
    // The count is written even when it is 0, because ReadChildren expects this block after the
    // properties of every resource.
    stream.Write(kChildCount, static_cast<long>(m_children.size()));
    stream.WriteEnd();
    for (const auto& child : m_children)
    {
        stream.Write(kClassName, wxString(child->GetClassInfo()->GetClassName()));
        stream.WriteEnd();
        child->Write(stream);
    }
    return true;
}

bool SyResource::Write(wxVariantRecordStream& stream) const
{
    WriteProperties(stream);
    WriteChildren(stream);
    return true;
}

void SyResource::SetFilename(const wxString& path)
{
    SetProperty(kFilename, path);
}

wxString SyResource::GetFilename() const
{
    return GetPropertyString(kFilename);
}

wxString SyResource::GetShortDescription() const
{
    return GetPropertyString(wxT("Description"));
}

wxString SyResource::GetDescription() const
{
    return GetPropertyString(wxT("Description"));
}

void SyResource::SetProperty(const wxVariant& value)
{
    m_properties.SetProperty(value);
}

void SyResource::SetProperty(const wxString& name, bool value)
{
    m_properties.SetProperty(name, value);
}

void SyResource::SetProperty(const wxString& name, long value)
{
    m_properties.SetProperty(name, value);
}

void SyResource::SetProperty(const wxString& name, int value)
{
    // Stored as a long, so that int and long values have one type in the bag.
    m_properties.SetProperty(name, static_cast<long>(value));
}

void SyResource::SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices)
{
    m_properties.SetProperty(name, value);
    // FindProperty is used without a null test; it relies on the value having been set under this
    // name just before.
    m_properties.FindProperty(name)->SetChoices(choices);
}

// Without this overload a string literal would pick the bool one, since C++ prefers the built-in
// pointer to bool conversion to making a wxString. Null is stored as an empty string.
void SyResource::SetProperty(const wxString& name, const wxChar* value)
{
    m_properties.SetProperty(name, value ? wxString(value) : wxString());
}

void SyResource::SetProperty(const wxString& name, const wxString& value)
{
    m_properties.SetProperty(name, value);
}

void SyResource::AddProperty(const SyProperty& property)
{
    m_properties.SetProperty(property);
}

// Returns a copy, so changing it does not change the resource. A missing property comes back with
// a null variant as its value.
SyProperty SyResource::GetProperty(int index) const
{
    const SyProperty* property = GetPropertyPtr(index);
    if (property)
        return *property;
    SyProperty none;
    none.SetValue(wxVariant());
    return none;
}

SyProperty SyResource::GetProperty(const wxString& name) const
{
    const SyProperty* property = m_properties.FindProperty(name);
    if (property)
        return *property;
    SyProperty none;
    none.SetValue(wxVariant());
    return none;
}

wxVariant SyResource::GetPropertyVariant(const wxString& name) const
{
    return m_properties.GetProperty(name);
}

wxString SyResource::GetPropertyString(const wxChar* name) const
{
    return m_properties.GetPropertyString(name ? wxString(name) : wxString());
}

wxString SyResource::GetPropertyString(const wxString& name) const
{
    return m_properties.GetPropertyString(name);
}

long SyResource::GetPropertyLong(const wxString& name) const
{
    return m_properties.GetPropertyLong(name);
}

double SyResource::GetPropertyDouble(const wxString& name) const
{
    return m_properties.GetPropertyDouble(name);
}

bool SyResource::GetPropertyBool(const wxString& name) const
{
    return m_properties.GetPropertyBool(name);
}

bool SyResource::HasProperty(const wxString& name) const
{
    return m_properties.FindProperty(name) != nullptr;
}

wxArrayString SyResource::GetPropertyNames() const
{
    wxArrayString names;
    for (size_t i = 0; i < m_properties.GetCount(); ++i)
        names.push_back(m_properties.GetNthProperty(i)->GetName());
    return names;
}

int SyResource::GetPropertyCount() const
{
    return static_cast<int>(m_properties.GetCount());
}

SyProperty* SyResource::GetPropertyPtr(int index) const
{
    // A negative index is caught before the cast, which would turn it into a huge size_t.
    return index < 0 ? nullptr : m_properties.GetNthProperty(static_cast<size_t>(index));
}

// Tests the resource itself before its children, so a parent wins over a child with the same file
// name.
SyResource* SyResource::FindByFilename(const wxString& path)
{
    if (SameFilename(GetFilename(), path))
        return this;
    for (const auto& child : m_children)
    {
        if (SyResource* found = child->FindByFilename(path))
            return found;
    }
    return nullptr;
}

void SyResource::DeleteChildren()
{
    m_children.clear();
}

// Takes ownership: the child must come from new, have no other owner and not be null, as
// WriteChildren and FindByFilename use each child untested.
bool SyResource::AddChild(SyResource* child)
{
    m_children.emplace_back(child);
    return true;
}

SyResourceInfo::~SyResourceInfo()
{
    if (m_ownsResource)
        delete m_resource;
    Init();
}

// Only resets the fields. It deletes nothing, so the destructor calls it after the delete.
void SyResourceInfo::Init()
{
    m_deleted = false;
    m_recordId = 0;
    m_resource = nullptr;
    m_ownsResource = false;
}

// Both records then point to one resource. Leaving the owns flag alone keeps the copy from
// becoming a second owner; AddInfo sets the flag itself.
void SyResourceInfo::Copy(const SyResourceInfo& other)
{
    m_deleted = other.m_deleted;
    m_recordId = other.m_recordId;
    m_resource = other.m_resource;
}

bool SyResourceInfo::IsModified() const
{
    return m_resource && m_resource->IsModified();
}

void SyResourceInfo::SetModified(bool modified)
{
    if (m_resource)
        m_resource->SetModified(modified);
}

// Does not set the owns flag: where it is false, whoever called Read has to take over the new
// resource.
bool SyResourceInfo::Read(wxVariantRecordStream& stream)
{
    if (m_ownsResource)
        delete m_resource;
    m_resource = nullptr;

    wxString className;
    long id = 0;
    wxVariantRecord record;
    while (stream.ReadRecord(record))
    {
        if (record.name == kRecordId)
        {
            if (!record.ToLong(&id))
                id = 0;
        }
        else if (record.name == kClassName)
        {
            className = record.GetString();
        }
        else if (record.name == kDeleted)
        {
            bool deleted = false;
            m_deleted = record.ToBool(&deleted) && deleted;
        }
    }
    if (stream.Failed())
        return false;
    // Ids are kept in an int and INT_MAX is refused too, which matches NextRecordId, whose highest
    // id is INT_MAX - 1.
    if (id < 0 || id >= INT_MAX)
    {
        stream.SetFailed();
        return false;
    }
    m_recordId = static_cast<int>(id);
    // Write puts no body after such a header, so reading on would swallow the next record.
    if (m_deleted || className.empty())
        return true;

    std::unique_ptr<SyResource> resource(SyResource::CreateByClassName(className));
    if (!resource)
    {
        SyResource skipped;
        skipped.Read(stream);
        return false;
    }
    // A resource that was read only in part is still kept; the false result tells the caller.
    const bool complete = resource->Read(stream);
    m_resource = resource.release();
    return complete;
}

bool SyResourceInfo::Write(wxVariantRecordStream& stream) const
{
    // A deleted record keeps its class name in the header but loses its body, and Read skips the
    // body by the same rule.
    if (m_resource)
        stream.Write(kClassName, wxString(m_resource->GetClassInfo()->GetClassName()));
    stream.Write(kRecordId, static_cast<long>(m_recordId));
    stream.Write(kDeleted, m_deleted);
    stream.WriteEnd();
    if (m_resource && !m_deleted)
        return m_resource->Write(stream);
    return true;
}

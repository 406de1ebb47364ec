/*
 * Keeps the library's records and picks, searches and sorts the resources in them. The records own
 * the resources; a SyResourceSet only points to them, so a set must not be used once its records
 * are gone. Filter fills a set from the records, Refine narrows what is already in it, and both
 * finish by sorting. Adding returns a position in the record list, which is not the record id.
 */
#include "library/resourcelibrary.h"

#include "library/module.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>

namespace
{
// Takes both strings by value, so lowering them leaves the caller's alone. An empty search matches
// any text, except as a whole word, where it matches none.
bool TextMatches(wxString text, wxString search, bool wholeWord, bool caseSensitive)
{
    if (!caseSensitive)
    {
        text.MakeLower();
        search.MakeLower();
    }
    if (!wholeWord)
        return text.find(search) != wxString::npos;
    if (search.empty())
        return false;
    size_t from = 0;
    while (from < text.length())
    {
        const size_t at = text.find(search, from);
        if (at == wxString::npos)
            return false;
        const size_t after = at + search.length();
        const bool startOk = at == 0 || !wxIsalnum(text[at - 1]);
        const bool endOk = after >= text.length() || !wxIsalnum(text[after]);
        if (startOk && endOk)
            return true;
        // Moves on by one character, so overlapping hits are tried too. Searching "art" in "Start
        // art" finds 2, refused because a letter precedes it, then goes on from 3 and accepts 6.
        from = at + 1;
    }
    return false;
}
} // namespace

SyResourceLibrary::SyResourceLibrary()
    : m_currentSet(this), m_modified(false), m_sortKey(0), m_lastRecordId(0), m_fullSaveNeeded(false),
      m_saveBlocked(false), m_saveStamp(0), m_scan(nullptr)
{
}

SyResourceLibrary::~SyResourceLibrary()
{
    Clear();
}

bool SyResourceLibrary::InitModules()
{
    SyModule::RegisterModules();
    return SyModule::InitModules(this);
}

bool SyResourceLibrary::CleanupModules()
{
    SyModule::CleanupModules();
    return true;
}

void SyResourceLibrary::ShowAll(SyResourceSet& set)
{
    set.Clear();
    for (const auto& info : m_records)
    {
        if (!info->m_deleted && info->m_resource)
            set.Add(info->m_resource);
    }
    SortSet(set, 0);
    // Sets the sort key back to 0 and sorts the current set again, even when the set passed in is
    // another one.
    Sort(0);
}

void SyResourceLibrary::ShowAll()
{
    ShowAll(m_currentSet);
}

void SyResourceLibrary::Filter(SyResourceSet& set, const wxString& name, const wxString& value, int flags)
{
    set.Clear();
    for (const auto& info : m_records)
    {
        if (!info->m_deleted && info->m_resource && Matches(info->m_resource, name, value, flags))
            set.Add(info->m_resource);
    }
    SortSet(set, 0);
    Sort(0);
}

void SyResourceLibrary::Filter(const wxString& name, const wxString& value, int flags)
{
    Filter(m_currentSet, name, value, flags);
}

// Works on the set alone, so calling it after Filter keeps what matches both. It does not look at
// the deleted flags again.
void SyResourceLibrary::Refine(SyResourceSet& set, const wxString& name, const wxString& value, int flags)
{
    auto& resources = set.Resources();
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](SyResource* resource) { return !Matches(resource, name, value, flags); }),
                    resources.end());
    SortSet(set, 0);
    Sort(0);
}

void SyResourceLibrary::Refine(const wxString& name, const wxString& value, int flags)
{
    Refine(m_currentSet, name, value, flags);
}

// With a name only that property is searched, without one any property will do. Empty text does
// not match, even for an empty search. Flags of 0 mean a case-sensitive search for part of the
// text.
bool SyResourceLibrary::Matches(const SyResource* resource, const wxString& name, const wxString& value,
                                int flags) const
{
    const bool caseSensitive = (flags & SyMATCH_IGNORE_CASE) == 0;
    const bool wholeWord = (flags & SyMATCH_WHOLE_WORD) != 0;
    if (!name.empty())
    {
        const wxString text = resource->GetPropertyString(name);
        return !text.empty() && TextMatches(text, value, wholeWord, caseSensitive);
    }
    for (int i = 0; i < resource->GetPropertyCount(); ++i)
    {
        const wxString text = resource->GetPropertyPtr(i)->GetValue().MakeString();
        if (!text.empty() && TextMatches(text, value, wholeWord, caseSensitive))
            return true;
    }
    return false;
}

bool SyResourceLibrary::NotifyChanged()
{
    return true;
}

wxString SyResourceLibrary::GetSortKeyProperty(int key)
{
    static const wxChar* const kKeys[] = {wxT("Title"), wxT("Author"), wxT("Album"), wxT("Filename"),
                                          wxT("Description")};
    // A key outside 0 to 4 falls back to the title. The 5 has to agree with the table and with the
    // loop in SortSet.
    return key >= 0 && key < 5 ? wxString(kKeys[key]) : wxString(kKeys[0]);
}

// Ties are broken by the other keys in table order: for key 2 that is album, then title, author,
// file name and description. Case is ignored. Entries equal in all five have no fixed order, as
// std::sort is not stable.
void SyResourceLibrary::SortSet(SyResourceSet& set, int key) const
{
    auto compareBy = [](const SyResource* a, const SyResource* b, int k) {
        const wxString name = GetSortKeyProperty(k);
        return a->GetPropertyString(name).CmpNoCase(b->GetPropertyString(name));
    };
    std::sort(set.Resources().begin(), set.Resources().end(), [&](const SyResource* a, const SyResource* b) {
        int result = compareBy(a, b, key);
        for (int k = 0; k < 5 && result == 0; ++k)
        {
            if (k != key)
                result = compareBy(a, b, k);
        }
        return result < 0;
    });
}

void SyResourceLibrary::Sort(int key)
{
    m_sortKey = key;
    SortSet(m_currentSet, key);
}

void SyResourceLibrary::Clear()
{
    ForgetScannedRecords();
    // Emptied before the records, whose destruction deletes the resources this set points to. The
    // last record id is not reset here, so new entries do not take the ids of cleared ones.
    m_currentSet.Clear();
    m_records.clear();
    // Records gone without a deletion mark: only a full save can say so.
    m_modified = true;
    m_fullSaveNeeded = true;
    ++m_generation;
}

int SyResourceLibrary::NextRecordId()
{
    // The highest id given out is 2147483646; after that the result is -1, and the counter cannot
    // overflow.
    if (m_lastRecordId >= INT_MAX - 1)
        return -1;
    return ++m_lastRecordId;
}

// Takes the resource over in any case: it is deleted when it cannot be added. The local info does
// not own it, so leaving the function does not delete it.
int SyResourceLibrary::AddResource(SyResource* resource)
{
    SyResourceInfo info;
    info.m_resource = resource;
    const int index = AddInfo(info, true);
    if (index < 0)
        delete resource;
    return index;
}

// Without newId the id in info is kept and the id counter is not moved. The info passed in must
// not own its resource, or it would be deleted twice.
int SyResourceLibrary::AddInfo(const SyResourceInfo& info, bool newId)
{
    auto record = std::make_unique<SyResourceInfo>();
    record->Copy(info);
    if (newId)
    {
        const int id = NextRecordId();
        if (id < 0)
        {
            wxLogWarning(_("Sorry, the library is full: no more entries can be added."));
            return -1;
        }
        record->m_recordId = id;
        record->SetModified(true);
    }
    // Set only after the id is certain: on the early return the record dies without deleting the
    // resource, which is still the caller's.
    record->m_ownsResource = true;
    m_records.push_back(std::move(record));
    return static_cast<int>(m_records.size() - 1);
}

// Finds deleted records as well, so callers have to check the flag themselves.
SyResourceInfo* SyResourceLibrary::FindInfo(int id) const
{
    for (const auto& info : m_records)
    {
        if (info->m_recordId == id)
            return info.get();
    }
    return nullptr;
}

// The result is the position of the top-level record, even when the file name belongs to one of
// its children. An empty path is refused, as it could match an entry whose file name is empty.
int SyResourceLibrary::FindByFilename(const wxString& path) const
{
    if (path.empty())
        return -1;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        const SyResourceInfo& info = *m_records[i];
        if (!info.m_deleted && info.m_resource && info.m_resource->FindByFilename(path))
            return static_cast<int>(i);
    }
    return -1;
}

/*
 * Lists the usable entries of a zip file once, on construction, and later extracts single entries
 * by their index in that list. Extraction reads from the same stream that made the listing, so the
 * file stays open as long as the object lives. A caller looks up an index by path and passes it
 * on; extraction to memory goes through a temporary file.
 */
#include "library/epubarchive.h"

#include "core/safefile.h"
#include "core/ziputils.h"
#include "library/tempfile.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

EpArchive::EpArchive(const wxString& path) : m_opened(false), m_error(false)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return;
    m_file = std::make_unique<wxFFileInputStream>(path);
    if (!m_file->IsOk())
        return;
    m_opened = true;
    // Entry names are UTF-8 whatever the locale.
    m_zip = std::make_unique<wxZipInputStream>(*m_file, wxConvUTF8);
    while (m_entries.size() < SyMAX_EPUB_ENTRIES)
    {
        std::unique_ptr<wxZipEntry> entry(m_zip->GetNextEntry());
        if (!entry)
            break;
        wxString below;
        if (entry->IsDir() || !GetZipEntryPathBelow(wxT("/"), *entry, below))
            continue;
        m_entries.push_back({below.Mid(1), std::move(entry)});
    }
    // A listing that ran to the end leaves wxSTREAM_EOF; one cut short by the entry limit is not
    // counted as damage.
    m_error = m_zip->GetLastError() != wxSTREAM_EOF && m_entries.size() < SyMAX_EPUB_ENTRIES;
}

// Defined here because the header only forward-declares the stream and entry types that the
// unique_ptr members delete.
EpArchive::~EpArchive() = default;

int EpArchive::Find(const wxString& name) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool EpArchive::Extract(size_t index, const wxString& path, wxFileOffset maxBytes)
{
    if (!m_zip || index >= m_entries.size() || path.empty())
        return false;
    wxLogNull quiet;
    // A damaged entry leaves the stream failed; the next entry starts afresh.
    m_zip->Reset();
    return ExtractZipEntry(*m_zip, path, *m_entries[index].entry, maxBytes);
}

bool EpArchive::ExtractBytes(size_t index, const wxString& prefix, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    SyTempFile copy(prefix);
    return Extract(index, copy.Path(), static_cast<wxFileOffset>(maxBytes)) &&
           SyReadWholeFile(copy.Path(), maxBytes, bytes);
}

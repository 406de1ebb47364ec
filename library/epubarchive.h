#pragma once

#include <wx/filefn.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class wxFFileInputStream;
class wxZipEntry;
class wxZipInputStream;

// Archives listing more entries than this are read no further.
constexpr size_t SyMAX_EPUB_ENTRIES = 100000;
// A page or image larger than this is not extracted.
constexpr wxFileOffset SyMAX_EPUB_PAGE_BYTES = 32 * 1024 * 1024;

// An epub read as a zip archive: its entries listed once, in archive order, each under its path
// below the archive's root (entries whose names would lead elsewhere are left out), and extracted
// by that exact path, bounded and checked against their CRC. Nothing is logged.
class EpArchive
{
public:
    explicit EpArchive(const wxString& path);
    ~EpArchive();
    EpArchive(const EpArchive&) = delete;
    EpArchive& operator=(const EpArchive&) = delete;

    // The file could be opened.
    bool IsOpened() const { return m_opened; }
    // The listing stopped at damage, or the file is no zip archive.
    bool HasError() const { return m_error; }

    size_t GetCount() const { return m_entries.size(); }
    const wxString& GetName(size_t index) const { return m_entries[index].name; }
    // The entry with exactly that path, -1 when there is none.
    int Find(const wxString& name) const;

    // Writes the entry to the file; false, leaving no file, when it is larger than maxBytes, its
    // data is damaged or the file cannot be written. Later entries can still be extracted.
    bool Extract(size_t index, const wxString& path, wxFileOffset maxBytes = SyMAX_EPUB_PAGE_BYTES);
    // The entry's bytes, through a temporary file with the prefix.
    bool ExtractBytes(size_t index, const wxString& prefix, size_t maxBytes, std::string& bytes);

private:
    struct Entry
    {
        wxString name;
        std::unique_ptr<wxZipEntry> entry;
    };

    std::unique_ptr<wxFFileInputStream> m_file;
    std::unique_ptr<wxZipInputStream> m_zip;
    std::vector<Entry> m_entries;
    bool m_opened;
    bool m_error;
};

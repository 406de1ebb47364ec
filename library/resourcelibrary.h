#pragma once

#include "library/librarysettings.h"
#include "library/resource.h"

#include <wx/arrstr.h>
#include <wx/object.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class SyBinaryReader;
class SyBinaryWriter;
class wxWindow;

using SyResourceInfoArray = std::vector<std::unique_ptr<SyResourceInfo>>;

// Bits of Matches, Filter and Refine.
enum SyResourceMatchFlags
{
    SyMATCH_WHOLE_WORD = 1,
    SyMATCH_IGNORE_CASE = 4
};

// Flags of LoadFile: merge the file over the records already there (a change file).
enum SyLibraryFileFlags
{
    SyLIBRARY_MERGE = 2
};

// One scanned folder's candidate files.
struct SyFileGroup
{
    wxArrayString m_files;
    wxString m_folder;
};
// A deque, so that adding a group never copies the ones before it.
using SyFileGroupArray = std::deque<SyFileGroup>;

// What one scan did with folders: those whose entries it read, and those it passed over because
// nothing in them changed since an earlier scan while the program runs.
struct SyScanCounts
{
    size_t m_listed = 0;
    size_t m_skipped = 0;
};

// Folders deeper than this below a scanned folder are not looked into.
constexpr int SyMAX_SCAN_DEPTH = 64;
// Library and change files larger than this are not read.
constexpr size_t SyMAX_LIBRARY_FILE_BYTES = 256u * 1024 * 1024;

// The catalogue: an owning list of records filled by scanning folders through the modules,
// listed, filtered and sorted into sets, and kept in library.dat and changes.dat.
class SyResourceLibrary : public wxObject
{
public:
    SyResourceLibrary();
    ~SyResourceLibrary() override;
    SyResourceLibrary(const SyResourceLibrary&) = delete;
    SyResourceLibrary& operator=(const SyResourceLibrary&) = delete;

    virtual bool InitModules();
    virtual bool CleanupModules();

    virtual void ShowAll(SyResourceSet& set);
    virtual void ShowAll();
    virtual void Filter(SyResourceSet& set, const wxString& name, const wxString& value, int flags);
    virtual void Filter(const wxString& name, const wxString& value, int flags);
    virtual void Refine(SyResourceSet& set, const wxString& name, const wxString& value, int flags);
    virtual void Refine(const wxString& name, const wxString& value, int flags);
    virtual bool Matches(const SyResource* resource, const wxString& name, const wxString& value, int flags) const;
    virtual bool NotifyChanged();

    // One scan, however many folders it takes in, looks into each folder once, and never adds a
    // file whose full name is already in the library. A scan for new files only passes over a
    // folder that it finds as an earlier scan of this run left it (same modification and change
    // times, size and link count), when the same file types are taken and every file it held
    // then is still in the library; its records count as found.
    virtual bool ScanFolder(const wxString& folder, bool clear, bool onlyNew);
    virtual bool AddFolder(const wxString& folder, bool clear, bool onlyNew);
    virtual bool AddFolders(const wxArrayString& folders, bool clear, bool onlyNew);
    virtual bool Rescan(bool clear, bool prompt, wxWindow* parent);

    // Reads library.dat and merges changes.dat over it. A file that does not load completely is
    // moved aside (".bad"), with one warning; what was read completely is kept. A change file
    // written against another library.dat than the one read is left out.
    virtual bool Load();
    // Writes changes.dat when few records changed, else library.dat (then removing changes.dat
    // and its backup); nothing when unmodified. False when the file could not be written; the
    // old one stays.
    virtual bool Save(bool forceFull);

    virtual SyResource* CreateResourceForFile(const wxString& path);
    virtual void Sort(int key);

    // False when the file cannot be read, is not a library file, or was read only in part.
    virtual bool LoadFile(const wxString& path, int flags);
    // The whole file from memory, magic included; sets entriesKept to the entries read completely.
    bool LoadBytes(const std::string& bytes, int flags, size_t* entriesKept = nullptr, bool* isLibraryFile = nullptr);
    virtual bool ReadRecords(SyBinaryReader& reader, int flags, size_t* entriesKept = nullptr);
    virtual bool SaveFile(const wxString& path, bool changesOnly);
    // The whole file into memory, magic included.
    std::string SaveBytes(bool changesOnly) const;
    virtual void WriteRecords(SyBinaryWriter& writer, bool changesOnly) const;
    virtual bool HasFewChanges(int percent) const;

    // Deletes every record; the library counts as changed, so that the next save writes it in full.
    virtual void Clear();

    // The next free id, or -1 when none is left.
    int NextRecordId();
    // The library owns the resource from then on; -1 (and the resource deleted) when no id is left.
    int AddResource(SyResource* resource);
    int AddInfo(const SyResourceInfo& info, bool newId);
    SyResourceInfo* FindInfo(int id) const;
    int FindByFilename(const wxString& path) const;

    void CollectFiles(const wxString& folder, SyFileGroupArray& groups);
    bool ProcessFileGroup(wxArrayString& files, bool onlyNew);
    bool AnyModuleCanHandle(const wxString& path);
    void MarkMissingFiles();

    // The folders of the last scan, read or passed over.
    SyScanCounts GetLastScanCounts() const;

    const SyResourceInfoArray& GetRecords() const { return m_records; }
    SyResourceSet& GetCurrentSet() { return m_currentSet; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    int GetSortKey() const { return m_sortKey; }
    int GetLastRecordId() const { return m_lastRecordId; }
    // Ties a change file to the library.dat it was written against: a fresh value at every full
    // save, written into both files; 0 for a library saved without one.
    long GetSaveStamp() const { return m_saveStamp; }
    // Changes whenever records or their resources are freed (a clear, a load, a merged change):
    // resource pointers taken before may then dangle (SyResourceRef checks this).
    unsigned long GetGeneration() const { return m_generation; }
    SyResourceLibrarySettings& GetSettings() { return m_settings; }
    const SyResourceLibrarySettings& GetSettings() const { return m_settings; }

    // The text each sort key compares.
    static wxString GetSortKeyProperty(int key);

private:
    struct ScanState;
    class ScanSession;
    // What scans remember between them: the library's file names and the folders' states.
    struct ScanMemory;
    struct ScanMemoryDeleter
    {
        void operator()(ScanMemory* memory) const;
    };
    static constexpr long kStampUnknown = -1;

    void SortSet(SyResourceSet& set, int key) const;
    // Scans no longer know the records they had indexed, nor the folders they had seen.
    void ForgetScannedRecords();
    ScanMemory& GetScanMemory();
    // The index of the record holding the file (own set when it is the record's own file rather
    // than a child's), or npos.
    size_t FindScannedFile(const wxString& path, bool* own = nullptr) const;
    size_t FindScannedFile(const wxString& path, size_t hash, bool* own) const;
    // ProcessFileGroup on files sorted already.
    bool OfferToModules(wxArrayString& files, bool onlyNew);
    // Whether a registered module may take files out of a group.
    static bool ModulesMayClaim();

    SyResourceInfoArray m_records;
    SyResourceSet m_currentSet;
    bool m_modified;
    int m_sortKey;
    int m_lastRecordId;
    SyResourceLibrarySettings m_settings;
    // A library file was moved aside, or the records cleared: the next save writes it in full.
    bool m_fullSaveNeeded;
    // A bad file could not be moved aside: saving would overwrite it.
    bool m_saveBlocked;
    // The stamp of the library.dat read or last written; kStampUnknown while a library file
    // that could not be read leaves it open.
    long m_saveStamp;
    // What the running scan has seen; null between scans.
    ScanState* m_scan;
    std::unique_ptr<ScanMemory, ScanMemoryDeleter> m_scanMemory;
    unsigned long m_generation = 0;
};

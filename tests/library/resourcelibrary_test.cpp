/*
 * Tests the library as a whole: scanning folders into records, rescanning and saving, searching,
 * and the list of modules that turn files into resources. The scan tests share a fixture with a
 * small folder tree and three modules: one that claims mp3 files as an album, one that records
 * what it is offered, and the fallback that takes the rest. The module list is static and so
 * outlives a single library, which is why tests that fill it must empty it again. Rescans are
 * judged by two counts, the folders listed and the folders passed over, besides the records
 * themselves.
 */
#include "library/resourcelibrary.h"

#include "core/fileutils.h"
#include "library/module.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Remembers which files it was offered; makes nothing, so the fallback module takes them.
class RecordingModule : public SyModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override {}
    // Accepts mp3 files too, so that one would show up in m_offered if the album module left it in
    // the list.
    bool CanHandleFile(const wxString& path) override
    {
        const wxString ext = GetFileExtension(path);
        return ext == wxT("epub") || ext == wxT("mp3");
    }
    SyResource* CreateResource(const wxString& path) override
    {
        m_offered.push_back(wxFileName(path).GetFullName());
        // Null passes the file on to the next module.
        return nullptr;
    }

    wxArrayString m_offered;
};

// Claims a folder's mp3 files as one album with a track per file.
class AlbumModule : public SyModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override {}
    // Works on the list of files in place. An mp3 file is removed whether or not it is new; a
    // known one left in the list would go on to the other modules and could become a second
    // record.
    bool ProcessFiles(SyResourceLibrary* library, wxArrayString& files, bool onlyNew) override
    {
        std::unique_ptr<SyResource> album;
        // Backwards, so that RemoveAt does not shift entries still to be visited. With a.epub,
        // b.mp3 and B.mp3 it removes index 2, then 1, and leaves a.epub. An empty list ends at
        // once, as the test comes before the unsigned index wraps.
        for (size_t i = files.size(); i-- > 0;)
        {
            if (GetFileExtension(files[i]) != wxT("mp3"))
                continue;
            if (!onlyNew || library->FindByFilename(files[i]) < 0)
            {
                // Created with the first new track, so a folder whose mp3 files are all known adds
                // no empty album.
                if (!album)
                {
                    album.reset(new SyFileResource);
                    album->SetProperty(wxT("Title"), wxT("Album"));
                }
                auto* track = new SyFileResource;
                track->SetFilename(files[i]);
                album->AddChild(track);
            }
            files.RemoveAt(i);
        }
        // The library takes over the album, hence the release.
        if (album)
            library->AddResource(album.release());
        return true;
    }
};

class NamedModule : public SyModule
{
public:
    // The priority is set before the module reaches AddModule, which places it by that value.
    NamedModule(const wxString& name, int priority) : m_name(name) { SetPriority(priority); }
    // A module named "failing" refuses to start, which lets a test break the start at a chosen
    // place.
    bool OnInit() override { return m_name != wxT("failing"); }
    void OnExit() override { s_exits.push_back(m_name); }

    wxString m_name;
    // One list for all the modules, so that it holds the order of their exits.
    static wxArrayString s_exits;
};
wxArrayString NamedModule::s_exits;

void Touch(const wxString& path)
{
    // Creates the missing parent folders as well, so tests can name a nested file straight away.
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFFile file(path, wxT("w"));
    file.Write(wxT("x"));
}

// A scan reads again a folder that changed within a tick of the file system's clock before it
// read it; waiting a little lets the folders a test made be remembered.
void LetFoldersSettle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

wxArrayString Titles(const SyResourceSet& set)
{
    wxArrayString titles;
    for (SyResource* resource : set.Resources())
        titles.push_back(resource->GetPropertyString(wxT("Title")));
    return titles;
}

class ScanTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        m_root = m_home.Join("books");
        // The two names differing in case need a file system that tells them apart. Of these files
        // the first scan should take a.epub, sub/d.epub and the two mp3 files: c.xyz has a type
        // that is switched off, noext has none, and neither the epubs in and below "meta" nor the
        // hidden ones are expected.
        for (const char* name : {"a.epub", "b.mp3", "B.mp3", "c.xyz", "noext", "sub/d.epub",
                                 "meta/ResourceMetaData.inf", "meta/e.epub", "meta/inner/f.epub",
                                 ".hidden/g.epub", ".h.epub"})
            Touch(m_root + wxFILE_SEP_PATH + wxString::FromUTF8(name));
        // Both links lead back to the root, one from inside it and one from "sub". A scan that
        // followed them would meet the same folders again and again.
        ASSERT_EQ(symlink(".", (m_root + wxT("/loop")).fn_str()), 0);
        ASSERT_EQ(symlink("..", (m_root + wxT("/sub/up")).fn_str()), 0);

        SyResourceLibrarySettings& settings = m_library.GetSettings();
        // Upper case on purpose: the files end in ".epub" and must match all the same.
        settings.m_supportedFiles.Add(wxT("EPUB"), wxT("Epub books"));
        settings.m_supportedFiles.Add(wxT("mp3"), wxT("MP3 audio files"));
        // Third in the list, so at index 2, by which a later test switches it on.
        settings.m_supportedFiles.Add(wxT("xyz"), wxT("Other"), false);
        settings.m_libraryFile = m_home.Join("library.dat");
        // The fallback alone among the program's modules: the empty epubs here are plain files.
        SyModule::AddModule(new SyFallbackModule);
        // The module list owns the recorder; this pointer is for looking at it and is valid until
        // TearDown.
        m_recorder = new RecordingModule;
        SyModule::AddModule(m_recorder);
        SyModule::AddModule(new AlbumModule);
        // The static InitModules starts the modules just added. The library's own InitModules
        // would bring in the program's modules too.
        SyModule::InitModules(&m_library);
    }
    // Empties the shared module list, so the next test does not start with these modules in it.
    void TearDown() override { m_library.CleanupModules(); }

    wxString m_root;
    SyResourceLibrary m_library;
    RecordingModule* m_recorder = nullptr;
};
} // namespace

TEST_F(ScanTest, ScanTakesSupportedFilesOnce)
{
    ASSERT_TRUE(m_library.AddFolder(m_root, false, false));
    EXPECT_TRUE(m_library.IsModified());
    m_library.ShowAll();
    const wxArrayString titles = Titles(m_library.GetCurrentSet());
    // Stops here on a wrong count, since the lines below index into the titles.
    ASSERT_EQ(titles.size(), 3u) << wxJoin(titles, ',');
    EXPECT_EQ(titles[0], wxT("a.epub"));
    EXPECT_EQ(titles[1], wxT("Album"));
    EXPECT_EQ(titles[2], wxT("d.epub"));
    // Names differing only in case are two files.
    const int album = m_library.FindByFilename(m_root + wxT("/b.mp3"));
    ASSERT_GE(album, 0);
    // A track's file name leads to the record of its album, so both mp3 names give the same index.
    EXPECT_EQ(m_library.GetRecords()[album]->m_resource->GetChildCount(), 2u);
    EXPECT_EQ(m_library.FindByFilename(m_root + wxT("/B.mp3")), album);
    for (const wxString& offered : m_recorder->m_offered)
        EXPECT_TRUE(offered == wxT("a.epub") || offered == wxT("d.epub")) << offered;

    // Scanning again for new files only adds nothing and leaves the flag alone.
    m_library.SetModified(false);
    ASSERT_TRUE(m_library.AddFolder(m_root, false, true));
    EXPECT_EQ(m_library.GetRecords().size(), 3u);
    EXPECT_FALSE(m_library.IsModified());
}

TEST_F(ScanTest, RescanMarksMissingFilesAndAddsNewOnes)
{
    m_library.GetSettings().m_mainLibraryFolder = m_root;
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    ASSERT_EQ(m_library.GetRecords().size(), 3u);
    // A rescan also saves the library.
    EXPECT_TRUE(wxFileExists(m_library.GetSettings().m_libraryFile));

    wxRemoveFile(m_root + wxT("/sub/d.epub"));
    Touch(m_root + wxT("/sub/h.epub"));
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    m_library.ShowAll();
    const wxArrayString titles = Titles(m_library.GetCurrentSet());
    EXPECT_EQ(wxJoin(titles, ','), wxT("a.epub,Album,h.epub"));
    // The record of the removed d.epub stays, hidden from ShowAll: a.epub, the album, d.epub and
    // h.epub make four.
    EXPECT_EQ(m_library.GetRecords().size(), 4u);

    // A second library reads the saved file, which shows that the missing mark is stored and not
    // just held in memory.
    SyResourceLibrary reloaded;
    reloaded.GetSettings().m_libraryFile = m_library.GetSettings().m_libraryFile;
    reloaded.Load();
    reloaded.ShowAll();
    EXPECT_EQ(wxJoin(Titles(reloaded.GetCurrentSet()), ','), wxT("a.epub,Album,h.epub"));

    // Without its main folder a rescan reports failure.
    m_library.GetSettings().m_mainLibraryFolder = m_home.Join("missing");
    EXPECT_FALSE(m_library.Rescan(false, false, nullptr));
}

TEST_F(ScanTest, ResetOntoAFolderWithoutSupportedFilesIsSaved)
{
    // Fills and saves the library first, so there are old records on disk that the reset has to
    // replace.
    m_library.GetSettings().m_mainLibraryFolder = m_root;
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    ASSERT_EQ(m_library.GetRecords().size(), 3u);
    ASSERT_FALSE(m_library.IsModified());

    const wxString unsupported = m_home.Join("unsupported");
    Touch(unsupported + wxT("/c.xyz"));
    m_library.GetSettings().m_mainLibraryFolder = unsupported;
    // The first argument asks for a reset, which drops the old records before the scan.
    ASSERT_TRUE(m_library.Rescan(true, false, nullptr));
    EXPECT_TRUE(m_library.GetRecords().empty());
    EXPECT_FALSE(m_library.IsModified());

    SyResourceLibrary reloaded;
    reloaded.GetSettings().m_libraryFile = m_library.GetSettings().m_libraryFile;
    reloaded.Load();
    EXPECT_TRUE(reloaded.GetRecords().empty()) << "the cleared library is what the next start finds";
}

TEST_F(ScanTest, OverlappingFoldersTakeEachFileOnce)
{
    const wxString outer = m_home.Join("t1");
    const wxString inner = m_home.Join("t1/lib");
    for (const char* name : {"lib/x.epub", "lib/y.epub", "z.epub"})
        Touch(outer + wxFILE_SEP_PATH + name);
    // The outer folder holds three files, two of them in the inner one. A case expects three
    // records wherever the outer folder takes part, in whatever order or however often the folders
    // are named.
    const struct
    {
        std::vector<wxString> additional;
        wxString main;
        size_t records;
    } cases[] = {
        {{outer}, inner, 3},
        {{inner}, outer, 3},
        {{inner}, inner, 2},
        {{inner, outer, inner}, outer, 3},
    };
    SyResourceLibrarySettings& settings = m_library.GetSettings();
    for (const auto& c : cases)
    {
        settings.m_additionalFolders.clear();
        for (const wxString& folder : c.additional)
            settings.m_additionalFolders.push_back(folder);
        settings.m_mainLibraryFolder = c.main;
        // Reset each time, so that a case does not count records of the one before.
        ASSERT_TRUE(m_library.Rescan(true, false, nullptr));
        EXPECT_EQ(m_library.GetRecords().size(), c.records) << c.main << " after " << c.additional[0];
    }

    // A folder scanned again, even without asking for new files only, adds no file twice.
    ASSERT_TRUE(m_library.AddFolder(inner, false, false));
    // The array constructor takes a count and a pointer to the first string, here a single one.
    ASSERT_TRUE(m_library.AddFolders(wxArrayString(1, &outer), false, false));
    EXPECT_EQ(m_library.GetRecords().size(), 3u);
}

TEST_F(ScanTest, ARescanPassesOverFoldersThatDidNotChange)
{
    const wxString shelf = m_home.Join("shelf");
    // Four folders, the shelf, "a", "a/b" and "c", and four records, since the two mp3 files
    // become one album.
    for (const char* name : {"x.epub", "a/y.epub", "a/b/z.epub", "c/t.mp3", "c/u.mp3"})
        Touch(shelf + wxFILE_SEP_PATH + name);
    m_library.GetSettings().m_mainLibraryFolder = shelf;
    // Without the wait these fresh folders might not be remembered, and the second rescan would
    // list them again.
    LetFoldersSettle();
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 4u);
    ASSERT_EQ(m_library.GetRecords().size(), 4u);

    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 0u);
    EXPECT_EQ(m_library.GetLastScanCounts().m_skipped, 4u);
    EXPECT_EQ(m_library.GetRecords().size(), 4u);
    EXPECT_FALSE(m_library.IsModified());

    // Only the folders that changed are read: a file added is taken, one removed is missing.
    Touch(shelf + wxT("/a/b/new.epub"));
    ASSERT_TRUE(wxRemoveFile(shelf + wxT("/a/y.epub")));
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    // The new file changes "a/b" and the removed one changes "a". The shelf itself and "c" are
    // passed over, because a change inside a folder does not touch the times of the folders above
    // it.
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 2u);
    EXPECT_EQ(m_library.GetLastScanCounts().m_skipped, 2u);
    m_library.ShowAll();
    EXPECT_EQ(wxJoin(Titles(m_library.GetCurrentSet()), ','), wxT("Album,new.epub,x.epub,z.epub"));

    // A file added to a remembered folder whose modification time is then set back is taken
    // too: the folder's change time cannot be set back.
    LetFoldersSettle();
    // Lets "a" and "a/b" be remembered in their new state; they had changed just before the
    // previous scan.
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    const wxString folder = shelf + wxT("/a/b");
    struct stat before;
    ASSERT_EQ(stat(folder.fn_str(), &before), 0);
    Touch(folder + wxT("/later.epub"));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Puts both times back to those taken before the file was added. This call itself moves the
    // change time forward, so "a/b" is still listed.
    ASSERT_EQ(utimensat(AT_FDCWD, folder.fn_str(), times, 0), 0);
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 1u);
    EXPECT_GE(m_library.FindByFilename(folder + wxT("/later.epub")), 0);
}

TEST_F(ScanTest, AFolderIsReadAgainWhenItsFileTypesOrRecordsChangeOrItHoldsLinks)
{
    const wxString shelf = m_home.Join("shelf");
    for (const char* name : {"x.epub", "c/w.xyz", "d/v.epub"})
        Touch(shelf + wxFILE_SEP_PATH + name);
    m_library.GetSettings().m_mainLibraryFolder = shelf;
    LetFoldersSettle();
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    // The second rescan sets the starting point: with nothing changed no folder is listed, so
    // later counts come from the change made before them.
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    ASSERT_EQ(m_library.GetLastScanCounts().m_listed, 0u);

    // Another set of file types takes other files from the same folders.
    m_library.GetSettings().m_supportedFiles.SetEnabled(2, true);
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 3u);
    EXPECT_GE(m_library.FindByFilename(shelf + wxT("/c/w.xyz")), 0);

    // A record taken out of the library comes back with its file, as when every folder is read.
    const int removed = m_library.FindByFilename(shelf + wxT("/d/v.epub"));
    ASSERT_GE(removed, 0);
    // Marks the record as deleted while its file stays on disk.
    m_library.GetRecords()[removed]->m_deleted = true;
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 1u);
    // The file gets a new record after the old one, and the search passes over the deleted record.
    EXPECT_GT(m_library.FindByFilename(shelf + wxT("/d/v.epub")), removed);

    // A link can point elsewhere without its folder changing: the fixture's root and "sub" hold
    // links, and "meta" holds a file no module takes; each is read every time.
    m_library.GetSettings().m_mainLibraryFolder = m_root;
    ASSERT_TRUE(m_library.Rescan(true, false, nullptr));
    ASSERT_TRUE(m_library.Rescan(false, false, nullptr));
    // These are the root, "sub" and "meta"; "meta/inner" and ".hidden" appear in neither count.
    EXPECT_EQ(m_library.GetLastScanCounts().m_listed, 3u);
    EXPECT_EQ(m_library.GetLastScanCounts().m_skipped, 0u);
    EXPECT_EQ(m_library.GetRecords().size(), 4u) << "the two books, the album and c.xyz";
}

TEST_F(ScanTest, ClearMarksTheLibraryChanged)
{
    m_library.AddFolder(m_root, false, false);
    // Cleared after the scan, so that the flag seen below can only come from Clear.
    m_library.SetModified(false);
    m_library.Clear();
    EXPECT_TRUE(m_library.IsModified());
}

TEST_F(ScanTest, ClearKeepsTheSettings)
{
    m_library.GetSettings().m_additionalFolders.push_back(m_root);
    m_library.AddFolder(m_root, false, false);
    m_library.Clear();
    // The records go, while the folder added above and the three file types from SetUp stay.
    EXPECT_TRUE(m_library.GetRecords().empty());
    EXPECT_EQ(m_library.GetSettings().m_additionalFolders.size(), 1u);
    EXPECT_EQ(m_library.GetSettings().m_supportedFiles.GetCount(), 3u);
}

TEST(ResourceLibrary, Matches)
{
    SyFileResource war;
    // "War" is a word of its own in this title but only the start of "Warsaw", which separates
    // whole word matches from partial ones.
    war.SetProperty(wxT("Title"), wxT("The War of Worlds"));
    // A number, which must still be found by its text.
    war.SetProperty(wxT("Year"), 1898L);
    SyFileResource warsaw;
    warsaw.SetProperty(wxT("Title"), wxT("Warsaw"));
    struct Case
    {
        const SyResource* resource;
        const wchar_t* name;
        const wchar_t* value;
        int flags;
        bool matches;
    } cases[] = {
        {&war, L"Title", L"War", 1, true},     {&war, L"Title", L"war", 1, false},
        {&war, L"Title", L"war", 5, true},     {&warsaw, L"Title", L"war", 5, false},
        {&warsaw, L"Title", L"war", 4, true},  {&warsaw, L"Title", L"saw", 0, true},
        {&war, L"Author", L"", 0, false},      {&war, L"", L"1898", 1, true},
        {&war, L"", L"Worlds", 0, true},       {&warsaw, L"", L"Worlds", 0, false},
        {&warsaw, L"Title", L"Warsaw", 1, true},
    };
    SyResourceLibrary library;
    for (const Case& c : cases)
        EXPECT_EQ(library.Matches(c.resource, c.name, c.value, c.flags), c.matches)
            << c.resource->GetPropertyString(wxT("Title")) << " / " << wxString(c.value) << " / " << c.flags;
}

TEST(ResourceLibrary, FilterRefineAndSort)
{
    SyResourceLibrary library;
    for (const wchar_t* title : {L"beta", L"Alpha", L"gamma ray", L"Gamma"})
    {
        auto* resource = new SyFileResource;
        resource->SetProperty(wxT("Title"), title);
        library.AddResource(resource);
    }
    // Sorting ignores case, or "Gamma" would come before "beta".
    library.ShowAll();
    EXPECT_EQ(wxJoin(Titles(library.GetCurrentSet()), ','), wxT("Alpha,beta,Gamma,gamma ray"));
    library.Filter(wxT("Title"), wxT("gamma"), SyMATCH_IGNORE_CASE);
    EXPECT_EQ(wxJoin(Titles(library.GetCurrentSet()), ','), wxT("Gamma,gamma ray"));
    // Narrows the two titles left by the filter to one.
    library.Refine(wxT("Title"), wxT("ray"), 0);
    EXPECT_EQ(wxJoin(Titles(library.GetCurrentSet()), ','), wxT("gamma ray"));
    // A set of the caller's own gets all four titles, although the library's current set is down
    // to one.
    SyResourceSet mine;
    library.ShowAll(mine);
    EXPECT_EQ(wxJoin(Titles(mine), ','), wxT("Alpha,beta,Gamma,gamma ray"));
}

TEST(ResourceLibrary, ModulesStandByPriorityWithTheFallbackLast)
{
    SyResourceLibrary library;
    // Adds the program's own modules, the fallback among them.
    ASSERT_TRUE(library.InitModules());
    SyModule::AddModule(new NamedModule(wxT("A"), 50));
    // At equal priority the module added later stands first, so B comes before A.
    SyModule::AddModule(new NamedModule(wxT("B"), 50));
    SyModule::AddModule(new NamedModule(wxT("high"), 80));
    const auto& modules = SyModule::GetModules();
    ASSERT_GE(modules.size(), 4u) << "the program's own modules and these three";
    // These casts rely on the program's own modules having priorities below 50; one placed higher
    // would take a slot among the first three.
    EXPECT_EQ(static_cast<NamedModule*>(modules[0].get())->m_name, wxT("high"));
    EXPECT_EQ(static_cast<NamedModule*>(modules[1].get())->m_name, wxT("B"));
    EXPECT_EQ(static_cast<NamedModule*>(modules[2].get())->m_name, wxT("A"));
    EXPECT_TRUE(modules.back()->IsKindOf(wxCLASSINFO(SyFallbackModule)));

    // A failing module stops the start; those before it are shut down, nearest first.
    SyModule::AddModule(new NamedModule(wxT("failing"), 40));
    // The list is static and may hold names from earlier exits.
    NamedModule::s_exits.clear();
    EXPECT_FALSE(SyModule::InitModules(&library));
    EXPECT_EQ(wxJoin(NamedModule::s_exits, ','), wxT("A,B,high"));
    // There is no fixture here, so the test itself must empty the shared module list.
    library.CleanupModules();
    EXPECT_TRUE(SyModule::GetModules().empty());
}

TEST(ResourceLibrary, FallbackResourceIsTitledWithTheFileName)
{
    SyFallbackModule module;
    // Covers a dot in the folder but not in the name, a leading dot, a trailing dot and two
    // extensions. The last path must give "b.tar.gz" in full. The module is used directly, without
    // being started or added to the list.
    for (const char* path : {"/a/b.epub", "/a.d/b", "/a/.b", "b.txt", "/a/b.", "/a/b.tar.gz"})
    {
        std::unique_ptr<SyResource> resource(module.CreateResource(path));
        EXPECT_EQ(resource->GetPropertyString(wxT("Title")), wxFileName(path).GetFullName()) << path;
        EXPECT_EQ(resource->GetFilename(), path);
    }
}

TEST(ResourceLibrary, SupportedFiles)
{
    SySupportedFiles files;
    files.Add(wxT("mp3"), wxT("MP3 audio files"));
    // Already listed when case is ignored, so it is not added again and the count stays at three.
    files.Add(wxT("MP3"), wxT("again"));
    // A leading dot is not stripped: ".mp3" is an entry apart from "mp3" and can be disabled while
    // the other stays enabled.
    files.Add(wxT(".mp3"), wxT("dotted"), false);
    files.Add(wxT("ogg"), wxT("MP3 audio files"));
    EXPECT_EQ(files.GetCount(), 3u);
    EXPECT_TRUE(files.IsEnabled(wxT("Mp3")));
    EXPECT_FALSE(files.IsEnabled(wxT(".mp3")));
    // HasExtension also finds a disabled entry, where IsEnabled says no.
    EXPECT_TRUE(files.HasExtension(wxT(".MP3")));
    EXPECT_FALSE(files.IsEnabled(wxT("wma")));
    // Later entries move up, so ".mp3" is now at index 0.
    files.Delete(0);
    EXPECT_EQ(files.GetExtension(0), wxT(".mp3"));

    SyResourceLibrarySettings settings;
    // With no library file set there is no name to derive; otherwise changes.dat lies in the
    // folder of the library file.
    EXPECT_EQ(settings.GetChangesFilename(), wxString());
    settings.m_libraryFile = wxT("/home/u/.local/share/app/library.dat");
    EXPECT_EQ(settings.GetChangesFilename(), wxT("/home/u/.local/share/app/changes.dat"));
}

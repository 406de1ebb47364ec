/*
 * Checks how audio files turn into albums with tracks, by way of the module itself and of a
 * library scan. ProcessFiles groups a list of paths into albums, adds these to the library and
 * takes the paths it claimed out of the list; CreateResource makes an album from one file. The
 * tests therefore look at the records and at what is left in the list. The module reads the
 * enabled file types from the library's settings, so it has to be attached to a library before it
 * accepts a file.
 */
#include "library/module_audio.h"

#include "library/audioresource.h"
#include "library/resourcelibrary.h"
#include "tests/library/mp3bytes.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>

namespace
{
// The names keep the order they have in the resource, so comparing them with Strings() checks the
// order as well as the set.
wxArrayString Names(const SyResource& resource)
{
    return resource.GetPropertyNames();
}

wxArrayString Strings(std::initializer_list<const wchar_t*> items)
{
    wxArrayString strings;
    for (const wchar_t* item : items)
        strings.push_back(item);
    return strings;
}

// Takes null, so a missing resource shows up as a failed comparison and does not crash the test.
wxString Title(const SyResource* resource)
{
    return resource ? resource->GetPropertyString(wxT("Title")) : wxString(wxT("(none)"));
}

class AudioModuleTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        m_folder = m_home.Join("Jazz Night");
        wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL);
        SySupportedFiles& supported = m_library.GetSettings().m_supportedFiles;
        // The order matters: tests enable wav by its index, 3, counted from mp3 as 0. It is added
        // disabled, while wma is enabled although the audio module does not handle it.
        supported.Add(wxT("mp3"), wxT("MP3 audio files"));
        supported.Add(wxT("ogg"), wxT("OGG audio files"));
        supported.Add(wxT("wma"), wxT("Windows media audio files"));
        supported.Add(wxT("wav"), wxT("WAV audio files"), false);
        m_module.SetLibrary(&m_library);
    }
    // Modules set up by a test's InitModules() are shared state, so they are cleaned up after each
    // test.
    void TearDown() override { SyModule::CleanupModules(); }

    wxString Path(const wxString& name) const { return m_folder + wxFILE_SEP_PATH + name; }

    // Binary mode keeps the bytes as given. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    wxString WriteFile(const wxString& name, const std::string& bytes)
    {
        wxFFile file(Path(name), wxT("wb"));
        EXPECT_TRUE(file.IsOpened());
        file.Write(bytes.data(), bytes.size());
        return Path(name);
    }

    // The tag has to come last, since an ID3v1 tag is looked for in the final 128 bytes of a file.
    // As the tests below show, the fields are title, author, album, year, description, track
    // number and genre number.
    wxString WriteMp3(const wxString& name, const Id3v1Fields& fields)
    {
        return WriteFile(name, Frames(kMpeg1Layer3Header, kMpeg1Layer3FrameBytes, 4) + Id3v1Tag(fields));
    }

    // Null when there is no such record.
    SyResource* Record(size_t index) const
    {
        return index < m_library.GetRecords().size() ? m_library.GetRecords()[index]->m_resource : nullptr;
    }

    wxString m_folder;
    // Declared before the module, which is given its address, and so destroyed after it.
    SyResourceLibrary m_library;
    SyAudioModule m_module;
};

// A file is handled only if its extension is both enabled in the library and known to the module:
// wav fails the first at the start, wma the second throughout. Case does not matter, and a file
// merely named mp3 has no extension.
TEST_F(AudioModuleTest, CanHandleOnlyEnabledAudioExtensions)
{
    const struct
    {
        const wchar_t* path;
        bool handled;
    } cases[] = {{L"/m/a.mp3", true},  {L"/m/A.MP3", true},  {L"/m/a.ogg", true}, {L"/m/a.wav", false},
                 {L"/m/a.wma", false}, {L"/m/a.aac", false}, {L"/m/a", false},    {L"/m/mp3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(m_module.CanHandleFile(c.path), c.handled) << c.path;

    m_library.GetSettings().m_supportedFiles.SetEnabled(3, true);
    m_library.GetSettings().m_supportedFiles.Add(wxT("aac"), wxT("AAC"));
    EXPECT_TRUE(m_module.CanHandleFile(wxT("/m/a.wav")));
    EXPECT_TRUE(m_module.CanHandleFile(wxT("/m/a.aac")));
    // Enabled, but not audio this module knows.
    EXPECT_FALSE(m_module.CanHandleFile(wxT("/m/a.wma")));

    // Without a library there are no settings to look in, so even mp3 is refused.
    SyAudioModule unattached;
    EXPECT_FALSE(unattached.CanHandleFile(wxT("/m/a.mp3")));
}

TEST_F(AudioModuleTest, GroupsAFolderIntoAlbums)
{
    WriteFile(wxT("a.wav"), "RIFF");
    WriteFile(wxT("b.ogg"), "OggS");
    WriteMp3(wxT("c.mp3"), {"One", "Singer", "Blue", "1999", "First", 1, 8});
    WriteMp3(wxT("d.mp3"), {"Other", "Singer", "blue", "2000", "", 1, 255});
    WriteMp3(wxT("e.mp3"), {"Loose", "Singer", "", "2000", "", -1, 0});
    WriteMp3(wxT("f.mp3"), {"Two", "Band", "Blue", "2001", "Second", -1, 147});
    WriteFile(wxT("g.txt"), "text");
    WriteFile(wxT("h.aac"), "aac");
    wxArrayString files;
    for (const wchar_t* name : {L"a.wav", L"b.ogg", L"c.mp3", L"d.mp3", L"e.mp3", L"f.mp3", L"g.txt", L"h.aac"})
        files.push_back(Path(name));

    EXPECT_TRUE(m_module.ProcessFiles(&m_library, files, false));
    // The MP3 without an album tag is left to the per-file pass; what is not audio stays too.
    EXPECT_EQ(files, Strings({Path(wxT("e.mp3")).wc_str(), Path(wxT("g.txt")).wc_str()}));
    ASSERT_EQ(m_library.GetRecords().size(), 3u);

    SyResource* folderAlbum = Record(0);
    EXPECT_TRUE(folderAlbum->IsKindOf(wxCLASSINFO(SyAudioResource)));
    EXPECT_EQ(Names(*folderAlbum), Strings({L"Filename", L"Title"}));
    // An album made from a folder takes its path from its first file, a.wav, and its title from
    // the folder.
    EXPECT_EQ(folderAlbum->GetFilename(), Path(wxT("a.wav")));
    EXPECT_EQ(Title(folderAlbum), wxT("Jazz Night"));
    ASSERT_EQ(folderAlbum->GetChildCount(), 3u);
    EXPECT_EQ(Title(folderAlbum->GetChild(0)), wxT("a.wav"));
    EXPECT_EQ(Title(folderAlbum->GetChild(1)), wxT("b.ogg"));
    EXPECT_EQ(Title(folderAlbum->GetChild(2)), wxT("h.aac"));
    EXPECT_EQ(Names(*folderAlbum->GetChild(2)), Strings({L"Filename", L"Title"}));
    EXPECT_EQ(folderAlbum->GetChild(2)->GetFilename(), Path(wxT("h.aac")));

    // Properties from the album's first file in sorted order; tracks in file order.
    SyResource* blue = Record(1);
    // Album and track hold nearly the same properties in a different order: the title comes last
    // in the album, and only the track has a position.
    EXPECT_EQ(Names(*blue), Strings({L"Filename", L"Author", L"Genre", L"Creation date", L"Description", L"Title"}));
    EXPECT_EQ(blue->GetFilename(), Path(wxT("c.mp3")));
    EXPECT_EQ(blue->GetPropertyString(wxT("Author")), wxT("Singer"));
    EXPECT_EQ(blue->GetPropertyString(wxT("Genre")), wxT("Jazz"));
    EXPECT_EQ(blue->GetPropertyString(wxT("Creation date")), wxT("1999"));
    EXPECT_EQ(blue->GetPropertyString(wxT("Description")), wxT("First"));
    EXPECT_EQ(Title(blue), wxT("Blue"));
    ASSERT_EQ(blue->GetChildCount(), 2u);
    SyResource* second = blue->GetChild(1);
    EXPECT_EQ(Names(*second), Strings({L"Filename", L"Author", L"Genre", L"Title", L"Creation date",
                                       L"Description", L"Track position"}));
    EXPECT_EQ(second->GetFilename(), Path(wxT("f.mp3")));
    EXPECT_EQ(Title(second), wxT("Two"));
    EXPECT_EQ(second->GetPropertyString(wxT("Genre")), wxT("SynthPop"));
    EXPECT_EQ(second->GetPropertyVariant(wxT("Track position")).GetType(), wxT("long"));
    // f.mp3 was written with -1, no track number, which is stored as 0; c.mp3 keeps its 1.
    EXPECT_EQ(second->GetPropertyLong(wxT("Track position")), 0);
    EXPECT_EQ(blue->GetChild(0)->GetPropertyLong(wxT("Track position")), 1);

    // Album tags differing only in case are two albums; genre 255 has no name.
    SyResource* lowerBlue = Record(2);
    EXPECT_EQ(Title(lowerBlue), wxT("blue"));
    EXPECT_EQ(lowerBlue->GetPropertyString(wxT("Genre")), wxString());
    ASSERT_EQ(lowerBlue->GetChildCount(), 1u);
    EXPECT_EQ(Title(lowerBlue->GetChild(0)), wxT("Other"));
}

// The last argument decides whether known albums are added again. With it, a second run over the
// same files leaves 2 records; without it, the same files give two more, 4 in all.
TEST_F(AudioModuleTest, OnlyNewDropsAlbumsWhoseFirstTrackIsKnown)
{
    WriteMp3(wxT("c.mp3"), {"One", "Singer", "Blue", "1999", "", 1, 8});
    WriteFile(wxT("b.ogg"), "OggS");
    const wxArrayString all = Strings({Path(wxT("b.ogg")).wc_str(), Path(wxT("c.mp3")).wc_str()});

    // A copy for each run, because ProcessFiles removes what it claims from the list.
    wxArrayString files = all;
    EXPECT_TRUE(m_module.ProcessFiles(&m_library, files, true));
    EXPECT_TRUE(files.empty());
    ASSERT_EQ(m_library.GetRecords().size(), 2u);

    files = all;
    // The albums were formed, claimed their files, and were dropped.
    EXPECT_TRUE(m_module.ProcessFiles(&m_library, files, true));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(m_library.GetRecords().size(), 2u);

    files = all;
    EXPECT_TRUE(m_module.ProcessFiles(&m_library, files, false));
    EXPECT_EQ(m_library.GetRecords().size(), 4u);

    wxArrayString none = Strings({Path(wxT("x.txt")).wc_str()});
    // Nothing in the list is audio, so nothing is claimed and the answer is false.
    EXPECT_FALSE(m_module.ProcessFiles(&m_library, none, false));
}

// The album's title joins album tag and title tag with a dash, or uses whichever of the two is
// there. The track inside keeps its own title, even an empty one.
TEST_F(AudioModuleTest, SingleFileAlbums)
{
    const struct
    {
        const char* name;
        Id3v1Fields fields;
        const wchar_t* albumTitle;
    } cases[] = {
        {"album and title", {"Song", "Singer", "Record", "2001", "Notes", 3, 13}, L"Record - Song"},
        {"title only", {"Song", "Singer", "", "2001", "", 3, 13}, L"Song"},
        {"album only", {"", "Singer", "Record", "2001", "", 3, 13}, L"Record"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case writes over the same file, so only the tag differs between them.
        const wxString path = WriteMp3(wxT("single.mp3"), c.fields);
        // The caller owns the returned album.
        std::unique_ptr<SyResource> album(m_module.CreateResource(path));
        ASSERT_TRUE(album && album->IsKindOf(wxCLASSINFO(SyAudioResource)));
        // All six are present in each case, so an empty description, as in the last two, is still
        // stored as a property.
        EXPECT_EQ(Names(*album), Strings({L"Filename", L"Author", L"Genre", L"Creation date", L"Description", L"Title"}));
        EXPECT_EQ(album->GetFilename(), path);
        EXPECT_EQ(Title(album.get()), wxString(c.albumTitle));
        EXPECT_EQ(album->GetPropertyString(wxT("Genre")), wxT("Pop"));
        ASSERT_EQ(album->GetChildCount(), 1u);
        SyResource* track = album->GetChild(0);
        EXPECT_EQ(Title(track), wxString::FromUTF8(c.fields.title.c_str()));
        EXPECT_EQ(track->GetFilename(), path);
        EXPECT_EQ(track->GetPropertyLong(wxT("Track position")), 3);
    }

    const wxString ogg = WriteFile(wxT("tune.ogg"), "OggS");
    std::unique_ptr<SyResource> album(m_module.CreateResource(ogg));
    // An album made from a single untagged file has only a title, the file's name. The path is on
    // its track alone, unlike in an album made from a folder.
    EXPECT_EQ(Names(*album), Strings({L"Title"}));
    EXPECT_EQ(Title(album.get()), wxT("tune.ogg"));
    ASSERT_EQ(album->GetChildCount(), 1u);
    EXPECT_EQ(Names(*album->GetChild(0)), Strings({L"Filename", L"Title"}));
    EXPECT_EQ(album->GetChild(0)->GetFilename(), ogg);

    // A file that cannot be read still becomes a track with its path.
    std::unique_ptr<SyResource> missing(m_module.CreateResource(Path(wxT("gone.mp3"))));
    ASSERT_EQ(missing->GetChildCount(), 1u);
    EXPECT_EQ(missing->GetChild(0)->GetFilename(), Path(wxT("gone.mp3")));
    EXPECT_EQ(missing->GetFilename(), wxString());
}

// Here the enabled flag does count: the scan does not pass on x.wav, so the folder album holds a
// single track. The MP3 without an album tag becomes an album of its own, named after its title.
TEST_F(AudioModuleTest, ScanningAFolderThroughTheLibrary)
{
    WriteFile(wxT("x.wav"), "RIFF");
    WriteFile(wxT("y.ogg"), "OggS");
    WriteFile(wxT("z.wma"), "wma");
    WriteMp3(wxT("tagged.mp3"), {"Song", "Singer", "Record", "2001", "", 1, 0});
    WriteMp3(wxT("loose.mp3"), {"Loose", "Singer", "", "2001", "", 1, 0});
    // More than the audio module is needed, as z.wma has to end up as a SyFileResource.
    ASSERT_TRUE(m_library.InitModules());

    ASSERT_TRUE(m_library.ScanFolder(m_folder, true, false));
    SyResourceSet set;
    m_library.ShowAll(set);
    wxArrayString titles;
    for (SyResource* resource : set.Resources())
        titles.push_back(wxString(resource->GetClassInfo()->GetClassName()) + wxT(" ") + Title(resource));
    // The disabled wav file is not taken; the enabled wma file is left to the file module.
    EXPECT_EQ(titles, Strings({L"SyAudioResource Jazz Night", L"SyAudioResource Loose",
                               L"SyAudioResource Record", L"SyFileResource z.wma"}));
    ASSERT_EQ(set.Item(0)->GetChildCount(), 1u);

    // Albums survive a save and a load with their class and tracks.
    SyResourceLibrary reloaded;
    // The round trip goes through memory into a second library, so nothing found there can come
    // from the first.
    ASSERT_TRUE(reloaded.LoadBytes(m_library.SaveBytes(false), 0));
    ASSERT_EQ(reloaded.GetRecords().size(), 4u);
    SyResource* album = reloaded.GetRecords()[0]->m_resource;
    EXPECT_TRUE(album->IsKindOf(wxCLASSINFO(SyAudioResource)));
    ASSERT_EQ(album->GetChildCount(), 1u);
    EXPECT_TRUE(album->GetChild(0)->IsKindOf(wxCLASSINFO(SyAudioResource)));

    // Index 3 is wav. After the new scan the folder album holds two tracks where it had one.
    m_library.GetSettings().m_supportedFiles.SetEnabled(3, true);
    ASSERT_TRUE(m_library.ScanFolder(m_folder, true, false));
    m_library.ShowAll(set);
    ASSERT_EQ(Title(set.Item(0)), wxT("Jazz Night"));
    EXPECT_EQ(set.Item(0)->GetChildCount(), 2u);
}
} // namespace

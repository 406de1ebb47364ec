/*
 * Runs the whole application against a temporary home folder and checks how its file types,
 * resource library and outside programs are joined together. Several tests go through start, close
 * and exit, then read the written files back with a fresh object or a second start, so that values
 * left in memory cannot pass for saved ones. The folder dialog is answered either by a modal hook
 * that never shows it or by a script of key presses. A fake xdg-open records what would have been
 * opened.
 */
#include "app/filetypes.h"
#include "core/containerctrl.h"
#include "core/menulistctrl.h"
#include "core/filedialogs.h"
#include "core/fileutils.h"
#include "core/safefile.h"
#include "library/librarysettings.h"
#include "library/module.h"
#include "tests/app/apptest.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventloop.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/modalhook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <vector>

#include <sys/stat.h>

namespace
{
struct ExpectedType
{
    const char* name;
    const char* extensions;
    int mediaType;
    const char* viewExtension;
    const char* editExtension;
};

// The order matters: the first-run test compares entry i here with entry i of the command manager.
const ExpectedType kDefaultTypes[] = {
    {"HTML files", "html;htm;xhtml", 1, "html", "txt"},
    {"Text files", "txt", 1, "txt", "txt"},
    {"Image files", "jpg;jpeg;png;bmp;gif;tif;tiff", 4, "png", "png"},
    {"CSS files", "css", 5, "txt", "txt"},
    {"Epub files", "epub", 1, "epub", "epub"},
    {"MobiPocket files", "mobi;prc", 1, "mobi", "mobi"},
    {"MP3 files", "mp3", 2, "mp3", "mp3"},
    {"WMV files", "wmv", 2, "wmv", "wmv"},
};

// A failed assertion leaves only this helper, not the test that called it; the test is marked as
// failed and goes on.
void WriteFile(const wxString& path, const char* text = "x")
{
    wxFFile out(path, "w");
    ASSERT_TRUE(out.IsOpened()) << path;
    out.Write(text);
}

// Reads at most 1 << 24 bytes, which is 16 MiB. The check is an EXPECT because GoogleTest's ASSERT
// macros cannot be used in a function that returns a value.
std::string FileBytes(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(SyReadWholeFile(path, 1 << 24, bytes)) << path;
    return bytes;
}

wxString DataFile(const wxString& name)
{
    return GetUserDataDir() + wxFILE_SEP_PATH + name;
}

// Answers the folder dialog in place of the user, noting how it was made.
class FolderAnswer : public wxModalDialogHook
{
public:
    FolderAnswer(int answer, const wxString& folder) : m_answer(answer), m_folder(folder) { Register(); }
    ~FolderAnswer() override { Unregister(); }

    int shown = 0;
    wxString message, name;
    wxWindow* parent = nullptr;
    long style = 0;

protected:
    // Returning an answer other than wxID_NONE makes ShowModal hand it back at once without
    // showing the dialog. Other dialogs open as usual.
    int Enter(wxDialog* dialog) override
    {
        if (!dialog->IsKindOf(wxCLASSINFO(SyDirDialog)))
            return wxID_NONE;
        auto* folders = static_cast<SyDirDialog*>(dialog);
        ++shown;
        message = folders->GetMessage();
        name = folders->GetName();
        parent = folders->GetParent();
        style = folders->GetWindowStyleFlag();
        // Set before the answer is returned, because the caller reads the chosen folder from the
        // dialog afterwards.
        folders->SetPath(m_folder);
        return m_answer;
    }
    // Pure virtual in the base class, so it has to be defined even with nothing to do.
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    wxString m_folder;
};

// The command is handled before this returns, so the folder dialog has been answered and the files
// added by then.
void AddFromFolder(SampleMainFrame* frame)
{
    wxCommandEvent event(wxEVT_MENU, ID_ADD_FROM_FOLDER);
    frame->GetEventHandler()->ProcessEvent(event);
}
} // namespace

using AppWiring = SampleAppTest;

TEST_F(AppWiring, FirstRunHasTheDefaultTypesInOrderAndWritesCommandsAtExit)
{
    // Makes sure this really is a first run; a stored file would bring its own types.
    ASSERT_FALSE(wxFileName::FileExists(SySampleApp::GetCommandsFile()));
    ASSERT_TRUE(Start());

    const wxEditorCommandsArray& types = App().GetCommandManager().GetFileTypes();
    // Fatal on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(types.GetCount(), std::size(kDefaultTypes));
    for (size_t i = 0; i < types.GetCount(); ++i)
    {
        const wxEditorCommands& type = types[i];
        const ExpectedType& expected = kDefaultTypes[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(type.GetName(), expected.name);
        EXPECT_TRUE(type.GetDescription().empty());
        EXPECT_EQ(type.GetExtensions(), expected.extensions);
        EXPECT_EQ(type.GetMediaType(), expected.mediaType);
        EXPECT_EQ(type.GetExtensionForDefaultViewing(), expected.viewExtension);
        EXPECT_EQ(type.GetExtensionForDefaultEditing(), expected.editExtension);
        wxArrayString viewers, editors;
        type.GetViewerNames(viewers, false);
        type.GetEditorNames(editors, false);
        EXPECT_EQ(wxJoin(viewers, ';'), "Default;Internal");
        EXPECT_EQ(wxJoin(editors, ';'), "Default;Internal");
        EXPECT_EQ(type.GetDefaultViewerName(), "Default");
    }
    EXPECT_EQ(App().GetCommandManager().GetFirstMenuId(), 2100);
    EXPECT_EQ(App().GetCommandManager().GetLastMenuId(), 2150);

    // The library's files lie in the data folder, its folder in the documents folder.
    const SyResourceLibrarySettings& settings = App().GetResourceLibrary().GetSettings();
    EXPECT_EQ(settings.m_libraryFile, DataFile("library.dat"));
    EXPECT_EQ(settings.GetChangesFilename(), DataFile("changes.dat"));
    EXPECT_EQ(settings.m_mainLibraryFolder, GetDocumentsDir() + wxFILE_SEP_PATH + "SyLibrary");
    EXPECT_TRUE(wxFileName::DirExists(settings.m_mainLibraryFolder));
    EXPECT_EQ(settings.m_supportedFiles.GetCount(), 10u);
    EXPECT_FALSE(SyModule::GetModules().empty());

    m_frame->Close(true);
    ASSERT_TRUE(WaitUntilFrameGone());
    // Exit writes the commands file and empties the live manager and the module list, so the saved
    // types are checked through a new manager.
    Exit();
    EXPECT_EQ(SySampleApp::GetCommandsFile(), DataFile("commands.dat"));
    SyEditorCommandManager saved;
    ASSERT_TRUE(saved.LoadFile(SySampleApp::GetCommandsFile()));
    ASSERT_EQ(saved.GetFileTypes().GetCount(), std::size(kDefaultTypes));
    // Index 7 is the last of the eight default types.
    EXPECT_EQ(saved.GetFileTypes()[7].GetName(), "WMV files");
    EXPECT_TRUE(App().GetCommandManager().GetFileTypes().IsEmpty());
    EXPECT_TRUE(SyModule::GetModules().empty());
    // Nothing changed in the library, so nothing is written.
    EXPECT_FALSE(wxFileName::FileExists(settings.m_libraryFile));
}

// The stored name differs from the default "HTML files" only in case, and counts as the same type.
// The total therefore stays at eight: the stored entry, with its own extensions and media type,
// and the seven other defaults.
TEST_F(AppWiring, StoredTypeIsKeptAndNotAddedAgain)
{
    {
        // The file has to be in place before Start, which is when the stored types are read.
        SyEditorCommandManager stored;
        wxEditorCommands html("html FILES", "Mine", "html;shtml", 5);
        html.SetDefaults("txt", "txt", false);
        stored.AddFileType(html);
        ASSERT_TRUE(stored.SaveFile(SySampleApp::GetCommandsFile()));
    }
    ASSERT_TRUE(Start());
    const wxEditorCommandsArray& types = App().GetCommandManager().GetFileTypes();
    ASSERT_EQ(types.GetCount(), std::size(kDefaultTypes));
    EXPECT_EQ(types[0].GetName(), "html FILES");
    EXPECT_EQ(types[0].GetExtensions(), "html;shtml");
    EXPECT_EQ(types[0].GetMediaType(), 5);
    EXPECT_EQ(types[0].GetViewers().GetCount(), 1u);
    EXPECT_EQ(types[1].GetName(), "Text files");
}

TEST_F(AppWiring, DamagedCommandsFileIsMovedAsideAndTheLastGoodCopySurvivesThreeRuns)
{
    const wxString path = SySampleApp::GetCommandsFile();
    {
        SyEditorCommandManager stored;
        stored.AddFileType(wxEditorCommands("Comic files", wxString(), "cbz", 1));
        stored.AddFileType(wxEditorCommands("Zine files", wxString(), "zine", 1));
        ASSERT_TRUE(stored.SaveFile(path));
        // The second save turns the first one's file into the .bak, so both now hold the same good
        // bytes.
        ASSERT_TRUE(stored.SaveFile(path));
    }
    const std::string good = FileBytes(path);
    ASSERT_EQ(FileBytes(path + ".bak"), good);
    // Losing its last three bytes is enough to make the file count as damaged.
    const std::string damaged = good.substr(0, good.size() - 3);
    ASSERT_TRUE(SySaveFileSafely(path, damaged, false));

    for (int run = 1; run <= 3; ++run)
    {
        SCOPED_TRACE(run);
        // In runs 2 and 3 these are good bytes, and the save at exit must turn them into the .bak.
        // In run 1 they are the damaged ones, which must not replace the good backup.
        const std::string before = FileBytes(path);
        // In place before Start, because the warning comes while the commands are loaded.
        ScopedLogCapture log;
        ASSERT_TRUE(Start());
        const wxEditorCommandManager& commands = App().GetCommandManager();
        // Neither type is a default, so in run 1, with the main file damaged, finding this one
        // shows that the backup was used.
        EXPECT_TRUE(commands.FindFileType("Comic files"));
        for (const ExpectedType& type : kDefaultTypes)
            EXPECT_TRUE(commands.FindFileType(type.name)) << type.name;
        // One warning, naming where the damaged file went, in the first run only.
        EXPECT_EQ(log->Contains(path + ".bad"), run == 1);
        EXPECT_EQ(log->Messages().size(), run == 1 ? 1u : 0u);

        m_frame->Close(true);
        ASSERT_TRUE(WaitUntilFrameGone());
        Exit();
        // Exit leaves the fixture marked as finished; clearing the flag lets the next pass start
        // the application again.
        m_exited = false;
        EXPECT_EQ(FileBytes(path + ".bad"), damaged);
        // A second set-aside file would mean that a later run had again found its commands file
        // damaged.
        EXPECT_FALSE(wxFileName::Exists(path + ".bad2"));
        // The last good copy stays the backup until a good file replaces it.
        EXPECT_EQ(FileBytes(path + ".bak"), run == 1 ? good : before);
        SyEditorCommandManager saved;
        EXPECT_TRUE(saved.LoadFile(path));
    }
}

// The second call must find each extension already there, giving ten entries and not twenty.
// Entries go by extension, not description: mobi and prc share one description and both stay.
TEST(SupportedResourceFiles, RegisteredTwiceStaysTenInOrder)
{
    SySupportedFiles files;
    SyAddSupportedResourceFiles(files);
    SyAddSupportedResourceFiles(files);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"epub", "Epub files"},    {"mobi", "MobiPocket files"}, {"prc", "MobiPocket files"},
        {"pdf", "PDF files"},      {"lit", "Microsoft Reader files"}, {"txt", "Text files"},
        {"mp3", "MP3 audio files"}, {"wma", "WMA audio files"}, {"ogg", "OGG audio files"},
        {"spx", "SPX audio files"},
    };
    ASSERT_EQ(files.GetCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(files.GetExtension(i), expected[i].first);
        EXPECT_EQ(files.GetDescription(i), expected[i].second);
        EXPECT_TRUE(files.IsEnabled(expected[i].first));
    }
}

// Goes through a cancelled choice, a first search, a repeated search and a restart, counting the
// records after each.
TEST_F(AppWiring, AddFromFolderAddsOnlyNewSupportedFilesAndSavesAtOnce)
{
    const wxString folder = m_home.Join("Books");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    WriteFile(AppendPath(folder, "story.txt"));
    WriteFile(AppendPath(folder, "notes.xyz"));
    ASSERT_TRUE(Start());
    SyResourceLibrary& library = App().GetResourceLibrary();
    const wxString libraryFile = library.GetSettings().m_libraryFile;

    {
        // Each answer has a block of its own, so its hook is unregistered before the next one is
        // made.
        FolderAnswer cancel(wxID_CANCEL, folder);
        AddFromFolder(m_frame);
        EXPECT_EQ(cancel.shown, 1);
        EXPECT_EQ(cancel.message, "Choose the folder to search");
        EXPECT_EQ(cancel.name, "wxDirCtrl");
        EXPECT_EQ(cancel.parent, m_frame);
        // Masked to the two styles of interest, so that further style bits do not matter.
        EXPECT_EQ(cancel.style & (wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }
    EXPECT_TRUE(library.GetRecords().empty());
    EXPECT_FALSE(wxFileName::FileExists(libraryFile));

    {
        FolderAnswer choose(wxID_OK, folder);
        AddFromFolder(m_frame);
    }
    EXPECT_NE(library.FindByFilename(AppendPath(folder, "story.txt")), -1);
    EXPECT_EQ(library.FindByFilename(AppendPath(folder, "notes.xyz")), -1);
    // One record from two files: notes.xyz has an unsupported extension.
    EXPECT_EQ(library.GetRecords().size(), 1u);
    EXPECT_TRUE(wxFileName::FileExists(libraryFile)) << "saved at once";
    EXPECT_FALSE(library.IsModified());

    // Only files not yet there are added.
    WriteFile(AppendPath(folder, "later.txt"));
    {
        FolderAnswer again(wxID_OK, folder);
        AddFromFolder(m_frame);
    }
    // The repeated search finds story.txt again but adds only later.txt, so the count goes from 1
    // to 2, not 3.
    EXPECT_EQ(library.GetRecords().size(), 2u);

    // The next start reads the library back.
    m_frame->Close(true);
    ASSERT_TRUE(WaitUntilFrameGone());
    Exit();
    // Exit empties the library, so the two records found after the restart can only have come from
    // the file.
    EXPECT_TRUE(library.GetRecords().empty());
    m_exited = false;
    ASSERT_TRUE(Start());
    EXPECT_EQ(library.GetRecords().size(), 2u);
    EXPECT_NE(library.FindByFilename(AppendPath(folder, "later.txt")), -1);
}

// The manager has no file types at all, so the default command has to work without one.
TEST_F(AppWiring, DefaultCommandOpensAPageInTheBrowser)
{
    FakeProgram opener(m_home.Path(), "xdg-open");
    const wxString page = m_home.Join("page.htm");
    WriteFile(page, "<p>x</p>");
    SyEditorCommandManager commands;
    EXPECT_TRUE(commands.RunDefault(page));
    // The opener runs as a separate process, so its record may come some time after RunDefault has
    // returned.
    ASSERT_TRUE(opener.WaitForRuns(1));
    EXPECT_TRUE(opener.Recorded()[0].EndsWith("page.htm")) << opener.Recorded()[0];
}

TEST_F(AppWiring, DefaultViewerAndEditorOpenADocumentAndNeverRunIt)
{
    FakeProgram opener(m_home.Path(), "xdg-open");
    // Every file on a FAT stick looks like this: no extension, and the execute bits set.
    const wxString document = m_home.Join("Chapter one");
    const wxString marker = m_home.Join("ran");
    // The document is itself a script that creates the marker, so running it by mistake would
    // leave a trace.
    WriteFile(document, ("#!/bin/sh\ntouch '" + marker + "'\n").utf8_str());
    ASSERT_EQ(chmod(document.fn_str(), 0755), 0);

    SyEditorCommandManager commands;
    SyAddDefaultFileTypes(commands);
    EXPECT_TRUE(commands.View(document, "Epub files"));
    EXPECT_TRUE(commands.Edit(document, "Epub files"));
    EXPECT_TRUE(commands.View(document, "MobiPocket files"));
    EXPECT_TRUE(commands.RunDefault(document));
    // Two views, one edit and one default command make four runs.
    ASSERT_TRUE(opener.WaitForRuns(4));
    const wxArrayString recorded = opener.Recorded();
    // Each run leaves two entries, the document's path first, so the paths stand at 0, 2, 4 and 6.
    ASSERT_EQ(recorded.size(), 8u);
    for (size_t i = 0; i < recorded.size(); i += 2)
        EXPECT_EQ(recorded[i], document) << i;
    // Gives a wrongly started script time to create the marker before its absence is checked.
    wxMilliSleep(300);
    EXPECT_FALSE(wxFileName::FileExists(marker));
}

namespace
{
// Null while no folder dialog is shown, which the script's first step waits to see change.
SyDirDialog* ShownFolderDialog()
{
    return static_cast<SyDirDialog*>(FindShownTopLevel(wxCLASSINFO(SyDirDialog)));
}
} // namespace

TEST_F(AppWiring, AddFromFolderSpeaksAndAFolderChosenByKeysAloneAddsItsFiles)
{
    // The folder dialog starts at the home folder, whose first folder is Books.
    const wxString books = m_home.Join("Books");
    ASSERT_TRUE(wxFileName::Mkdir(books, 0700));
    WriteFile(AppendPath(books, "story.txt"));
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    ASSERT_TRUE(FocusFor(m_frame->GetContainer()->GetMenuListCtrl()));
    RunLoopFor(200);
    // The menu's own description has been spoken by now; a text past this index comes from the
    // dialog.
    const size_t before = MainTexts().size();

    wxString opening, moved;
    wxUIActionSimulator keys;
    // Set up before the dialog opens, because AddFromFolder does not return until it closes. Each
    // step names what it waits for, tests for it, then acts, and the name is what a failure
    // reports.
    DialogScript script({
        // Without a window manager nothing gives a new window the focus: do what one does.
        {"the dialog", [&] { return ShownFolderDialog() != nullptr; },
         [&] {
             SyDirDialog* dialog = ShownFolderDialog();
             dialog->Raise();
             dialog->GetDirCtrl()->GetTreeCtrl()->SetFocus();
         }},
        {"the dialog describing itself with its focus in the tree",
         [&] {
             SyDirDialog* dialog = ShownFolderDialog();
             const std::vector<wxString> texts = MainTexts();
             // Focus alone is not enough: the description must also have been spoken, or the Down
             // key could cut it short.
             return dialog && wxWindow::FindFocus() == dialog->GetDirCtrl()->GetTreeCtrl() &&
                    texts.size() > before && texts.back().Contains("showing dialog");
         },
         [&] {
             opening = MainTexts().back();
             // From the home folder, where the tree starts, one step down reaches Books.
             keys.Char(WXK_DOWN);
         }},
        {"the next folder's name", [&] { return MainTexts().back().Contains("Books"); },
         [&] {
             moved = MainTexts().back();
             // Return accepts the selected folder and closes the dialog, which lets AddFromFolder
             // go on to the search.
             keys.Char(WXK_RETURN);
         }},
    });
    AddFromFolder(m_frame);

    EXPECT_TRUE(script.IsDone()) << "gave up waiting for " << script.GetFailure() << "; last said: "
                                        << MainTexts().back();
    EXPECT_TRUE(opening.Contains("showing dialog Choose the folder to search")) << opening;
    EXPECT_TRUE(opening.Contains("tree control")) << "the focused tree follows the dialog's name: " << opening;
    EXPECT_TRUE(moved.Contains("selected item Books.")) << moved;
    EXPECT_NE(App().GetResourceLibrary().FindByFilename(AppendPath(books, "story.txt")), -1);
    EXPECT_TRUE(wxFileName::FileExists(App().GetResourceLibrary().GetSettings().m_libraryFile));
}

/*
 * Tests the library settings page inside a frame, mostly with a library whose rescan is replaced
 * by a counter. Button presses are sent as events, and a DialogAnswers object in scope replies to
 * the questions they raise. The page works on the library's own settings object: added and removed
 * folders reach it at once, while the main path and the check marks wait until the page's data is
 * taken. The tests compare the controls with that object and, for a reset, with what the library
 * saw when the rescan began.
 */
#include "library/librarysettingspage.h"

#include "library/resourcelibrary.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <deque>
#include <memory>

namespace
{
// Answers the modal dialogs in turn: a text question with the given text (wxID_CANCEL when the
// answer's id says so), a message box with the given id. Notes what each dialog said, and
// whether it speaks (the program's own text question and message box do; wx's do not).
class DialogAnswers : public wxModalDialogHook
{
public:
    struct Answer
    {
        // Becomes the return value of ShowModal.
        int id;
        wxString text;
    };
    struct Asked
    {
        wxString caption;
        wxString message;
        wxString offered;
        bool spoken;
    };

    // Active from construction to destruction, so it must exist before the button press whose
    // dialogs it answers.
    explicit DialogAnswers(std::deque<Answer> answers) : m_answers(std::move(answers)) { Register(); }
    ~DialogAnswers() override { Unregister(); }

    std::vector<Asked> asked;
    size_t Unanswered() const { return m_answers.size(); }

protected:
    // wxDynamicCast casts down before it checks, which the sanitizer takes for a bad cast.
    int Enter(wxDialog* dialog) override
    {
        // wxWidgets calls this when a dialog is about to go modal. A result other than wxID_NONE
        // is passed back from ShowModal and the dialog is not shown, so the test does not wait for
        // a user.
        Asked question{dialog->GetTitle(), wxString(), wxString(), false};
        if (auto* entry = dynamic_cast<SyTextInputDialog*>(dialog))
        {
            question.offered = entry->GetValue();
            question.spoken = true;
        }
        if (auto* box = dynamic_cast<SyMessageDialog*>(dialog))
        {
            question.message = box->GetMessage();
            question.spoken = true;
        }
        // Recorded before the queue is looked at, so an unexpected dialog counts in asked as well.
        asked.push_back(question);
        // With no answer left the dialog is cancelled, which keeps an extra question from blocking
        // the test.
        if (m_answers.empty())
            return wxID_CANCEL;
        // A copy, because pop_front destroys the front element.
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        // The text has to be in the control before the return, since the page reads it once
        // ShowModal comes back.
        if (auto* entry = dynamic_cast<SyTextInputDialog*>(dialog))
            entry->SetValue(answer.text);
        return answer.id;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Answer> m_answers;
};

// The folder question answered by the test.
class TestPage : public SyLibrarySettingsPage
{
public:
    using SyLibrarySettingsPage::SyLibrarySettingsPage;
    wxString folderAnswer;
    bool realFolderDialog = false;

protected:
    bool ChooseAdditionalFolder(wxString& folder) override
    {
        // Lets a test reach the page's own dialog, which DialogAnswers then intercepts.
        if (realFolderDialog)
            return SyLibrarySettingsPage::ChooseAdditionalFolder(folder);
        // An empty answer plays the cancelled dialog: the result is false.
        folder = folderAnswer;
        return !folder.empty();
    }
};

// Notes each rescan and what the settings held when it began.
class CountingLibrary : public SyResourceLibrary
{
public:
    int rescans = 0;
    wxString mainFolderAtRescan;
    // Starts as true, so a false value afterwards must have been read during a rescan.
    bool mp3EnabledAtRescan = true;
    bool realRescan = false;
    bool rescanFinds = true;

    bool Rescan(bool clear, bool prompt, wxWindow* parent) override
    {
        // A real rescan is not counted and leaves the noted values alone.
        if (realRescan)
            return SyResourceLibrary::Rescan(clear, prompt, parent);
        ++rescans;
        mainFolderAtRescan = GetSettings().m_mainLibraryFolder;
        mp3EnabledAtRescan = GetSettings().m_supportedFiles.IsEnabled(wxT("mp3"));
        // Reports success or failure without adding records, so the library stays at 0 items after
        // a pretended reset.
        return rescanFinds;
    }
};

class LibrarySettingsPageTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        SyResourceLibrarySettings& settings = m_library.GetSettings();
        settings.m_mainLibraryFolder = m_home.Path();
        settings.m_additionalFolders.push_back(wxT("/srv/audio"));
        settings.m_libraryFile = m_home.Join(wxT("library.dat"));
        settings.m_supportedFiles.Add(wxT("mp3"), wxT("MP3 audio files"));
        settings.m_supportedFiles.Add(wxT("epub"), wxT("Epub books"));
        // Shares its description with mp3 and starts disabled, so rows 0 and 2 read the same and
        // differ only in their marks.
        settings.m_supportedFiles.Add(wxT("ogg"), wxT("MP3 audio files"), false);

        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Preferences"));
        m_page = new TestPage(m_frame);
        // The page gets the address of the library's own settings, so Settings() shows what the
        // page writes. This has to come before the transfer that fills the controls from them.
        m_page->SetData(&m_library, &settings);
        m_page->TransferDataToWindow();
        m_frame->Show();
    }

    void TearDown() override
    {
        // The page was given pointers to the library and its settings, so the window goes before
        // they do. Destroy is deferred, and the loop waits for it.
        m_frame->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        m_library.CleanupModules();
    }

    SyResourceLibrarySettings& Settings() { return m_library.GetSettings(); }
    SySupportedFiles& Files() { return Settings().m_supportedFiles; }

    void Press(int id)
    {
        wxWindow* button = m_page->FindWindow(id);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        // Handled before this returns, so the caller can check the outcome on its next line. The
        // click starts at the button and, as a command event, travels up to the page.
        button->GetEventHandler()->ProcessEvent(click);
    }

    bool IsEnabledAfterUpdate(int id)
    {
        // The enabled state follows from update events, which normally arrive in idle time; this
        // sends them now to the page and its children.
        m_page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_page->FindWindow(id)->IsEnabled();
    }

    std::vector<wxString> Rows(wxControlWithItems* list)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        return rows;
    }

    CountingLibrary m_library;
    wxFrame* m_frame = nullptr;
    TestPage* m_page = nullptr;
};
} // namespace

TEST(LibrarySettingsPage, IsMadeByNameWithItsControls)
{
    // Made by class name, the object has no window behind it yet, so its controls are null and the
    // getters must cope with that. It has no parent either, so the unique_ptr may delete it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("SyLibrarySettingsPage")));
    ASSERT_TRUE(made && made->IsKindOf(wxCLASSINFO(SyLibrarySettingsPage)));
    auto* blank = static_cast<SyLibrarySettingsPage*>(made.get());
    EXPECT_EQ(blank->GetMainPathCtrl(), nullptr);
    EXPECT_FALSE(blank->IsConsolidateEnabled());

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Preferences"));
    auto* page = new SyLibrarySettingsPage(frame);
    EXPECT_EQ(page->GetName(), wxT("panel"));
    // The ids are spelled out as numbers, so renumbering the page's constants fails here even if
    // the page still agrees with itself.
    const struct
    {
        int id;
        const char* label;
    } buttons[] = {{11002, "&Browse"},        {11004, "&Add"},          {11005, "&Remove"},
                   {11007, "&Add"},           {11008, "&Remove"},       {11009, "&Reset Library"},
                   {11010, "Default &Cover"}, {11011, "Co&nsolidate"}};
    for (const auto& b : buttons)
    {
        wxWindow* button = page->FindWindow(b.id);
        ASSERT_TRUE(button && button->IsKindOf(wxCLASSINFO(wxButton))) << b.id;
        // GetLabel keeps the & that marks the access key, so the keys are checked along with the
        // text.
        EXPECT_EQ(button->GetLabel(), b.label) << b.id;
    }
    EXPECT_EQ(page->FindWindow(11001), page->GetMainPathCtrl());
    EXPECT_EQ(page->FindWindow(11003), page->GetPathList());
    EXPECT_EQ(page->FindWindow(11006), page->GetFileTypeList());
    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}

TEST_F(LibrarySettingsPageTest, TransfersTheFoldersAndFileTypesBothWays)
{
    EXPECT_EQ(m_page->GetMainPathCtrl()->GetValue(), m_home.Path());
    EXPECT_EQ(Rows(m_page->GetPathList()), std::vector<wxString>{wxT("/srv/audio")});
    // Two types sharing a description show as two rows of the same text.
    EXPECT_EQ(Rows(m_page->GetFileTypeList()),
              (std::vector<wxString>{wxT("MP3 audio files"), wxT("Epub books"), wxT("MP3 audio files")}));
    EXPECT_TRUE(m_page->GetFileTypeList()->IsChecked(0));
    EXPECT_FALSE(m_page->GetFileTypeList()->IsChecked(2));

    // The main folder and the marks change only when the page's data is taken.
    m_page->GetMainPathCtrl()->SetValue(wxT("/srv/books"));
    m_page->GetFileTypeList()->Check(0, false);
    EXPECT_EQ(Settings().m_mainLibraryFolder, m_home.Path());
    EXPECT_TRUE(Files().IsEnabled(wxT("mp3")));
    EXPECT_TRUE(m_page->TransferDataFromWindow());
    EXPECT_EQ(Settings().m_mainLibraryFolder, wxT("/srv/books"));
    EXPECT_FALSE(Files().IsEnabled(wxT("mp3")));
    EXPECT_TRUE(Files().IsEnabled(wxT("epub")));
}

TEST_F(LibrarySettingsPageTest, AddsAndRemovesAdditionalFolders)
{
    m_page->folderAnswer = wxEmptyString;
    Press(SyLibrarySettingsPage::ID_ADD_PATH);
    EXPECT_EQ(Settings().m_additionalFolders.size(), 1u) << "a cancelled choice adds nothing";

    m_page->folderAnswer = wxT("/srv/more");
    Press(SyLibrarySettingsPage::ID_ADD_PATH);
    EXPECT_EQ(Rows(m_page->GetPathList()), (std::vector<wxString>{wxT("/srv/audio"), wxT("/srv/more")}));
    EXPECT_EQ(Settings().m_additionalFolders.back(), wxT("/srv/more"));
    // The new folder becomes the selection, so the removal below takes /srv/more and not
    // /srv/audio.
    EXPECT_EQ(m_page->GetPathList()->GetSelection(), 1);

    Press(SyLibrarySettingsPage::ID_REMOVE_PATH);
    EXPECT_EQ(Rows(m_page->GetPathList()), std::vector<wxString>{wxT("/srv/audio")});
    EXPECT_EQ(Settings().m_additionalFolders.size(), 1u);
    // Removing row 1 moves the selection to row 0, so Remove stays usable without another click.
    EXPECT_EQ(m_page->GetPathList()->GetSelection(), 0);
    EXPECT_TRUE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_REMOVE_PATH));

    // Removing the only folder leaves nothing to remove.
    Press(SyLibrarySettingsPage::ID_REMOVE_PATH);
    EXPECT_TRUE(m_page->GetPathList()->IsEmpty());
    EXPECT_TRUE(Settings().m_additionalFolders.empty());
    EXPECT_FALSE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_REMOVE_PATH));
}

TEST_F(LibrarySettingsPageTest, TheFolderDialogAddsNothingWithoutAChoice)
{
    m_page->realFolderDialog = true;
    // OK is tried as well: the intercepted dialog is not shown, so it has no chosen path to give
    // even then.
    for (int id : {wxID_CANCEL, wxID_OK})
    {
        DialogAnswers answers({{id, wxString()}});
        Press(SyLibrarySettingsPage::ID_ADD_PATH);
        ASSERT_EQ(answers.asked.size(), 1u) << id;
        EXPECT_EQ(Settings().m_additionalFolders.size(), 1u) << id;
        EXPECT_EQ(m_page->GetPathList()->GetCount(), 1u) << id;
    }
}

TEST_F(LibrarySettingsPageTest, BrowseAsksForAFolderAndLeavesTheSettingAlone)
{
    DialogAnswers answers({{wxID_CANCEL, wxString()}});
    Press(SyLibrarySettingsPage::ID_BROWSE);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(m_page->GetMainPathCtrl()->GetValue(), m_home.Path());
    EXPECT_EQ(Settings().m_mainLibraryFolder, m_home.Path());
}

TEST_F(LibrarySettingsPageTest, AddingAFileTypeAsksForTheExtensionAndItsDescription)
{
    const wxString caption = wxT("New File Type");
    // The rows build on one another: cbz is not added by the first, so the second can still add
    // it. MP3 is refused although the table holds mp3, so the lookup ignores case.
    const struct
    {
        const char* extension;
        const char* description; // null: the question is not asked
        const char* offered;
        bool added;
        const char* refusal;
    } cases[] = {
        {"cbz", "", "CBZ files", false, nullptr},
        {"cbz", "Comic books", "CBZ files", true, nullptr},
        {"MP3", nullptr, nullptr, false, "Sorry, extension MP3 is already listed."},
        // The dot is kept, so this is a new type.
        {".mp3", ".MP3 files", ".MP3 files", true, nullptr},
        {"", nullptr, nullptr, false, nullptr},
    };
    for (const auto& c : cases)
    {
        const size_t before = Files().GetCount();
        // One answer per expected dialog, in the order they appear: the extension, then either the
        // description or the OK that closes the refusal.
        std::deque<DialogAnswers::Answer> queue{{wxID_OK, wxString::FromUTF8(c.extension)}};
        if (c.description)
            queue.push_back({wxID_OK, wxString::FromUTF8(c.description)});
        if (c.refusal)
            queue.push_back({wxID_OK, wxString()});
        DialogAnswers answers(queue);
        Press(SyLibrarySettingsPage::ID_ADD_FILE_TYPE);
        // A leftover answer means the page asked fewer questions than expected.
        EXPECT_EQ(answers.Unanswered(), 0u) << c.extension;
        ASSERT_GE(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].caption, caption);
        for (const auto& asked : answers.asked)
            EXPECT_TRUE(asked.spoken) << "a silent question: " << asked.caption;
        if (c.description)
        {
            ASSERT_EQ(answers.asked.size(), 2u) << c.extension;
            EXPECT_EQ(answers.asked[1].offered, c.offered) << c.extension;
        }
        if (c.refusal)
        {
            ASSERT_EQ(answers.asked.size(), 2u) << c.extension;
            EXPECT_EQ(answers.asked[1].message, c.refusal);
            EXPECT_EQ(answers.asked[1].caption, caption);
        }
        EXPECT_EQ(Files().GetCount(), before + (c.added ? 1 : 0)) << c.extension;
        if (c.added)
        {
            // New types go to the end. Starting from 3, cbz makes 4 and sits in row 3; .mp3 makes
            // 5 and sits in row 4.
            const unsigned last = static_cast<unsigned>(Files().GetCount() - 1);
            EXPECT_EQ(m_page->GetFileTypeList()->GetString(last), c.description);
            EXPECT_TRUE(m_page->GetFileTypeList()->IsChecked(last));
            // After the addition the first row is selected, not the type just added.
            EXPECT_EQ(m_page->GetFileTypeList()->GetSelection(), 0);
        }
    }
}

TEST_F(LibrarySettingsPageTest, MarksChangedBeforeAnEditSurviveTheRebuiltList)
{
    // This mark exists only in the control, while the table still has mp3 enabled. Adding a type
    // rebuilds the rows from the table, so the page must take the marks into it first, or row 0
    // would come back checked.
    m_page->GetFileTypeList()->Check(0, false);
    DialogAnswers answers({{wxID_OK, wxT("cbz")}, {wxID_OK, wxT("CBZ files")}});
    Press(SyLibrarySettingsPage::ID_ADD_FILE_TYPE);
    ASSERT_EQ(m_page->GetFileTypeList()->GetCount(), 4u);
    EXPECT_FALSE(m_page->GetFileTypeList()->IsChecked(0));
}

// Closing the question or pressing Escape answers Cancel; only Yes deletes.
TEST_F(LibrarySettingsPageTest, RemovingAFileTypeDeletesOnlyOnYes)
{
    const struct
    {
        int id;
        bool deleted;
    } cases[] = {{wxID_CANCEL, false}, {wxID_NO, false}, {wxID_YES, true}};
    for (const auto& c : cases)
    {
        // Cancel and No leave epub in row 1, so the same row serves each round until Yes deletes
        // it.
        m_page->GetFileTypeList()->SetSelection(1);
        EXPECT_TRUE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_REMOVE_FILE_TYPE));
        DialogAnswers answers({{c.id, wxString()}});
        Press(SyLibrarySettingsPage::ID_REMOVE_FILE_TYPE);
        ASSERT_EQ(answers.asked.size(), 1u) << c.id;
        // The question names the extension, while the row shows the description Epub books.
        EXPECT_EQ(answers.asked[0].message, wxT("Delete file type epub?"));
        EXPECT_EQ(answers.asked[0].caption, wxT("Delete File Type"));
        EXPECT_EQ(Files().HasExtension(wxT("epub")), !c.deleted) << c.id;
        EXPECT_EQ(m_page->GetFileTypeList()->GetCount(), Files().GetCount()) << c.id;
    }
    EXPECT_EQ(Rows(m_page->GetFileTypeList()),
              (std::vector<wxString>{wxT("MP3 audio files"), wxT("MP3 audio files")}));
    EXPECT_EQ(m_page->GetFileTypeList()->GetSelection(), 0);

    m_page->GetFileTypeList()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_REMOVE_FILE_TYPE));
}

TEST_F(LibrarySettingsPageTest, ResetRescansOnlyOnYesWithTheEditedSettings)
{
    m_page->GetMainPathCtrl()->SetValue(wxT("/srv/books"));
    m_page->GetFileTypeList()->Check(0, false);
    for (int id : {wxID_CANCEL, wxID_NO})
    {
        DialogAnswers answers({{id, wxString()}});
        Press(SyLibrarySettingsPage::ID_RESET_LIBRARY);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].caption, wxT("Reset Library"));
        EXPECT_EQ(m_library.rescans, 0) << id;
        // The edits made above are still only in the controls: the page takes its data after a
        // Yes, not before the question.
        EXPECT_EQ(Settings().m_mainLibraryFolder, m_home.Path()) << id;
    }
    // Yes starts the reset, and OK closes the message that reports the result.
    DialogAnswers answers({{wxID_YES, wxString()}, {wxID_OK, wxString()}});
    Press(SyLibrarySettingsPage::ID_RESET_LIBRARY);
    EXPECT_EQ(m_library.rescans, 1);
    EXPECT_EQ(m_library.mainFolderAtRescan, wxT("/srv/books"));
    EXPECT_FALSE(m_library.mp3EnabledAtRescan);
    // The user hears that it is over.
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[1].caption, wxT("Reset Library"));
    EXPECT_EQ(answers.asked[1].message, wxT("The library has been reset. It holds 0 items."));
    EXPECT_TRUE(answers.asked[1].spoken);

    // No folder to scan, none chosen.
    m_library.rescanFinds = false;
    // The earlier answers object is still registered. The hook registered last is asked first, and
    // its reply ends the search, so failed gets both dialogs.
    DialogAnswers failed({{wxID_YES, wxString()}, {wxID_OK, wxString()}});
    Press(SyLibrarySettingsPage::ID_RESET_LIBRARY);
    ASSERT_EQ(failed.asked.size(), 2u);
    EXPECT_EQ(failed.asked[1].message, wxT("The library was not reset: there is no library folder to scan."));
}

TEST_F(LibrarySettingsPageTest, ConsolidateFollowsTheChangeFileAndRemovesIt)
{
    EXPECT_FALSE(m_page->IsConsolidateEnabled());
    EXPECT_FALSE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_CONSOLIDATE));

    for (int i = 0; i < 10; ++i)
    {
        auto* resource = new SyFileResource;
        resource->SetFilename(wxString::Format(wxT("/x/book%d.epub"), i));
        m_library.AddResource(resource);
    }
    m_library.SetModified(true);
    ASSERT_TRUE(m_library.Save(true));
    // Cleared by hand, so that record 0, changed next, is the only one of the ten marked as
    // modified.
    for (const auto& info : m_library.GetRecords())
        info->SetModified(false);
    m_library.GetRecords()[0]->m_resource->SetProperty(wxT("Title"), wxT("changed"));
    m_library.GetRecords()[0]->SetModified(true);
    m_library.SetModified(true);
    // The state is worked out when asked for, not on every idle pass.
    EXPECT_FALSE(m_page->IsConsolidateEnabled());
    m_page->UpdateConsolidateState();
    EXPECT_TRUE(m_page->IsConsolidateEnabled()) << "the next save would write the change file";
    // Produces the change file that the Consolidate button then has to remove.
    ASSERT_TRUE(m_library.Save(false));
    const wxString changes = Settings().GetChangesFilename();
    ASSERT_TRUE(wxFileName::FileExists(changes));
    m_page->UpdateConsolidateState();
    EXPECT_TRUE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_CONSOLIDATE));

    Press(SyLibrarySettingsPage::ID_CONSOLIDATE);
    EXPECT_FALSE(wxFileName::FileExists(changes));
    EXPECT_FALSE(m_page->IsConsolidateEnabled());
    EXPECT_FALSE(IsEnabledAfterUpdate(SyLibrarySettingsPage::ID_CONSOLIDATE));

    // A second library read with the same settings proves that the edit was kept: the change file
    // is gone, so the new title must come from the library file.
    SyResourceLibrary reloaded;
    reloaded.GetSettings() = Settings();
    ASSERT_TRUE(reloaded.Load());
    reloaded.Filter(wxT("Title"), wxT("changed"), 0);
    EXPECT_EQ(reloaded.GetCurrentSet().GetCount(), 1u);
}

TEST_F(LibrarySettingsPageTest, AnUncheckedTypeIsNotScannedInAfterAReset)
{
    const wxString folder = m_home.Join(wxT("media"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Each temporary wxFile is closed at the end of its statement, so both files are complete
    // before the scan.
    for (const wxString& name : {wxString(wxT("song.mp3")), wxString(wxT("book.epub"))})
        wxFile(folder + wxFILE_SEP_PATH + name, wxFile::write).Write(wxT("x"));
    // Leaves the main folder as the only one to scan; the page's list is then refreshed to agree
    // with the settings.
    Settings().m_additionalFolders.clear();
    m_page->UpdatePathList();
    // The fixture's SetUp does not start the modules, so this test does it ahead of the real scan.
    // TearDown cleans them up.
    ASSERT_TRUE(m_library.InitModules());
    m_library.realRescan = true;

    // Both edits stand only in the controls. The rescan uses the new folder and skips mp3 because
    // the page takes its data after Yes and before rescanning.
    m_page->GetMainPathCtrl()->SetValue(folder);
    m_page->GetFileTypeList()->Check(0, false);
    DialogAnswers answers({{wxID_YES, wxString()}, {wxID_OK, wxString()}});
    Press(SyLibrarySettingsPage::ID_RESET_LIBRARY);
    ASSERT_EQ(answers.asked.size(), 2u) << "the main folder is usable, so none is asked for";
    // Two files lie in the folder and the type of one is switched off, which leaves 1, worded in
    // the singular.
    EXPECT_EQ(answers.asked[1].message, wxT("The library has been reset. It holds 1 item."));
    ASSERT_EQ(m_library.GetRecords().size(), 1u);
    EXPECT_EQ(m_library.GetRecords()[0]->m_resource->GetFilename(), folder + wxT("/book.epub"));
}

/*
 * Drives the command editor dialog through its own controls and checks both what the controls show
 * and what its command array holds. The fixture builds the dialog over three known commands, and
 * its helpers send the events a user's click would cause. Prompts and message boxes block inside
 * the button handler, so a script of answers has to exist before the button is pressed; it is used
 * up in order and also records the titles and messages seen. Text typed into the fields stays
 * there until a transfer, a change of selection or OK takes it into the dialog's array.
 */
#include "commands/commandeditordialog.h"

#include "core/windowutils.h"
#include "selfvoicing/adapter.h"
#include "tests/commands/scripteddialogs.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdline.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/generic/filectrlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// An empty program suits the types that name no program of their own; only the
// wxEDITOR_COMMAND_PROGRAM entry in the fixture is given one.
wxEditorCommand MakeCommand(const wxString& title, int type, bool enabled, const wxString& program)
{
    wxEditorCommand command;
    command.SetTitle(title);
    command.SetType(type);
    command.SetEnabled(enabled);
    command.SetCommand(program);
    return command;
}

class CommandEditorDialogTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The tests address these by row: 0 is the Default command, 1 the only disabled one, 2 the
        // only one with a program. A change of order or count breaks their indexes and expected
        // sizes.
        m_commands.Add(MakeCommand("Default", wxEDITOR_COMMAND_DEFAULT, true, ""));
        m_commands.Add(MakeCommand("Internal", wxEDITOR_COMMAND_INTERNAL, false, ""));
        m_commands.Add(MakeCommand("Evince", wxEDITOR_COMMAND_PROGRAM, true, "evince"));
        m_dialog = std::make_unique<wxCommandEditorDialog>(m_commands, "Viewers for PDF files:",
                                                           nullptr);
    }

    void TearDown() override
    {
        // The dialog is deleted first and the event loop then runs until no top-level window is
        // left, so that a window of this test cannot turn up in the next one's wxTopLevelWindows.
        m_dialog.reset();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    }

    // wxListBox::SetSelection sends no event, so the dialog would not notice the new row. The
    // event is therefore built by hand and handed to the list's handler, from where it travels to
    // the dialog as a real click does.
    void Select(int index)
    {
        wxListBox* list = m_dialog->GetCommandList();
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
    }

    void Press(int id) { PressButton(m_dialog.get(), id); }

    // Enabling is decided by update-UI handlers, which normally run in idle time. Forcing a
    // recursive pass gives the state for the present selection; the id must belong to a child, as
    // the result of FindWindow is used unchecked.
    bool IsEnabled(int id)
    {
        m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_dialog->FindWindow(id)->IsEnabled();
    }

    // Reads the dialog's array and not m_commands, so comparing it with ListEntries() shows
    // whether the visible rows and the data behind them still agree.
    wxArrayString Titles() const
    {
        wxArrayString titles;
        for (size_t i = 0; i < m_dialog->GetCommands().GetCount(); ++i)
            titles.push_back(m_dialog->GetCommands()[i].GetTitle());
        return titles;
    }

    wxArrayString ListEntries() const { return m_dialog->GetCommandList()->GetStrings(); }

    // The caller's side of the exchange: the dialog edits a copy, so edits never show up here.
    wxEditorCommandArray m_commands;
    std::unique_ptr<wxCommandEditorDialog> m_dialog;
};
} // namespace

TEST_F(CommandEditorDialogTest, ItOpensOnTheFirstCommandOfItsOwnCopy)
{
    EXPECT_EQ(m_dialog->GetName(), "dialog");
    EXPECT_EQ(m_dialog->GetTitle(), "Command Editor");
    EXPECT_EQ(m_dialog->GetId(), 21500);
    // This style keeps command events from travelling on to the dialog's parent.
    EXPECT_TRUE(m_dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(ListEntries(), Titles());
    EXPECT_EQ(m_dialog->GetCommandList()->GetSelection(), 0);
    EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Default");
    EXPECT_TRUE(m_dialog->GetShowCommandCheck()->GetValue());

    Select(2);
    EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Evince");
    EXPECT_EQ(m_dialog->GetCommandText()->GetValue(), "evince");
    // ChangeValue sends no text event, so the new text reaches the dialog's data only through the
    // transfer that follows.
    m_dialog->GetCommandText()->ChangeValue("evince --fullscreen");
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(m_commands[2].GetCommand(), "evince") << "the caller's list is untouched";
}

TEST_F(CommandEditorDialogTest, OnlyCommandsOtherThanDefaultCanBeChanged)
{
    const int changeable[] = {wxCommandEditorDialog::ID_DELETE_COMMAND,
                              wxCommandEditorDialog::ID_RENAME_COMMAND,
                              wxCommandEditorDialog::ID_COMMAND_NAME,
                              wxCommandEditorDialog::ID_COMMAND_TEXT, wxCommandEditorDialog::ID_BROWSE};
    // The Default command may be shown or hidden but not otherwise changed, hence {0, false,
    // true}. With no row selected, nothing can be changed or shown.
    const struct
    {
        int selection;
        bool changeable;
        bool showable;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, true}, {wxNOT_FOUND, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selection);
        // The selection is cleared without an event, after row 2 was chosen. The controls can only
        // turn disabled here if their state follows the list's current selection.
        if (c.selection == wxNOT_FOUND)
            m_dialog->GetCommandList()->SetSelection(wxNOT_FOUND);
        else
            Select(c.selection);
        for (int id : changeable)
            EXPECT_EQ(IsEnabled(id), c.changeable) << id;
        EXPECT_EQ(IsEnabled(wxCommandEditorDialog::ID_SHOW_COMMAND), c.showable);
        EXPECT_FALSE(IsEnabled(wxID_HELP)) << "there is no help topic";
    }

    // The script is empty because no prompt is expected; one that opened would leave its title
    // behind.
    ScriptedDialogs dialogs;
    Select(0);
    Press(wxCommandEditorDialog::ID_DELETE_COMMAND);
    Press(wxCommandEditorDialog::ID_RENAME_COMMAND);
    EXPECT_TRUE(dialogs.titles.empty()) << "a Default command is never asked about";
    EXPECT_EQ(Titles().size(), 3u);
}

TEST_F(CommandEditorDialogTest, AddingAppendsANewProgramCommandUnlessTheNameIsTaken)
{
    // The first press uses one answer, the second uses two (the name and the OK of the refusal),
    // and the third uses "Okular". As "evince" clashes with "Evince", names are compared without
    // regard to case.
    ScriptedDialogs dialogs({ScriptedDialogs::Type(""), ScriptedDialogs::Type("evince"),
                             ScriptedDialogs::Press(wxID_OK), ScriptedDialogs::Type("Okular")});
    Press(wxCommandEditorDialog::ID_ADD_COMMAND);
    EXPECT_EQ(Titles().size(), 3u) << "an empty name adds nothing";
    Press(wxCommandEditorDialog::ID_ADD_COMMAND);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "A command with this name already exists. Please choose another name.");
    // Titles 0 and 1 belong to the two name prompts, so title 2 is that of the refusal's message
    // box.
    EXPECT_EQ(dialogs.titles[2], "New Command");
    EXPECT_EQ(Titles().size(), 3u);

    Press(wxCommandEditorDialog::ID_ADD_COMMAND);
    EXPECT_EQ(dialogs.Unanswered(), 0u);
    ASSERT_EQ(Titles().size(), 4u);
    EXPECT_EQ(ListEntries(), Titles());
    // Rows 0 to 2 were there before, so an appended command is at 3.
    const wxEditorCommand& added = m_dialog->GetCommands()[3];
    EXPECT_EQ(added.GetTitle(), "Okular");
    EXPECT_EQ(added.GetType(), wxEDITOR_COMMAND_PROGRAM);
    EXPECT_TRUE(added.IsEnabled());
    EXPECT_EQ(m_dialog->GetCommandList()->GetSelection(), 3);
    EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Okular");
}

TEST_F(CommandEditorDialogTest, RenamingRefusesAnyNameInTheListEvenItsOwnInOtherLetters)
{
    Select(2);
    // Four presses share these answers: "EVINCE" and "internal" are each refused with a message
    // that needs an OK, "Evince" is accepted without one, and "Evince 3" takes effect.
    ScriptedDialogs dialogs({ScriptedDialogs::Type("EVINCE"), ScriptedDialogs::Press(wxID_OK),
                             ScriptedDialogs::Type("internal"), ScriptedDialogs::Press(wxID_OK),
                             ScriptedDialogs::Type("Evince"), ScriptedDialogs::Type("Evince 3")});
    Press(wxCommandEditorDialog::ID_RENAME_COMMAND);
    Press(wxCommandEditorDialog::ID_RENAME_COMMAND);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.titles[0], "Rename Command");
    EXPECT_EQ(dialogs.titles[1], "Rename Command");
    EXPECT_EQ(Titles()[2], "Evince");

    Press(wxCommandEditorDialog::ID_RENAME_COMMAND);
    EXPECT_EQ(dialogs.messages.size(), 2u) << "its own name unchanged is no clash";
    Press(wxCommandEditorDialog::ID_RENAME_COMMAND);
    EXPECT_EQ(Titles()[2], "Evince 3");
    EXPECT_EQ(ListEntries()[2], "Evince 3");
    EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Evince 3");
    // The transfer writes the name field into the command. Had the rename left "Evince" in that
    // field, the old title would come back here.
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(Titles()[2], "Evince 3");
}

TEST_F(CommandEditorDialogTest, OnlyYesDeletesACommand)
{
    const struct
    {
        int answer;
        bool deletes;
    } cases[] = {{wxID_NO, false}, {wxID_CANCEL, false}, {wxID_YES, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // SetUp appends to the array, so without emptying it the second pass would start with six
        // commands. Calling SetUp again also replaces the dialog, which gives each answer a fresh
        // start.
        m_commands.Empty();
        SetUp();
        Select(2);
        // A pending edit of the command to be deleted must not outlive it.
        m_dialog->GetCommandText()->ChangeValue("evince --edited");
        ScriptedDialogs dialogs({ScriptedDialogs::Press(c.answer)});
        Press(wxCommandEditorDialog::ID_DELETE_COMMAND);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "Delete Evince?");
        EXPECT_EQ(dialogs.titles[0], "Delete Command");
        EXPECT_EQ(Titles().size(), c.deletes ? 2u : 3u);
        EXPECT_EQ(ListEntries(), Titles());
        // After No or Cancel the transfer brings the pending text into command 2. After Yes that
        // command is gone and the fields must already belong to the first one.
        m_dialog->TransferDataFromWindow();
        if (c.deletes)
            EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Default") << "the first is shown";
        else
            EXPECT_EQ(m_dialog->GetCommands()[2].GetCommand(), "evince --edited");
    }
}

TEST_F(CommandEditorDialogTest, AnEditSurvivesChoosingAnotherCommandAndOkKeepsIt)
{
    // ShowModal blocks, so the steps are queued and run inside its loop. Pressing OK there is what
    // lets it return.
    m_dialog->CallAfter([this] {
        Select(2);
        m_dialog->GetCommandText()->ChangeValue("evince --presentation");
        m_dialog->GetShowCommandCheck()->SetValue(false);
        // Moving to row 1 is the only thing that saves the edit of row 2, as no transfer is
        // called. Row 1 is then changed and left on show, so only OK can save that.
        Select(1);
        m_dialog->GetShowCommandCheck()->SetValue(true);
        Press(wxID_OK);
    });
    EXPECT_EQ(m_dialog->ShowModal(), wxID_OK);
    const wxEditorCommandArray& commands = m_dialog->GetCommands();
    EXPECT_EQ(commands[2].GetCommand(), "evince --presentation");
    EXPECT_FALSE(commands[2].IsEnabled());
    EXPECT_TRUE(commands[1].IsEnabled()) << "OK takes the command shown then too";
}

TEST_F(CommandEditorDialogTest, BrowseOffersEveryFileFromTheProgramsFolderAndQuotesTheChoice)
{
    wxFileName::Mkdir(m_home.Join("my apps"), 0700);
    const wxString current = m_home.Join("my apps/viewer");
    // The space, the apostrophe and the double quotes together rule out simply wrapping the path
    // in one kind of quote.
    const wxString chosen = m_home.Join("my apps/Tom's \"best\" viewer");
    for (const wxString& path : {current, chosen})
        ASSERT_TRUE(wxFFile(path, "w").IsOpened());

    Select(2);
    // Browse has to take the program out of a quoted command with an argument: folder "my apps"
    // and file "viewer", without "--new-window".
    m_dialog->GetCommandText()->ChangeValue(wxString::Format("'%s' --new-window", current));
    wxString wildcard, folder, file, name;
    // The file dialog is gone once Press returns, so its state is copied out while it is open. If
    // the file control is not found, Cancel still closes the dialog and the checks below fail.
    ScriptedDialogs dialogs({[&](wxDialog& dialog) {
        name = dialog.GetName();
        auto* files = static_cast<wxGenericFileCtrl*>(
            FindChildOfClass(&dialog, wxCLASSINFO(wxGenericFileCtrl)));
        if (!files)
            return wxID_CANCEL;
        wildcard = files->GetWildcard();
        folder = files->GetDirectory();
        file = files->GetFilename();
        files->SetPath(chosen);
        return wxID_OK;
    }});
    Press(wxCommandEditorDialog::ID_BROWSE);
    ASSERT_EQ(dialogs.titles.size(), 1u);
    EXPECT_EQ(dialogs.titles[0], "Choose a command");
    EXPECT_EQ(name, "filedlg");
    EXPECT_EQ(wildcard, "All files (*)|*");
    EXPECT_EQ(folder, m_home.Join("my apps"));
    EXPECT_EQ(file, "viewer");

    const wxString text = m_dialog->GetCommandText()->GetValue();
    // Splitting by Unix rules removes quotes and escapes. One argument equal to the chosen path
    // shows that the quoting held and that the old "--new-window" was dropped.
    const wxArrayString arguments = wxCmdLineParser::ConvertStringToArgs(text, wxCMD_LINE_SPLIT_UNIX);
    ASSERT_EQ(arguments.size(), 1u) << text;
    EXPECT_EQ(arguments[0], chosen) << "the runner splits the command back into the one path";
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(m_dialog->GetCommands()[2].GetCommand(), text);

    ScriptedDialogs cancelled({ScriptedDialogs::Press(wxID_CANCEL)});
    Press(wxCommandEditorDialog::ID_BROWSE);
    EXPECT_EQ(m_dialog->GetCommandText()->GetValue(), text) << "a cancelled choice changes nothing";
}

TEST_F(CommandEditorDialogTest, AnAdaptedDialogKeepsItsButtonsOutOfTheScrolledPart)
{
    // Adaptation is asked for directly, so the test does not depend on the display being too small
    // for the dialog. It moves the contents into a new scrolled window.
    ASSERT_TRUE(m_dialog->DoLayoutAdaptation());
    auto* scrolled = FindChildOfClass(m_dialog.get(), wxCLASSINFO(wxScrolledWindow));
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(m_dialog->GetCommandList()->GetParent(), scrolled);
    EXPECT_TRUE(FindAdapter(scrolled)) << "the new window is voiced like the rest";
    // Buttons that stay direct children of the dialog remain in view however far the contents are
    // scrolled.
    for (int id : {wxID_OK, wxID_CANCEL, wxID_HELP})
        EXPECT_EQ(m_dialog->FindWindow(id)->GetParent(), m_dialog.get()) << id;
    Select(2);
    EXPECT_EQ(m_dialog->GetNameText()->GetValue(), "Evince") << "and works as before";
}

/*
 * Runs the file type panel against a test store and checks that its boxes, its buttons and the
 * store agree after each action. The store is handed to the panel by pointer, so a change made
 * through the panel can be read straight from the store, and a change made in the store shows once
 * the type is chosen again. The buttons open modal dialogs, which are answered by a script set up
 * beforehand or by steps queued to run in the dialog's own loop. Later tests listen to what is
 * spoken and type real keys.
 */
#include "commands/commandeditorpanel.h"

#include "commands/commandeditordialog.h"
#include "commands/commandeditortypedialog.h"
#include "selfvoicing/adapter.h"
#include "tests/commands/scripteddialogs.h"
#include "tests/commands/testcommandmanager.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace
{
// The tests count on SetDefaults giving viewers and editors alike two commands, "Default" at 0 and
// the disabled "Internal" at 1, with "Default" as the chosen one.
wxEditorCommands MakeType(const wxString& name, const wxString& extensions, const wxString& view,
                          const wxString& edit)
{
    wxEditorCommands fileType(name, wxString(), extensions, wxEDITOR_MEDIA_DOCUMENT);
    fileType.SetDefaults(view, edit, true);
    return fileType;
}

// What the user types into the type dialog; an empty field is left as it is.
struct TypeInput
{
    wxString name;
    wxString extensions;
    wxString view;
    wxString edit;
    // wxNOT_FOUND does here what an empty text does above. Any other value is used as a position
    // in the choice, so the media type constants passed by the tests have to match the order of
    // its entries.
    int mediaType = wxNOT_FOUND;
};

// Builds an answer that fills the type dialog and closes it with the given button. The input is
// captured by value because the answer runs only when the dialog opens, long after the caller's
// temporary is gone.
ScriptedDialogs::Answer FillType(const TypeInput& input, int id = wxID_OK)
{
    return ScriptedDialogs::Fill<wxCommandEditorTypeDialog>(
        [input](wxCommandEditorTypeDialog& dialog) {
            const std::pair<int, wxString> texts[] = {
                {wxCommandEditorTypeDialog::ID_TYPE_NAME, input.name},
                {wxCommandEditorTypeDialog::ID_TYPE_EXTENSIONS, input.extensions},
                {wxCommandEditorTypeDialog::ID_VIEW_EXTENSION, input.view},
                {wxCommandEditorTypeDialog::ID_EDIT_EXTENSION, input.edit}};
            // Since empty texts are skipped, this helper cannot blank a field that the dialog has
            // already filled.
            for (const auto& [controlId, text] : texts)
                if (!text.empty())
                    static_cast<wxTextCtrl*>(dialog.FindWindow(controlId))->ChangeValue(text);
            if (input.mediaType != wxNOT_FOUND)
                static_cast<wxChoice*>(dialog.FindWindow(wxCommandEditorTypeDialog::ID_MEDIA_TYPE))
                    ->SetSelection(input.mediaType);
        },
        id);
}

class CommandEditorPanelTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_store.AddFileType(MakeType("HTML files", "html;htm;xhtml", "html", "txt"));
        m_store.AddFileType(MakeType("Text files", "txt", "txt", "txt"));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Preferences", wxDefaultPosition, wxSize(600, 400));
        m_panel = new wxCommandEditorPanel(m_frame);
        // The store has to be set before the boxes are filled from it. Passing -1 asks for no
        // particular type, and the first one ends up selected.
        m_panel->SetCommandManager(&m_store);
        m_panel->FillFileTypes(-1);
        m_frame->Show();
    }

    void Press(int id) { PressButton(m_panel, id); }

    // As with a list box, setting the selection from code sends no event, so the panel is told by
    // one made by hand.
    void Choose(wxComboBox* box, int index)
    {
        box->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(index);
        box->GetEventHandler()->ProcessEvent(event);
    }

    // Runs the update-UI handlers at once instead of waiting for idle time, so the answer fits the
    // current store and selection.
    bool IsEnabled(int id)
    {
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_panel->FindWindow(id)->IsEnabled();
    }

    // Looks the type up by index at each call, so after a deletion Type(0) is whichever type has
    // moved to the front.
    wxEditorCommands& Type(size_t index) { return m_store.GetFileTypes()[index]; }

    TestCommandManager m_store;
    wxFrame* m_frame = nullptr;
    wxCommandEditorPanel* m_panel = nullptr;
};

// These act on the selected type and are disabled when there is none; adding a type is left out
// because it works on an empty store too.
const int kNeedFileType[] = {wxCommandEditorPanel::ID_DELETE_FILE_TYPE,
                             wxCommandEditorPanel::ID_EDIT_FILE_TYPE,
                             wxCommandEditorPanel::ID_CONFIGURE_VIEWERS,
                             wxCommandEditorPanel::ID_CONFIGURE_EDITORS};
} // namespace

TEST_F(CommandEditorPanelTest, ItListsTheTypesAndShowsTheFirstWithItsDefaults)
{
    EXPECT_EQ(m_panel->GetName(), "panel");
    const wxArrayString types = m_panel->GetFileTypeBox()->GetStrings();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], "HTML files (html;htm;xhtml)");
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetSelection(), 0);
    const wxArrayString viewers = m_panel->GetViewerBox()->GetStrings();
    ASSERT_EQ(viewers.size(), 2u);
    EXPECT_EQ(viewers[1], "Internal") << "disabled commands are listed too";
    EXPECT_EQ(m_panel->GetViewerBox()->GetSelection(), 0);

    // The names are changed in the store while type 0 is on show, so it is choosing type 1 that
    // makes the panel read them. "internal" finds row 1, while "Gone" matches nothing and falls
    // back to row 0.
    Type(1).SetDefaultEditorName("internal");
    Type(1).SetDefaultViewerName("Gone");
    Choose(m_panel->GetFileTypeBox(), 1);
    EXPECT_EQ(m_panel->GetEditorBox()->GetSelection(), 1) << "the default is found in any letter case";
    EXPECT_EQ(m_panel->GetViewerBox()->GetSelection(), 0) << "the first stands in for a missing one";
    for (int id : kNeedFileType)
        EXPECT_TRUE(IsEnabled(id)) << id;
}

TEST_F(CommandEditorPanelTest, AnEmptyStoreLeavesNothingToDeleteEditOrConfigure)
{
    m_store.Clear();
    // Both calls get -1 with no types left, so each must cope with having nothing to select and
    // empty the boxes of the previous type's entries.
    m_panel->FillFileTypes(-1);
    m_panel->ShowFileType(-1);
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetCount(), 0u);
    EXPECT_EQ(m_panel->GetViewerBox()->GetCount(), 0u);
    EXPECT_EQ(m_panel->GetEditorBox()->GetCount(), 0u);
    for (int id : kNeedFileType)
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(wxCommandEditorPanel::ID_ADD_FILE_TYPE));

    // The handlers are pressed although their buttons are disabled, and none may open a dialog
    // without a type to work on.
    ScriptedDialogs dialogs;
    for (int id : kNeedFileType)
        Press(id);
    EXPECT_TRUE(dialogs.titles.empty());
}

TEST_F(CommandEditorPanelTest, ChoosingADefaultCommandChangesTheStoreAtOnce)
{
    // Both boxes start on "Default". Changing the viewer first shows that the editor's name is
    // left alone, and there is no OK step before the store changes.
    Choose(m_panel->GetViewerBox(), 1);
    EXPECT_EQ(Type(0).GetDefaultViewerName(), "Internal");
    EXPECT_EQ(Type(0).GetDefaultEditorName(), "Default");
    Choose(m_panel->GetEditorBox(), 1);
    EXPECT_EQ(Type(0).GetDefaultEditorName(), "Internal");
}

TEST_F(CommandEditorPanelTest, AddingATypeGivesItItsFirstExtensionAndTheDefaultCommands)
{
    // The first answer presses OK with the name still empty, which is dropped without a message.
    // The second leaves both default extensions empty, so they are taken from the front of
    // "htm;html".
    ScriptedDialogs dialogs(
        {FillType({"", "xyz", "", ""}), FillType({"Web pages", "htm;html", "", "", wxEDITOR_MEDIA_EBOOK})});
    Press(wxCommandEditorPanel::ID_ADD_FILE_TYPE);
    EXPECT_EQ(m_store.GetFileTypes().GetCount(), 2u) << "a type without a name is not added";
    EXPECT_TRUE(dialogs.messages.empty());

    Press(wxCommandEditorPanel::ID_ADD_FILE_TYPE);
    EXPECT_EQ(dialogs.titles[1], "Type Properties");
    ASSERT_EQ(m_store.GetFileTypes().GetCount(), 3u);
    const wxEditorCommands& added = Type(2);
    EXPECT_EQ(added.GetName(), "Web pages");
    EXPECT_EQ(added.GetExtensions(), "htm;html");
    EXPECT_EQ(added.GetExtensionForDefaultViewing(), "htm");
    EXPECT_EQ(added.GetExtensionForDefaultEditing(), "htm");
    EXPECT_EQ(added.GetMediaType(), wxEDITOR_MEDIA_EBOOK);
    // The pointers let one loop check both lists. A type added by the user starts with a single
    // command, unlike the two that MakeType gives.
    for (const wxEditorCommandArray* commands : {&added.GetViewers(), &added.GetEditors()})
    {
        ASSERT_EQ(commands->GetCount(), 1u);
        EXPECT_EQ((*commands)[0].GetTitle(), "Default");
        EXPECT_EQ((*commands)[0].GetType(), wxEDITOR_COMMAND_DEFAULT);
    }
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetString(2), "Web pages (htm;html)");
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetSelection(), 0) << "the selection stays";
}

TEST_F(CommandEditorPanelTest, ATypeNameTakenInAnyLetterCaseIsRefused)
{
    // The name differs from the "HTML files" of the fixture in letter case only. The second answer
    // closes the message box that refuses it.
    ScriptedDialogs dialogs({FillType({"html FILES", "htmx", "", ""}), ScriptedDialogs::Press(wxID_OK)});
    Press(wxCommandEditorPanel::ID_ADD_FILE_TYPE);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Sorry, a type with this name already exists.");
    EXPECT_EQ(dialogs.titles[1], "Add File Type");
    EXPECT_EQ(m_store.GetFileTypes().GetCount(), 2u);
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetCount(), 2u);
}

TEST_F(CommandEditorPanelTest, EditingATypeRewritesItUnlessItTakesAnotherTypesName)
{
    Choose(m_panel->GetFileTypeBox(), 1);
    // The first press uses two answers, the clash with type 0 and the OK of its message; the
    // second and third presses use one each.
    ScriptedDialogs dialogs({FillType({"HTML Files", "", "", ""}), ScriptedDialogs::Press(wxID_OK),
                             FillType({"Plain text", "txt;text", "", "", wxEDITOR_MEDIA_EBOOK}),
                             FillType({"Changed", "", "", ""}, wxID_CANCEL)});
    Press(wxCommandEditorPanel::ID_EDIT_FILE_TYPE);
    EXPECT_EQ(dialogs.titles[1], "Edit File Type");
    EXPECT_EQ(Type(1).GetName(), "Text files");

    Press(wxCommandEditorPanel::ID_EDIT_FILE_TYPE);
    EXPECT_EQ(Type(1).GetName(), "Plain text");
    EXPECT_EQ(Type(1).GetExtensions(), "txt;text");
    EXPECT_EQ(Type(1).GetExtensionForDefaultViewing(), "txt") << "a filled extension stays";
    EXPECT_EQ(Type(1).GetMediaType(), wxEDITOR_MEDIA_EBOOK);
    EXPECT_EQ(Type(1).GetViewers().GetCount(), 2u) << "its commands come along";
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetString(1), "Plain text (txt;text)");
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetSelection(), 1);

    // The dialog's name field does read "Changed" when Cancel is pressed, so this shows that the
    // fields are not copied back in that case.
    Press(wxCommandEditorPanel::ID_EDIT_FILE_TYPE);
    EXPECT_EQ(Type(1).GetName(), "Plain text") << "Cancel changes nothing";
    EXPECT_EQ(dialogs.Unanswered(), 0u);
}

TEST_F(CommandEditorPanelTest, OnlyYesDeletesAFileType)
{
    // The passes share one panel and one store, so Yes has to come last: the counts run 2, 2, 1,
    // and the first two passes leave "HTML files" selected for the next.
    const struct
    {
        int answer;
        bool deletes;
    } cases[] = {{wxID_NO, false}, {wxID_CANCEL, false}, {wxID_YES, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs dialogs({ScriptedDialogs::Press(c.answer)});
        Press(wxCommandEditorPanel::ID_DELETE_FILE_TYPE);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "Delete file type HTML files?");
        EXPECT_EQ(dialogs.titles[0], "Delete File Type");
        EXPECT_EQ(m_store.GetFileTypes().GetCount(), c.deletes ? 1u : 2u);
        EXPECT_EQ(m_panel->GetFileTypeBox()->GetCount(), c.deletes ? 1u : 2u);
    }
    EXPECT_EQ(Type(0).GetName(), "Text files");
    EXPECT_EQ(m_panel->GetFileTypeBox()->GetSelection(), 0);
    EXPECT_EQ(m_panel->GetViewerBox()->GetCount(), 2u) << "the type now selected is shown";
}

TEST_F(CommandEditorPanelTest, ConfigureWritesTheCommandsBackOnlyOnOk)
{
    // Selecting a row from code does not load its fields, so ShowCommand(1) does that first.
    // Otherwise "firefox" would be typed over the fields of the command shown before.
    auto addProgram = [](wxCommandEditorDialog& dialog) {
        dialog.GetCommandList()->SetSelection(1);
        dialog.ShowCommand(1);
        dialog.GetCommandText()->ChangeValue("firefox");
    };
    ScriptedDialogs dialogs({ScriptedDialogs::Fill<wxCommandEditorDialog>(addProgram, wxID_CANCEL),
                             ScriptedDialogs::Fill<wxCommandEditorDialog>(addProgram)});
    Press(wxCommandEditorPanel::ID_CONFIGURE_VIEWERS);
    EXPECT_EQ(dialogs.titles[0], "Command Editor");
    EXPECT_EQ(Type(0).GetViewers()[1].GetCommand(), "") << "Cancel leaves the commands alone";

    Press(wxCommandEditorPanel::ID_CONFIGURE_VIEWERS);
    EXPECT_EQ(Type(0).GetViewers()[1].GetCommand(), "firefox");
    EXPECT_EQ(Type(0).GetEditors()[1].GetCommand(), "") << "the editors are another list";
}

TEST_F(CommandEditorPanelTest, ConfigureNamesItsListAndKeepsTheDefaultOneThatExists)
{
    // The default editor is set to "Internal", the very command that is renamed below, so the
    // stored default name no longer matches a command.
    Choose(m_panel->GetEditorBox(), 1);
    ASSERT_EQ(Type(0).GetDefaultEditorName(), "Internal");
    wxString listTitle;
    ScriptedDialogs dialogs({ScriptedDialogs::Fill<wxCommandEditorDialog>(
        [&listTitle](wxCommandEditorDialog& dialog) {
            listTitle = dialog.GetListTitle();
            dialog.GetCommandList()->SetSelection(1);
            dialog.ShowCommand(1);
            // The title is changed in the field itself, without the rename prompt, and reaches the
            // command through OK.
            dialog.GetNameText()->ChangeValue("Internal viewer");
        })});
    Press(wxCommandEditorPanel::ID_CONFIGURE_EDITORS);
    EXPECT_EQ(listTitle, "Editors for HTML files:");
    EXPECT_EQ(Type(0).GetEditors()[1].GetTitle(), "Internal viewer");
    ASSERT_TRUE(Type(0).GetDefaultEditor()) << "a renamed default would open nothing";
    // Whichever command becomes the default, the store and the box must name the same one.
    EXPECT_EQ(Type(0).GetDefaultEditorName(), m_panel->GetEditorBox()->GetStringSelection());
}

TEST_F(CommandEditorPanelTest, TheImageButtonsAreHeardByName)
{
    const struct
    {
        int id;
        const char* bitmap;
        const char* heard;
    } buttons[] = {
        {wxCommandEditorPanel::ID_ADD_FILE_TYPE, "bitmaps/addnote.xpm", "Add file type"},
        {wxCommandEditorPanel::ID_DELETE_FILE_TYPE, "bitmaps/deletenote.xpm", "Delete file type"},
        {wxCommandEditorPanel::ID_EDIT_FILE_TYPE, "bitmaps/editproperties16x16.xpm", "Edit file type"},
    };
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.heard);
        const wxBitmap bitmap = wxCommandEditorPanel::GetBitmapResource(b.bitmap);
        EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
        // Either a mask or an alpha channel will do, as both let the button's background show
        // through.
        EXPECT_TRUE(bitmap.GetMask() || bitmap.HasAlpha()) << "a transparent background";
        SyAdapter* adapter = FindAdapter(m_panel->FindWindow(b.id));
        ASSERT_TRUE(adapter);
        // Describing a button directly avoids the need to move the focus there. Flush then returns
        // what was spoken, which must be one text containing the name.
        adapter->Describe(true, false);
        const std::vector<wxString> spoken = Flush();
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_TRUE(spoken[0].Contains(b.heard)) << spoken[0];
    }
    // An unknown name gives an invalid bitmap, which callers can test with IsOk().
    EXPECT_FALSE(wxCommandEditorPanel::GetBitmapResource("bitmaps/other.xpm").IsOk());
}

TEST_F(CommandEditorPanelTest, TheCommandDialogSaysWhatItIsWhenItOpens)
{
    wxString opening;
    // Press blocks in the dialog's modal loop, so the listening is queued beforehand and runs once
    // that loop is going.
    m_panel->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (auto* dialog = dynamic_cast<wxCommandEditorDialog*>(window))
            {
                // Without a window manager no focus comes: the words come a moment after the showing.
                RunLoopUntil([&] {
                    for (const wxString& text : Flush())
                        if (text.StartsWith("showing dialog"))
                            opening = text;
                    return !opening.empty();
                });
                // Ending the dialog lets the Press below return, and the assertion after it then
                // judges what was heard.
                dialog->EndModal(wxID_CANCEL);
            }
        }
    });
    Press(wxCommandEditorPanel::ID_CONFIGURE_VIEWERS);
    EXPECT_TRUE(opening.StartsWith("showing dialog Command Editor")) << opening;
}

TEST_F(CommandEditorPanelTest, AMediaTypeFromADamagedFileIsKeptAsItIs)
{
    Type(1).SetMediaType(42);
    Choose(m_panel->GetFileTypeBox(), 1);
    // An empty input presses OK with the fields just as the dialog filled them, so 42 has to pass
    // through the dialog and back unchanged.
    ScriptedDialogs dialogs({FillType({"", "", "", ""})});
    Press(wxCommandEditorPanel::ID_EDIT_FILE_TYPE);
    EXPECT_EQ(dialogs.Unanswered(), 0u);
    EXPECT_EQ(Type(1).GetMediaType(), 42);
}

TEST_F(CommandEditorPanelTest, ATypeTypedIntoTheRealDialogIsAdded)
{
    bool focused = false;
    wxDialog* dialog = nullptr;
    // Should the keys go astray, the dialog is cancelled rather than left open.
    wxTimer safety;
    // The locals captured by reference stay alive because Press below does not return before the
    // dialog closes. IsModal is asked first since EndModal is only valid for a dialog that is
    // shown modally.
    safety.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    });
    m_panel->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* typeDialog = dynamic_cast<wxCommandEditorTypeDialog*>(window))
                dialog = typeDialog;
        if (!dialog)
            return;
        safety.StartOnce(5000);
        wxWindow* name = dialog->FindWindow(wxCommandEditorTypeDialog::ID_TYPE_NAME);
        dialog->Raise();
        name->SetFocus();
        // Simulated keys go to whatever has the focus, so the loop runs until the name field
        // really has it; the result is asserted after the dialog has closed.
        focused = RunLoopUntil([name] { return wxWindow::FindFocus() == name; });
        // The keys are handled by the dialog's own loop once this returns, so that Return
        // ends that loop and no nested one.
        wxUIActionSimulator keys;
        keys.Text("Web pages");
        // Two Tabs lead from the name field to the extensions, so a control added or moved between
        // them changes where the next text lands.
        for (int i = 0; i < 2; ++i)
            keys.Char(WXK_TAB);
        keys.Text("htm;html");
        keys.Char(WXK_RETURN);
    });
    Press(wxCommandEditorPanel::ID_ADD_FILE_TYPE);
    // Checked before the store, so that a missing focus is reported as such and not as a type that
    // was not added.
    ASSERT_TRUE(focused);
    ASSERT_EQ(m_store.GetFileTypes().GetCount(), 3u);
    EXPECT_EQ(Type(2).GetName(), "Web pages");
    EXPECT_EQ(Type(2).GetExtensions(), "htm;html");
    EXPECT_EQ(Type(2).GetExtensionForDefaultViewing(), "htm");
}

TEST(CommandEditorClasses, AreMadeByName)
{
    // wxCreateDynamicObject returns null for a class that is not registered with wxWidgets'
    // run-time type information or cannot be made without arguments. The objects have no parent to
    // delete them, so the unique_ptr does.
    for (const char* name : {"wxCommandEditorPanel", "wxCommandEditorDialog",
                             "wxCommandEditorTypeDialog", "wxStringTablePanel"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxWindow)));
    }
}

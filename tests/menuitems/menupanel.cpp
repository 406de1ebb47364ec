/*
 * Drives a real menu panel from tests while speech is recorded and text input dialogs are answered
 * from a queue. SetUp wires the view manager, frame, panel and controller; ShowHome or
 * ShowInSettings then lists a menu and clears the recorded speech, so that a test hears what its
 * own actions cause. Activate and Escape hand list events straight to the list's handler, and Idle
 * lets the panel act on an activation.
 */
#include "tests/menuitems/menupanel.h"

#include "selfvoicing/textinputdialog.h"
#include "tests/support/menupanelframe.h"

int TextInputAnswers::Enter(wxDialog* dialog)
{
    auto* input = wxDynamicCast(dialog, SyTextInputDialog);
    // Returning wxID_NONE lets wx show a dialog of another kind; a different id becomes the result
    // of ShowModal without the dialog appearing.
    if (!input)
        return wxID_NONE;
    asked.push_back({input->GetTitle(), input->GetValue(), input->IsMultiLine()});
    if (m_answers.empty())
    {
        ADD_FAILURE() << "an unexpected text input dialog: " << input->GetTitle();
        return wxID_CANCEL;
    }
    const std::pair<wxString, int> answer = m_answers.front();
    m_answers.pop_front();
    if (answer.second == wxID_OK)
        input->SetValue(answer.first);
    return answer.second;
}

void MenuPanelTest::SetUp()
{
    RecordedSpeech::Install();
    m_viewManager = std::make_unique<SyViewManager>();
    m_viewManager->GetSpeech().GetPolicy().enabled = true;

    const MenuPanelFrame wired = CreateMenuPanelFrame(*m_viewManager, "Menu items");
    m_frame = wired.frame;
    m_panel = wired.panel;
    m_controller = wired.controller;
}

void MenuPanelTest::TearDown()
{
    // Stopped first, so that no queued step fires in the event loop run below.
    m_steps.Stop();
    m_viewManager->ForgetControls();
    m_frame->Destroy();
    // Destroy only schedules a top-level window for deletion, so the loop has to run until the
    // frame is really gone; the view manager is kept until then.
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    m_viewManager.reset();
    RecordedSpeech::Uninstall();
}

void MenuPanelTest::ShowHome(SyMenu* home)
{
    m_controller->ShowHomeMenu(home);
    Idle();
    RecordedSpeech::Clear();
}

SyMenu* MenuPanelTest::ShowInSettings(std::initializer_list<SyMenuItem*> items)
{
    auto* home = new SyMenu("Home", "");
    m_settings = new SyMenuItem("Settings", "", "SETTINGS");
    auto* settings = new SyMenu("Settings", "");
    for (SyMenuItem* item : items)
        settings->AddItem(item);
    // Added last, so the items under test keep the rows from 0 on.
    settings->AddItem(new SyGoUpMenuItem);
    m_settings->SetSubMenu(settings);
    home->AddItem(m_settings);
    ShowHome(home);
    m_controller->ActivateItem(m_settings);
    Idle();
    RecordedSpeech::Clear();
    return settings;
}

void MenuPanelTest::Idle()
{
    wxIdleEvent idle;
    m_panel->GetEventHandler()->ProcessEvent(idle);
}

void MenuPanelTest::Activate(long row)
{
    List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, List()->GetId());
    event.SetEventObject(List());
    event.m_itemIndex = row;
    List()->GetEventHandler()->ProcessEvent(event);
}

void MenuPanelTest::ActivateId(const wxString& id)
{
    SyMenuItem* item = Current() ? Current()->FindItemById(id) : nullptr;
    ASSERT_TRUE(item) << "no row " << id << " in " << (Current() ? Current()->GetTitle() : wxString("no menu"));
    Activate(item->GetIndexInMenu());
}

void MenuPanelTest::Escape()
{
    wxListEvent event(wxEVT_LIST_KEY_DOWN, List()->GetId());
    event.SetEventObject(List());
    event.m_code = WXK_ESCAPE;
    List()->GetEventHandler()->ProcessEvent(event);
}

std::vector<wxString> MenuPanelTest::Spoken() const
{
    std::vector<wxString> texts = RecordedSpeech::TextsOf(&m_viewManager->GetSpeech().GetChannel(0, false));
    // StartsWith writes the rest back only when the line feed is there: "\nHi" becomes "Hi", and
    // other text stays as it is.
    for (wxString& text : texts)
        text.StartsWith(wxT("\n"), &text);
    return texts;
}

wxString MenuPanelTest::SpokenAfterIdle()
{
    Idle();
    const std::vector<wxString> spoken = Spoken();
    return spoken.empty() ? wxString() : spoken.back();
}

/*
 * Checks what the frame adapter says while a menu bar is used. The fixture builds a frame with
 * menus and a shortcut table, adapts the frame, and hands it menu events as if GTK had sent them;
 * the tests then read the Main channel's words. A menu's opening is held back until a highlight
 * completes it or a timer runs out, so the tests differ mainly in what follows the opening. The
 * last test walks the real menu bar with simulated keys.
 */
#include "selfvoicing/frameadapter.h"

#include "selfvoicing/selfvoicing.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace
{
enum
{
    IdOpen = wxID_HIGHEST + 1,
    IdSave,
    IdClose,
    IdWrap,
    IdExport,
    IdRecent,
    IdOther
};

// A main window with a File menu (and a submenu) walked with events built by hand.
class FrameAdapterTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it installs the recorder and creates the view manager whose speech
        // service the adapters use.
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Vantari Sample");
        new wxPanel(m_frame);
        auto* menuBar = new wxMenuBar;
        m_file = new wxMenu;
        m_file->Append(IdOpen, "&Open\tCtrl+O");
        m_file->Append(IdSave, "&Save\tCtrl+S");
        m_file->Append(IdClose, "&Close\tCtrl+W");
        // Wrap is checked and Export disabled so that one item of each kind has a state to be
        // spoken.
        m_file->AppendCheckItem(IdWrap, "&Wrap\tCtrl+R");
        m_file->Check(IdWrap, true);
        m_file->Append(IdExport, "&Export");
        m_file->Enable(IdExport, false);
        m_recent = new wxMenu;
        m_recent->Append(IdOther, "&One");
        m_file->AppendSubMenu(m_recent, "&Recent");
        menuBar->Append(m_file, "&File");
        m_frame->SetMenuBar(menuBar);
        m_frame->Show();

        // The table disagrees with the label on purpose: the menu says Ctrl+S, the table
        // Ctrl+Shift+S, and the tests expect the table's keys to be the ones spoken.
        m_shortcuts.Add(
            wxShortcutItem(IdSave, "Save", "File", "", wxACCEL_CTRL | wxACCEL_SHIFT, 'S'));
        // A disabled entry silences the shortcut altogether: Close is expected without any keys,
        // although its label still carries Ctrl+W. Open and Wrap have no entry here and are spoken
        // with the keys of their labels.
        wxShortcutItem close(IdClose, "Close", "File", "", wxACCEL_CTRL, 'W');
        close.Enable(false);
        m_shortcuts.Add(close);

        // Adapting comes after the menus and the shortcut table are complete, and the object is
        // held by pointer so that TearDown can end it before the frame goes.
        m_selfVoicing = std::make_unique<SySelfVoicing>();
        ASSERT_TRUE(m_selfVoicing->Adapt(m_frame, 0));
        m_adapter = static_cast<SyFrameAdapter*>(FindAdapter(m_frame));
        ASSERT_TRUE(m_adapter && m_adapter->IsKindOf(wxCLASSINFO(SyFrameAdapter)));
        // Whatever was said while the frame was shown and adapted must not count as a test's
        // words.
        RecordedSpeech::Clear();
    }

    void TearDown() override
    {
        // The adapters come off while the frame and the speech service still exist; the base
        // destroys both.
        m_selfVoicing.reset();
        SpeechFixture::TearDown();
    }

    // The event enters through GetEventHandler(), the head of the chain of pushed handlers, so the
    // adapter sees it before the frame does. Calling ProcessEvent on the frame itself would pass
    // the adapter by.
    void Send(wxEventType type, int id, wxMenu* menu)
    {
        wxMenuEvent event(type, id, menu);
        event.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    // A chosen item arrives as a wxCommandEvent, not as a wxMenuEvent like the opening, closing
    // and highlight events.
    void Choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    wxMenu* m_file = nullptr;
    wxMenu* m_recent = nullptr;
    SyFrameAdapter* m_adapter = nullptr;
    std::unique_ptr<SySelfVoicing> m_selfVoicing;
};
} // namespace

// The opening is only remembered; the first highlight of a real item speaks both together and
// stops the timer.
TEST_F(FrameAdapterTest, OpeningAndAHighlightGiveOneUtterance)
{
    Send(wxEVT_MENU_OPEN, 0, m_file);
    EXPECT_TRUE(Spoken().empty()) << "the opening waits for a highlight";
    Send(wxEVT_MENU_HIGHLIGHT, wxID_NONE, m_file);
    EXPECT_TRUE(Spoken().empty()) << "the highlight of no item before each move is passed over";
    Send(wxEVT_MENU_HIGHLIGHT, IdWrap, m_file);
    EXPECT_EQ(Spoken(),
              std::vector<wxString>{"Open menu, File. Menu item: Wrap. Control + R. Checked."});
    EXPECT_FALSE(m_adapter->GetAnnouncementTimer().IsRunning());
    // Running the loop on would give a leftover timer the chance to speak the opening again.
    RunLoopFor(700);
    EXPECT_EQ(Spoken().size(), 1u) << "the opening is not announced twice";
}

// No menu is opened first, so each text is the item's part alone. It keeps the leading space that
// would join it to "Open menu, File." in a combined utterance.
TEST_F(FrameAdapterTest, HighlightedItemsSayTheirShortcutAndState)
{
    const struct
    {
        int id;
        wxMenu* menu;
        const char* spoken;
    } cases[] = {
        {IdOpen, m_file, " Menu item: Open. Control + O."},
        {IdSave, m_file, " Menu item: Save. Control + Shift + S."},
        {IdClose, m_file, " Menu item: Close."},
        {IdWrap, m_file, " Menu item: Wrap. Control + R. Checked."},
        {IdExport, m_file, " Menu item: Export. Disabled."},
        {IdOther, m_recent, " Menu item: One."},
    };
    for (const auto& c : cases)
    {
        // Spoken() returns everything since the last clearing, so each row starts afresh to be
        // compared whole.
        RecordedSpeech::Clear();
        Send(wxEVT_MENU_HIGHLIGHT, c.id, c.menu);
        EXPECT_EQ(Spoken(), std::vector<wxString>{c.spoken});
    }
}

// With no highlight to complete it, the opening is spoken by the timer, after which the remembered
// index returns to -1, the value for no menu waiting.
TEST_F(FrameAdapterTest, AnOpeningAloneIsAnnouncedByTheTimer)
{
    Send(wxEVT_MENU_OPEN, 0, m_file);
    EXPECT_TRUE(m_adapter->GetAnnouncementTimer().IsRunning());
    EXPECT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }, 2000));
    EXPECT_EQ(Spoken(), std::vector<wxString>{"Open menu, File."});
    EXPECT_EQ(m_adapter->GetOpenMenuIndex(), -1);
}

// A submenu is not on the menu bar, so its opening leaves the index at -1. In the second half the
// File menu closes before its opening was spoken: the waiting opening is dropped, and only the
// closing and the command are heard.
TEST_F(FrameAdapterTest, ASubmenuOpeningAndAChosenCommandAnnounceNoOpening)
{
    Send(wxEVT_MENU_OPEN, 0, m_recent);
    EXPECT_EQ(m_adapter->GetOpenMenuIndex(), -1);
    RunLoopFor(700);
    EXPECT_TRUE(Spoken().empty());

    Send(wxEVT_MENU_OPEN, 0, m_file);
    Send(wxEVT_MENU_CLOSE, 0, m_file);
    Choose(IdOpen);
    RunLoopFor(700);
    EXPECT_EQ(Spoken(), (std::vector<wxString>{"Close menu: File.", "Menu command: Open."}));
}

// GTK sends a menu's closing after its command at times; the command's words stay the last.
TEST_F(FrameAdapterTest, AClosingAfterTheCommandIsNotAnnounced)
{
    Send(wxEVT_MENU_OPEN, 0, m_file);
    Send(wxEVT_MENU_HIGHLIGHT, IdOpen, m_file);
    Choose(IdOpen);
    Send(wxEVT_MENU_CLOSE, 0, m_file);
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().back(), "Menu command: Open.");

    // The next menu that closes without a command says so again.
    RecordedSpeech::Clear();
    // The silence covers one closing only: this opening and closing, with no command between them,
    // must be heard as usual.
    Send(wxEVT_MENU_OPEN, 0, m_file);
    Send(wxEVT_MENU_CLOSE, 0, m_file);
    EXPECT_EQ(Spoken(), std::vector<wxString>{"Close menu: File."});
}

// The argument selects the form: true gives the title alone, false adds the words that lead in to
// the window's controls.
TEST_F(FrameAdapterTest, TheFrameIsTheMainWindow)
{
    EXPECT_EQ(m_adapter->GetTypeName(), "main window");
    EXPECT_EQ(m_adapter->GetStateText(true), "Vantari Sample.");
    EXPECT_EQ(m_adapter->GetStateText(false), "Vantari Sample. These are the window controls: ");
}

TEST_F(FrameAdapterTest, DestroyingTheFrameWithAPendingOpeningStopsTheTimer)
{
    Send(wxEVT_MENU_OPEN, 0, m_file);
    // Destroy() on a top level window only schedules the deletion, so the loop must run until the
    // window list is empty. From then on m_frame points to nothing and must not be used.
    m_frame->Destroy();
    EXPECT_TRUE(RunLoopUntil([] { return wxTopLevelWindows.empty(); }));
    RunLoopFor(700);
    EXPECT_TRUE(Spoken().empty());
}

TEST_F(FrameAdapterTest, RealKeysWalkTheMenuBar)
{
    // The panel was created before the menu bar, so it is the frame's first child.
    auto* panel = m_frame->GetChildren().GetFirst()->GetData();
    m_frame->Raise();
    panel->SetFocus();
    // Simulated keys go to whichever window has the focus, hence the wait before the first one.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == panel; }));
    RecordedSpeech::Clear();

    wxUIActionSimulator simulator;
    // Alt+F comes from the mnemonic in "&File". GTK highlights the first item as the menu opens,
    // so the opening and Open are expected in one utterance.
    simulator.Char('f', wxMOD_ALT);
    ASSERT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }, 3000));
    EXPECT_EQ(Spoken()[0], "Open menu, File. Menu item: Open. Control + O.");
    simulator.Char(WXK_DOWN);
    EXPECT_TRUE(RunLoopUntil([&] { return Spoken().size() >= 2; }, 3000));
    EXPECT_EQ(Spoken().back(), " Menu item: Save. Control + Shift + S.");
    // This handler sits on the frame, behind the adapter in the chain, so a set id also shows that
    // the adapter passes the command on.
    int chosen = 0;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen = event.GetId(); });
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return chosen == IdSave; }, 3000));
    // GTK closes the menu before or after the command: the command is the last heard either way.
    RunLoopFor(300);
    EXPECT_EQ(Spoken().back(), "Menu command: Save.");
}

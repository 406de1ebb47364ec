/*
 * Tests how adapters speak for controls and turn keys and commands into speech actions. Some tests
 * give a control a ScriptedAdapter and compare the exact sentences; others adapt the whole frame
 * and send made-up events, or real key presses, through the button or a text control. What was
 * said is collected with Flush, which is also called beforehand where earlier speech would disturb
 * the check. Tests with real keys must first wait for the focus, since the system sends keys to
 * the focused window.
 */
#include "selfvoicing/adapter.h"

#include "core/helpprovider.h"
#include "core/stringtoid.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/core/fakemenucontroller.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
// Says whatever the test scripts.
class ScriptedAdapter : public SyAdapter
{
public:
    wxString GetTypeName() override { return type; }
    wxString GetStateText(bool) override { return state; }
    // Stays empty, so a description is made up of the type, state and help that the test sets.
    wxString GetContentText(bool) override { return wxString(); }
    wxString GetHelpText() override { return help; }

    wxString type;
    wxString state;
    wxString help;
};

class NavigationController : public FakeMenuController
{
public:
    // Reports success, so the command counts as handled.
    bool GoHome() override
    {
        ++goHomeCalls;
        return true;
    }
    int goHomeCalls = 0;
};

// Types one character the keyboard map does not have, as a user with another layout would:
// a free key code is given the character's key symbol for the time of the key press.
bool TypeUnmappedCharacter(wxUniChar character)
{
    // A connection of its own, separate from the one GTK uses. Each way out after this point has
    // to close it.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    // The result is one flat array with perCode symbols for each key code. With minCode 8 and
    // perCode 4, key code 10 has the entries 8 to 11.
    KeySym* map = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    int freeCode = 0;
    // Searches downwards and stops at the first key code without symbols. 0 can stand for "none
    // found" because X key codes start at 8.
    for (int code = maxCode; code >= minCode && !freeCode; --code)
    {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - minCode) * perCode + i] == NoSymbol;
        if (empty)
            freeCode = code;
    }
    XFree(map);
    if (!freeCode)
    {
        XCloseDisplay(display);
        return false;
    }
    // X writes a Unicode character as a key symbol by adding 0x01000000, so U+0416 becomes
    // 0x01000416.
    KeySym symbol = 0x01000000 | character.GetValue();
    XChangeKeyboardMapping(display, freeCode, 1, &symbol, 1);
    XSync(display, False);
    // GTK reads the new map from the notification first.
    RunLoopFor(200);
    XTestFakeKeyEvent(display, unsigned(freeCode), True, CurrentTime);
    XTestFakeKeyEvent(display, unsigned(freeCode), False, CurrentTime);
    XSync(display, False);
    // The control has to receive the key while the symbol is still mapped; only then is the key
    // code emptied again.
    RunLoopFor(200);
    symbol = NoSymbol;
    XChangeKeyboardMapping(display, freeCode, 1, &symbol, 1);
    XCloseDisplay(display);
    return true;
}

class AdapterTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Adapted", wxDefaultPosition, wxSize(400, 300));
        m_panel = new wxPanel(m_frame);
        m_button = new wxButton(m_panel, wxID_ANY, "Go");
        m_frame->Show();
    }

    // The button's adapter from window adaptation.
    SyAdapter* AdaptFrame()
    {
        m_selfVoicing = std::make_unique<SySelfVoicing>();
        m_selfVoicing->Adapt(m_frame, 0);
        // Null if the button got no adapter, which is why tests that use the result assert it
        // first.
        return FindAdapter(m_button);
    }

    void TearDown() override
    {
        // Ends the adaptation before the base fixture tears down, because it works on the frame
        // and its controls.
        m_selfVoicing.reset();
        SpeechFixture::TearDown();
    }

    // Sends a key event directly, without real input or focus. It enters at the top of the
    // window's handler chain, so handlers pushed onto the window see it before the window does.
    // The result tells whether somebody handled it.
    bool PressKey(wxWindow* window, int keyCode, bool control)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetControlDown(control);
        key.SetEventObject(window);
        key.SetId(window->GetId());
        return window->GetEventHandler()->ProcessEvent(key);
    }

    // Command events climb from the window to its parents until one handles them, so a handler on
    // the frame sees what the button's adapter lets through.
    void Command(wxWindow* window, const wxString& name)
    {
        wxCommandEvent command(wxEVT_MENU, SyStringToId(name));
        command.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(command);
    }

    void AddShortcut(const wxString& command, int flags, int keyCode)
    {
        // Uses the same id that Command() derives from the name, so a shortcut and a command sent
        // directly end in the same handler.
        m_shortcuts.Add(wxShortcutItem(SyStringToId(command), command, "Test", "", flags, keyCode));
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    wxButton* m_button = nullptr;
    std::unique_ptr<SySelfVoicing> m_selfVoicing;
};
} // namespace

TEST_F(AdapterTest, DescriptionsEndEachPieceOnce)
{
    // One closing mark gives way to the full stop: "Really?" becomes "Really." and "Stop!!" loses
    // one mark to become "Stop!.". Help follows the state within the same sentence and is left out
    // of a brief description.
    struct Case
    {
        const char* type;
        const char* state;
        const char* help;
        bool brief;
        const char* spoken; // null: nothing is said
    } cases[] = {
        {"button", "", "", true, "button.\n"},
        {"", "", "", true, nullptr},
        {"", "", "", false, nullptr},
        {"button", "OK", "", true, "button. OK.\n"},
        {"button", "Really?", "", true, "button. Really.\n"},
        {"button", "Stop!!", "", true, "button. Stop!.\n"},
        {"button", "OK.\n", "", true, "button. OK.\n"},
        {"button", "OK", "Press it", false, "button. OK Press it.\n"},
        {"button", "OK", "Press it", true, "button. OK.\n"},
    };
    ScriptedAdapter adapter;
    SetAdapter(m_button, &adapter);
    for (const Case& c : cases)
    {
        adapter.type = c.type;
        adapter.state = c.state;
        adapter.help = c.help;
        adapter.Describe(true, c.brief);
        const std::vector<wxString> spoken = Flush();
        if (c.spoken)
        {
            // Asserted before the first text is read; it also shows that the pieces are spoken as
            // a single text.
            ASSERT_EQ(spoken.size(), 1u) << c.type << "/" << c.state;
            EXPECT_EQ(spoken[0], c.spoken);
        }
        else
            EXPECT_TRUE(spoken.empty()) << spoken[0];
    }
    // The adapter is on the stack, so it has to be taken off the button before it is gone.
    RemoveAdapter(m_button, &adapter);
}

TEST(AdapterSentences, AFullStopIsAddedOnlyWhereTheSentenceLacksOne)
{
    // Unlike in the spoken descriptions above, "?" and "!" stay as they are. A colon, a semicolon
    // or a line break at the end is replaced by the full stop, and an empty text stays empty.
    const struct
    {
        const char* text;
        const char* ended;
    } cases[] = {
        {"OK", "OK."},       {"100.", "100."},         {"Name:", "Name."},
        {"Really?", "Really?"}, {"Stop!", "Stop!"},    {"Folder...", "Folder..."},
        {"a line\n", "a line."}, {"", ""},             {"items;", "items."},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        SyAppendFullStop(text);
        EXPECT_EQ(text, c.ended) << c.text;
    }
    // The argument ends in dots of its own, so the full stop of the format must not add a fourth.
    EXPECT_EQ(SyFormatSentence(_("Menu item: %s."), "Add From Folder..."),
              "Menu item: Add From Folder...");
    EXPECT_EQ(SyFormatSentence(_("Menu item: %s."), "Exit"), "Menu item: Exit.");
    EXPECT_EQ(SyFormatSentence(_(" The current tab is %d, %s."), 2, "Done."),
              " The current tab is 2, Done.");
}

TEST_F(AdapterTest, WithoutSpeechNothingIsSaidAndNothingFails)
{
    ScriptedAdapter adapter;
    adapter.SetSpeech(nullptr);
    adapter.type = "button";
    EXPECT_FALSE(adapter.Say("hello", 0, 1));
    EXPECT_FALSE(adapter.StopSpeech(-1));
    EXPECT_FALSE(adapter.PauseResumeSpeech(-1));
    EXPECT_FALSE(adapter.SkipForward(-1));
    EXPECT_FALSE(adapter.IsSpeaking(-1));
    // Describing succeeds even with nobody to speak, whereas the speech calls above report false.
    EXPECT_TRUE(adapter.Describe(true, true));
    EXPECT_TRUE(Flush().empty());
}

TEST_F(AdapterTest, TypedKeysAreEchoedOnlyAtHighVerbosity)
{
    SyAdapter* adapter = AdaptFrame();
    ASSERT_TRUE(adapter);
    int reached = 0;
    m_button->Bind(wxEVT_CHAR, [&](wxKeyEvent&) { ++reached; });
    for (int verbosity : {3, 4})
    {
        Speech().GetPolicy().verbosity = verbosity;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_PAGEUP;
        key.SetEventObject(m_button);
        m_button->GetEventHandler()->ProcessEvent(key);
        const std::vector<wxString> spoken = Flush();
        if (verbosity == 3)
            EXPECT_TRUE(spoken.empty());
        else
            EXPECT_EQ(spoken, std::vector<wxString>{"page up"});
    }
    // Both keys arrived, so echoing a key does not take it away from the control.
    EXPECT_EQ(reached, 2);
}

TEST_F(AdapterTest, ShortcutsBecomeCommandsAndOtherKeysReachTheControl)
{
    ASSERT_TRUE(AdaptFrame());
    int keysReached = 0;
    // Does not skip the event, so a key counted here has ended its way at the button.
    m_button->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ++keysReached; });
    int unhandledCommands = 0;
    int modifierCommands = 0;
    // Both frame handlers only watch: by skipping they leave the command unhandled, and the key
    // then has to go on to the control.
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == SyStringToId("MODIFIERALONE"))
            ++modifierCommands;
        event.Skip();
    });
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == SyStringToId("NOBODYHANDLES"))
            ++unhandledCommands;
        event.Skip();
    });
    AddShortcut("PAUSERESUMESPEECH", wxACCEL_CTRL, 'K');
    AddShortcut("NOBODYHANDLES", wxACCEL_CTRL, 'J');
    // The key of this shortcut is the Control key itself. Pressing it must not start the command,
    // or holding it down for another shortcut would.
    AddShortcut("MODIFIERALONE", wxACCEL_CTRL, WXK_CONTROL);

    EXPECT_TRUE(PressKey(m_button, 'K', true));
    EXPECT_EQ(keysReached, 0) << "a handled shortcut is consumed";

    PressKey(m_button, 'J', true);
    EXPECT_EQ(unhandledCommands, 1) << "the command climbs to the frame";
    EXPECT_EQ(keysReached, 1) << "nobody handled it, so the control gets the key";

    PressKey(m_button, WXK_CONTROL, true);
    EXPECT_EQ(modifierCommands, 0);
    EXPECT_EQ(keysReached, 2);

    PressKey(m_button, 'K', false);
    EXPECT_EQ(keysReached, 3) << "the modifiers are part of the shortcut";
}

TEST_F(AdapterTest, PauseResumeTogglesThePausedChannel)
{
    ASSERT_TRUE(AdaptFrame());
    Recorder().SetSpeaking(true);
    Command(m_button, "PAUSERESUMESPEECH");
    EXPECT_TRUE(Recorder().IsPaused());
    Command(m_button, "PAUSERESUMESPEECH");
    EXPECT_FALSE(Recorder().IsPaused()) << "the second press resumes";

    // Now the main channel is silent and the content channel speaks, so the same command has to
    // find the other channel.
    Recorder().SetSpeaking(false);
    Recorder(SySpeechChannelContent).SetSpeaking(true);
    Command(m_button, "PAUSERESUMESPEECH");
    EXPECT_TRUE(Recorder(SySpeechChannelContent).IsPaused());
    Command(m_button, "PAUSERESUMESPEECH");
    EXPECT_FALSE(Recorder(SySpeechChannelContent).IsPaused());
}

TEST_F(AdapterTest, SkipAndStopCommandsAreHandledHere)
{
    SyAdapter* adapter = AdaptFrame();
    ASSERT_TRUE(adapter);
    int reachedFrame = 0;
    // Counts commands that get past the adapter. Zero at the end means skip and stop were all
    // handled before the frame.
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        ++reachedFrame;
        event.Skip();
    });
    Recorder().SetSpeaking(true);
    Command(m_button, "SKIPFORWARD");
    Command(m_button, "SKIPBACK");
    EXPECT_TRUE(adapter->SkipForward(-1));
    EXPECT_TRUE(Recorder().IsSpeaking()) << "skipping changes nothing";
    Command(m_button, "STOPSPEECH");
    EXPECT_FALSE(Recorder().IsSpeaking());
    EXPECT_EQ(reachedFrame, 0);
}

TEST_F(AdapterTest, DescribeContainerWindowFromInsideAPanelDescribesTheDialog)
{
    auto* dialog = new wxDialog(m_frame, wxID_ANY, "Settings");
    auto* panel = new wxPanel(dialog);
    auto* ok = new wxButton(panel, wxID_OK, "&OK", wxPoint(0, 0));
    new wxButton(panel, wxID_CANCEL, "Cancel", wxPoint(100, 0));
    auto* hidden = new wxButton(panel, wxID_ANY, "Hidden", wxPoint(200, 0));
    // Hidden before the dialog is described, so its name must be absent from the expected text.
    hidden->Hide();
    dialog->Show();
    SySelfVoicing selfVoicing;
    ASSERT_TRUE(selfVoicing.Adapt(dialog, 0));
    // Throws away anything said while the dialog was shown and adapted.
    Flush();

    Command(ok, "DESCRIBECONTAINERWINDOW");
    // Type and title of the dialog come first, then the two visible buttons with the "&" of the
    // label removed. The panel between them adds nothing.
    EXPECT_EQ(Flush(), std::vector<wxString>{
                           " dialog.\n Settings.\n button.\n OK.\n button.\n Cancel.\n"});
    selfVoicing.Unadapt();
}

TEST_F(AdapterTest, AColourChangeReachesEveryLevelOnce)
{
    // Four adapted levels below the frame: a doubling at each level would give 16.
    wxWindow* parent = m_panel;
    // Each pass nests a panel in the last one, giving four panels with m_panel; the button goes
    // into the innermost.
    for (int i = 0; i < 3; ++i)
        parent = new wxPanel(parent);
    auto* deep = new wxButton(parent, wxID_ANY, "Deep");
    ASSERT_TRUE(AdaptFrame());

    // A filter sees events before their handlers do. Returning Event_Skip lets normal processing
    // continue, so counting changes nothing.
    struct Counter : wxEventFilter
    {
        wxWindow* target;
        int count = 0;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_SYS_COLOUR_CHANGED &&
                event.GetEventObject() == target)
                ++count;
            return Event_Skip;
        }
    } counter;
    counter.target = deep;
    wxEvtHandler::AddFilter(&counter);
    m_viewManager->GetVisualSettings().SetTextColour(*wxRED);
    m_viewManager->UpdateAppearance(m_frame, SyAppearanceTextColour);
    // The filter is a local object and has to be unregistered before it goes out of scope.
    wxEvtHandler::RemoveFilter(&counter);

    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(deep->GetForegroundColour(), *wxRED) << "a text colour change applies colours";
}

TEST_F(AdapterTest, RealControlKTwicePausesThenResumes)
{
    ASSERT_TRUE(AdaptFrame());
    AddShortcut("PAUSERESUMESPEECH", wxACCEL_CTRL, 'K');
    m_frame->Raise();
    m_button->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == m_button; }));
    Recorder().SetSpeaking(true);

    wxUIActionSimulator simulator;
    simulator.Char('k', wxMOD_CONTROL);
    // Waits for the pause before pressing again; otherwise the second press could arrive before
    // the first has taken effect.
    EXPECT_TRUE(RunLoopUntil([&] { return Recorder().IsPaused(); }));
    simulator.Char('k', wxMOD_CONTROL);
    EXPECT_TRUE(RunLoopUntil([&] { return !Recorder().IsPaused(); }));
}

TEST_F(AdapterTest, AStaticTextBeforeAControlNamesIt)
{
    // Created just before the target, which makes it the sibling that precedes the target in the
    // panel.
    auto* label = new wxStaticText(m_panel, wxID_ANY, "&Fruit:");
    auto* target = new wxButton(m_panel, wxID_ANY, "Pick");
    ScriptedAdapter adapter;
    SetAdapter(target, &adapter);
    EXPECT_EQ(adapter.GetLabel(), "Fruit:");
    label->Hide();
    EXPECT_EQ(adapter.GetLabel(), "");
    SetAdapter(m_button, new ScriptedAdapter);
    EXPECT_EQ(FindAdapter(m_button)->GetLabel(), "") << "the button is the panel's first child";
    EXPECT_EQ(FindAdapter(m_button)->GetName(), "Go");
    // SetAdapter did not take over the adapter, so it is removed from the button first and then
    // deleted here.
    SyAdapter* own = FindAdapter(m_button);
    RemoveAdapter(m_button, own);
    delete own;
    RemoveAdapter(target, &adapter);
}

TEST_F(AdapterTest, FocusDescribesBrieflyAndDescribeContextAddsTheHelp)
{
    wxHelpProvider* previous = wxHelpProvider::Set(new SyHelpProvider(&Speech()));
    // Set on the panel and not on the button, so the help can only come from the container.
    m_panel->SetHelpText("Starts it");
    ASSERT_TRUE(AdaptFrame());
    m_frame->Raise();
    m_button->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == m_button; }));
    RunLoopFor(50);
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Go.\n"});

    // Sent to the frame, yet the description must be that of the focused button.
    Command(m_frame, "DESCRIBECONTEXT");
    EXPECT_EQ(Flush(), std::vector<wxString>{"button. Go Starts it.\n"})
        << "the focused control is described, with the help its container gives";
    // Set() returns the provider installed above, which is deleted once the previous one is back.
    delete wxHelpProvider::Set(previous);
}

TEST_F(AdapterTest, GoHomeAndGoUpReachTheMenuController)
{
    auto* controller = new NavigationController;
    m_viewManager->SetMenuController(controller);
    ASSERT_TRUE(AdaptFrame());
    Command(m_button, "GO UP");
    Command(m_button, "GO HOME");
    EXPECT_EQ(controller->goUpCalls, 1);
    EXPECT_EQ(controller->goHomeCalls, 1);
}


TEST_F(AdapterTest, RealLettersBeyondLatin1AreEchoed)
{
    auto* text = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(0, 50), wxSize(200, -1));
    ASSERT_TRUE(AdaptFrame());
    Speech().GetPolicy().verbosity = 4;
    m_frame->Raise();
    text->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == text; }));
    RunLoopFor(50);
    // Drops what the focus change said, so the last check sees the echoed letter alone.
    Flush();

    // Starts at a value other than WXK_NONE, so the check below also proves that the handler ran.
    int keyCode = -1;
    text->Bind(wxEVT_CHAR, [&](wxKeyEvent& event) {
        keyCode = event.GetKeyCode();
        event.Skip();
    });
    ASSERT_TRUE(TypeUnmappedCharacter(wxUniChar(0x416)));
    EXPECT_EQ(keyCode, WXK_NONE) << "GTK gives such letters no key code";
    EXPECT_EQ(text->GetValue(), wxString(wxUniChar(0x416)));
    EXPECT_EQ(Flush(), std::vector<wxString>{wxString(wxUniChar(0x416))});
}

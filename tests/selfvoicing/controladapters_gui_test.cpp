/*
 * Checks what the self-voicing adapters say about standard wxWidgets controls. The tests build
 * controls under a shared frame and panel, or in one case a dialog, adapt the whole window tree,
 * and then compare text with exact strings, prefixes or ordered pieces. The text is either read
 * straight from an adapter or taken from the recorded speech after a hand-built event, a focus
 * change or a simulated key. Controls have to exist before adapting, because a single pass over
 * the window gives them their adapters. Tests that listen to speech must first empty the queue and
 * the record, or earlier announcements would be taken for the answer.
 */
#include "selfvoicing/controladapters.h"
#include "selfvoicing/listadapters.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/listbook.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// Gives the tests a visible frame with a panel, and one self-voicing object at a time. Tests put
// their controls on m_panel and call Adapt once the controls are in place.
class ControlAdaptersTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before a window is made here. The frame is shown because real
        // focus changes and simulated keys need a visible window.
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxDefaultPosition, wxSize(500, 400));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
    }

    void TearDown() override
    {
        // Released here, ahead of the base teardown. Left to the member's own destructor, it would
        // go only after SpeechFixture::TearDown had finished.
        m_selfVoicing.reset();
        SpeechFixture::TearDown();
    }

    // Adapts the frame afresh and answers the control's adapter.
    SyAdapter* Adapt(wxWindow* control)
    {
        // The new object is constructed before the assignment destroys the previous one. It then
        // adapts m_frame as a whole; the argument only chooses which adapter is returned, so one
        // call also serves the other controls already on the panel.
        m_selfVoicing = std::make_unique<SySelfVoicing>();
        m_selfVoicing->Adapt(m_frame, 0);
        return FindAdapter(control);
    }

    // A static text labelling the control made after it.
    void Label(const wxString& text) { new wxStaticText(m_panel, wxID_ANY, text); }

    // Windows are held by plain pointers because a wxWidgets parent window deletes its children:
    // m_panel goes with m_frame, and the controls go with the panel.
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    std::unique_ptr<SySelfVoicing> m_selfVoicing;
};

// One row of the table below. The control is described by a function, not a pointer, because it
// must be created after the panel was emptied and after its label was added.
struct StateCase
{
    const char* name;
    std::function<wxWindow*(wxWindow* parent)> make;
    const char* type;
    // Compared whole with GetStateText(true), so line breaks and leading spaces count.
    const char* brief;
};
} // namespace

TEST_F(ControlAdaptersTest, BriefStatesFollowEachScheme)
{
    const wxString html1000(wxT('a'), 1000);
    // "Fruit" in the expected texts comes from the static text that the loop puts before the
    // control, with its colon dropped. Buttons, check boxes, radio buttons and toggle buttons
    // speak their own label instead, without the ampersand, and a check box with an empty label
    // does not borrow "Fruit".
    const std::vector<StateCase> cases = {
        {"empty list box", [](wxWindow* p) { return new wxListBox(p, wxID_ANY); }, "list box",
         "Fruit.\n There are no items."},
        {"one selected item",
         [](wxWindow* p) {
             auto* list = new wxListBox(p, wxID_ANY);
             list->Append("Apple");
             // The brief state gives the position as wxWidgets counts it, from 0, so the only item
             // reads "Selection is 0: Apple". The spoken selection events tested further down
             // count from 1.
             list->SetSelection(0);
             return list;
         },
         "list box", "Fruit.\n There is 1 item. Selection is 0: Apple."},
        {"two items, none selected",
         [](wxWindow* p) {
             auto* list = new wxListBox(p, wxID_ANY);
             // The temporary vector lives until the end of this full statement, long enough for
             // wxArrayString to copy both strings out of the pointer.
             list->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
             return list;
         },
         "list box", "Fruit.\n There are 2 items."},
        {"multiple selection never names it",
         [](wxWindow* p) {
             auto* list = new wxListBox(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                        nullptr, wxLB_EXTENDED);
             list->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
             // Banana really is selected here, yet the expected text stops at the count: a list
             // box that allows several selections does not name one in its brief state.
             list->SetSelection(1);
             return list;
         },
         "list box", "Fruit.\n There are 2 items."},
        {"check list box", [](wxWindow* p) { return new wxCheckListBox(p, wxID_ANY); },
         "check list box", "Fruit.\n There are no items."},
        {"choice names its selection from 0",
         [](wxWindow* p) {
             auto* choice = new wxChoice(p, wxID_ANY);
             choice->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
             choice->SetSelection(1);
             return choice;
         },
         "choice", "Fruit.\n There are 2 items. Selection is 1: Banana."},
        {"empty combo box",
         [](wxWindow* p) { return new wxComboBox(p, wxID_ANY); }, "combobox",
         "Fruit.\n There are no items. There is no value."},
        {"combo box value",
         [](wxWindow* p) { return new wxComboBox(p, wxID_ANY, "Pear"); }, "combobox",
         "Fruit.\n There are no items. The current value is Pear."},
        {"disabled OK button",
         [](wxWindow* p) {
             auto* button = new wxButton(p, wxID_ANY, "&OK");
             button->Disable();
             return button;
         },
         "button", "OK.\n not available."},
        {"check box without a label", [](wxWindow* p) { return new wxCheckBox(p, wxID_ANY, ""); },
         "checkbox", " disabled"},
        {"checked box",
         [](wxWindow* p) {
             auto* box = new wxCheckBox(p, wxID_ANY, "&Wrap");
             box->SetValue(true);
             return box;
         },
         "checkbox", "Wrap.\n enabled"},
        {"undetermined three-state box",
         [](wxWindow* p) {
             auto* box = new wxCheckBox(p, wxID_ANY, "Mixed", wxDefaultPosition, wxDefaultSize,
                                        wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
             // Needs the three-state style given above; an ordinary check box has no undetermined
             // value to set.
             box->Set3StateValue(wxCHK_UNDETERMINED);
             return box;
         },
         "checkbox", "Mixed.\n undetermined state"},
        {"selected radio button",
         [](wxWindow* p) {
             auto* radio = new wxRadioButton(p, wxID_ANY, "&Large", wxDefaultPosition,
                                             wxDefaultSize, wxRB_GROUP);
             radio->SetValue(true);
             return radio;
         },
         "radio button", "Large.\n enabled"},
        {"released toggle button",
         [](wxWindow* p) { return new wxToggleButton(p, wxID_ANY, "Bold"); }, "toggle button",
         "Bold.\n disabled"},
        {"slider",
         [](wxWindow* p) { return new wxSlider(p, wxID_ANY, 50, 0, 100); }, "slider",
         "Fruit.\n A value between 0 and 100.\n The current value is 50."},
        {"a static box states nothing",
         [](wxWindow* p) { return new wxStaticBox(p, wxID_ANY, "Group"); }, "static box", ""},
        {"spin control",
         [](wxWindow* p) {
             // The last three numbers are minimum, maximum and initial value: 0, 10, 3 gives
             // "between 0 and 10" and "current value is 3". The slider above takes its value
             // first: 50, then 0 and 100.
             return new wxSpinCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 10, 3);
         },
         "spin control", "Fruit.\n A value between 0 and 10.\n The current value is 3."},
        {"hyperlink",
         [](wxWindow* p) { return new wxHyperlinkCtrl(p, wxID_ANY, "Home", "http://example.org"); },
         "web address", "Fruit.\n The web address is http://example.org."},
        {"notebook",
         [](wxWindow* p) {
             auto* book = new wxNotebook(p, wxID_ANY);
             // Passing true selects this page, whose index is 0. The notebook speaks it as tab 1,
             // unlike the list states, which keep the index counted from 0.
             book->AddPage(new wxPanel(book), "One", true);
             book->AddPage(new wxPanel(book), "Two");
             return book;
         },
         "tab control", "Fruit.\n  The current tab is 1, One."},
        {"a list book states nothing",
         [](wxWindow* p) {
             auto* book = new wxListbook(p, wxID_ANY);
             book->AddPage(new wxPanel(book), "One", true);
             return book;
         },
         "tab control", ""},
        {"single-selection report list never names it",
         [](wxWindow* p) {
             auto* list = new wxListCtrl(p, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxLC_REPORT | wxLC_SINGLE_SEL);
             list->AppendColumn("Name");
             list->InsertItem(0, "Apple");
             // The second flag is the mask saying which state bits to change. Apple does become
             // selected, but the expected text still gives only the count; the next case, without
             // the single-selection style, does name its item.
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             return list;
         },
         "list control", "Fruit.\n There is 1 item."},
        {"multiple-selection report list names the first selected",
         [](wxWindow* p) {
             auto* list = new wxListCtrl(p, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxLC_REPORT);
             list->AppendColumn("Name");
             list->InsertItem(0, "Apple");
             list->InsertItem(1, "Banana");
             // Selects index 1 and leaves index 0 alone, so the first selected item is Banana and
             // the text reads "Selection is 1: Banana".
             list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             return list;
         },
         "list control", "Fruit.\n There are 2 items. Selection is 1: Banana."},
        {"an icon list says only its count",
         [](wxWindow* p) {
             auto* list = new wxListCtrl(p, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxLC_ICON);
             list->InsertItem(0, "Apple");
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             return list;
         },
         "list control", "Fruit.\n There is 1 item."},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The panel is emptied and the label added anew before the control is made. An old control
        // left between them would change what the label belongs to.
        m_panel->DestroyChildren();
        Label("Fruit:");
        wxWindow* control = c.make(m_panel);
        SyAdapter* adapter = Adapt(control);
        // A missing adapter ends the whole test, since the lines below use the pointer. A wrong
        // text is only recorded, and the remaining cases still run.
        ASSERT_TRUE(adapter);
        EXPECT_EQ(adapter->GetTypeName(), c.type);
        EXPECT_EQ(adapter->GetStateText(true), c.brief);
    }
}

TEST_F(ControlAdaptersTest, TreesCountTopLevelItemsAndNameTheFocusedOne)
{
    for (long style : {long(wxTR_DEFAULT_STYLE), long(wxTR_DEFAULT_STYLE | wxTR_MULTIPLE)})
    {
        SCOPED_TRACE(style);
        m_panel->DestroyChildren();
        auto* tree = new wxTreeCtrl(m_panel, wxID_ANY, wxDefaultPosition, wxSize(200, 200), style);
        const wxTreeItemId root = tree->AddRoot("Root");
        const wxTreeItemId first = tree->AppendItem(root, "First");
        tree->AppendItem(root, "Second");
        // Ten children under First make a wrong count visible: the expected number stays 2, not
        // 12, and the full text lists First and Second without the inner items.
        for (int i = 0; i < 10; ++i)
            tree->AppendItem(first, wxString::Format("Inner %d", i));
        tree->SelectItem(first);
        // Selection and focus are both put on First, because in a multiple-selection tree they are
        // separate and the spoken item is the focused one.
        tree->SetFocusedItem(first);
        SyAdapter* adapter = Adapt(tree);
        ASSERT_TRUE(adapter);
        // GetSelection on a multiple-selection tree would assert here.
        EXPECT_EQ(adapter->GetContentText(true), "There are 2 top-level items. Selection is First.");
        EXPECT_EQ(adapter->GetContentText(false),
                  "There are 2 top-level items. Top level items are:  First;\n Selected. Second;\n");
    }
    // This tree gets no root at all, so the adapter must cope with a missing root item as well as
    // with missing children.
    m_panel->DestroyChildren();
    auto* empty = new wxTreeCtrl(m_panel, wxID_ANY);
    EXPECT_EQ(Adapt(empty)->GetContentText(true), "There are no items.");
}

TEST_F(ControlAdaptersTest, HtmlIsCutAfterAThousandCharactersOnlyWhenBrief)
{
    auto* html = new wxHtmlWindow(m_panel, wxID_ANY);
    SyAdapter* adapter = Adapt(html);
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->GetTypeName(), "HTML window");
    // Exactly 1000 characters is the longest text still read whole. With 1001 the brief text keeps
    // the first 1000 and adds the notice, while the full text keeps all 1001. The page is set
    // after adapting, so the adapter has to read the window's current content.
    html->SetPage(wxString(wxT('a'), 1000));
    EXPECT_EQ(adapter->GetContentText(true), wxString(wxT('a'), 1000));
    html->SetPage(wxString(wxT('a'), 1001));
    EXPECT_EQ(adapter->GetContentText(true),
              wxString(wxT('a'), 1000) + ". (remaining text omitted)");
    EXPECT_EQ(adapter->GetContentText(false), wxString(wxT('a'), 1001));
}

TEST_F(ControlAdaptersTest, DescribeContextListsEveryItem)
{
    Label("Fruit:");
    auto* list = new wxListBox(m_panel, wxID_ANY);
    list->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
    list->SetSelection(0);
    auto* checks = new wxCheckListBox(m_panel, wxID_ANY);
    checks->Append("Tea");
    checks->Check(0);
    // Adapting for the list covers the check list too, as both are in the same frame; its adapter
    // is simply looked up below.
    ASSERT_TRUE(Adapt(list));
    FindAdapter(list)->Describe(true, false);
    // Type, label and content arrive as a single utterance. In the full text items are numbered
    // from 1 and the selected one is marked in place, which replaces the brief "Selection is 0:
    // Apple".
    EXPECT_EQ(Flush(), std::vector<wxString>{
                           "list box. Fruit.\n There are 2 items. 1. Apple;\n Selected. 2. Banana.\n"});
    EXPECT_EQ(FindAdapter(checks)->GetContentText(false), "There is 1 item. 1. Tea;\n Checked.");
}

TEST_F(ControlAdaptersTest, ControlsAnnounceTheirOwnEvents)
{
    auto* list = new wxListBox(m_panel, wxID_ANY);
    list->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
    auto* choice = new wxChoice(m_panel, wxID_ANY);
    choice->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
    auto* box = new wxCheckBox(m_panel, wxID_ANY, "Wrap");
    auto* spin = new wxSpinCtrl(m_panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 10, 4);
    auto* book = new wxListbook(m_panel, wxID_ANY);
    book->AddPage(new wxPanel(book), "One", true);
    book->AddPage(new wxPanel(book), "Two");
    auto* link = new wxHyperlinkCtrl(m_panel, wxID_ANY, "Home", "http://example.org");
    auto* tree = new wxTreeCtrl(m_panel, wxID_ANY);
    const wxTreeItemId child = tree->AppendItem(tree->AddRoot("Root"), "Child");
    Adapt(m_panel);

    // Hand-built events carry neither id nor source, so both are filled in here. The id matters:
    // the last case sends a list event with another id and expects silence. ProcessEvent runs the
    // handlers before it returns.
    auto send = [](wxWindow* window, wxEvent& event) {
        event.SetId(window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    // The functions capture the controls above by reference and run within this test. Where the
    // event and the control could disagree, the expected text shows which one is believed.
    const struct
    {
        const char* name;
        std::function<void()> fire;
        std::vector<wxString> spoken;
    } cases[] = {
        {"list selection counts from 1",
         [&] {
             wxCommandEvent event(wxEVT_LISTBOX);
             // The spoken number is the event's index plus one: 1 becomes "item 2". A negative
             // index, as in the next case, means that nothing is selected.
             event.SetInt(1);
             send(list, event);
         },
         {"selected item 2"}},
        {"no selection is not announced",
         [&] {
             wxCommandEvent event(wxEVT_LISTBOX);
             event.SetInt(-1);
             send(list, event);
         },
         {}},
        {"choice",
         [&] {
             wxCommandEvent event(wxEVT_CHOICE);
             event.SetInt(0);
             send(choice, event);
         },
         {"selected item 1, Apple"}},
        {"check box",
         [&] {
             // Setting the value from code raises no event, so one is sent by hand. That event
             // carries no checked flag, so "enabled" must come from the box itself.
             box->SetValue(true);
             wxCommandEvent event(wxEVT_CHECKBOX);
             send(box, event);
         },
         {"pressed checkbox. Wrap.\n enabled"}},
        {"spin control",
         [&] {
             // The event is given no value, yet 4 is expected: the adapter has to ask the control,
             // which was created with 4.
             wxSpinEvent event(wxEVT_SPINCTRL);
             send(spin, event);
         },
         {"updated spin value to 4."}},
        {"a list book's page change",
         [&] {
             // The last two arguments are the new and the old page. The book itself still shows
             // page 0, so "Two" follows from the event's index 1.
             wxBookCtrlEvent event(wxEVT_LISTBOOK_PAGE_CHANGED, book->GetId(), 1, 0);
             send(book, event);
         },
         {"changed page to Two."}},
        {"hyperlink",
         [&] {
             wxHyperlinkEvent event(link, link->GetId(), "http://example.org");
             send(link, event);
         },
         {"activating web address http://example.org."}},
        {"tree",
         [&] {
             wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, child);
             send(tree, event);
         },
         {"selected item Child."}},
        {"someone else's event",
         [&] {
             // Source and index are valid and only the id differs from the list's, so the silence
             // is due to the id alone.
             wxCommandEvent event(wxEVT_LISTBOX, wxID_ANY);
             event.SetInt(1);
             event.SetEventObject(list);
             list->GetEventHandler()->ProcessEvent(event);
         },
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what was already spoken and what is still queued. The whole list of utterances is
        // compared, so one leftover would fail a case, above all those that expect none.
        RecordedSpeech::Clear();
        Speech().ClearQueue(SySpeechChannelMain);
        c.fire();
        EXPECT_EQ(Flush(), c.spoken);
    }
}

TEST_F(ControlAdaptersTest, FocusOnAListWithoutSelectionReadsTheSelectionItMade)
{
    auto* first = new wxButton(m_panel, wxID_ANY, "First", wxPoint(0, 0));
    Label("Fruit:");
    auto* list = new wxListBox(m_panel, wxID_ANY, wxPoint(0, 50), wxSize(200, 100));
    list->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
    Adapt(list);
    m_frame->Raise();
    first->SetFocus();
    // Focus must first rest on another control, so that moving it to the list is a real change.
    // The short wait afterwards lets the button's own announcement arrive before it is cleared
    // away.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));
    RunLoopFor(50);
    RecordedSpeech::Clear();
    Speech().ClearQueue(SySpeechChannelMain);

    list->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == list; }));
    RunLoopFor(100);
    const std::vector<wxString> spoken = Flush();
    // One utterance is expected although both the focus and the selection change. It also guards
    // the indexing below.
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(spoken[0].StartsWith("list box. Fruit.\n There are 2 items.")) << spoken[0];
    // GTK selects the first row as the list takes the focus.
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(spoken[0].EndsWith("Selection is 0: Apple.\n")) << spoken[0];
}

TEST_F(ControlAdaptersTest, AChoiceDescribesItselfOnFocus)
{
    auto* first = new wxButton(m_panel, wxID_ANY, "First", wxPoint(0, 0));
    Label("Fruit:");
    auto* choice = new wxChoice(m_panel, wxID_ANY, wxPoint(0, 50));
    choice->Append(wxArrayString(2, std::vector<wxString>{"Apple", "Banana"}.data()));
    choice->SetSelection(1);
    Adapt(choice);
    m_frame->Raise();
    first->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));
    RunLoopFor(50);
    RecordedSpeech::Clear();
    Speech().ClearQueue(SySpeechChannelMain);

    choice->SetFocus();
    // Watches the speech instead of the focused window, flushing on each pass. One utterance with
    // this beginning is enough, whatever else is spoken around it.
    EXPECT_TRUE(RunLoopUntil([&] {
        Speech().FlushSpeech();
        for (const wxString& text : Spoken())
            if (text.StartsWith("choice. Fruit.\n There are 2 items. Selection is 1: Banana."))
                return true;
        return false;
    }));
}

TEST_F(ControlAdaptersTest, ADialogOfStandardControlsDescribesEachInTurn)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Order");
    new wxStaticText(dialog, wxID_ANY, "Fruit:");
    auto* choice = new wxChoice(dialog, wxID_ANY);
    choice->Append("Apple");
    choice->SetSelection(0);
    new wxCheckBox(dialog, wxID_ANY, "Gift wrap");
    new wxButton(dialog, wxID_OK, "OK");
    // A local object is used because the fixture's Adapt only handles m_frame, and this dialog is
    // a separate top-level window.
    SySelfVoicing selfVoicing;
    selfVoicing.Adapt(dialog, 0);
    // Show, unlike ShowModal, returns at once, so the test can go on to read the content.
    dialog->Show();
    const wxString content = FindAdapter(dialog)->GetContentText(false);
    const wxString expected[] = {"These are the dialog controls:", "choice.\n",
                                 "Fruit.\n There is 1 item. Selection is 0: Apple.\n",
                                 "checkbox.\n", "Gift wrap.\n disabled.\n", "button.\n", "OK.\n"};
    // Each search starts where the previous piece ended, which checks the order but allows other
    // text between pieces. If the 30-character heading is found at 0, "choice.\n" is looked for
    // from 30 on.
    size_t at = 0;
    for (const wxString& piece : expected)
    {
        const size_t found = content.find(piece, at);
        ASSERT_NE(found, wxString::npos) << piece << " in " << content;
        at = found + piece.length();
    }
    EXPECT_FALSE(content.Contains("static text")) << "labels are read with their controls";
    // Detached while the dialog still exists, before the local object goes out of scope.
    selfVoicing.Unadapt();
}

// Real keys in a check list: moving names the item with its mark, Space says the new mark.
TEST_F(ControlAdaptersTest, ACheckListNamesTheItemAndItsMarkAsTheKeysMoveAndTick)
{
    auto* first = new wxButton(m_panel, wxID_ANY, "First", wxPoint(0, 0));
    Label("File types:");
    auto* list = new wxCheckListBox(m_panel, wxID_ANY, wxPoint(0, 50), wxSize(200, 100));
    list->Append(wxArrayString(2, std::vector<wxString>{"Epub books", "MP3 audio files"}.data()));
    list->Check(0);
    Adapt(list);
    m_frame->Raise();
    first->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));
    list->SetFocus();
    // Also waits for row 0 to be selected, because the first Down must start there to land on item
    // 2.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == list && list->GetSelection() == 0; }));
    RunLoopFor(100);

    wxUIActionSimulator keys;
    // The steps build on one another. MP3 starts unticked, the first Space ticks it and the second
    // unticks it; Up then returns to Epub, whose tick from the setup must be untouched.
    const struct
    {
        int key;
        const char* heard;
    } steps[] = {
        {WXK_DOWN, "selected item 2, MP3 audio files. Not checked."},
        {WXK_SPACE, "MP3 audio files. Checked."},
        {WXK_SPACE, "MP3 audio files. Not checked."},
        {WXK_UP, "selected item 1, Epub books. Checked."},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.heard);
        // Flushing comes before clearing, so that speech still queued from the previous step ends
        // up in the record and is dropped with it.
        Flush();
        RecordedSpeech::Clear();
        keys.Char(step.key);
        EXPECT_TRUE(RunLoopUntil([&] {
            Speech().FlushSpeech();
            const std::vector<wxString> texts = Spoken();
            return !texts.empty() && texts.back() == step.heard;
        })) << (Spoken().empty() ? wxString("nothing") : Spoken().back());
    }
    // Two presses of Space cancel out, so the control itself must agree with the last mark that
    // was spoken.
    EXPECT_FALSE(list->IsChecked(1));
}

// Real keys through a combo box: one Tab stop (GTK's drop-down button is out of the Tab order),
// and Down there names the new value; another box refilled by the program meanwhile is silent.
TEST_F(ControlAdaptersTest, AComboBoxIsOneTabStopAndDownNamesTheNewValue)
{
    auto* first = new wxButton(m_panel, wxID_ANY, "First", wxPoint(0, 0));
    Label("Fruit:");
    const wxString fruit[] = {"Apple", "Banana", "Cherry"};
    // Read-only, so Down picks the next of the three strings: from Apple to Banana, which is item
    // 2.
    auto* combo = new wxComboBox(m_panel, wxID_ANY, "Apple", wxPoint(0, 50), wxDefaultSize, 3, fruit, wxCB_READONLY);
    Label("Dishes:");
    auto* dishes = new wxComboBox(m_panel, wxID_ANY, "Pie", wxPoint(0, 100), wxDefaultSize, 0, nullptr, wxCB_READONLY);
    new wxButton(m_panel, wxID_ANY, "Last", wxPoint(0, 150));
    // Skip lets the event travel on to other handlers, so the fruit box can still announce its
    // change. The refill then alters the dishes box without the user touching it.
    combo->Bind(wxEVT_COMBOBOX, [dishes](wxCommandEvent& event) {
        event.Skip();
        dishes->Clear();
        dishes->Append("Tart");
    });
    Adapt(combo);
    m_frame->Raise();
    first->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));
    RunLoopFor(100);

    wxUIActionSimulator keys;
    // Sends one key and waits until the latest utterance begins with the given text. Only the
    // beginning is compared, as a box goes on to describe its items and value.
    auto press = [&](int key, int modifiers, const wxString& heard) {
        SCOPED_TRACE(heard);
        Flush();
        RecordedSpeech::Clear();
        keys.Char(key, modifiers);
        EXPECT_TRUE(RunLoopUntil([&] {
            Speech().FlushSpeech();
            const std::vector<wxString> texts = Spoken();
            return !texts.empty() && texts.back().StartsWith(heard);
        })) << (Spoken().empty() ? wxString("nothing") : Spoken().back());
    };
    // Each press starts from the focus the last one left. If a box had a second Tab stop, the next
    // Tab would not reach the control named here; going back with Shift checks the same in the
    // other direction and ends on the fruit box for Down.
    press(WXK_TAB, wxMOD_NONE, "combobox. Fruit.");
    press(WXK_TAB, wxMOD_NONE, "combobox. Dishes.");
    press(WXK_TAB, wxMOD_NONE, "button. Last.");
    press(WXK_TAB, wxMOD_SHIFT, "combobox. Dishes.");
    press(WXK_TAB, wxMOD_SHIFT, "combobox. Fruit.");
    press(WXK_DOWN, wxMOD_NONE, "selected item 2, Banana");
    // The record is not cleared after the last press, so a late announcement from the refilled box
    // would become the last entry and fail the check.
    RunLoopFor(100);
    Speech().FlushSpeech();
    EXPECT_EQ(Spoken().back(), "selected item 2, Banana") << "the refilled box said nothing after it";
    EXPECT_EQ(dishes->GetValue(), "");
}

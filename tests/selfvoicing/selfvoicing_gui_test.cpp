/*
 * Checks which windows get a speaking adapter and who deletes it. SySelfVoicing walks a window
 * tree, pushes an adapter onto each window of a known kind and keeps a record of them; Unadapt
 * takes off exactly those. The tests then destroy windows, the adapting object and adapters in
 * different orders, since an adapter may outlast its window until the event loop deletes it.
 */
#include "selfvoicing/selfvoicing.h"

#include "selfvoicing/adaptationhandler.h"
#include "selfvoicing/frameadapter.h"
#include "selfvoicing/standardadapters.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/logcapture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

namespace
{
// A dialog > panel > buttons tree; the second button shares the first one's id.
class SelfVoicingTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_dialog = new wxDialog(nullptr, wxID_ANY, "Tree");
        m_panel = new wxPanel(m_dialog);
        m_first = new wxButton(m_panel, wxID_OK, "First");
        m_second = new wxButton(m_panel, wxID_OK, "Second", wxPoint(100, 0));
    }

    static bool IsKind(wxWindow* window, wxClassInfo* kind)
    {
        SyAdapter* adapter = FindAdapter(window);
        return adapter && adapter->IsKindOf(kind);
    }

    // Pushed handlers form a chain that starts at GetEventHandler() and ends at the window itself,
    // so the steps between them are the adapters. A window without one counts 0.
    static int AdaptersOn(wxWindow* window)
    {
        int count = 0;
        for (wxEvtHandler* h = window->GetEventHandler(); h != window; h = h->GetNextHandler())
            ++count;
        return count;
    }

    std::vector<wxWindow*> Tree() const { return {m_dialog, m_panel, m_first, m_second}; }

    wxDialog* m_dialog = nullptr;
    wxPanel* m_panel = nullptr;
    wxButton* m_first = nullptr;
    wxButton* m_second = nullptr;
};

// Made and owned by a test, unlike the adapters SySelfVoicing creates, to show that adapting
// leaves foreign ones alone.
class HandMadeAdapter : public SyButtonAdapter
{
public:
    HandMadeAdapter() : SyButtonAdapter(wxT("own")) {}
};
} // namespace

TEST_F(SelfVoicingTest, EveryWindowOfTheTreeGetsOneAdapterAndUnadaptRemovesThem)
{
    SySelfVoicing selfVoicing;
    ASSERT_TRUE(selfVoicing.Adapt(m_dialog, 0));
    EXPECT_TRUE(IsKind(m_dialog, wxCLASSINFO(SyDialogAdapter)));
    EXPECT_TRUE(IsKind(m_panel, wxCLASSINFO(SyPanelAdapter)));
    EXPECT_TRUE(IsKind(m_first, wxCLASSINFO(SyButtonAdapter)));
    EXPECT_TRUE(IsKind(m_second, wxCLASSINFO(SyButtonAdapter)));
    for (wxWindow* window : Tree())
        EXPECT_EQ(AdaptersOn(window), 1);
    EXPECT_EQ(FindAdapter(m_first)->GetSpeech(), &Speech());
    EXPECT_EQ(FindAdapter(m_first)->GetShortcutManager(), &m_shortcuts);
    // One each for the dialog, the panel and the two buttons.
    EXPECT_EQ(selfVoicing.GetRecord().GetLiveCount(), 4u);

    EXPECT_FALSE(selfVoicing.Adapt(m_dialog, 0)) << "adapting twice is refused";
    EXPECT_EQ(AdaptersOn(m_first), 1);

    EXPECT_TRUE(selfVoicing.Unadapt());
    for (wxWindow* window : Tree())
        EXPECT_EQ(FindAdapter(window), nullptr);
    EXPECT_FALSE(selfVoicing.Unadapt());

    // Passing null adapts the window remembered from the earlier call.
    EXPECT_TRUE(selfVoicing.Adapt(nullptr, 0)) << "the same window again after unadapting";
    EXPECT_EQ(selfVoicing.GetRecord().GetLiveCount(), 4u);
}

TEST_F(SelfVoicingTest, AnAdapterAttachedByHandSurvivesEvenOnASharedId)
{
    // The second button speaks with its own adapter, as a speaking text control does.
    HandMadeAdapter own;
    // This is attached before adapting, and to the button that shares its id with the first:
    // finding windows by id alone would mix up the two, and their adapters with them.
    SetAdapter(m_second, &own);
    {
        SySelfVoicing selfVoicing(m_dialog);
        ASSERT_TRUE(selfVoicing.Adapt(nullptr, 0));
        EXPECT_EQ(FindAdapter(m_second), &own) << "a window with an adapter keeps it";
        // Three of the four windows are recorded, because the second button brought its own
        // adapter. When the block ends, the destructor removes those three and nothing else.
        EXPECT_EQ(selfVoicing.GetRecord().GetLiveCount(), 3u);
    }
    EXPECT_EQ(FindAdapter(m_second), &own);
    EXPECT_EQ(FindAdapter(m_first), nullptr);

    // Its window's destruction takes it off the window but leaves its deletion to the owner.
    m_second->Destroy();
    EXPECT_EQ(own.GetAdaptedWindow(), nullptr);
    // Removing an adapter from a window that does not carry it is refused.
    EXPECT_FALSE(RemoveAdapter(m_first, &own));
}

TEST_F(SelfVoicingTest, ADestroyedChildTakesItsAdapterAlong)
{
    SySelfVoicing selfVoicing;
    ASSERT_TRUE(selfVoicing.Adapt(m_dialog, 0));
    // The weak reference turns null when the adapter is deleted, which lets the test watch the
    // deletion without owning the object.
    wxWeakRef<SyAdapter> adapter = FindAdapter(m_first);
    ASSERT_TRUE(adapter);
    m_first->Destroy();
    // A child window is destroyed at once and the count falls from 4 to 3 with it, but the adapter
    // itself is deleted later, from the event loop.
    EXPECT_EQ(selfVoicing.GetRecord().GetLiveCount(), 3u);
    EXPECT_TRUE(RunLoopUntil([&] { return !adapter; })) << "the adapter is deleted, not leaked";
    EXPECT_TRUE(selfVoicing.Unadapt());
    EXPECT_EQ(FindAdapter(m_second), nullptr);
}

TEST_F(SelfVoicingTest, UnadaptBeforeTheDeletionRunsAndAfterTheWholeTreeIsGone)
{
    // Held by pointer so that it can be deleted after its windows are gone but before the loop has
    // run the adapters' pending deletions.
    auto* selfVoicing = new SySelfVoicing;
    ASSERT_TRUE(selfVoicing->Adapt(m_dialog, 0));
    m_second->Destroy();
    EXPECT_TRUE(selfVoicing->Unadapt()) << "the dead window's adapter is left to its own deletion";
    ASSERT_TRUE(selfVoicing->Adapt(nullptr, 0));
    wxWeakRef<SyAdapter> dialogAdapter = FindAdapter(m_dialog);
    // Plain delete is used because Destroy() would put off the end of a top level window, and the
    // checks below need the whole tree gone now.
    delete m_dialog;
    // The adapter may be deleted already or still await deletion; in the second case it must no
    // longer point to the window.
    EXPECT_FALSE(dialogAdapter && dialogAdapter->GetAdaptedWindow());
    EXPECT_FALSE(selfVoicing->Unadapt());
    EXPECT_FALSE(selfVoicing->IsAdapted());
    delete selfVoicing;
    EXPECT_TRUE(RunLoopUntil([&] { return !dialogAdapter; }));
}

TEST_F(SelfVoicingTest, AFrameGetsTheFrameAdapterAndUnknownKindsStaySilent)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    auto* panel = new wxPanel(frame);
    auto* plain = new wxWindow(panel, wxID_ANY);
    auto* unbuilt = new wxCheckBox(panel, wxID_ANY, "Not yet voiced");
    // Capturing starts before adapting so that a message about the plain window would be caught: a
    // kind without a handler is skipped without a log entry.
    ScopedLogCapture log;
    SySelfVoicing selfVoicing;
    ASSERT_TRUE(selfVoicing.Adapt(frame, 0));
    EXPECT_TRUE(IsKind(frame, wxCLASSINFO(SyFrameAdapter)));
    EXPECT_EQ(FindAdapter(plain), nullptr);
    ASSERT_NE(FindAdapter(unbuilt), nullptr) << "check boxes have their adapter now";
    EXPECT_EQ(FindAdapter(unbuilt)->GetTypeName(), "checkbox");
    EXPECT_TRUE(log->Messages().empty());
    EXPECT_EQ(FindVoiceAdaptationHandler(plain), nullptr);
    EXPECT_NE(FindVoiceAdaptationHandler(panel), nullptr);
    EXPECT_TRUE(selfVoicing.Unadapt());
}

/*
 * Drives the speech settings panel and its dialog, mostly over fake engines, and checks what
 * travels between the controls, the settings record and the speech object. A test gives the panel
 * a record, fills the engine choice and transfers to the window; it then acts on the controls and
 * reads the outcome back from the engines, the record or the recorded speech. Those places must
 * agree after an engine change, so many checks look at more than one. The browsing tests use the
 * real eSpeak handler with files in a temporary home, and the last tests add self-voicing or a
 * modal loop.
 */
#include "engines/ui/speechsettingspanel.h"

#include "engines/transformer.h"
#include "engines/ttshandler_external.h"
#include "engines/ui/pronunciationdialog.h"
#include "selfvoicing/adapter.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/engines/ui/chooseranswer.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/controlevents.h"
#include "tests/support/fakeengines.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>

namespace
{
using Panel = wxTTSSpeechSettingsPanel;

// Holds one speech object with the fake engines registered and Microsoft SAPI current, plus a
// frame to parent the panels. A test that wants another engine current has to select it itself.
class SpeechSettingsPanelTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        AddFakeEngines(m_speech);
        m_speech.SetEngine(wxT("Microsoft SAPI"));
        m_speech.SetTransformer(&m_transformer);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Speech");
    }

    // A panel editing m_speech from a record naming the engine, as the preferences fill it.
    Panel* MakePanel(const wxString& engine = wxT("Microsoft SAPI"))
    {
        // The order matters: the record must be in the panel before the engine choice is filled
        // from it, and the transfer then shows the engine that the fill settled on.
        auto* panel = new Panel(m_frame);
        wxTTSVoiceSettings settings;
        settings.m_engine = engine;
        settings.m_speech = &m_speech;
        panel->SetSettings(settings);
        panel->FillEngineChoice(panel->GetSettings());
        panel->TransferDataToWindow();
        return panel;
    }

    // The cast is unchecked, so this is only for names that AddFakeEngines registered in m_speech.
    // The tests that build their own wxTextToSpeech can't use it.
    FakeEngine* Engine(const wxString& name) { return static_cast<FakeEngine*>(m_speech.FindHandler(name)); }

    // Goes through the choice control rather than the speech object, so the panel's own handling
    // of an engine change is what gets tested.
    static void SelectEngine(Panel* panel, const wxString& name) { ChooseEntry(panel->GetEngineChoice(), name); }

    static std::vector<int> EnabledEngineControls(Panel* panel)
    {
        // Runs the update handlers of the panel and its children at once; otherwise the enabled
        // states would wait for idle time and the loop would read old ones.
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::vector<int> enabled;
        // Relies on the ids from ID_PROGRAM to ID_PITCH being consecutive and each having a
        // window, since the result of FindWindow is used unchecked. Ids are collected in ascending
        // order, so expected lists must be written in that order too.
        for (int id = Panel::ID_PROGRAM; id <= Panel::ID_PITCH; ++id)
            if (panel->FindWindow(id)->IsEnabled())
                enabled.push_back(id);
        return enabled;
    }

    wxTextToSpeech m_speech;
    wxTTSTransformer m_transformer;
    wxFrame* m_frame = nullptr;
};
} // namespace

TEST_F(SpeechSettingsPanelTest, EngineControlsAreEnabledByTheEngineCapabilities)
{
    Panel* panel = MakePanel();
    struct Case
    {
        const char* engine;
        std::vector<int> enabled;
    };
    // SAPI offers only voice, speed and volume. eSpeak enables the whole range of ids, and
    // Cepstral the same range without ID_VARIANT.
    const Case cases[] = {
        {"Microsoft SAPI", {Panel::ID_VOICE, Panel::ID_SPEED, Panel::ID_VOLUME}},
        {"eSpeak",
         {Panel::ID_PROGRAM, Panel::ID_BROWSE_PROGRAM, Panel::ID_DATA_FOLDER, Panel::ID_BROWSE_DATA_FOLDER,
          Panel::ID_VOICE, Panel::ID_VARIANT, Panel::ID_SPEED, Panel::ID_VOLUME, Panel::ID_PITCH}},
        {"Cepstral",
         {Panel::ID_PROGRAM, Panel::ID_BROWSE_PROGRAM, Panel::ID_DATA_FOLDER, Panel::ID_BROWSE_DATA_FOLDER,
          Panel::ID_VOICE, Panel::ID_SPEED, Panel::ID_VOLUME, Panel::ID_PITCH}},
    };
    for (const Case& c : cases)
    {
        SelectEngine(panel, c.engine);
        EXPECT_EQ(m_speech.GetEngine(), c.engine);
        // The record must follow the choice at once; no transfer from the window is made here.
        EXPECT_EQ(panel->GetSettings().m_engine, c.engine);
        EXPECT_EQ(EnabledEngineControls(panel), c.enabled) << c.engine;
        for (int id : {int(Panel::ID_ENGINE), int(Panel::ID_TEST_TEXT), int(Panel::ID_TEST),
                       int(Panel::ID_PRONUNCIATIONS), int(Panel::ID_RESET)})
            EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    }

    // Without a speech object nothing is enabled and nothing is transferred.
    panel->GetSettings().m_speech = nullptr;
    // GetSettings gives access to the panel's own record, so clearing the pointer there takes
    // effect on the next update pass. The update handlers and both transfers have to cope with a
    // null speech object.
    EXPECT_TRUE(EnabledEngineControls(panel).empty());
    EXPECT_FALSE(panel->TransferDataToWindow());
    EXPECT_FALSE(panel->TransferDataFromWindow());
}

TEST_F(SpeechSettingsPanelTest, TheFieldsShowTheEngineAndTheRecord)
{
    // Written in capitals on purpose: the list holds "en-rp", and the checks below expect that
    // entry selected with the list's spelling.
    Engine("eSpeak")->SetVoice("EN-RP");
    Engine("eSpeak")->SetVoiceVariant("Male 1");
    m_speech.SetEngine("eSpeak");
    auto* panel = new Panel(m_frame);
    wxTTSVoiceSettings settings;
    settings.m_engine = "eSpeak";
    settings.m_speech = &m_speech;
    settings.m_speed = 70;
    settings.m_volume = 20;
    // The pitch of -1 lies outside the percentages. It must show as -1 and still be -1 when read
    // back from the engine in its own units, while speed and volume go through as percentages.
    settings.m_pitch = -1;
    settings.m_testText = "Hello there.";
    panel->SetSettings(settings);
    panel->FillEngineChoice(panel->GetSettings());
    ASSERT_TRUE(panel->TransferDataToWindow());

    EXPECT_EQ(panel->GetEngineChoice()->GetStringSelection(), "eSpeak");
    EXPECT_EQ(panel->GetEngineChoice()->GetCount(), 3u);
    // A listed voice is chosen whatever its case.
    EXPECT_EQ(panel->GetVoiceCombo()->GetSelection(), 1);
    // The text comes from the list entry, not from the "EN-RP" the engine was given.
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en-rp");
    EXPECT_EQ(panel->GetVariantCombo()->GetValue(), "Male 1");
    EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "espeak");
    EXPECT_EQ(panel->GetSpeedCtrl()->GetValue(), 70);
    EXPECT_EQ(panel->GetVolumeCtrl()->GetValue(), 20);
    EXPECT_EQ(panel->GetPitchCtrl()->GetValue(), -1);
    EXPECT_EQ(panel->GetTestTextCtrl()->GetValue(), "Hello there.");
    EXPECT_TRUE(panel->GetWebSiteLink()->IsShown());
    EXPECT_EQ(panel->GetWebSiteLink()->GetURL(), "http://espeak.sourceforge.net/");

    // A voice typed by hand is kept as the text and set as the voice; the percentages reach the
    // engine.
    panel->GetVoiceCombo()->ChangeValue("en-scottish");
    // Neither ChangeValue nor SetValue on the spin control sends a change event, so the new voice
    // and speed can reach the engine only through the transfer that follows.
    panel->GetSpeedCtrl()->SetValue(80);
    ASSERT_TRUE(panel->TransferDataFromWindow());
    EXPECT_EQ(m_speech.GetVoice(), "en-scottish");
    EXPECT_EQ(m_speech.GetVoiceVariant(), "Male 1");
    EXPECT_EQ(panel->GetSettings().m_speed, 80);
    EXPECT_EQ(Engine("eSpeak")->GetSpeed(wxTTS_UNITS_PERCENT), 80);
    EXPECT_EQ(Engine("eSpeak")->GetPitch(wxTTS_UNITS_ENGINE), -1);
    // Transferring back closes the round trip: "en-scottish" is no list entry, so the combo has no
    // selection but must still show the text.
    ASSERT_TRUE(panel->TransferDataToWindow());
    EXPECT_EQ(panel->GetVoiceCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en-scottish");

    // SAPI has no variants and no web site here: the variant becomes empty and the link hides.
    SelectEngine(panel, "Microsoft SAPI");
    EXPECT_EQ(panel->GetVariantCombo()->GetCount(), 0u);
    EXPECT_FALSE(panel->GetWebSiteLink()->IsShown());
    // With the variant list empty, the transfer must not carry "Male 1" over from eSpeak to SAPI.
    ASSERT_TRUE(panel->TransferDataFromWindow());
    EXPECT_EQ(Engine("Microsoft SAPI")->GetVoiceVariant(), "");
}

TEST_F(SpeechSettingsPanelTest, ARecordNamingNoEngineTakesTheFirst)
{
    // No engine called Festival is registered, so the fill falls back to the first entry of the
    // choice and writes that name into the record as well. Otherwise the record would go on naming
    // an engine that the choice can't show.
    Panel* panel = MakePanel("Festival");
    EXPECT_EQ(panel->GetEngineChoice()->GetStringSelection(), "eSpeak");
    EXPECT_EQ(panel->GetSettings().m_engine, "eSpeak");
}

TEST_F(SpeechSettingsPanelTest, AVoiceTypedForOneEngineSurvivesGoingToAnotherAndBack)
{
    Panel* panel = MakePanel();
    SelectEngine(panel, "eSpeak");
    // The typed text is never transferred by the test. Leaving eSpeak must itself store it in that
    // engine before the fields are refilled for SAPI, or it would be lost.
    panel->GetVoiceCombo()->ChangeValue("en-us-custom");
    SelectEngine(panel, "Microsoft SAPI");
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "Anna");
    EXPECT_EQ(Engine("eSpeak")->GetVoice(), "en-us-custom");
    SelectEngine(panel, "eSpeak");
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en-us-custom");
    // The opposite mistake is checked here: the text typed for eSpeak must not end up as the voice
    // of SAPI.
    EXPECT_EQ(Engine("Microsoft SAPI")->GetVoice(), "Anna");
}

TEST_F(SpeechSettingsPanelTest, AnEngineThatCannotStartLeavesThePreviousOneSelected)
{
    Panel* panel = MakePanel();
    // Has to come before the selection, because the panel tries to start the engine while it
    // handles the choice.
    Engine("Cepstral")->SetInitializes(false);
    // Must be in place before the selection so that it catches the message logged when the engine
    // fails to start.
    ScopedLogCapture log;
    SelectEngine(panel, "Cepstral");
    // By now the control has already moved to Cepstral, so the panel has to turn it back. The
    // speech object and the record must name the old engine too, or the three would disagree.
    EXPECT_EQ(panel->GetEngineChoice()->GetStringSelection(), "Microsoft SAPI");
    EXPECT_EQ(m_speech.GetEngine(), "Microsoft SAPI");
    EXPECT_EQ(panel->GetSettings().m_engine, "Microsoft SAPI");
    EXPECT_TRUE(log->Contains("Sorry, could not initialize Cepstral."));
}

TEST_F(SpeechSettingsPanelTest, ResetPutsBackTheEngineDefaultsAndFifty)
{
    Panel* panel = MakePanel("eSpeak");
    // The record names eSpeak, but SetUp left m_speech on SAPI. Selecting the engine brings both
    // together, which the check on m_speech.GetVoice at the end depends on.
    SelectEngine(panel, "eSpeak");
    // Each field is moved away from its default first, so that a field the reset passes over shows
    // up as a failure.
    panel->GetVoiceCombo()->SetSelection(2);
    panel->GetVariantCombo()->SetSelection(2);
    panel->GetSpeedCtrl()->SetValue(90);
    panel->GetVolumeCtrl()->SetValue(10);
    panel->GetPitchCtrl()->SetValue(0);
    panel->GetTestTextCtrl()->ChangeValue("Something else.");
    ClickButton(panel, Panel::ID_RESET);
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en");
    EXPECT_EQ(panel->GetVariantCombo()->GetValue(), "None");
    EXPECT_EQ(panel->GetSpeedCtrl()->GetValue(), 50);
    EXPECT_EQ(panel->GetVolumeCtrl()->GetValue(), 50);
    EXPECT_EQ(panel->GetPitchCtrl()->GetValue(), 50);
    EXPECT_EQ(panel->GetTestTextCtrl()->GetValue(), "Testing the text to speech settings.");
    // The test makes no transfer after the click, so the reset must set the voice on the speech
    // object and not only in the combo.
    EXPECT_EQ(m_speech.GetVoice(), "en");
}

TEST_F(SpeechSettingsPanelTest, TestSpeaksTheTestTextWithTheFieldsApplied)
{
    Panel* panel = MakePanel();
    panel->GetTestTextCtrl()->ChangeValue("One two three.");
    panel->GetVolumeCtrl()->SetValue(30);
    // Drops anything spoken during setup, because the check compares the whole list of texts and
    // not just the last one.
    RecordedSpeech::Clear();
    ClickButton(panel, Panel::ID_TEST);
    EXPECT_EQ(RecordedSpeech::TextsOf(&m_speech), std::vector<wxString>{"One two three."});
    // The volume was only set in the spin control. Finding 30 in the engine shows that the button
    // applies the fields before it speaks.
    EXPECT_EQ(Engine("Microsoft SAPI")->GetVolume(wxTTS_UNITS_PERCENT), 30);
}

TEST_F(SpeechSettingsPanelTest, CustomPronunciationsOpenOnTheSpeechTransformer)
{
    Panel* panel = MakePanel();
    // Catches the dialog as it is about to be shown modally and notes what it was given. The hook
    // is registered for the life of this local object, so it must be unregistered before the
    // object goes.
    struct Opened : wxModalDialogHook
    {
        Opened() { Register(); }
        ~Opened() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            // Returning wxID_NONE lets any other dialog open as usual. This check is also what
            // makes the downcast below valid.
            if (!dialog->IsKindOf(wxCLASSINFO(wxTTSCustomPronunciationDialog)))
                return wxID_NONE;
            auto* pronunciations = static_cast<wxTTSCustomPronunciationDialog*>(dialog);
            id = dialog->GetId();
            title = dialog->GetTitle();
            transformer = pronunciations->GetTransformer();
            speech = pronunciations->GetSpeech();
            // Any value but wxID_NONE keeps the dialog from being shown and becomes the result of
            // ShowModal, so the click returns without a user to close the dialog.
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
        int id = 0;
        wxString title;
        wxTTSTransformer* transformer = nullptr;
        wxTextToSpeech* speech = nullptr;
    } opened;
    ClickButton(panel, Panel::ID_PRONUNCIATIONS);
    EXPECT_EQ(opened.id, 22700);
    EXPECT_EQ(opened.title, "Custom Pronunciations");
    EXPECT_EQ(opened.transformer, &m_transformer);
    EXPECT_EQ(opened.speech, &m_speech);

    // Without a transformer there is nothing to edit.
    opened.id = 0;
    m_speech.SetTransformer(nullptr);
    ClickButton(panel, Panel::ID_PRONUNCIATIONS);
    EXPECT_EQ(opened.id, 0);
}

TEST_F(SpeechSettingsPanelTest, BrowsingForTheESpeakProgramShowsTheDataFolderItDerives)
{
    TempHome home;
    const wxString voices = home.Join("espeak-data/voices");
    // The full flag creates espeak-data and voices on the way to de. One voice file lies directly
    // in voices and the other a folder deeper, and both are expected in the list.
    ASSERT_TRUE(wxFileName::Mkdir(voices + "/de", 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(home.Join("bin"), 0700));
    for (const wxString& file : {home.Join("bin/espeak"), voices + "/en", voices + "/de/de"})
        ASSERT_TRUE(wxFFile(file, "w").Write("x"));

    // A separate speech object with the real handler, since finding the data folder and listing
    // the voices from disk are what is tested here.
    wxTextToSpeech espeak;
    espeak.AddHandler(new wxTTSEspeakHandler);
    ASSERT_TRUE(espeak.SetEngine("eSpeak"));
    espeak.SetDataLocation("");
    // This voice matches none of the files, so it shows later that refilling the list keeps the
    // current voice as text.
    espeak.SetVoice("en-custom");
    auto* panel = new Panel(m_frame);
    panel->GetSettings().m_speech = &espeak;
    panel->FillEngineChoice(panel->GetSettings());
    ASSERT_TRUE(panel->TransferDataToWindow());
    // Gives the chooser its starting point: the path is split into the directory /usr/bin and the
    // file name espeak, both checked below.
    panel->GetProgramCtrl()->ChangeValue("/usr/bin/espeak");
    {
        // The cancelled answer still carries a path, so a panel that ignored the result would put
        // that path in the field. The block ends this answer before the next one is made.
        ChooserAnswer cancel(wxID_CANCEL, home.Join("bin/espeak"));
        ClickButton(panel, Panel::ID_BROWSE_PROGRAM);
        EXPECT_EQ(cancel.message, "Choose a command");
        EXPECT_EQ(cancel.directory, "/usr/bin");
        EXPECT_EQ(cancel.fileName, "espeak");
        EXPECT_EQ(cancel.wildcard, "All files (*)|*");
        EXPECT_TRUE(cancel.style & wxFD_OPEN);
    }
    EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "/usr/bin/espeak");

    {
        ChooserAnswer ok(wxID_OK, home.Join("bin/espeak"));
        ClickButton(panel, Panel::ID_BROWSE_PROGRAM);
    }
    EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), home.Join("bin/espeak"));
    EXPECT_EQ(espeak.GetProgramLocation(), home.Join("bin/espeak"));
    // Only the program was picked. From bin/espeak the handler arrives at espeak-data/voices next
    // to bin, and the panel must then refresh the folder field and the voice list.
    EXPECT_EQ(espeak.GetDataLocation(), voices);
    EXPECT_EQ(panel->GetDataFolderCtrl()->GetValue(), voices);
    EXPECT_EQ(panel->GetVoiceCombo()->GetStrings(), FakeList({"de", "en"}));
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en-custom");
    // The next transfer keeps the derived folder.
    ASSERT_TRUE(panel->TransferDataFromWindow());
    EXPECT_EQ(espeak.GetDataLocation(), voices);
}

TEST_F(SpeechSettingsPanelTest, BrowsingForTheVoicesFolderSetsItAndListsItsVoices)
{
    TempHome home;
    const wxString voices = home.Join("voices");
    ASSERT_TRUE(wxFileName::Mkdir(voices, 0700));
    // The only voice in the folder, so a list of just "fr" must have been read from there.
    ASSERT_TRUE(wxFFile(voices + "/fr", "w").Write("x"));
    wxTextToSpeech espeak;
    espeak.AddHandler(new wxTTSEspeakHandler);
    ASSERT_TRUE(espeak.SetEngine("eSpeak"));
    auto* panel = new Panel(m_frame);
    panel->GetSettings().m_speech = &espeak;
    ASSERT_TRUE(panel->TransferDataToWindow());

    ChooserAnswer answer(wxID_OK, voices);
    ClickButton(panel, Panel::ID_BROWSE_DATA_FOLDER);
    EXPECT_TRUE(answer.folderChooser);
    EXPECT_EQ(answer.message, "Select the voice data folder");
    EXPECT_EQ(panel->GetDataFolderCtrl()->GetValue(), voices);
    EXPECT_EQ(espeak.GetDataLocation(), voices);
    EXPECT_EQ(panel->GetVoiceCombo()->GetStrings(), FakeList({"fr"}));
    // The test sets no voice, so "en-rp" comes from the handler. It stays as text although the new
    // folder lists only "fr".
    EXPECT_EQ(panel->GetVoiceCombo()->GetValue(), "en-rp");
}

TEST_F(SpeechSettingsPanelTest, AdaptedItNamesItsControlsAndFillingItSaysNothing)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Speech");
    auto* panel = new Panel(dialog);
    panel->GetSettings().m_speech = &m_speech;
    panel->FillEngineChoice(panel->GetSettings());
    dialog->SetSizer(new wxBoxSizer(wxVERTICAL));
    dialog->GetSizer()->Add(panel, 1, wxEXPAND);
    dialog->GetSizer()->Fit(dialog);
    SySelfVoicing selfVoicing;
    // Adapting comes after the panel is filled and laid out, so the adapters meet a complete
    // dialog.
    selfVoicing.Adapt(dialog, 0);
    dialog->Show();
    RunLoopFor(100);
    // Throws away what was said while the dialog opened, leaving only the speech caused by the
    // engine changes below.
    Flush();

    // Refilling the voice lists changes their text: none of that is the user's change.
    SelectEngine(panel, "eSpeak");
    SelectEngine(panel, "Microsoft SAPI");
    RunLoopFor(50);
    for (const wxString& said : Flush())
        EXPECT_FALSE(said.Contains("changed value")) << said;

    const wxString content = FindAdapter(dialog)->GetContentText(false);
    // Each search starts where the last name was found, so the names must come in this order as
    // well as be present. A name that isn't found leaves the position alone, and the later ones
    // are still looked for.
    size_t at = 0;
    for (const char* name : {"Speech engine", "Program location", "Voices folder", "Voice", "Voice variant",
                             "Speed", "Volume", "Pitch", "Test text", "Test Text to Speech",
                             "Edit Custom Pronunciations", "Reset Speech Settings"})
    {
        const size_t found = content.find(name, at);
        EXPECT_NE(found, wxString::npos) << name << " in " << content;
        if (found != wxString::npos)
            at = found;
    }
}

TEST_F(SpeechSettingsPanelTest, TheDialogAppliesOnOkAndPutsTheVoiceBackOnCancel)
{
    // Both answers go through the same edits. Cancel must leave SAPI, speed 50 and the voice "en";
    // OK must leave eSpeak, speed 75 and the voice "fr".
    for (int answer : {wxID_CANCEL, wxID_OK})
    {
        m_speech.SetEngine("Microsoft SAPI");
        wxTTSVoiceSettings settings;
        settings.m_engine = "Microsoft SAPI";
        settings.m_speech = &m_speech;
        settings.Apply();
        Engine("eSpeak")->SetVoice("en");
        // Remembered before the dialog opens, because the edits reach the eSpeak engine itself and
        // Cancel has to restore its speed too.
        const int speed = Engine("eSpeak")->GetSpeed();
        wxTTSSpeechSettingsDialog dialog(nullptr);
        dialog.SetVoiceSettings(&settings);
        // Queued before ShowModal, which blocks, so that it runs inside the dialog's own event
        // loop. The reference to the dialog stays valid because the closing click comes from this
        // very call.
        wxTheApp->CallAfter([&dialog, answer] {
            Panel* panel = dialog.GetPanel();
            SelectEngine(panel, "eSpeak");
            panel->GetVoiceCombo()->ChangeValue("fr");
            panel->GetSpeedCtrl()->SetValue(75);
            ClickButton(&dialog, answer);
        });
        EXPECT_EQ(dialog.ShowModal(), answer);
        const bool ok = answer == wxID_OK;
        EXPECT_EQ(m_speech.GetEngine(), ok ? "eSpeak" : "Microsoft SAPI");
        EXPECT_EQ(settings.m_engine, ok ? "eSpeak" : "Microsoft SAPI");
        EXPECT_EQ(settings.m_speed, ok ? 75 : 50);
        // Switching back to SAPI is not enough on Cancel: eSpeak was given "fr" on the way and
        // must get "en" back.
        EXPECT_EQ(Engine("eSpeak")->GetVoice(), ok ? "fr" : "en");
        EXPECT_EQ(Engine("eSpeak")->GetSpeed(), ok ? 75 : speed);
    }
}

TEST_F(SpeechSettingsPanelTest, TheTestTextIsHeardAfterTheButtonSaysItWasPressed)
{
    // The channel that also says what the button does.
    SySpeechChannel& main = Speech().GetChannel(SySpeechChannelMain, false);
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Speech");
    auto* panel = new Panel(dialog);
    // Using the channel's own settings makes the test text and the self-voicing share one speech
    // object, where one could cut off or follow the other.
    panel->SetSettings(main.GetVoiceSettings());
    panel->FillEngineChoice(panel->GetSettings());
    SySelfVoicing selfVoicing;
    selfVoicing.Adapt(dialog, 0);
    dialog->Show();
    panel->GetTestTextCtrl()->ChangeValue("One two three.");
    wxWindow* test = panel->FindWindow(Panel::ID_TEST);
    test->SetFocus();
    // The simulated key goes to whichever window has the focus, so the test can't go on until the
    // button really has it.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == test; }));
    RunLoopFor(100);
    // Focusing the button causes speech of its own. It is run out and cleared here so that only
    // what follows the key press is recorded.
    Flush();
    RunLoopFor(50);
    RecordedSpeech::Clear();

    // A real key event rather than ClickButton, so the self-voicing sees the press just as it
    // would from a user.
    wxUIActionSimulator().Char(WXK_SPACE);
    RunLoopUntil([&] {
        const std::vector<wxString> texts = RecordedSpeech::TextsOf(&main);
        return std::find(texts.begin(), texts.end(), "One two three.") != texts.end();
    });
    RunLoopFor(100);
    // What the idle pass would say after it.
    Speech().FlushSpeech();
    const std::vector<wxString> heard = Spoken();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "One two three.");
    for (const wxString& text : heard)
        EXPECT_FALSE(text.Contains("pressed")) << text;
}

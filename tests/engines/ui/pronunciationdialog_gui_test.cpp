/*
 * Drives the custom pronunciation dialog and checks three things against each other: its controls,
 * the words held by the transformer, and what is spoken. The fixture owns the transformer and a
 * speech object whose engine is a recording probe, and Open fills the first and hands both to a
 * new dialog. Simple tests click buttons without showing the dialog. Tests of focus, keys and
 * announcements queue their steps before ShowModal, so that these run inside the modal loop and
 * end it themselves. WordAnswers answers the nested questions so that they never wait for a user.
 */
#include "engines/ui/pronunciationdialog.h"

#include "engines/texttospeech.h"
#include "engines/transformer.h"
#include "engines/ui/ttshtmlwindow.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/controlevents.h"
#include "tests/support/dialogscript.h"
#include "tests/support/temphome.h"
#include "tests/support/windowmanager.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// Types the next word into each word question and notes the message boxes.
class WordAnswers : public wxModalDialogHook
{
public:
    // Works only while the object lives: each modal dialog started in that time goes through Enter
    // first.
    explicit WordAnswers(std::vector<wxString> words) : m_words(std::move(words)) { Register(); }
    ~WordAnswers() override { Unregister(); }

    std::vector<wxString> questions;
    std::vector<wxString> messages;

protected:
    // A result other than wxID_NONE becomes the answer of ShowModal and the dialog is not shown.
    // With wxID_NONE, dialogs of other kinds open as usual.
    int Enter(wxDialog* dialog) override
    {
        if (dialog->IsKindOf(wxCLASSINFO(SyMessageDialog)))
        {
            auto* box = static_cast<SyMessageDialog*>(dialog);
            messages.push_back(box->GetTitle() + ": " + box->GetMessage());
            return wxID_OK;
        }
        if (!dialog->IsKindOf(wxCLASSINFO(SyTextInputDialog)))
            return wxID_NONE;
        auto* ask = static_cast<SyTextInputDialog*>(dialog);
        questions.push_back(ask->GetTitle());
        // A question beyond the last word is cancelled, which differs from an empty word in the
        // list: that one is an OK with nothing typed.
        if (m_next >= m_words.size())
            return wxID_CANCEL;
        ask->SetValue(m_words[m_next++]);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<wxString> m_words;
    size_t m_next = 0;
};

// Notes, for each utterance, whether the custom pronunciations were off while it started.
class SubstitutionProbe : public wxTTSRecordingHandler
{
public:
    SubstitutionProbe() : wxTTSRecordingHandler(wxT("Probe")) {}
    bool Speak(const wxString& text, int options) override
    {
        // Noted before the base class speaks, while the caller's switch is still in force. Read
        // after the click, the property would already have its old value again.
        substitutionsOff.push_back(GetPropertyBool(wxTTS_PROP_NO_SUBSTITUTIONS));
        return wxTTSRecordingHandler::Speak(text, options);
    }
    std::vector<bool> substitutionsOff;
};

// Opens links in a list instead of the browser.
class LinkRecorder : public wxTTSHtmlWindow
{
public:
    using wxTTSHtmlWindow::wxTTSHtmlWindow;
    std::vector<wxString> opened;

protected:
    void OpenInBrowser(const wxString& url) override { opened.push_back(url); }
};

class PronunciationDialogTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_speech.AddHandler(m_probe = new SubstitutionProbe);
        // Picks the probe by the name its constructor passed on, so what m_speech says goes
        // through SubstitutionProbe::Speak.
        m_speech.SetEngine(wxT("Probe"));
    }

    // The words go in first, so the dialog starts with them in its list. It edits m_transformer
    // itself, which is why tests can read changes back from there. The dialog has no parent and is
    // not yet shown; tests that run it modally also destroy it.
    wxTTSCustomPronunciationDialog* Open(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (const auto& entry : entries)
            m_transformer.Add(entry.first, entry.second);
        auto* dialog = new wxTTSCustomPronunciationDialog(&m_transformer, nullptr);
        dialog->SetSpeech(&m_speech);
        return dialog;
    }

    // As a click in the list does.
    static void Select(wxTTSCustomPronunciationDialog* dialog, int row)
    {
        wxListBox* list = dialog->GetWordList();
        list->SetSelection(row);
        // SetSelection sends no event, so the one a click would cause is built and processed by
        // hand. Without it the dialog would not learn of the new row.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->GetEventHandler()->ProcessEvent(event);
    }

    static std::vector<wxString> Rows(wxListBox* list)
    {
        const wxArrayString strings = list->GetStrings();
        return std::vector<wxString>(strings.begin(), strings.end());
    }
    std::vector<wxString> Words() const
    {
        const wxArrayString& words = m_transformer.GetWords();
        return std::vector<wxString>(words.begin(), words.end());
    }

    wxTTSTransformer m_transformer;
    wxTextToSpeech m_speech;
    SubstitutionProbe* m_probe = nullptr;
};
} // namespace

TEST_F(PronunciationDialogTest, AddedWordsAreStoredLowerCaseInOrderAndADuplicateIsRefused)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"apple", "ap pel"}, {"mango", "man go"}});
    ASSERT_EQ(dialog->GetWordList()->GetSelection(), 0);
    EXPECT_EQ(dialog->GetReplacementCtrl()->GetValue(), "ap pel");

    // Four answers for five clicks: the last question finds no word left and is cancelled.
    WordAnswers answers({"Zebra", "Banana", "MANGO", ""});
    struct Step
    {
        std::vector<wxString> words;
        // The row selected after the click. A new word is selected at its alphabetical place,
        // zebra at 2 and then banana at 1. The refused MANGO leaves the selection on banana
        // instead of moving it to mango at 2.
        int selected;
    };
    const Step steps[] = {
        {{"apple", "mango", "zebra"}, 2},
        {{"apple", "banana", "mango", "zebra"}, 1},
        {{"apple", "banana", "mango", "zebra"}, 1}, // MANGO is there already
        {{"apple", "banana", "mango", "zebra"}, 1}, // an empty answer adds nothing
        {{"apple", "banana", "mango", "zebra"}, 1}, // nor does a cancel
    };
    for (const Step& step : steps)
    {
        ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_ADD_WORD);
        // The stored words and the list rows are compared with the same expectation, since a row
        // must stand for the word at the same index.
        EXPECT_EQ(Words(), step.words);
        EXPECT_EQ(Rows(dialog->GetWordList()), step.words);
        EXPECT_EQ(dialog->GetWordList()->GetSelection(), step.selected);
    }
    EXPECT_EQ(answers.questions, std::vector<wxString>(5, "New Word"));
    // Only the duplicate brings up a message; the empty answer and the cancel pass silently.
    EXPECT_EQ(answers.messages, std::vector<wxString>{"New Word: Sorry, this word has already been added."});
    EXPECT_EQ(dialog->GetWordCtrl()->GetValue(), "banana");
    EXPECT_EQ(dialog->GetReplacementCtrl()->GetValue(), "");
    EXPECT_EQ(m_transformer.GetReplacement("mango"), "man go");

    // Until it has a replacement, the new word is said as it stands.
    wxString out;
    // The result tells whether a word was replaced. The output is filled in either case, so a
    // caller can use it without looking at the result.
    EXPECT_FALSE(m_transformer.SubstituteWords("Banana split", out, wxTTS_TRANSFORM_SUBSTITUTE));
    EXPECT_EQ(out, "Banana split");
    // SetValue sends a text event as typing does, and the replacement is stored at once, with no
    // button to confirm it.
    dialog->GetReplacementCtrl()->SetValue("ba nah nah");
    EXPECT_EQ(m_transformer.GetReplacement("banana"), "ba nah nah");
    // The stored "banana" matches "Banana" in the text, so capitals do not matter when words are
    // looked up.
    EXPECT_TRUE(m_transformer.SubstituteWords("Banana split", out, wxTTS_TRANSFORM_SUBSTITUTE));
    EXPECT_EQ(out, "ba nah nah split");
}

TEST_F(PronunciationDialogTest, SelectingAWordShowsItAndTypingChangesOnlyItsReplacement)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"colonel", "kernel"}, {"gnocchi", "nyokkee"}});
    // The dialog starts on row 0, so this is a real change of entry and refills both fields.
    Select(dialog, 1);
    EXPECT_EQ(dialog->GetWordCtrl()->GetValue(), "gnocchi");
    EXPECT_EQ(dialog->GetReplacementCtrl()->GetValue(), "nyokkee");
    // Showing another entry is no edit: neither word took the other's replacement.
    EXPECT_EQ(m_transformer.GetReplacement("colonel"), "kernel");
    EXPECT_EQ(m_transformer.GetReplacement("gnocchi"), "nyokkee");

    dialog->GetReplacementCtrl()->SetValue("nyoki");
    // Moving away must leave "nyoki" with gnocchi, and filling the field with "kernel" must not
    // count as typing, or one word would get the other's replacement.
    Select(dialog, 0);
    EXPECT_EQ(dialog->GetReplacementCtrl()->GetValue(), "kernel");
    EXPECT_EQ(m_transformer.GetReplacement("gnocchi"), "nyoki");
    EXPECT_EQ(m_transformer.GetReplacement("colonel"), "kernel");
}

TEST_F(PronunciationDialogTest, RemovingTheOnlyWordEmptiesTheFieldsAndDisablesTheEntryControls)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"tomato", "tomahto"}});
    // Controls are enabled and disabled by update events, which normally come in idle time. No
    // event loop runs here, so they are sent by hand, to the child controls too.
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dialog->FindWindow(wxTTSCustomPronunciationDialog::ID_REMOVE_WORD)->IsEnabled());

    ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_REMOVE_WORD);
    EXPECT_TRUE(m_transformer.GetWords().empty());
    EXPECT_TRUE(dialog->GetWordList()->IsEmpty());
    EXPECT_EQ(dialog->GetWordCtrl()->GetValue(), "");
    EXPECT_EQ(dialog->GetReplacementCtrl()->GetValue(), "");
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // Steps through the ids as numbers, so they must stay consecutive from ID_REMOVE_WORD to
    // ID_SAY_REPLACEMENT and each must belong to a control. A gap would make FindWindow return
    // null.
    for (int id = wxTTSCustomPronunciationDialog::ID_REMOVE_WORD;
         id <= wxTTSCustomPronunciationDialog::ID_SAY_REPLACEMENT; ++id)
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    // Adding has to stay possible, or an emptied list could not be filled again.
    EXPECT_TRUE(dialog->FindWindow(wxTTSCustomPronunciationDialog::ID_ADD_WORD)->IsEnabled());
}

TEST_F(PronunciationDialogTest, SayButtonsSpeakWithoutSubstitutionsAndPutTheSwitchBack)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"tomato", "tomahto"}});
    // Both starting values are needed: code that simply cleared the switch after speaking would
    // pass with false and fail only with true.
    for (bool saved : {false, true})
    {
        m_speech.SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, saved);
        RecordedSpeech::Clear();
        m_probe->substitutionsOff.clear();
        ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_SAY_WORD);
        ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_SAY_REPLACEMENT);
        EXPECT_EQ(RecordedSpeech::TextsOf(&m_speech), (std::vector<wxString>{"tomato", "tomahto"}));
        // The switch is on for both buttons even when it was off before, so each field is heard as
        // it is written.
        EXPECT_EQ(m_probe->substitutionsOff, (std::vector<bool>{true, true}));
        EXPECT_EQ(m_probe->GetPropertyBool(wxTTS_PROP_NO_SUBSTITUTIONS), saved);
    }

    // An empty field, or no speech object, says nothing.
    RecordedSpeech::Clear();
    dialog->GetReplacementCtrl()->SetValue("");
    ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_SAY_REPLACEMENT);
    // The word field still holds "tomato", so the silence that follows comes from the missing
    // speech object alone.
    dialog->SetSpeech(nullptr);
    ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_SAY_WORD);
    EXPECT_TRUE(RecordedSpeech::Log().empty());
}

TEST_F(PronunciationDialogTest, TheHelpPaneIsHiddenWithoutHelpAndSendsWebLinksToTheBrowser)
{
    wxTTSCustomPronunciationDialog* dialog = Open({});
    EXPECT_FALSE(dialog->GetHelpPane()->IsShown());
    EXPECT_EQ(dialog->GetHelpPane()->GetName(), "htmlWindow");

    TempHome home;
    const wxString page = home.Join("page.html");
    // The temporary file object closes at the end of this statement, so the page is complete on
    // disk before the pane loads it.
    ASSERT_TRUE(wxFFile(page, "w").Write("<p>local</p>"));
    auto* pane = new LinkRecorder(dialog);
    // The "external" prefix is cut off and the rest, port included, goes to OpenInBrowser. A plain
    // web link goes there unchanged, while the file link is opened in the pane and adds nothing to
    // the list.
    pane->OnLinkClicked(wxHtmlLinkInfo("externalhttp://example.com:8080/a"));
    pane->OnLinkClicked(wxHtmlLinkInfo("http://example.com/b"));
    pane->OnLinkClicked(wxHtmlLinkInfo("file:" + page));
    EXPECT_EQ(pane->opened, (std::vector<wxString>{"http://example.com:8080/a", "http://example.com/b"}));
    EXPECT_TRUE(pane->GetOpenedPage().EndsWith("page.html")) << pane->GetOpenedPage();
}

TEST_F(PronunciationDialogTest, AdaptedItSpeaksAndDownInTheListGoesToTheNextReplacement)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"colonel", "kernel"}, {"gnocchi", "nyokkee"}});
    std::vector<wxString> opening, afterDown;
    wxTheApp->CallAfter([&] {
        RunLoopFor(100);
        opening = Flush();
        dialog->GetWordList()->SetFocus();
        RunLoopUntil([&] { return wxWindow::FindFocus() == dialog->GetWordList(); });
        RunLoopFor(50);
        // Drops what focusing the list said, so that afterDown holds only what the key caused.
        Flush();
        // One key does two things: the selection goes from colonel to gnocchi, and the focus
        // leaves the list for the replacement field.
        wxUIActionSimulator().Char(WXK_DOWN);
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == dialog->GetReplacementCtrl(); }));
        RunLoopFor(50);
        afterDown = Flush();
        // Without Cancel, Escape closes as Close does.
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // The end of ShowModal only hides the dialog, so one made with new has to be destroyed as
    // well.
    dialog->Destroy();
    ASSERT_FALSE(opening.empty());
    EXPECT_TRUE(opening.front().Contains("Custom Pronunciations")) << opening.front();
    ASSERT_FALSE(afterDown.empty());
    EXPECT_TRUE(afterDown.back().Contains("nyokkee")) << afterDown.back();
    EXPECT_EQ(m_transformer.GetReplacement("colonel"), "kernel");
}

TEST_F(PronunciationDialogTest, SayingTheWordOnTheAnnouncingChannelIsNotCutByTheButton)
{
    wxTTSCustomPronunciationDialog* dialog = Open({{"colonel", "kernel"}});
    // Puts the Say button on the channel that also carries the announcements, where news of the
    // button press could cut the word short.
    dialog->SetSpeech(&Speech().GetChannel(SySpeechChannelMain, false));
    std::vector<wxString> heard;
    wxTheApp->CallAfter([&] {
        wxWindow* say = dialog->FindWindow(wxTTSCustomPronunciationDialog::ID_SAY_WORD);
        say->SetFocus();
        RunLoopUntil([&] { return wxWindow::FindFocus() == say; });
        RunLoopFor(50);
        Flush();
        // Clears the record after the focus has been announced, so the wait below ends with the
        // first text that the key causes.
        RecordedSpeech::Clear();
        wxUIActionSimulator().Char(WXK_SPACE);
        RunLoopUntil([&] { return !Spoken().empty(); });
        // What the idle pass would say after it.
        Speech().FlushSpeech();
        // Read after the flush, so an announcement that was still waiting would be in the list
        // too.
        heard = Spoken();
        dialog->EndModal(wxID_OK);
    });
    dialog->ShowModal();
    dialog->Destroy();
    ASSERT_FALSE(heard.empty());
    // The word has to be the last thing said: an announcement after it on the same channel would
    // have interrupted it.
    EXPECT_EQ(heard.back(), "colonel");
    for (const wxString& text : heard)
        EXPECT_FALSE(text.Contains("pressed")) << text;
}

TEST_F(PronunciationDialogTest, AfterAddingTheFirstWordTheFocusIsInItsReplacement)
{
    wxTTSCustomPronunciationDialog* dialog = Open({});
    wxTheApp->CallAfter([&] {
        RunLoopFor(50);
        {
            // The hook is needed only for the question this click asks. The block ends its life
            // before the keys are typed.
            WordAnswers answers({"zebra"});
            ClickButton(dialog, wxTTSCustomPronunciationDialog::ID_ADD_WORD);
        }
        RunLoopFor(100);
        // Typed straight away, the replacement is what the keys reach.
        wxUIActionSimulator().Text("zee");
        // Each key changes the stored replacement, which passes through "z" and "ze", so the wait
        // is for the whole text. If it never comes, the wait gives up and the checks after the
        // dialog has closed report it.
        RunLoopUntil([&] { return m_transformer.GetReplacement("zebra") == "zee"; }, 2000);
        dialog->EndModal(wxID_OK);
    });
    dialog->ShowModal();
    dialog->Destroy();
    EXPECT_EQ(Words(), std::vector<wxString>{"zebra"});
    EXPECT_EQ(m_transformer.GetReplacement("zebra"), "zee");
}

TEST_F(PronunciationDialogTest, UnderAWindowManagerItOpensInOneUtteranceAndItsSayButtonsAreNamed)
{
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning());
    IdleFlush idleFlush(Speech());
    wxFrame* frame = ShowFocusedFrame();
    ASSERT_TRUE(frame);
    m_transformer.Add("colonel", "kernel");
    wxTTSCustomPronunciationDialog dialog(&m_transformer, frame);
    std::vector<wxString> opening, buttons;
    // Sends one key and waits until the focus is on the given control and something has been said.
    // The further wait lets late announcements in, so that a surplus one lands in the list and
    // fails the exact comparison at the end.
    auto hearFocus = [&](int key, int modifiers, int id) {
        RecordedSpeech::Clear();
        wxUIActionSimulator().Char(key, modifiers);
        RunLoopUntil([&] { return wxWindow::FindFocus() == dialog.FindWindow(id) && !Spoken().empty(); });
        RunLoopFor(100);
        for (const wxString& text : Spoken())
            buttons.push_back(text);
    };
    DialogOpening watch([&] {
        opening = Spoken();
        // From the replacement, where the dialog puts the focus.
        hearFocus(WXK_TAB, wxMOD_NONE, wxTTSCustomPronunciationDialog::ID_SAY_REPLACEMENT);
        // Shift+Tab from Say replacement first returns to the entry, so the entry's own text
        // stands between the two buttons in the expected list.
        hearFocus(WXK_TAB, wxMOD_SHIFT, wxTTSCustomPronunciationDialog::ID_REPLACEMENT);
        hearFocus(WXK_TAB, wxMOD_SHIFT, wxTTSCustomPronunciationDialog::ID_SAY_WORD);
    });
    dialog.ShowModal();
    // Checked before the speech: if the steps were not finished, the lists below would be
    // incomplete and their failures misleading.
    EXPECT_TRUE(watch.IsDone()) << "gave up waiting for " << watch.GetFailure();
    // The title and the focused field must come in one utterance. The check is fatal because the
    // next lines read opening[0].
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_TRUE(opening[0].StartsWith("showing dialog Custom Pronunciations")) << opening[0];
    EXPECT_TRUE(opening[0].Contains("Replacement. kernel.")) << opening[0];
    EXPECT_EQ(buttons, (std::vector<wxString>{"button. Say replacement.\n", "text. Replacement. kernel.\n",
                                              "button. Say word.\n"}));
}

TEST_F(PronunciationDialogTest, RemovingTheLastWordByKeysTakesTheFocusStraightToAControlLeftEnabled)
{
    IdleFlush idleFlush(Speech());
    wxTTSCustomPronunciationDialog* dialog = Open({{"tomato", "tomahto"}});
    wxWindow* remove = dialog->FindWindow(wxTTSCustomPronunciationDialog::ID_REMOVE_WORD);
    // The button that announces itself as Close carries the id wxID_OK.
    wxWindow* close = dialog->FindWindow(wxID_OK);
    wxString heard;
    wxTheApp->CallAfter([&] {
        dialog->Raise();
        remove->SetFocus();
        RunLoopUntil([&] { return wxWindow::FindFocus() == remove; });
        RunLoopFor(100);
        RecordedSpeech::Clear();
        // Space presses the focused Remove button, which the removal then disables while it still
        // has the focus, so the focus has to go elsewhere.
        wxUIActionSimulator().Char(WXK_SPACE);
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == close; }));
        // Waits longer than is needed to reach Close, since the test is also about what must not
        // be said and a stray announcement could come late.
        RunLoopFor(200);
        // Joined into one string, so that the absence of a label can be checked over all that was
        // said.
        for (const wxString& text : Spoken())
            heard << text;
        dialog->EndModal(wxID_OK);
    });
    dialog->ShowModal();
    dialog->Destroy();
    EXPECT_TRUE(m_transformer.GetWords().empty());
    // The word's fields and say buttons are disabled by the same removal: the focus does not
    // pass through each of them, saying it is not available.
    EXPECT_TRUE(heard.Contains("Remove.\n not available.")) << heard;
    EXPECT_TRUE(heard.Contains("button. Close.")) << heard;
    EXPECT_FALSE(heard.Contains("Word.")) << heard;
    EXPECT_FALSE(heard.Contains("Replacement.")) << heard;
}

/*
 * Shows and changes the engine, voice and levels of a speech object, in a panel and in a dialog
 * around it. Speed, volume, pitch and test text travel through validators bound to m_settings,
 * while voice, variant, program and folder are read from and written to the speech object by the
 * two transfer methods. Changing the engine, testing, resetting and editing pronunciations each
 * transfer from the window first, so the speech object is altered while the dialog is still open.
 * The dialog therefore takes a snapshot in SetVoiceSettings and restores it unless it ends with
 * OK.
 */
#include "engines/ui/speechsettingspanel.h"

#include "engines/ui/choosers.h"
#include "engines/ui/pronunciationdialog.h"
#include "engines/ui/speaknow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSSpeechSettingsPanel, wxPanel);

// The update handler serves the ids from ID_PROGRAM to ID_PITCH. A new engine control needs an id
// in that range and a case in CapabilityOf, or it is not enabled by capability.
wxBEGIN_EVENT_TABLE(wxTTSSpeechSettingsPanel, wxPanel)
    EVT_CHOICE(ID_ENGINE, wxTTSSpeechSettingsPanel::OnEngineSelected)
    EVT_BUTTON(ID_BROWSE_PROGRAM, wxTTSSpeechSettingsPanel::OnBrowseProgram)
    EVT_BUTTON(ID_BROWSE_DATA_FOLDER, wxTTSSpeechSettingsPanel::OnBrowseDataFolder)
    EVT_BUTTON(ID_TEST, wxTTSSpeechSettingsPanel::OnTest)
    EVT_BUTTON(ID_PRONUNCIATIONS, wxTTSSpeechSettingsPanel::OnPronunciations)
    EVT_BUTTON(ID_RESET, wxTTSSpeechSettingsPanel::OnReset)
    EVT_UPDATE_UI_RANGE(ID_PROGRAM, ID_PITCH, wxTTSSpeechSettingsPanel::OnUpdateEngineControl)
wxEND_EVENT_TABLE()

namespace
{
// The capability that enables each engine control.
int CapabilityOf(int id)
{
    switch (id)
    {
    case wxTTSSpeechSettingsPanel::ID_PROGRAM:
    case wxTTSSpeechSettingsPanel::ID_BROWSE_PROGRAM:
        return wxTTS_CAP_PROGRAM_LOCATION;
    case wxTTSSpeechSettingsPanel::ID_DATA_FOLDER:
    case wxTTSSpeechSettingsPanel::ID_BROWSE_DATA_FOLDER:
        return wxTTS_CAP_DATA_LOCATION;
    case wxTTSSpeechSettingsPanel::ID_VOICE:
        return wxTTS_CAP_VOICE;
    case wxTTSSpeechSettingsPanel::ID_VARIANT:
        return wxTTS_CAP_VOICE_VARIANTS;
    case wxTTSSpeechSettingsPanel::ID_SPEED:
        return wxTTS_CAP_SPEED;
    case wxTTSSpeechSettingsPanel::ID_VOLUME:
        return wxTTS_CAP_VOLUME;
    case wxTTSSpeechSettingsPanel::ID_PITCH:
        return wxTTS_CAP_PITCH;
    // An id without a case makes OnUpdateEngineControl ask the speech object about capability 0.
    default:
        return 0;
    }
}

// Filling a combo box sends text events, which its adapter would speak as the user's changes.
class QuietCombo
{
public:
    // A wxEventBlocker starts with one event type, and Block adds the selection event to it.
    // Blocking lasts as long as the object, so it has to be a named local: a temporary would stop
    // blocking at the end of its statement.
    explicit QuietCombo(wxComboBox* combo) : m_blocker(combo, wxEVT_TEXT) { m_blocker.Block(wxEVT_COMBOBOX); }

private:
    wxEventBlocker m_blocker;
};

// Adds a label, a spin control and a percent sign to the row. The 50 is only a starting value,
// replaced when the validators copy m_settings into the controls.
wxSpinCtrl* AddPercent(wxWindow* parent, wxSizer* row, const wxString& label, int id, int minimum,
                       const wxString& tooltip)
{
    row->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* spin = new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                minimum, 100, 50);
    spin->SetToolTip(tooltip);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    row->Add(new wxStaticText(parent, wxID_STATIC, wxT("%")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    return spin;
}

wxButton* AddButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tooltip)
{
    auto* button = new wxButton(parent, id, label);
    button->SetToolTip(tooltip);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return button;
}
} // namespace

wxTTSSpeechSettingsPanel::wxTTSSpeechSettingsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void wxTTSSpeechSettingsPanel::Init()
{
    m_settings = wxTTSVoiceSettings();
    m_updating = false;
    m_engineChoice = nullptr;
    m_webSiteLink = nullptr;
    m_programCtrl = nullptr;
    m_dataFolderCtrl = nullptr;
    m_voiceCombo = nullptr;
    m_variantCombo = nullptr;
    m_speedCtrl = nullptr;
    m_volumeCtrl = nullptr;
    m_pitchCtrl = nullptr;
    m_testTextCtrl = nullptr;
}

bool wxTTSSpeechSettingsPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    return true;
}

void wxTTSSpeechSettingsPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Each label comes just before its control, which reads it as its name.
    auto* engineRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(engineRow, 0, wxEXPAND | wxALL, 5);
    engineRow->Add(new wxStaticText(this, wxID_STATIC, _("Speech &engine:")), 0, wxALIGN_CENTER_VERTICAL);
    m_engineChoice = new wxChoice(this, ID_ENGINE);
    m_engineChoice->SetToolTip(_("The speech engine to use."));
    engineRow->Add(m_engineChoice, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    m_webSiteLink = new wxHyperlinkCtrl(this, ID_WEB_SITE, _("Speech engine web site"), wxEmptyString);
    engineRow->Add(m_webSiteLink, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);

    top->Add(new wxStaticText(this, wxID_STATIC, _("&Program location:")), 0, wxLEFT | wxRIGHT, 5);
    auto* programRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(programRow, 0, wxEXPAND);
    m_programCtrl = new wxTextCtrl(this, ID_PROGRAM, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    m_programCtrl->SetToolTip(_("The full executable path for the current speech engine."));
    programRow->Add(m_programCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AddButton(this, programRow, ID_BROWSE_PROGRAM, _("Browse"), _("Click to browse for the executable."));

    top->Add(new wxStaticText(this, wxID_STATIC, _("Voices &folder:")), 0, wxLEFT | wxRIGHT, 5);
    auto* dataRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(dataRow, 0, wxEXPAND);
    m_dataFolderCtrl = new wxTextCtrl(this, ID_DATA_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    m_dataFolderCtrl->SetToolTip(_("The speech engine voices folder (if applicable)."));
    dataRow->Add(m_dataFolderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AddButton(this, dataRow, ID_BROWSE_DATA_FOLDER, _("Browse"), _("Click to browse for the voices folder."));

    auto* voiceGrid = new wxFlexGridSizer(2, 5, 5);
    voiceGrid->AddGrowableCol(1);
    top->Add(voiceGrid, 0, wxEXPAND | wxALL, 5);
    voiceGrid->Add(new wxStaticText(this, wxID_STATIC, _("&Voice:")), 0, wxALIGN_CENTER_VERTICAL);
    // Editable, so a voice that is not in the list can be typed; ShowVoices keeps such a text.
    m_voiceCombo = new wxComboBox(this, ID_VOICE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_DROPDOWN);
    m_voiceCombo->SetToolTip(_("The voice to use."));
    voiceGrid->Add(m_voiceCombo, 1, wxEXPAND);
    voiceGrid->Add(new wxStaticText(this, wxID_STATIC, _("V&oice variant:")), 0, wxALIGN_CENTER_VERTICAL);
    // Read-only, so the user can only pick a variant the engine lists.
    m_variantCombo = new wxComboBox(this, ID_VARIANT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY);
    m_variantCombo->SetToolTip(_("The voice variant."));
    voiceGrid->Add(m_variantCombo, 1, wxEXPAND);

    auto* percentRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(percentRow, 0, wxALL, 0);
    m_speedCtrl = AddPercent(this, percentRow, _("&Speed:"), ID_SPEED, 0, _("The voice speed."));
    m_volumeCtrl = AddPercent(this, percentRow, _("Vol&ume:"), ID_VOLUME, 0, _("The voice volume."));
    m_pitchCtrl = AddPercent(this, percentRow, _("&Pitch:"), ID_PITCH, -1, _("The voice pitch."));

    top->Add(new wxStaticText(this, wxID_STATIC, _("Test &text:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_testTextCtrl = new wxTextCtrl(this, ID_TEST_TEXT, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                                    wxTE_MULTILINE);
    m_testTextCtrl->SetToolTip(_("Type test text here."));
    top->Add(m_testTextCtrl, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALL, 0);
    AddButton(this, buttonRow, ID_TEST, _("Test Te&xt to Speech"), _("Click to test speech settings."));
    AddButton(this, buttonRow, ID_PRONUNCIATIONS, _("Edit &Custom Pronunciations"),
              _("Click to define replacements for difficult words."));
    AddButton(this, buttonRow, ID_RESET, _("&Reset Speech Settings"),
              _("Click to reset speech settings to the defaults."));

    // SetValidator keeps a clone, so the temporary may go, but the clone holds the address of the
    // field in m_settings. Assigning new settings into that member keeps the link, while putting
    // the settings in another object would break it.
    m_speedCtrl->SetValidator(wxGenericValidator(&m_settings.m_speed));
    m_volumeCtrl->SetValidator(wxGenericValidator(&m_settings.m_volume));
    m_pitchCtrl->SetValidator(wxGenericValidator(&m_settings.m_pitch));
    m_testTextCtrl->SetValidator(wxGenericValidator(&m_settings.m_testText));

    // Fills the choice from the panel's own settings for now. The dialog calls this again once it
    // has the caller's settings.
    FillEngineChoice(m_settings);
}

// Takes the settings by a reference it may write to, since an engine name that is not available is
// replaced.
void wxTTSSpeechSettingsPanel::FillEngineChoice(wxTTSVoiceSettings& settings)
{
    const wxArrayString names = settings.m_speech ? settings.m_speech->GetEngineNames() : wxArrayString();
    m_updating = true;
    // The flag makes OnEngineSelected ignore any event that filling the choice may raise.
    m_engineChoice->Set(names);
    // With engines "A" and "B", a stored "C" becomes "A". If no engines are listed the stored name
    // is left as it is. Only the setting changes here; the speech object is not switched.
    if (!names.empty() && names.Index(settings.m_engine) == wxNOT_FOUND)
        settings.m_engine = names[0];
    if (!settings.m_engine.empty())
        m_engineChoice->SetStringSelection(settings.m_engine);
    m_updating = false;
}

// Refills the voice list and puts the text back. The speech object must not be null: each caller
// checks it first.
void wxTTSSpeechSettingsPanel::ShowVoices(const wxString& text, bool selectListed)
{
    QuietCombo quiet(m_voiceCombo);
    // Refilling may clear the field. Callers that pass the combo's own value are not affected, as
    // GetValue returns a copy.
    m_voiceCombo->Set(m_settings.m_speech->GetAvailableVoices());
    // The search ignores case. With "English" in the list, "english" selects that row when
    // selectListed is true, but stays as typed when it is false. An empty text selects nothing.
    const int listed = selectListed && !text.empty() ? m_voiceCombo->FindString(text, false) : wxNOT_FOUND;
    if (listed != wxNOT_FOUND)
        m_voiceCombo->SetSelection(listed);
    else
        m_voiceCombo->ChangeValue(text);
}

bool wxTTSSpeechSettingsPanel::TransferDataToWindow()
{
    // Copies speed, volume, pitch and test text from m_settings into their controls through the
    // validators. This happens even when there is no speech object and the method then returns
    // false.
    wxPanel::TransferDataToWindow();
    wxTextToSpeech* speech = m_settings.m_speech;
    if (!speech)
        return false;

    ShowVoices(speech->GetVoice(), true);
    {
        QuietCombo quiet(m_variantCombo);
        const wxArrayString variants = speech->GetAvailableVoiceVariants();
        // The combo is filled from the same array that is searched below, so the index found fits
        // its rows.
        m_variantCombo->Set(variants);
        const int listed = variants.Index(speech->GetVoiceVariant());
        if (listed != wxNOT_FOUND)
            m_variantCombo->SetSelection(listed);
    }
    // ChangeValue sends no text events, so showing the stored paths does not look like typing.
    m_programCtrl->ChangeValue(speech->GetProgramLocation());
    m_dataFolderCtrl->ChangeValue(speech->GetDataLocation());

    const wxString webSite = speech->GetPropertyString(wxTTS_PROP_WEB_SITE);
    if (!webSite.empty())
        m_webSiteLink->SetURL(webSite);
    m_webSiteLink->Show(!webSite.empty());
    // Showing or hiding the link does not move its neighbours by itself; the sizers have to run
    // again.
    Layout();
    return true;
}

bool wxTTSSpeechSettingsPanel::TransferDataFromWindow()
{
    // Has to run first: it brings the spin values into m_settings, from which they are passed to
    // the speech object below.
    wxPanel::TransferDataFromWindow();
    wxTextToSpeech* speech = m_settings.m_speech;
    if (!speech)
        return false;

    const int variant = m_variantCombo->GetSelection();
    // The list is fetched again and may be shorter than the one the combo was filled from, so the
    // index is checked before use.
    const wxArrayString variants = speech->GetAvailableVoiceVariants();
    if (variant != wxNOT_FOUND && static_cast<size_t>(variant) < variants.size())
        speech->SetVoiceVariant(variants[variant]);
    // Setting the program can change the data folder, which OnBrowseProgram relies on. The folder
    // field is therefore applied afterwards, so what it shows wins.
    speech->SetProgramLocation(m_programCtrl->GetValue());
    speech->SetDataLocation(m_dataFolderCtrl->GetValue());
    speech->SetVoice(m_voiceCombo->GetValue());
    speech->SetVoiceVariant(m_variantCombo->GetValue());
    speech->SetSpeed(m_settings.m_speed, wxTTS_UNITS_PERCENT);
    speech->SetVolume(m_settings.m_volume, wxTTS_UNITS_PERCENT);
    speech->SetPitch(m_settings.m_pitch, wxTTS_UNITS_PERCENT);
    return true;
}

// Moves the panel to another engine: the old one gets the typed values, the speech object is
// switched, and the controls are filled from it again. Speed, volume, pitch and test text stay as
// they were, because they come from m_settings and not from the engine.
void wxTTSSpeechSettingsPanel::OnEngineSelected(wxCommandEvent&)
{
    if (m_updating)
        return;
    // The engine left keeps what the user typed for it.
    TransferDataFromWindow();
    wxTextToSpeech* speech = m_settings.m_speech;
    if (!speech)
        return;
    m_updating = true;
    const wxString previous = speech->GetEngine();
    const wxString chosen = m_engineChoice->GetStringSelection();
    // The setting changes only when the switch worked. Otherwise the choice goes back to the
    // previous engine and m_settings keeps its old name.
    if (speech->SetEngine(chosen))
        m_settings.m_engine = chosen;
    else
        m_engineChoice->SetStringSelection(previous);
    // Runs after either outcome, so voices, variants and paths match the engine that is now
    // current.
    TransferDataToWindow();
    m_updating = false;
}

void wxTTSSpeechSettingsPanel::OnBrowseProgram(wxCommandEvent&)
{
    wxTextToSpeech* speech = m_settings.m_speech;
    wxString path;
    if (!speech || !wxTTSChooseFile(wxGetTopLevelParent(this), _("Choose a command"), m_programCtrl->GetValue(), path))
        return;
    m_programCtrl->ChangeValue(path);
    // The data folder is read before and after the program is set, to find out whether the new
    // program brought another folder with it. If both are equal there is nothing more to show.
    const wxString before = speech->GetDataLocation();
    speech->SetProgramLocation(path);
    const wxString derived = speech->GetDataLocation();
    if (derived == before)
        return;
    // Shown, or the next transfer would set the empty field's value over it.
    if (m_dataFolderCtrl->GetValue().empty())
        m_dataFolderCtrl->ChangeValue(derived);
    // The voices are listed again only if the new folder exists. Passing false keeps the voice
    // exactly as the user typed it.
    if (wxFileName::DirExists(derived))
        ShowVoices(m_voiceCombo->GetValue(), false);
}

void wxTTSSpeechSettingsPanel::OnBrowseDataFolder(wxCommandEvent&)
{
    wxTextToSpeech* speech = m_settings.m_speech;
    wxString folder;
    if (!speech || !wxTTSChooseFolder(wxGetTopLevelParent(this), _("Select the voice data folder"),
                                      m_dataFolderCtrl->GetValue(), folder))
        return;
    m_dataFolderCtrl->ChangeValue(folder);
    // The speech object needs the folder before ShowVoices asks it which voices are available.
    speech->SetProperty(wxTTS_PROP_DATA_LOCATION, folder);
    ShowVoices(m_voiceCombo->GetValue(), false);
}

void wxTTSSpeechSettingsPanel::OnTest(wxCommandEvent&)
{
    // Applies what is on screen first, so the test is heard with those values even though OK has
    // not been pressed.
    TransferDataFromWindow();
    if (wxTextToSpeech* speech = m_settings.m_speech)
        wxTTSSpeakNow(*speech, m_testTextCtrl->GetValue());
}

void wxTTSSpeechSettingsPanel::OnPronunciations(wxCommandEvent&)
{
    wxTextToSpeech* speech = m_settings.m_speech;
    if (!speech || !speech->GetTransformer())
        return;
    // The pronunciation dialog speaks through the same speech object, so its say buttons use the
    // voice and levels shown here.
    TransferDataFromWindow();
    wxTTSCustomPronunciationDialog dialog(speech->GetTransformer(), wxGetTopLevelParent(this),
                                          wxTTSCustomPronunciationDialog::ID_CUSTOM_PRONUNCIATION_DIALOG,
                                          _("Custom Pronunciations"), wxDefaultPosition, wxSize(400, 300),
                                          wxTTSCustomPronunciationDialog::kDefaultStyle);
    // Has to come before ShowModal, as the say buttons do nothing without a speech object.
    dialog.SetSpeech(speech);
    dialog.ShowModal();
}

void wxTTSSpeechSettingsPanel::OnReset(wxCommandEvent&)
{
    // Stores the typed program and folder in the speech object first. The transfer at the end
    // reads them back from there and would otherwise replace them with the older values. The
    // engine, the program and the folder are not reset.
    TransferDataFromWindow();
    wxTextToSpeech* speech = m_settings.m_speech;
    if (!speech)
        return;
    // Voice and variant go to the speech object and the rest to m_settings, because that is where
    // TransferDataToWindow reads each of them. The speech object itself gets the three levels of
    // 50 at the next transfer from the window.
    speech->SetVoice(speech->GetDefaultVoice());
    speech->SetVoiceVariant(speech->GetDefaultVoiceVariant());
    m_settings.m_testText = wxT("Testing the text to speech settings.");
    m_settings.m_speed = 50;
    m_settings.m_volume = 50;
    m_settings.m_pitch = 50;
    TransferDataToWindow();
}

void wxTTSSpeechSettingsPanel::OnUpdateEngineControl(wxUpdateUIEvent& event)
{
    wxTextToSpeech* speech = m_settings.m_speech;
    // Without a speech object the engine controls are disabled.
    event.Enable(speech && speech->HasCapability(CapabilityOf(event.GetId())));
}

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSSpeechSettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxTTSSpeechSettingsDialog, wxDialog)
wxEND_EVENT_TABLE()

wxTTSSpeechSettingsDialog::wxTTSSpeechSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void wxTTSSpeechSettingsDialog::Init()
{
    m_panel = nullptr;
    m_okButton = nullptr;
    m_cancelButton = nullptr;
    m_settings = nullptr;
}

bool wxTTSSpeechSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    // Asks wxWidgets to carry validation and data transfer down into the panel and its controls,
    // not just to the dialog's direct children.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    return true;
}

void wxTTSSpeechSettingsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_panel = new wxTTSSpeechSettingsPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxBORDER_NONE | wxTAB_TRAVERSAL);
    top->Add(m_panel, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    m_okButton->SetDefault();
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

// Call this after Create, since the panel has to exist, and before the dialog is shown. With null
// nothing is copied and no snapshot is taken.
void wxTTSSpeechSettingsDialog::SetVoiceSettings(wxTTSVoiceSettings* settings)
{
    m_settings = settings;
    if (!m_settings)
        return;
    // The snapshot is taken before the panel can change the speech object, so it holds the state
    // that Cancel returns to.
    m_before.Take(m_settings->m_speech);
    m_panel->SetSettings(*m_settings);
    // Works on the panel's copy, so a replaced engine name reaches the caller's settings only with
    // OK.
    m_panel->FillEngineChoice(m_panel->GetSettings());
}

bool wxTTSSpeechSettingsDialog::TransferDataFromWindow()
{
    // Runs the panel's own transfer through the recursive style, so the copy made below holds what
    // the user last typed. The result is not used, and the method returns true.
    wxDialog::TransferDataFromWindow();
    if (m_settings)
    {
        *m_settings = m_panel->GetSettings();
        // Follows the copy, so the settings applied are the ones just edited.
        m_settings->Apply();
    }
    return true;
}

// Cancelling and closing a modal dialog both end here, so one test covers each way out. The undo
// depends on this call, which is why the dialog has to be shown with ShowModal.
void wxTTSSpeechSettingsDialog::EndModal(int returnCode)
{
    if (returnCode != wxID_OK)
        m_before.Restore();
    wxDialog::EndModal(returnCode);
}

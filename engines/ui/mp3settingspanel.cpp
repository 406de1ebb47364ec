/*
 * Edits the MP3 encoder settings in a panel, and wraps that panel in a dialog with OK and Cancel.
 * The panel works on its own copy: validators move the check box and program path, while the bit
 * rate is converted by hand in the two transfer methods. The dialog copies the caller's settings
 * into the panel before filling the controls and copies them back after reading the controls, so
 * cancelling leaves the caller's settings unchanged.
 */
#include "engines/ui/mp3settingspanel.h"

#include "engines/ui/choosers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSMP3SettingsPanel, wxPanel);

wxBEGIN_EVENT_TABLE(wxTTSMP3SettingsPanel, wxPanel)
    EVT_BUTTON(wxTTSMP3SettingsPanel::ID_MP3_BROWSE, wxTTSMP3SettingsPanel::OnBrowse)
wxEND_EVENT_TABLE()

namespace
{
// The bit rates of MPEG-1 Layer III, in kbit/s.
const wchar_t* const kBitRates[] = {L"32",  L"40",  L"48",  L"56",  L"64",  L"80",  L"96",
                                    L"112", L"128", L"160", L"192", L"224", L"256", L"320"};
} // namespace

wxTTSMP3SettingsPanel::wxTTSMP3SettingsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Must run before Create, which fills in the pointers; the transfer methods take a null bit rate
// list to mean that the controls do not exist yet.
void wxTTSMP3SettingsPanel::Init()
{
    m_bitRateChoice = nullptr;
    m_programCtrl = nullptr;
    m_makeMP3Check = nullptr;
    m_browseButton = nullptr;
    m_settings = wxMP3EncoderSettings();
}

bool wxTTSMP3SettingsPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    return true;
}

void wxTTSMP3SettingsPanel::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_makeMP3Check = new wxCheckBox(this, wxID_ANY, _("&Make MP3 files"));
    top->Add(m_makeMP3Check, 0, wxALL, 5);

    // Three columns: label, control, button. The second one grows, so widening the window widens
    // the program field.
    wxFlexGridSizer* grid = new wxFlexGridSizer(3, 5, 5);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    // Each label comes just before its control, which reads it as its name.
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Bit rate (kbit/s):")), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString bitRates;
    // Not a number, so it stands for leaving the bit rate to the encoder.
    bitRates.Add(_("Encoder's choice"));
    for (const wchar_t* rate : kBitRates)
        bitRates.Add(rate);
    m_bitRateChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, bitRates);
    grid->Add(m_bitRateChoice, 0, wxALIGN_CENTER_VERTICAL);
    // Fills the button column of the bit rate row; without it the next label would land there and
    // shift the cells after it.
    grid->AddSpacer(0);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Encoder &program:")), 0, wxALIGN_CENTER_VERTICAL);
    m_programCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1));
    // A hint is shown while the field is empty and is not part of its value, so an untouched field
    // still yields an empty path.
    m_programCtrl->SetHint(wxT("lame"));
    grid->Add(m_programCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    m_browseButton = new wxButton(this, ID_MP3_BROWSE, _("B&rowse..."));
    grid->Add(m_browseButton, 0, wxALIGN_CENTER_VERTICAL);

    // The validators keep the addresses of these members, so m_settings may be assigned to but
    // must stay in place as long as the controls exist.
    m_makeMP3Check->SetValidator(wxGenericValidator(&m_settings.m_makeMP3));
    m_programCtrl->SetValidator(wxGenericValidator(&m_settings.m_programPath));
}

// Selects the bit rate by its text: 128 picks "128", 144 is appended and then selected, and 0
// matches nothing and falls back to the first entry, the encoder's choice.
bool wxTTSMP3SettingsPanel::TransferDataToWindow()
{
    if (!wxPanel::TransferDataToWindow())
        return false;
    if (!m_bitRateChoice)
        return true;
    const wxString rate = wxString::Format(wxT("%d"), m_settings.m_bitRate);
    int index = m_bitRateChoice->FindString(rate);
    // A rate this list does not offer is kept rather than lost on OK.
    if (index == wxNOT_FOUND && m_settings.m_bitRate > 0)
        index = m_bitRateChoice->Append(rate);
    m_bitRateChoice->SetSelection(index == wxNOT_FOUND ? 0 : index);
    return true;
}

bool wxTTSMP3SettingsPanel::TransferDataFromWindow()
{
    if (!wxPanel::TransferDataFromWindow())
        return false;
    if (!m_bitRateChoice)
        return true;
    long rate = 0;
    // The first entry is no number, so its conversion fails and the rate becomes 0, the value that
    // selects the same entry on the way in.
    if (!m_bitRateChoice->GetStringSelection().ToLong(&rate) || rate < 0)
        rate = 0;
    m_settings.m_bitRate = static_cast<int>(rate);
    return true;
}

void wxTTSMP3SettingsPanel::OnBrowse(wxCommandEvent&)
{
    wxString path;
    // The field changes just when a file was chosen; cancelling keeps the typed command.
    if (wxTTSChooseFile(wxGetTopLevelParent(this), _("Choose a command"), m_programCtrl->GetValue(), path))
        m_programCtrl->SetValue(path);
}

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSMP3SettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxTTSMP3SettingsDialog, wxDialog)
wxEND_EVENT_TABLE()

wxTTSMP3SettingsDialog::wxTTSMP3SettingsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void wxTTSMP3SettingsDialog::Init()
{
    m_panel = nullptr;
    // Points to settings owned by the caller, which must outlive the dialog's transfers; while it
    // is null, nothing is copied in or out.
    m_settings = nullptr;
}

bool wxTTSMP3SettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    // Centred last, because Fit has just changed the size.
    Centre();
    return true;
}

void wxTTSMP3SettingsDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_panel = new wxTTSMP3SettingsPanel(this);
    top->Add(m_panel, 1, wxEXPAND | wxALL, 5);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
}

bool wxTTSMP3SettingsDialog::TransferDataToWindow()
{
    // The panel needs the values first, since the base class then has the controls filled from the
    // panel's copy.
    if (m_settings && m_panel)
        m_panel->SetSettings(*m_settings);
    return wxDialog::TransferDataToWindow();
}

bool wxTTSMP3SettingsDialog::TransferDataFromWindow()
{
    // The reverse order: the controls are read into the panel's copy first, or GetSettings would
    // return the values from before the edit. If that fails, the caller's settings stay as they
    // were.
    if (!wxDialog::TransferDataFromWindow())
        return false;
    if (m_settings && m_panel)
        *m_settings = m_panel->GetSettings();
    return true;
}

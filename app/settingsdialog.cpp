/*
 * Builds the preferences sheet and ties its speech pages to the two speech channels. Create sets
 * up the sheet and calls CreateControls, which makes the pages through AddPage, takes a snapshot
 * of each channel and then fills the speech panels. OK goes through TransferDataFromWindow, which
 * copies the panels' settings into the channels, and on to EndModal; a cancel reaches EndModal
 * alone, which restores the snapshots. The page pointers are null until CreateControls has run.
 */
#include "app/settingsdialog.h"

#include "app/sampleapp.h"
#include "commands/commandeditorpanel.h"
#include "core/speechservice.h"
#include "engines/ui/speechsettingspanel.h"
#include "library/librarysettingspage.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(SampleSettingsDialog, wxPropertySheetDialog);

wxBEGIN_EVENT_TABLE(SampleSettingsDialog, wxPropertySheetDialog)
wxEND_EVENT_TABLE()

SampleSettingsDialog::SampleSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Both constructors run this, so after the default one the page pointers stay null until Create is
// called.
void SampleSettingsDialog::Init()
{
    m_generalPage = nullptr;
    m_libraryPanel = nullptr;
    m_libraryPage = nullptr;
    m_commandPage = nullptr;
    m_mainSpeechPanel = nullptr;
    m_contentSpeechPanel = nullptr;
}

bool SampleSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // The flags are added to those already set. Blocking events keeps the controls' command events
    // from travelling up to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    // The sheet style decides which kind of book control the base Create makes, so it has to be
    // set first.
    SetSheetStyle(wxPROPSHEET_DEFAULT);
    if (!wxPropertySheetDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    SySelfVoicing::Prepare(this);
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    CreateControls();
    // Fits the dialog to its contents, so it has to follow CreateControls.
    LayoutDialog(wxBOTH);
    Centre(wxBOTH);
    // GTK sizes the pages only once it shows them, after it has placed their children as laid
    // out at no size; those would be too small for it.
    for (size_t i = 0; i < GetBookCtrl()->GetPageCount(); ++i)
    {
        wxWindow* page = GetBookCtrl()->GetPage(i);
        page->SetSize(page->GetBestSize());
    }

    m_commandPage->SetCommandManager(&wxGetApp().GetCommandManager());
    wxCommandEditorPanel::SetShowToolTips(true);
    m_commandPage->FillFileTypes(-1);
    // The page tabs first, as a property sheet starts: the General page has nothing to focus.
    CallAfter([this] { GetBookCtrl()->SetFocus(); });
    return true;
}

// Pages become tabs in the order of the calls. content is purely an output: with nested it is an
// inner sizer that fills the page, otherwise the page's own top sizer, and in both cases it
// already holds the bold heading and a small gap.
wxPanel* SampleSettingsDialog::AddPage(const wxString& text, const wxString& heading, bool nested,
                                       wxSizer*& content)
{
    auto* page = new wxPanel(GetBookCtrl(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxTAB_TRAVERSAL, wxT("panel"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    content = top;
    if (nested)
    {
        content = new wxBoxSizer(wxVERTICAL);
        top->Add(content, 1, wxGROW);
    }
    auto* title = new wxStaticText(page, wxID_STATIC, heading);
    title->SetFont(wxFont(wxFontInfo().Bold()));
    content->Add(title, 0, wxALL, 5);
    content->Add(5, 5);
    GetBookCtrl()->AddPage(page, text);
    return page;
}

void SampleSettingsDialog::CreateControls()
{
    wxSizer* content = nullptr;
    m_generalPage = AddPage(_("General"), _("General settings"), true, content);

    m_libraryPanel = AddPage(_("Library"), _("Library settings"), true, content);
    // An extra style belongs to one window and is not inherited, so the panel between the dialog
    // and the library page gets the recursive flag itself.
    m_libraryPanel->SetExtraStyle(m_libraryPanel->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_libraryPage = new SyLibrarySettingsPage(m_libraryPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxBORDER_NONE | wxTAB_TRAVERSAL);
    content->Add(m_libraryPage, 1, wxGROW | wxALL, 5);

    wxPanel* commands = AddPage(_("Commands"), _("Commands"), true, content);
    m_commandPage = new wxCommandEditorPanel(commands, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxBORDER_NONE | wxTAB_TRAVERSAL);
    content->Add(m_commandPage, 1, wxGROW | wxALL, 5);

    wxPanel* speechPage = AddPage(_("Speech"), _("Speech settings"), false, content);
    auto* channels = new wxNotebook(speechPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("notebook"));
    m_mainSpeechPanel = new wxTTSSpeechSettingsPanel(channels, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxBORDER_NONE | wxTAB_TRAVERSAL);
    channels->AddPage(m_mainSpeechPanel, _("Main Channel"));
    m_contentSpeechPanel = new wxTTSSpeechSettingsPanel(channels, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                        wxBORDER_NONE | wxTAB_TRAVERSAL);
    channels->AddPage(m_contentSpeechPanel, _("Content Channel"));
    content->Add(channels, 1, wxGROW | wxALL, 5);

    SySampleApp& app = wxGetApp();
    SyResourceLibrary& library = app.GetResourceLibrary();
    m_libraryPage->SetData(&library, &library.GetSettings());

    // Mapped: while the Content channel is not in use, both pages edit the Main channel.
    SySpeech& speech = app.GetViewManager().GetSpeech();
    SySpeechChannel& main = speech.GetChannel(SySpeechChannelMain);
    SySpeechChannel& contentChannel = speech.GetChannel(SySpeechChannelContent);
    // Taken before the panels get the settings, so the snapshots hold the voices from before the
    // user's changes.
    m_mainBefore.Take(&main);
    m_contentBefore.Take(&contentChannel);
    m_mainSpeechPanel->SetSettings(main.GetVoiceSettings());
    // The engine choice is filled from the panel's own settings, so SetSettings has to come first.
    m_mainSpeechPanel->FillEngineChoice(m_mainSpeechPanel->GetSettings());
    m_contentSpeechPanel->SetSettings(contentChannel.GetVoiceSettings());
    m_contentSpeechPanel->FillEngineChoice(m_contentSpeechPanel->GetSettings());

    // Comes last, once the pages and their controls exist.
    m_selfVoicing.Adapt(this, 0);
}

bool SampleSettingsDialog::TransferDataFromWindow()
{
    wxPropertySheetDialog::TransferDataFromWindow();
    SySpeech& speech = wxGetApp().GetViewManager().GetSpeech();
    // A reference into the channel: the assignment below overwrites its live settings, and Apply
    // then acts on the new values.
    wxTTSVoiceSettings& main = speech.GetChannel(SySpeechChannelMain).GetVoiceSettings();
    main = m_mainSpeechPanel->GetSettings();
    main.Apply();
    wxTTSVoiceSettings& content = speech.GetChannel(SySpeechChannelContent).GetVoiceSettings();
    content = m_contentSpeechPanel->GetSettings();
    content.Apply();
    // As after loading the settings: two voices that cannot sound together share one channel.
    speech.UpdatePriority();
    return true;
}

// Any code but wxID_OK counts as a cancel. The voices are put back in the reverse order of taking,
// before the base call lets ShowModal return.
void SampleSettingsDialog::EndModal(int returnCode)
{
    if (returnCode != wxID_OK)
    {
        m_contentBefore.Restore();
        m_mainBefore.Restore();
    }
    wxPropertySheetDialog::EndModal(returnCode);
}

/*
 * Builds a panel with a read-only text above a wrapping row of buttons, and turns button presses
 * into calls on the text control's reading adapter. The panel holds no speech state of its own:
 * the update handlers ask the adapter whether the Content channel is speaking or paused, and set
 * the Stop and Pause buttons to match. Creation makes the controls first and then derives the
 * minimum size from them, a calculation that each later layout repeats.
 */
#include "selfvoicing/summaryviewpanel.h"

#include "core/speechevent.h"
#include "selfvoicing/standardadapters.h"
#include "selfvoicing/textctrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(SySummaryViewPanel, wxPanel);

wxBEGIN_EVENT_TABLE(SySummaryViewPanel, wxPanel)
    EVT_SYS_COLOUR_CHANGED(SySummaryViewPanel::OnSysColourChanged)
    EVT_BUTTON(ID_SUMMARY_SPEAK_ALL, SySummaryViewPanel::OnSpeakAll)
    EVT_BUTTON(ID_SUMMARY_SPEAK_FROM_CURSOR, SySummaryViewPanel::OnSpeakFromCursor)
    EVT_BUTTON(ID_SUMMARY_STOP, SySummaryViewPanel::OnStop)
    EVT_UPDATE_UI(ID_SUMMARY_STOP, SySummaryViewPanel::OnUpdateStop)
    EVT_BUTTON(ID_SUMMARY_PAUSE, SySummaryViewPanel::OnPause)
    EVT_UPDATE_UI(ID_SUMMARY_PAUSE, SySummaryViewPanel::OnUpdatePause)
    EVT_BUTTON(ID_SUMMARY_PREVIOUS_SENTENCE, SySummaryViewPanel::OnPreviousSentence)
    EVT_BUTTON(ID_SUMMARY_NEXT_SENTENCE, SySummaryViewPanel::OnNextSentence)
wxEND_EVENT_TABLE()

SySummaryViewPanel::SySummaryViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

SySummaryViewPanel::~SySummaryViewPanel()
{
    // The child windows still exist here, as the base class destructor destroys them later, so the
    // adapters can be detached from their buttons before they are deleted.
    m_selfVoicing.Unadapt();
    for (SyAdapter* adapter : {m_previousAdapter, m_nextAdapter})
    {
        // A button destroyed first has already taken the adapter off its chain.
        if (adapter && adapter->GetAdaptedWindow())
            RemoveAdapter(adapter->GetAdaptedWindow(), adapter);
        delete adapter;
    }
}

void SySummaryViewPanel::Init()
{
    // The nulls must be in place before Create runs: Layout and the destructor test some of these
    // pointers to learn whether the controls were made.
    m_textCtrl = nullptr;
    m_innerSizer = nullptr;
    m_buttonSizer = nullptr;
    m_speakAllButton = nullptr;
    m_speakFromCursorButton = nullptr;
    m_stopButton = nullptr;
    m_previousSentenceButton = nullptr;
    m_nextSentenceButton = nullptr;
    m_previousAdapter = nullptr;
    m_nextAdapter = nullptr;
}

bool SySummaryViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // This replaces the minimum that SetSizeHints took from the sizer with one that lets the
    // buttons wrap into two rows.
    SetMinSize(CalcMinSizeForButtons());
    Centre(wxBOTH);
    return true;
}

wxSize SySummaryViewPanel::CalcMinSizeForButtons()
{
    // The narrowest width at which the buttons take two rows: the best split of the row.
    std::vector<int> widths;
    int rowHeight = 0;
    for (wxSizerItem* item : m_buttonSizer->GetChildren())
    {
        // The borders count as part of each width, since the row has to hold them too.
        const wxSize size = item->GetMinSizeWithBorder();
        widths.push_back(size.x);
        rowHeight = std::max(rowHeight, size.y);
    }
    int total = 0;
    for (int width : widths)
        total += width;
    int width = total;
    int first = 0;
    // Each pass tries a break after button i, and the wider of the two rows decides the width
    // needed. Widths of 100, 80, 60 and 60 total 300: the breaks need 200, 180 and 240, so 180
    // wins. The loop stops before the last button so that the second row is not empty; a single
    // button keeps the total.
    for (size_t i = 0; i + 1 < widths.size(); ++i)
    {
        first += widths[i];
        width = std::min(width, std::max(first, total - first));
    }
    // The sizer tells the height of the rows at that width, and of the text above them.
    m_buttonSizer->InformFirstDirection(wxHORIZONTAL, width, -1);
    wxSize size = GetSizer()->CalcMin();
    size.IncTo(wxSize(width, rowHeight));
    // A few lines of the text stay in sight too.
    const wxSizerItem* text = m_innerSizer->GetItem(m_textCtrl);
    // The text's share is raised only by what it lacks. With a character height of 16 and a border
    // of 5, three lines want 3 * 16 + 10 = 58 pixels; an item whose minimum is 40 adds 18, one of
    // 58 or more adds nothing.
    const int wanted = kMinTextLines * m_textCtrl->GetCharHeight() + 2 * text->GetBorder();
    size.y += std::max(0, wanted - text->GetMinSizeWithBorder().y);
    return size;
}

void SySummaryViewPanel::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_innerSizer = new wxBoxSizer(wxVERTICAL);
    top->Add(m_innerSizer, 1, wxGROW | wxALL, 5);

    // Read-only text still has an insertion point, and the cursor and sentence buttons read from
    // there.
    m_textCtrl = new SyTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    m_innerSizer->Add(m_textCtrl, 1, wxGROW | wxALL, 5);

    // The row wraps where the view is too narrow for it, so that no button is cut off.
    m_buttonSizer = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    m_innerSizer->Add(m_buttonSizer, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    auto addButton = [this](int id, const wxString& label, const wxString& help, long style,
                            int borders) {
        wxButton* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, style);
        button->SetHelpText(help);
        m_buttonSizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | borders, 5);
        return button;
    };
    // Without a left border, a button is set off from its neighbour by that one's right border
    // alone, 5 pixels and not 10.
    const int sides = wxTOP | wxBOTTOM | wxRIGHT;
    m_speakAllButton = addButton(ID_SUMMARY_SPEAK_ALL, _("Speak &All"),
                                 _("Speaks all of the text."), 0, wxALL);
    m_speakFromCursorButton = addButton(ID_SUMMARY_SPEAK_FROM_CURSOR, _("Speak from &Cursor"),
                                        _("Speaks only from the cursor position."), 0, sides);
    m_stopButton = addButton(ID_SUMMARY_STOP, _("S&top"), _("Stops speaking."), 0, sides);
    addButton(ID_SUMMARY_PAUSE, _("Paus&e"), _("Pauses speaking."), 0, sides);
    // No right border here and no left one on the next button, so the two arrows stand together as
    // a pair.
    m_previousSentenceButton = addButton(ID_SUMMARY_PREVIOUS_SENTENCE, wxT("<<"),
                                         _("Reads the previous sentence."), wxBU_EXACTFIT,
                                         wxTOP | wxBOTTOM | wxLEFT);
    m_nextSentenceButton = addButton(ID_SUMMARY_NEXT_SENTENCE, wxT(">>"),
                                     _("Reads the next sentence."), wxBU_EXACTFIT, sides);

    // The labels "<<" and ">>" make poor spoken names, so these buttons get adapters with names in
    // words. The panel owns both and deletes them in its destructor.
    m_nextAdapter = new SyButtonAdapter(_("Next sentence"));
    SetAdapter(m_nextSentenceButton, m_nextAdapter);
    m_previousAdapter = new SyButtonAdapter(_("Previous sentence"));
    SetAdapter(m_previousSentenceButton, m_previousAdapter);

    m_selfVoicing.Adapt(this, 0);
}

bool SySummaryViewPanel::Layout()
{
    // A new text size gives the buttons new sizes.
    if (m_buttonSizer)
        SetMinSize(CalcMinSizeForButtons());
    // The base class lays out last, so that it works with the new minimum size.
    return wxPanel::Layout();
}

void SySummaryViewPanel::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    Layout();
    // Skipping lets the event go on to the default handling of the colour change.
    event.Skip();
}

void SySummaryViewPanel::OnSpeakAll(wxCommandEvent&)
{
    // The adapter exists from the text control's successful Create until its destructor, so the
    // button handlers use it directly.
    m_textCtrl->GetAdapter()->ReadAll();
}

void SySummaryViewPanel::OnSpeakFromCursor(wxCommandEvent&)
{
    m_textCtrl->GetAdapter()->ReadFromHere();
}

void SySummaryViewPanel::OnStop(wxCommandEvent&)
{
    m_textCtrl->GetAdapter()->StopSpeech(SySpeechChannelContent);
}

void SySummaryViewPanel::OnUpdateStop(wxUpdateUIEvent& event)
{
    // Paused speech can still be stopped, so the button stays enabled during a pause.
    event.Enable(m_textCtrl->GetAdapter()->IsSpeakingOrPaused(SySpeechChannelContent));
}

void SySummaryViewPanel::OnPause(wxCommandEvent&)
{
    m_textCtrl->GetAdapter()->PauseResumeSpeech(SySpeechChannelContent);
}

void SySummaryViewPanel::OnUpdatePause(wxUpdateUIEvent& event)
{
    SyTextCtrlAdapter* adapter = m_textCtrl->GetAdapter();
    const bool paused = adapter->IsPaused(SySpeechChannelContent);
    // One button serves both actions. Its label is set from the channel's state on each update and
    // not on the click, so it also follows speech that ends by itself.
    event.SetText(paused ? _("R&esume") : _("Paus&e"));
    event.Enable(adapter->IsSpeakingNotPaused(SySpeechChannelContent) || paused);
}

void SySummaryViewPanel::OnPreviousSentence(wxCommandEvent&)
{
    // Reading a neighbouring sentence also moves the caret there, so repeated presses step through
    // the text.
    m_textCtrl->GetAdapter()->ReadPreviousSentence();
}

void SySummaryViewPanel::OnNextSentence(wxCommandEvent&)
{
    m_textCtrl->GetAdapter()->ReadNextSentence();
}

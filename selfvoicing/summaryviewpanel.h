#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/panel.h>

class wxBoxSizer;
class wxWrapSizer;
class wxButton;
class wxUpdateUIEvent;
class SyTextCtrl;

enum
{
    ID_SUMMARY_SPEAK_ALL = 11100,
    ID_SUMMARY_SPEAK_FROM_CURSOR = 11101,
    ID_SUMMARY_STOP = 11102,
    ID_SUMMARY_PAUSE = 11103,
    ID_SUMMARY_PREVIOUS_SENTENCE = 11104,
    ID_SUMMARY_NEXT_SENTENCE = 11105
};

// The page "Summary": a read-only speaking text with buttons that read it aloud on the channel
// its reader uses. Shared by the views that show summaries.
class SySummaryViewPanel : public wxPanel
{
public:
    SySummaryViewPanel() { Init(); }
    SySummaryViewPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxBORDER_NONE | wxTAB_TRAVERSAL);
    ~SySummaryViewPanel() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxBORDER_NONE | wxTAB_TRAVERSAL);
    void CreateControls();

    SyTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    // The least size at which every button shows, its row wrapped in two: the panel's minimum
    // size, which the window holding the panel can ask for.
    wxSize CalcMinSizeForButtons();
    bool Layout() override;

private:
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnSpeakAll(wxCommandEvent& event);
    void OnSpeakFromCursor(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnUpdateStop(wxUpdateUIEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnUpdatePause(wxUpdateUIEvent& event);
    void OnPreviousSentence(wxCommandEvent& event);
    void OnNextSentence(wxCommandEvent& event);

    static constexpr int kMinTextLines = 3;

    SyTextCtrl* m_textCtrl;
    wxBoxSizer* m_innerSizer;
    wxWrapSizer* m_buttonSizer;
    wxButton* m_speakAllButton;
    wxButton* m_speakFromCursorButton;
    wxButton* m_stopButton;
    wxButton* m_previousSentenceButton;
    wxButton* m_nextSentenceButton;
    // The named adapters of the two arrow buttons, attached by hand and so removed by hand.
    SyAdapter* m_previousAdapter;
    SyAdapter* m_nextAdapter;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(SySummaryViewPanel);
    wxDECLARE_NO_COPY_CLASS(SySummaryViewPanel);
    wxDECLARE_EVENT_TABLE();
};

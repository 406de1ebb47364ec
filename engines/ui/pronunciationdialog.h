#pragma once

#include "selfvoicing/selfvoicing.h"
#include "selfvoicing/standardadapters.h"

#include <wx/dialog.h>
#include <wx/intl.h>

#include <memory>

class wxBoxSizer;
class wxListBox;
class wxTextCtrl;
class wxTextToSpeech;
class wxTTSHtmlWindow;
class wxTTSTransformer;
class wxUpdateUIEvent;

// Edits the custom pronunciations of a transformer in place: words are added and removed, the
// selected word's replacement is typed, and the word or its replacement can be heard. There is no
// cancel, and nothing is saved: the edits last for the rest of the run.
class wxTTSCustomPronunciationDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSCustomPronunciationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CUSTOM_PRONUNCIATION_DIALOG = 22700,
        ID_WORDS = 22701,
        ID_ADD_WORD = 22702,
        ID_REMOVE_WORD = 22703,
        ID_WORD = 22704,
        ID_SAY_WORD = 22705,
        ID_REPLACEMENT = 22706,
        ID_SAY_REPLACEMENT = 22707,
        ID_HELP_PANE = 22708
    };

    static constexpr long kDefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

    wxTTSCustomPronunciationDialog() { Init(); }
    wxTTSCustomPronunciationDialog(wxTTSTransformer* transformer, wxWindow* parent,
                                   wxWindowID id = ID_CUSTOM_PRONUNCIATION_DIALOG,
                                   const wxString& caption = _("Custom Pronunciations"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                   long style = kDefaultStyle);
    ~wxTTSCustomPronunciationDialog() override;

    void Init();
    bool Create(wxTTSTransformer* transformer, wxWindow* parent, wxWindowID id = ID_CUSTOM_PRONUNCIATION_DIALOG,
                const wxString& caption = _("Custom Pronunciations"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = kDefaultStyle);
    void CreateControls();

    // The transformer's words in its order; the first is shown.
    void FillWordList();
    // Shows the entry at index in the fields and puts the focus into the replacement; -1 empties them.
    void ShowEntry(int index);

    // Says the words; not owned.
    void SetSpeech(wxTextToSpeech* speech) { m_speech = speech; }
    wxTextToSpeech* GetSpeech() const { return m_speech; }
    wxTTSTransformer* GetTransformer() const { return m_transformer; }

    wxListBox* GetWordList() const { return m_wordList; }
    wxTextCtrl* GetWordCtrl() const { return m_wordCtrl; }
    wxTextCtrl* GetReplacementCtrl() const { return m_replacementCtrl; }
    wxTTSHtmlWindow* GetHelpPane() const { return m_helpPane; }

private:
    void OnWordSelected(wxCommandEvent& event);
    void OnReplacementText(wxCommandEvent& event);
    void OnAddWord(wxCommandEvent& event);
    void OnRemoveWord(wxCommandEvent& event);
    void OnSayWord(wxCommandEvent& event);
    void OnSayReplacement(wxCommandEvent& event);
    void OnUpdateEntryControls(wxUpdateUIEvent& event);
    // Speaks the text as the engine says it without the custom pronunciations.
    void SayUnsubstituted(const wxString& text);

    wxTTSTransformer* m_transformer;
    wxTextToSpeech* m_speech;
    // Set while the dialog changes the list or the fields itself, so their events are not edits.
    bool m_updating;
    wxBoxSizer* m_topSizer;
    wxListBox* m_wordList;
    wxTextCtrl* m_wordCtrl;
    wxTextCtrl* m_replacementCtrl;
    wxTTSHtmlWindow* m_helpPane;
    // The say buttons show ">", which no engine says: they are spoken by what they do.
    std::unique_ptr<SyButtonAdapter> m_sayWordAdapter;
    std::unique_ptr<SyButtonAdapter> m_sayReplacementAdapter;
    // Undone when the dialog goes, taking off the adapters it pushed.
    SySelfVoicing m_selfVoicing;
};

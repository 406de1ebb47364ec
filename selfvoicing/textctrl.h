#pragma once

#include "selfvoicing/adapter.h"
#include "selfvoicing/textnavigator.h"

#include <wx/textctrl.h>

#include <memory>

class wxTextEntryBase;

// The adapter of text controls: describes the control and reads its text by word, sentence
// and paragraph on the Content channel. Positions are character indices of the text.
class SyTextCtrlAdapter : public SyAdapter
{
public:
    explicit SyTextCtrlAdapter(wxTextCtrl* textCtrl = nullptr);

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool UpdateAppearance(int flags) override;
    bool IsSecret() override;

    virtual bool ReadCurrentSentence();
    virtual bool ReadNextSentence();
    virtual bool ReadPreviousSentence();
    virtual bool ReadCurrentParagraph();
    virtual bool ReadPreviousParagraph();
    virtual bool ReadNextParagraph();
    virtual bool ReadCurrentWord();
    virtual bool ReadPreviousWord();
    virtual bool ReadNextWord();
    virtual bool ReadFromHere();
    virtual bool ReadAll();
    virtual bool DescribeContext();

    wxChar GetCharAt(long pos);
    bool SkipWhiteSpace(long& pos);
    long FindWord(long pos, int dir);
    long FindSentence(long pos, int dir);
    long FindParagraph(long pos, int dir);
    bool GetWord(long pos, long& start, long& end, wxString& text);
    bool GetSentence(long pos, long& start, long& end, wxString& text);
    bool GetParagraph(long pos, long& start, long& end, wxString& text);

    wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    void SetTextCtrl(wxTextCtrl* textCtrl) { m_textCtrl = textCtrl; }
    // The text read: the text control's, or for a search field without an inner text control,
    // the field's own.
    virtual wxTextEntryBase* GetTextEntry();

protected:
    bool IsMultiLine() const;
    // Stops both channels and reads the text on the Content channel; false for no text.
    bool ReadText(const wxString& text, int level);
    bool ReadUnit(SyTextUnit unit, int dir);
    wxString GetEntryValue();
    // How long a password is ("7 characters"), or "" when it is empty.
    wxString GetSecretLength();

    wxTextCtrl* m_textCtrl;

private:
    void OnReadCommand(wxCommandEvent& event);
    void OnDescribeTextContext(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyTextCtrlAdapter);
    wxDECLARE_NO_COPY_CLASS(SyTextCtrlAdapter);
};

// A text control that speaks: it makes, attaches and owns its reading adapter.
class SyTextCtrl : public wxTextCtrl
{
public:
    SyTextCtrl() = default;
    SyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
    ~SyTextCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

    SyTextCtrlAdapter* GetAdapter() const { return m_adapter.get(); }
    void SetSpeech(SySpeech* speech);
    void SetShortcutManager(wxShortcutManager* manager);

private:
    std::unique_ptr<SyTextCtrlAdapter> m_adapter;

    wxDECLARE_DYNAMIC_CLASS(SyTextCtrl);
    wxDECLARE_NO_COPY_CLASS(SyTextCtrl);
};

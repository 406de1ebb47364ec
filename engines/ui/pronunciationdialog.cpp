/*
 * Lets the user edit a transformer's words and replacements through a list box and two text
 * fields. The list is kept in step with the transformer by position: the selected row is used
 * directly as the index of the word and of its replacement, so an insertion or removal has to be
 * made on both sides at the same place. Edits go to the transformer as they happen, and m_updating
 * marks the changes the code makes itself. The say buttons need SetSpeech to have been called and
 * stay silent without it.
 */
#include "engines/ui/pronunciationdialog.h"

#include "core/windowutils.h"
#include "engines/charclass.h"
#include "engines/texttospeech.h"
#include "engines/transformer.h"
#include "engines/ui/speaknow.h"
#include "engines/ui/ttshtmlwindow.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSCustomPronunciationDialog, wxDialog);

// The update range runs from 22703 to 22707 in the header's enum: the remove button, both fields
// and both say buttons. The list, the add button and the help pane lie outside it and stay enabled
// without a selection. Renumbering the ids changes which controls are greyed.
wxBEGIN_EVENT_TABLE(wxTTSCustomPronunciationDialog, wxDialog)
    EVT_LISTBOX(ID_WORDS, wxTTSCustomPronunciationDialog::OnWordSelected)
    EVT_TEXT(ID_REPLACEMENT, wxTTSCustomPronunciationDialog::OnReplacementText)
    EVT_BUTTON(ID_ADD_WORD, wxTTSCustomPronunciationDialog::OnAddWord)
    EVT_BUTTON(ID_REMOVE_WORD, wxTTSCustomPronunciationDialog::OnRemoveWord)
    EVT_BUTTON(ID_SAY_WORD, wxTTSCustomPronunciationDialog::OnSayWord)
    EVT_BUTTON(ID_SAY_REPLACEMENT, wxTTSCustomPronunciationDialog::OnSayReplacement)
    EVT_UPDATE_UI_RANGE(ID_REMOVE_WORD, ID_SAY_REPLACEMENT, wxTTSCustomPronunciationDialog::OnUpdateEntryControls)
wxEND_EVENT_TABLE()

wxTTSCustomPronunciationDialog::wxTTSCustomPronunciationDialog(wxTTSTransformer* transformer, wxWindow* parent,
                                                               wxWindowID id, const wxString& caption,
                                                               const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(transformer, parent, id, caption, pos, size, style);
}

wxTTSCustomPronunciationDialog::~wxTTSCustomPronunciationDialog()
{
    // The buttons outlive this body: the adapters attached to them by hand leave first.
    for (SyButtonAdapter* adapter : {m_sayWordAdapter.get(), m_sayReplacementAdapter.get()})
    {
        // Both pointers are null if CreateControls never ran, as in a dialog that was
        // default-constructed and not created.
        if (adapter && adapter->GetAdaptedWindow())
            RemoveAdapter(adapter->GetAdaptedWindow(), adapter);
    }
}

void wxTTSCustomPronunciationDialog::Init()
{
    m_transformer = nullptr;
    m_speech = nullptr;
    m_updating = false;
    m_topSizer = nullptr;
    m_wordList = nullptr;
    m_wordCtrl = nullptr;
    m_replacementCtrl = nullptr;
    m_helpPane = nullptr;
}

bool wxTTSCustomPronunciationDialog::Create(wxTTSTransformer* transformer, wxWindow* parent, wxWindowID id,
                                            const wxString& caption, const wxPoint& pos, const wxSize& size,
                                            long style)
{
    // Stored before CreateControls runs, because that reads the help text and the words from it.
    m_transformer = transformer;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    SySelfVoicing::Prepare(this);
    CreateControls();
    if (GetSizer())
    {
        // Fit sizes the window to what the sizer needs, so the size passed in does not decide the
        // final one. SetSizeHints then keeps the user from dragging it smaller than its contents.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    // Comes last, when all the controls exist and the two say buttons already carry their own
    // adapters.
    m_selfVoicing.Adapt(this, 0);
    return true;
}

void wxTTSCustomPronunciationDialog::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_topSizer);

    // Each label comes just before its control, which reads it as its name.
    m_topSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Words:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(listRow, 1, wxEXPAND);
    m_wordList = new wxListBox(this, ID_WORDS, wxDefaultPosition, wxSize(200, 120), 0, nullptr, wxLB_SINGLE);
    m_wordList->SetToolTip(_("The replacement words."));
    listRow->Add(m_wordList, 1, wxEXPAND | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALL, 0);
    auto* add = new wxButton(this, ID_ADD_WORD, _("&Add"));
    add->SetToolTip(_("Click to add a new word."));
    listButtons->Add(add, 0, wxEXPAND | wxALL, 5);
    auto* remove = new wxButton(this, ID_REMOVE_WORD, _("&Remove"));
    remove->SetToolTip(_("Click to remove the current word."));
    listButtons->Add(remove, 0, wxEXPAND | wxALL, 5);

    // Three columns: label, field and say button. Only column 1, the field, takes up extra width.
    auto* fields = new wxFlexGridSizer(3, 5, 5);
    fields->AddGrowableCol(1);
    m_topSizer->Add(fields, 0, wxEXPAND | wxALL, 5);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("W&ord:")), 0, wxALIGN_CENTER_VERTICAL);
    // Read-only because a word is fixed once added: changing one means removing it and adding
    // another. ShowEntry fills the field.
    m_wordCtrl = new wxTextCtrl(this, ID_WORD, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_wordCtrl->SetToolTip(_("The word to replace (not editable)."));
    fields->Add(m_wordCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    auto* sayWord = new wxButton(this, ID_SAY_WORD, wxT(">"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    sayWord->SetToolTip(_("Say the word."));
    fields->Add(sayWord, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("R&eplacement:")), 0, wxALIGN_CENTER_VERTICAL);
    m_replacementCtrl = new wxTextCtrl(this, ID_REPLACEMENT, wxEmptyString);
    m_replacementCtrl->SetToolTip(_("Type the replacement word or sequence of phonemes here."));
    fields->Add(m_replacementCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    auto* sayReplacement =
        new wxButton(this, ID_SAY_REPLACEMENT, wxT(">"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    sayReplacement->SetToolTip(_("Say the replacement word."));
    fields->Add(sayReplacement, 0, wxALIGN_CENTER_VERTICAL);
    m_sayWordAdapter = std::make_unique<SyButtonAdapter>(_("Say word"));
    SetAdapter(sayWord, m_sayWordAdapter.get());
    m_sayReplacementAdapter = std::make_unique<SyButtonAdapter>(_("Say replacement"));
    SetAdapter(sayReplacement, m_sayReplacementAdapter.get());

    m_helpPane = new wxTTSHtmlWindow(this, ID_HELP_PANE, wxDefaultPosition, wxSize(200, 100),
                                     wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle());
    m_topSizer->Add(m_helpPane, 1, wxEXPAND | wxALL, 5);
    const wxString help = m_transformer ? m_transformer->GetHelpText() : wxString();
    // Without help text the pane is hidden, and a sizer gives a hidden window no room.
    if (help.empty())
        m_helpPane->Hide();
    else
        m_helpPane->SetPage(help);

    auto* buttons = new wxStdDialogButtonSizer;
    // Uses wxID_OK so that the standard dialog handling closes the window. There is nothing left
    // to store, as the transformer already has the edits.
    auto* close = new wxButton(this, wxID_OK, _("&Close"));
    close->SetToolTip(_("Click to close the dialog."));
    buttons->AddButton(close);
    buttons->Realize();
    m_topSizer->Add(buttons, 0, wxEXPAND | wxALL, 5);

    FillWordList();
}

void wxTTSCustomPronunciationDialog::FillWordList()
{
    m_updating = true;
    m_wordList->Clear();
    if (m_transformer)
        m_wordList->Append(m_transformer->GetWords());
    // ShowEntry clears m_updating when it returns, so it has to stay the last step that needs the
    // guard.
    if (!m_wordList->IsEmpty())
    {
        m_wordList->SetSelection(0);
        ShowEntry(0);
    }
    m_updating = false;
}

// Reads the entry from the transformer, not from the list box, so both must already agree when
// this is called. It sets m_updating on entry and clears it on exit whatever it was before, which
// callers holding the flag have to allow for.
void wxTTSCustomPronunciationDialog::ShowEntry(int index)
{
    m_updating = true;
    const wxArrayString* words = m_transformer ? &m_transformer->GetWords() : nullptr;
    // wxNOT_FOUND is -1, so a list without a selection ends here too, as does a dialog without a
    // transformer.
    if (index < 0 || !words || static_cast<size_t>(index) >= words->size())
    {
        m_wordCtrl->ChangeValue(wxEmptyString);
        m_replacementCtrl->ChangeValue(wxEmptyString);
    }
    else
    {
        // ChangeValue sends no text event, unlike SetValue, so showing an entry does not write it
        // back as an edit.
        m_wordCtrl->ChangeValue((*words)[index]);
        m_replacementCtrl->ChangeValue(m_transformer->GetReplacements()[index]);
        // Enabled now, not at the next idle pass: GTK gives no focus to a disabled field.
        UpdateWindowUI(wxUPDATE_UI_RECURSE);
        // Later: GTK keeps the focus in the list while it reports the list's own selection.
        CallAfter([this] { m_replacementCtrl->SetFocus(); });
    }
    m_updating = false;
}

void wxTTSCustomPronunciationDialog::OnWordSelected(wxCommandEvent&)
{
    if (!m_updating)
        ShowEntry(m_wordList->GetSelection());
}

// Writes through on each change of the text: typing "foo" letter by letter stores "f", then "fo",
// then "foo". No separate step commits the entry.
void wxTTSCustomPronunciationDialog::OnReplacementText(wxCommandEvent&)
{
    const int selection = m_wordList->GetSelection();
    if (m_updating || !m_transformer || selection == wxNOT_FOUND)
        return;
    m_transformer->SetReplacement(static_cast<size_t>(selection), m_replacementCtrl->GetValue());
}

void wxTTSCustomPronunciationDialog::OnAddWord(wxCommandEvent&)
{
    if (!m_transformer)
        return;
    const wxString caption = _("New Word");
    // Stored as the transformer compares words.
    const wxString word = wxTTSToLower(SyGetTextFromUser(_("Enter a word"), caption, wxEmptyString, this));
    // An empty answer adds nothing, so no empty word enters the list from here.
    if (word.empty())
        return;
    // The word is already in lower case, so "Cat" is looked up as "cat" and does not become a
    // second entry beside it.
    if (m_transformer->HasWord(word))
    {
        SyMessageBox(_("Sorry, this word has already been added."), caption, wxOK | wxICON_INFORMATION, this);
        return;
    }

    // Finds the first word greater than the new one, which keeps an ordered list ordered but does
    // not sort one that is not. With "ant" and "cow", "bee" passes "ant", stops at "cow" and gets
    // index 1; "zoo" passes both, gets index 2, equal to the size, and is appended. The reference
    // is to the transformer's own array, so the size is compared before the insertion changes it.
    const wxArrayString& words = m_transformer->GetWords();
    size_t index = 0;
    while (index < words.size() && !(words[index] > word))
        ++index;
    m_updating = true;
    if (index < words.size())
    {
        m_wordList->Insert(word, static_cast<unsigned>(index));
        m_transformer->Insert(word, wxEmptyString, index);
    }
    else
    {
        m_wordList->Append(word);
        m_transformer->Add(word, wxEmptyString);
    }
    // The index fits both branches: after an append it equals the old size, which is now the last
    // row.
    m_wordList->SetSelection(static_cast<int>(index));
    m_updating = false;
    // The new entry has an empty replacement, and ShowEntry moves the focus there so the user can
    // type it at once.
    ShowEntry(static_cast<int>(index));
}

void wxTTSCustomPronunciationDialog::OnRemoveWord(wxCommandEvent&)
{
    const int selection = m_wordList->GetSelection();
    if (!m_transformer || selection == wxNOT_FOUND)
        return;
    // Empties the fields while the entry still exists. It comes before m_updating is set because
    // ShowEntry would clear the flag. If the removed word was the last one, the fields stay empty.
    ShowEntry(-1);
    m_updating = true;
    // The same index is removed from the list and the transformer, or later edits would land on
    // the wrong word.
    m_wordList->Delete(static_cast<unsigned>(selection));
    m_transformer->RemoveAt(static_cast<size_t>(selection));
    if (!m_wordList->IsEmpty())
    {
        m_wordList->SetSelection(0);
        ShowEntry(0);
    }
    m_updating = false;
}

void wxTTSCustomPronunciationDialog::OnSayWord(wxCommandEvent&)
{
    SayUnsubstituted(m_wordCtrl->GetValue());
}

void wxTTSCustomPronunciationDialog::OnSayReplacement(wxCommandEvent&)
{
    SayUnsubstituted(m_replacementCtrl->GetValue());
}

void wxTTSCustomPronunciationDialog::SayUnsubstituted(const wxString& text)
{
    if (text.empty() || !m_speech)
        return;
    // Without a current engine there is no value to read, and the property is put back as false.
    wxTTSHandler* engine = m_speech->GetCurrentHandler();
    // The user's own choice is put back afterwards, not forced off.
    const bool saved = engine && engine->GetPropertyBool(wxTTS_PROP_NO_SUBSTITUTIONS);
    // The order matters: the old value is read first, the property is on while the text is handed
    // over, and then the old value returns.
    m_speech->SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, true);
    wxTTSSpeakNow(*m_speech, text);
    m_speech->SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, saved);
}

void wxTTSCustomPronunciationDialog::OnUpdateEntryControls(wxUpdateUIEvent& event)
{
    event.Enable(m_wordList->GetSelection() != wxNOT_FOUND);
}

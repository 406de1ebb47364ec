/*
 * Describes text controls in speech and reads their text aloud by word, sentence or paragraph,
 * from the caret, or as a whole. Menu commands are matched by id to reading methods; the unit
 * methods go through ReadUnit, which lets a navigator find the text around the caret, and the
 * reading methods end in ReadText, which replaces current speech. The caret is the only reading
 * position, shared with the user's own editing. Password fields are never read out, only their
 * length is told. SyTextCtrl creates such an adapter once its window exists and detaches it before
 * the window goes.
 */
#include "selfvoicing/textctrl.h"

#include "core/speechevent.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"

#include <wx/translation.h>

namespace
{
// Pairs a command name with the method that carries it out. The methods are virtual, so a call
// through the pointer reaches an override in a derived adapter.
struct ReadCommand
{
    const wchar_t* name;
    bool (SyTextCtrlAdapter::*read)();
};

// The constructor binds these names and OnReadCommand searches them, so a new reading command
// needs only a row here. The ids are derived from the names at run time.
const ReadCommand s_readCommands[] = {
    {L"READCURRENTSENTENCE", &SyTextCtrlAdapter::ReadCurrentSentence},
    {L"READNEXTSENTENCE", &SyTextCtrlAdapter::ReadNextSentence},
    {L"READPREVIOUSSENTENCE", &SyTextCtrlAdapter::ReadPreviousSentence},
    {L"READCURRENTPARAGRAPH", &SyTextCtrlAdapter::ReadCurrentParagraph},
    {L"READPREVIOUSPARAGRAPH", &SyTextCtrlAdapter::ReadPreviousParagraph},
    {L"READNEXTPARAGRAPH", &SyTextCtrlAdapter::ReadNextParagraph},
    {L"READCURRENTWORD", &SyTextCtrlAdapter::ReadCurrentWord},
    {L"READPREVIOUSWORD", &SyTextCtrlAdapter::ReadPreviousWord},
    {L"READNEXTWORD", &SyTextCtrlAdapter::ReadNextWord},
    {L"READFROMHERE", &SyTextCtrlAdapter::ReadFromHere},
    {L"READALL", &SyTextCtrlAdapter::ReadAll},
};

// The number of characters of a multi-line text that a brief description keeps.
const size_t s_briefLimit = 1000;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SyTextCtrlAdapter, SyAdapter);

SyTextCtrlAdapter::SyTextCtrlAdapter(wxTextCtrl* textCtrl) : m_textCtrl(textCtrl)
{
    for (const ReadCommand& command : s_readCommands)
        Bind(wxEVT_MENU, &SyTextCtrlAdapter::OnReadCommand, this, SyStringToId(command.name));
    // A text control's context is its caret and word, not the general description.
    const int describeId = SyStringToId(wxT("DESCRIBECONTEXT"));
    Unbind(wxEVT_MENU, &SyTextCtrlAdapter::OnDescribeContext, static_cast<SyAdapter*>(this),
           describeId);
    Bind(wxEVT_MENU, &SyTextCtrlAdapter::OnDescribeTextContext, this, describeId);
}

wxTextEntryBase* SyTextCtrlAdapter::GetTextEntry()
{
    // The reading methods ask for the text through this virtual method and not through m_textCtrl,
    // which may be null in an adapter for another kind of field.
    return m_textCtrl;
}

bool SyTextCtrlAdapter::IsMultiLine() const
{
    return m_textCtrl && m_textCtrl->IsMultiLine();
}

wxString SyTextCtrlAdapter::GetEntryValue()
{
    wxTextEntryBase* entry = GetTextEntry();
    return entry ? entry->GetValue() : wxString();
}

wxString SyTextCtrlAdapter::GetTypeName()
{
    if (!m_textCtrl)
        return wxString();
    if (IsSecret())
        return _("password field");
    return IsMultiLine() ? _("multi-line text") : _("text");
}

bool SyTextCtrlAdapter::IsSecret()
{
    return m_textCtrl && m_textCtrl->HasFlag(wxTE_PASSWORD);
}

wxString SyTextCtrlAdapter::GetSecretLength()
{
    // The value is fetched only to be counted; no part of it goes into the result.
    const size_t length = GetEntryValue().length();
    if (length == 0)
        return wxString();
    if (length == 1)
        return _("1 character");
    return wxString::Format(_("%d characters"), int(length));
}

wxString SyTextCtrlAdapter::GetLabel()
{
    return GetStaticLabel();
}

// Joins label, content and state in that order. "Empty" is said only when there is neither label
// nor content, so a labelled field without text gives just its label, followed by any state.
wxString SyTextCtrlAdapter::GetStateText(bool brief)
{
    wxString text;
    const wxString label = GetLabel();
    if (!label.empty())
    {
        text << label;
        SyAppendFullStop(text);
    }
    const wxString content = GetContentText(brief);
    if (!content.empty())
    {
        text << wxT(" ") << content;
        EndDescriptionSentence(text);
    }
    if (text.empty())
        text = _("empty");
    wxWindow* window = GetWindow();
    if (window && !window->IsEnabled())
    {
        SyAppendFullStop(text);
        text << _(" not available.");
    }
    wxTextEntryBase* entry = GetTextEntry();
    if (entry && !entry->IsEditable())
    {
        SyAppendFullStop(text);
        text << _(" read only.");
    }
    return text;
}

wxString SyTextCtrlAdapter::GetContentText(bool brief)
{
    if (IsSecret())
        return GetSecretLength();
    wxString text = GetEntryValue();
    // A text of 1200 characters is cut to its first 1000 and the note is added; one of exactly
    // 1000 stays whole. Single-line texts are not cut.
    if (brief && IsMultiLine() && text.length() > s_briefLimit)
    {
        text.Truncate(s_briefLimit);
        text << wxT(". ") << _("(remaining text omitted)");
    }
    return text;
}

bool SyTextCtrlAdapter::UpdateAppearance(int flags)
{
    SyViewManager* viewManager = SyViewManager::Get();
    wxWindow* window = GetWindow();
    if (!viewManager || !window)
        return true;
    const SyVisualSettings& settings = viewManager->GetVisualSettings();
    if (flags & SyAppearanceTextSize)
    {
        ApplyFont();
        if (m_textCtrl && !IsMultiLine())
        {
            const wxSize minSize = m_textCtrl->GetMinSize();
            // A minimum height that was set wins over the best size. Only single-line controls are
            // resized, and they keep their width, as a new font changes the height they need.
            const int height =
                minSize.GetHeight() > 0 ? minSize.GetHeight() : m_textCtrl->GetBestSize().GetHeight();
            m_textCtrl->SetSize(m_textCtrl->GetSize().GetWidth(), height);
        }
    }
    // A colour whose flag is not set is passed as wxNullColour in place of the one from the
    // settings.
    SyApplyColours(window,
                   flags & SyAppearanceTextColour ? settings.GetTextColour() : wxNullColour,
                   flags & SyAppearanceWindowColour ? settings.GetWindowColour() : wxNullColour);
    return true;
}

bool SyTextCtrlAdapter::ReadText(const wxString& text, int level)
{
    // Empty text returns before the stop, so a command with nothing to read leaves current speech
    // running.
    if (text.empty())
        return false;
    StopSpeech(SySpeechChannelAll);
    SayOnChannel(SySpeechChannelContent, text, SySpeechFlagClearChannel, level);
    return true;
}

// Reads the unit at the caret for dir 0, the next one for 1 and the previous one for -1. The
// navigator works on a local caret and a copy of the text, so when it finds nothing the control's
// caret and the current speech stay as they were.
bool SyTextCtrlAdapter::ReadUnit(SyTextUnit unit, int dir)
{
    wxTextEntryBase* entry = GetTextEntry();
    if (!entry || IsSecret())
        return false;
    // One copy of the text per command, none kept between commands.
    const SyStringCharacterSource source(entry->GetValue());
    const SyTextNavigator navigator(source);
    long caret = entry->GetInsertionPoint();
    wxString text;
    if (!navigator.Read(unit, dir, caret, text))
        return false;
    // The caret moves to the unit being read, so the next command goes on from there. Reading the
    // current unit leaves it in place.
    if (dir != 0)
        entry->SetInsertionPoint(caret);
    return ReadText(text, SySpeechLevelReading);
}

bool SyTextCtrlAdapter::ReadCurrentSentence()
{
    return ReadUnit(SyTextUnitSentence, 0);
}

bool SyTextCtrlAdapter::ReadNextSentence()
{
    return ReadUnit(SyTextUnitSentence, 1);
}

bool SyTextCtrlAdapter::ReadPreviousSentence()
{
    return ReadUnit(SyTextUnitSentence, -1);
}

bool SyTextCtrlAdapter::ReadCurrentParagraph()
{
    return ReadUnit(SyTextUnitParagraph, 0);
}

bool SyTextCtrlAdapter::ReadPreviousParagraph()
{
    return ReadUnit(SyTextUnitParagraph, -1);
}

bool SyTextCtrlAdapter::ReadNextParagraph()
{
    return ReadUnit(SyTextUnitParagraph, 1);
}

bool SyTextCtrlAdapter::ReadCurrentWord()
{
    return ReadUnit(SyTextUnitWord, 0);
}

bool SyTextCtrlAdapter::ReadPreviousWord()
{
    return ReadUnit(SyTextUnitWord, -1);
}

bool SyTextCtrlAdapter::ReadNextWord()
{
    return ReadUnit(SyTextUnitWord, 1);
}

bool SyTextCtrlAdapter::ReadFromHere()
{
    wxTextEntryBase* entry = GetTextEntry();
    if (!entry || IsSecret())
        return false;
    // With the caret at the end the range is empty, so ReadText returns false and stops nothing.
    // The caret does not move.
    return ReadText(entry->GetRange(entry->GetInsertionPoint(), entry->GetLastPosition()),
                    SySpeechLevelReading);
}

bool SyTextCtrlAdapter::ReadAll()
{
    return !IsSecret() && ReadText(GetEntryValue(), SySpeechLevelReading);
}

// Speaks where the caret is. A password field gives position and length, a multi-line text gives
// line and column, and a single line gives its position and whole text; the last two add the word
// at the caret if there is one.
bool SyTextCtrlAdapter::DescribeContext()
{
    wxTextEntryBase* entry = GetTextEntry();
    if (!entry)
        return false;
    const long caret = entry->GetInsertionPoint();
    long x = caret;
    long y = 0;
    if (m_textCtrl)
        m_textCtrl->PositionToXY(caret, &x, &y);
    wxString text;
    if (IsSecret())
    {
        text = wxString::Format(_("Position %d."), int(x + 1));
        const wxString length = GetSecretLength();
        if (!length.empty())
        {
            text << wxT(" ") << length;
            SyAppendFullStop(text);
        }
        return ReadText(text, SySpeechLevelDescription);
    }
    if (IsMultiLine())
        text = wxString::Format(_("Line %d, position %d."), int(y + 1), int(x + 1));
    else
    {
        wxString value = entry->GetValue();
        if (value.empty())
            value = _("empty");
        text = wxString::Format(_("Position %d. Text is %s"), int(x + 1), value);
        EndDescriptionSentence(text);
    }
    long start = 0;
    long end = 0;
    wxString word;
    // A negative result means that no word was found, and the sentence about the word is left out.
    const long found = FindWord(caret, 0);
    if (found >= 0 && GetWord(found, start, end, word) && !word.empty())
        text << wxT(" ") << wxString::Format(_("Current word is: %s"), word);
    return ReadText(text, SySpeechLevelDescription);
}

wxChar SyTextCtrlAdapter::GetCharAt(long pos)
{
    wxTextEntryBase* entry = GetTextEntry();
    // The last position lies after the final character, so it has no character of its own and
    // gives 0, as does any position out of range.
    if (!entry || pos < 0 || pos >= entry->GetLastPosition())
        return 0;
    const wxString range = entry->GetRange(pos, pos + 1);
    return range.length() == 1 ? wxChar(range[0]) : wxChar(0);
}

// This and the lookups below copy the whole text for each call. A position they give fits the text
// only as it was then, so it should not be kept across an edit.
bool SyTextCtrlAdapter::SkipWhiteSpace(long& pos)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).SkipWhiteSpace(pos);
}

long SyTextCtrlAdapter::FindWord(long pos, int dir)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).FindWord(pos, dir);
}

long SyTextCtrlAdapter::FindSentence(long pos, int dir)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).FindSentence(pos, dir);
}

long SyTextCtrlAdapter::FindParagraph(long pos, int dir)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).FindParagraph(pos, dir);
}

bool SyTextCtrlAdapter::GetWord(long pos, long& start, long& end, wxString& text)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).GetWord(pos, start, end, text);
}

bool SyTextCtrlAdapter::GetSentence(long pos, long& start, long& end, wxString& text)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).GetSentence(pos, start, end, text);
}

bool SyTextCtrlAdapter::GetParagraph(long pos, long& start, long& end, wxString& text)
{
    const SyStringCharacterSource source(GetEntryValue());
    return SyTextNavigator(source).GetParagraph(pos, start, end, text);
}

void SyTextCtrlAdapter::OnReadCommand(wxCommandEvent& event)
{
    for (const ReadCommand& command : s_readCommands)
    {
        // A matching command counts as handled even when its method finds nothing to read; its
        // result is not used.
        if (event.GetId() == SyStringToId(command.name))
        {
            (this->*command.read)();
            return;
        }
    }
    // An id outside the table is left for other handlers.
    event.Skip();
}

void SyTextCtrlAdapter::OnDescribeTextContext(wxCommandEvent&)
{
    DescribeContext();
}

wxIMPLEMENT_DYNAMIC_CLASS(SyTextCtrl, wxTextCtrl);

SyTextCtrl::SyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style)
{
    Create(parent, id, value, pos, size, style);
}

SyTextCtrl::~SyTextCtrl()
{
    // There is no adapter if the control was never created or its creation failed.
    if (!m_adapter)
        return;
    // Reading goes on the Content channel, which must not outlive the text it reads.
    m_adapter->StopSpeech(SySpeechChannelAll);
    // Detaching comes before the reset, because RemoveAdapter needs the adapter while it still
    // exists.
    RemoveAdapter(this, m_adapter.get());
    m_adapter.reset();
}

bool SyTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                        const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text")))
        return false;
    // The adapter is made only after the window, because it is attached to that window and sets
    // its font and colours at once. If the base Create fails, GetAdapter goes on returning null.
    m_adapter = std::make_unique<SyTextCtrlAdapter>(this);
    SetAdapter(this, m_adapter.get());
    m_adapter->UpdateAppearance(SyAppearanceAll);
    return true;
}

void SyTextCtrl::SetSpeech(SySpeech* speech)
{
    // Before Create there is no adapter to take the service, and the call is dropped, not
    // remembered. Call this after creation; the same holds for SetShortcutManager.
    if (m_adapter)
        m_adapter->SetSpeech(speech);
}

void SyTextCtrl::SetShortcutManager(wxShortcutManager* manager)
{
    if (m_adapter)
        m_adapter->SetShortcutManager(manager);
}

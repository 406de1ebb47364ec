/*
 * Puts menu navigation into English sentences and hands them to a speech channel.
 * HandleSpeechEvent drops what the policy or the level forbids, has Compose build the text and
 * speaks it unless it is empty. Compose chooses by the command string and leaves whole menus to
 * ComposeMenu. The verbosity decides how much is said. The returned bool only tells the handler
 * chain whether to stop: an unknown command gives no text and false, so the next handler still
 * sees it.
 */
#include "core/speecheventhandler.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/sentence.h"
#include "core/speechevent.h"
#include "core/speechservice.h"

#include <wx/intl.h>

wxIMPLEMENT_ABSTRACT_CLASS(SySpeechEventHandler, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SyStandardSpeechEventHandler, SySpeechEventHandler);

namespace
{
// "%d, " with the item's position in its menu.
wxString Number(const SyMenuItem* item)
{
    return wxString::Format(wxT("%d, "), item->GetIndexInMenu() + 1);
}

wxString Kind(const SyMenuItem* item)
{
    // Without a kind nothing is added, not even the comma.
    return item->GetKind().empty() ? wxString() : item->GetKind() + wxT(", ");
}

void AppendNumber(wxString& text, size_t number)
{
    // Digits are written from the end backwards: 305 stores 5, 0, 3 and appends the three
    // characters from first on. The do loop makes 0 come out as "0", and 24 places hold the 20
    // digits of the largest 64-bit number.
    wchar_t digits[24];
    wchar_t* const end = digits + WXSIZEOF(digits);
    wchar_t* first = end;
    do
    {
        *--first = static_cast<wchar_t>(L'0' + number % 10);
        number /= 10;
    } while (number != 0);
    text.append(first, end - first);
}

void AddDescription(wxString& text, const SyMenuItem* item)
{
    // The space separates this from the sentence that the callers have already ended.
    text << wxT(" ") << item->GetDescription();
    EndSentence(text, wxT("."));
}

// The menu's head, then its selection or its items.
bool ComposeMenu(const SySpeechEvent& event, int verbosity, wxString& text)
{
    const SyMenu* menu = event.GetMenu();
    if (!menu)
        return false;

    const int reason = event.GetReason();
    // The first view keeps its own wording whatever reason the event carries.
    if (event.GetCommand() == wxT("INITIALVIEW"))
        text = _("Home menu is ");
    else if (reason == SyShowMenuReasonBack)
        text = _("Back to menu ");
    else if (reason == SyShowMenuReasonUp)
        text = _("Up to menu ");
    else
        text = _("Menu ");
    text << menu->GetTitle();
    EndClause(text, wxT(";"));

    // Too terse a setting for menus: the head is thrown away, and true ends the chain in silence.
    if (verbosity < 2)
    {
        text.clear();
        return true;
    }

    const bool comingBack = reason == SyShowMenuReasonUp || reason == SyShowMenuReasonBack;
    // At verbosity 3 a newly opened menu is read in full, but a return by Up or Back gives only
    // the selection. From 4 on the items are read in both cases.
    if (verbosity == 2 || (verbosity == 3 && comingBack))
    {
        // With nothing selected only the head is spoken.
        if (const SyMenuItem* selected = menu->GetSelectedItem())
        {
            text << _(" The selection is ") << Number(selected) << Kind(selected) << selected->GetLabel();
            EndSentence(text, wxT("."));
        }
        return false;
    }

    const size_t count = menu->GetCount();
    text << wxT(" ");
    if (count == 1)
        text << _("There is 1 item: \n");
    else
        text << wxString::Format(_("There are %d items: \n"), static_cast<int>(count));
    // A menu of thousands of items is read out in one go: each item costs a few appends, no
    // formatting.
    text.reserve(text.length() + count * 48);
    for (size_t i = 0; i < count; ++i)
    {
        const SyMenuItem* item = menu->GetItem(i);
        text << wxT(" Item ");
        AppendNumber(text, i + 1);
        text << wxT(", ");
        if (!item->GetKind().empty())
            text << item->GetKind() << wxT(", ");
        text << item->GetLabel();
        // Has to run while the label is still the end of the text, before "(disabled)" or
        // "(selected)" follows it.
        StripTrailingPunctuation(text);
        if (!item->IsEnabled())
            text << _(" (disabled)");
        // Compared as int, so a negative selection matches no item.
        if (static_cast<int>(i) == menu->GetSelection())
            text << _(" (selected)");
        EndSentence(text, wxT("."));
        if (verbosity >= 4)
            AddDescription(text, item);
    }
    return false;
}
} // namespace

bool SyStandardSpeechEventHandler::Compose(const SySpeechEvent& event, int verbosity, wxString& text)
{
    // The caller's string may hold older text, and several paths below add nothing.
    text.clear();
    const wxString& command = event.GetCommand();
    const SyMenuItem* item = event.GetItem();

    if (command == wxT("TEXT"))
    {
        // Given text has no verbosity limit of its own; the level check in HandleSpeechEvent is
        // its only filter.
        text = event.GetText();
    }
    else if (command == wxT("ACTIVATEITEM"))
    {
        // True with an empty text means handled without a word, so at verbosity 2 later handlers
        // do not see the activation either.
        if (verbosity < 3)
            return true;
        if (item)
        {
            text << _("Activating ") << Number(item) << Kind(item) << item->GetLabel();
            EndSentence(text, wxT("."));
            if (verbosity >= 4 && !item->GetDescription().empty())
                AddDescription(text, item);
        }
    }
    else if (command == wxT("SELECTIONCHANGED") || command == wxT("DESCRIBEITEM"))
    {
        if (verbosity < 2)
            return true;
        if (item)
        {
            text << (command == wxT("DESCRIBEITEM") ? _("Item ") : _("Selecting ")) << Number(item)
                 << Kind(item) << item->GetLabel();
            EndSentence(text, wxT("."));
            // Also with an empty description, which leaves a space and a lone full stop.
            if (verbosity >= 4)
                AddDescription(text, item);
        }
    }
    else if (command == wxT("TOGGLESELECTION"))
    {
        if (verbosity < 2)
            return true;
        if (item)
        {
            text << _("Toggled ") << Number(item) << item->GetLabel();
            EndSentence(text, wxT("."));
            if (verbosity >= 4)
                AddDescription(text, item);
        }
    }
    else if (command == wxT("CHANGEVALUE"))
    {
        // This command has no words here at any verbosity. Below 2 it ends the chain, from 2 on it
        // goes to the next handler.
        if (verbosity < 2)
            return true;
    }
    else if (command == wxT("ITEMLABELCHANGED"))
    {
        if (verbosity < 3)
            return true;
        if (item)
        {
            text << _("Item changed: ") << Number(item) << item->GetLabel();
            EndSentence(text, wxT("."));
        }
    }
    else if (command == wxT("REFRESHMENU") || command == wxT("DESCRIBECONTEXT") || command == wxT("INITIALVIEW"))
    {
        return ComposeMenu(event, verbosity, text);
    }
    return false;
}

bool SyStandardSpeechEventHandler::HandleSpeechEvent(SySpeech* speech, SySpeechEvent& event)
{
    const SySpeechPolicy& policy = speech->GetPolicy();
    // Queued events already carry a verbosity; the policy's value serves an event that still has
    // -1.
    const int verbosity = event.GetVerbosity() == -1 ? policy.verbosity : event.GetVerbosity();
    // A key echo of level 4 at verbosity 3 ends here, and true keeps the rest of the chain from
    // speaking it.
    if (!policy.enabled || event.GetLevel() > verbosity)
        return true;

    const int channel = speech->MapChannel(event.GetRequestedChannel());
    wxString text;
    const bool handled = Compose(event, verbosity, text);
    // SayText adds a line break to an open buffer even for an empty text, hence the test.
    if (!text.empty())
        speech->SayText(text, channel);
    return handled;
}

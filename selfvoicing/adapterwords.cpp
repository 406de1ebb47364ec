/*
 * Puts together the phrases the control adapters speak, in a fixed order: the label, a range where
 * there is one, the content or value word, and last the note that the control is disabled. The
 * composing functions fetch label and content through the adapter's virtual methods, so each
 * control supplies its own words. EndDescriptionSentence closes one piece before the next is
 * added.
 */
#include "selfvoicing/adapterwords.h"

#include "core/viewmanager.h"
#include "selfvoicing/adapter.h"

#include <wx/menuitem.h>
#include <wx/translation.h>
#include <wx/window.h>

bool SyIsOwnEvent(const SyAdapter& adapter, const wxEvent& event)
{
    // Matched by id, since command events also climb from child windows; an adapter without a
    // window owns no event.
    return adapter.GetWindow() && event.GetId() == adapter.GetWindow()->GetId();
}

wxString SyStripLabel(const wxString& label)
{
    return wxStripMenuCodes(label, wxStrip_Mnemonics | wxStrip_Accel);
}

void SyAppendNotAvailable(wxWindow* window, wxString& text)
{
    if (window && !window->IsEnabled())
    {
        EndDescriptionSentence(text);
        text << wxT(" ") << _("not available.");
    }
}

wxString SyItemCountText(int count)
{
    if (count == 0)
        return _("There are no items.");
    if (count == 1)
        return _("There is 1 item.");
    return wxString::Format(_("There are %d items."), count);
}

wxString SyValueWord(bool value)
{
    return value ? _("enabled") : _("disabled");
}

wxString SyListStateText(SyAdapter& adapter, bool brief)
{
    wxString text = SyStripLabel(adapter.GetLabel());
    const wxString content = adapter.GetContentText(brief);
    if (!content.empty())
    {
        EndDescriptionSentence(text);
        text << wxT(" ") << content;
    }
    SyAppendNotAvailable(adapter.GetWindow(), text);
    return text;
}

// The label "Size:" with the range 0 to 10 gives "Size.", a line feed and " A value between 0 and
// 10."; empty content adds nothing.
wxString SyRangeStateText(SyAdapter& adapter, int minimum, int maximum, bool brief)
{
    wxString text = SyStripLabel(adapter.GetLabel());
    EndDescriptionSentence(text);
    text << wxT(" ") << wxString::Format(_("A value between %d and %d."), minimum, maximum);
    const wxString content = adapter.GetContentText(brief);
    if (!content.empty())
    {
        EndDescriptionSentence(text);
        text << wxT(" ") << content;
    }
    SyAppendNotAvailable(adapter.GetWindow(), text);
    return text;
}

// GetContentText is not asked here: the value word takes the place of the content.
wxString SyTwoStateText(SyAdapter& adapter, const wxString& valueWord)
{
    wxString text = SyStripLabel(adapter.GetLabel());
    EndDescriptionSentence(text);
    text << wxT(" ") << valueWord;
    SyAppendNotAvailable(adapter.GetWindow(), text);
    return text;
}

bool SyApplyForegroundColour(wxWindow* window)
{
    SyViewManager* viewManager = SyViewManager::Get();
    // The null background is not a valid colour, so only the text colour changes. The answer is
    // true even without a view manager.
    if (viewManager)
        SyApplyColours(window, viewManager->GetVisualSettings().GetTextColour(), wxNullColour);
    return true;
}

#pragma once

#include <wx/string.h>
#include <wx/window.h>

class wxEvent;
class SyAdapter;

// Pieces of words the control adapters share.

// The window as its class when it is one, else null. The class is tested before the cast:
// wxDynamicCast downcasts first, which the sanitizers rightly reject.
template <class T>
T* SyWindowAs(wxWindow* window)
{
    return window && window->IsKindOf(wxCLASSINFO(T)) ? static_cast<T*>(window) : nullptr;
}

// Whether the event comes from the adapter's own control: announcements answer no other.
bool SyIsOwnEvent(const SyAdapter& adapter, const wxEvent& event);

// The label without mnemonics and accelerators.
wxString SyStripLabel(const wxString& label);
// ". not available." after the text when the window is disabled.
void SyAppendNotAvailable(wxWindow* window, wxString& text);
// "There are no items." / "There is 1 item." / "There are %d items.".
wxString SyItemCountText(int count);
// "enabled" or "disabled".
wxString SyValueWord(bool value);
// The label, then the content after a sentence end, then the not-available step.
wxString SyListStateText(SyAdapter& adapter, bool brief);
// The label, "A value between %d and %d.", the content, then the not-available step.
wxString SyRangeStateText(SyAdapter& adapter, int minimum, int maximum, bool brief);
// The label, a sentence end and the value word, then the not-available step.
wxString SyTwoStateText(SyAdapter& adapter, const wxString& valueWord);
// The text colour only.
bool SyApplyForegroundColour(wxWindow* window);

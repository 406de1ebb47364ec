#pragma once

#include <wx/string.h>

class wxWindow;
class SyAdapter;

// Pieces of words the control adapters share.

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

/*
 * Gives the spoken words for simple controls: texts, boxes, buttons, number controls, HTML pages
 * and links. Each adapter asks for its window anew through GetWindow and checks its class, so a
 * missing or different window gives an empty text, not a bad cast. State texts are composed by the
 * shared helpers, which call back into the adapter for its label and, for some controls, its
 * content. Adapters of controls the user operates also bind the control's event and announce the
 * new value through Say.
 */
#include "selfvoicing/controladapters.h"

#include "core/speechevent.h"
#include "selfvoicing/adapterwords.h"

#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyStaticTextAdapter, SyAdapter);

wxString SyStaticTextAdapter::GetTypeName()
{
    return _("static text");
}

wxString SyStaticTextAdapter::GetLabel()
{
    wxWindow* window = GetWindow();
    return window ? window->GetLabel() : wxString();
}

// State and content stay empty: a static text has nothing to tell beyond its label.
wxString SyStaticTextAdapter::GetStateText(bool)
{
    return wxString();
}

wxString SyStaticTextAdapter::GetContentText(bool)
{
    return wxString();
}

bool SyStaticTextAdapter::IsDescribedInContainer()
{
    return false;
}

bool SyStaticTextAdapter::ApplyColours()
{
    return SyApplyForegroundColour(GetWindow());
}

// Differs from a static text in its type name alone; label, empty state and colours are inherited.
wxIMPLEMENT_DYNAMIC_CLASS(SyStaticBoxAdapter, SyStaticTextAdapter);

wxString SyStaticBoxAdapter::GetTypeName()
{
    return _("static box");
}

wxIMPLEMENT_DYNAMIC_CLASS(SyCheckBoxAdapter, SyAdapter);

// Binding needs no window yet: the handler looks the window up when an event arrives, so SetWindow
// may come after construction.
SyCheckBoxAdapter::SyCheckBoxAdapter()
{
    Bind(wxEVT_CHECKBOX, &SyCheckBoxAdapter::OnCheckBox, this);
}

wxString SyCheckBoxAdapter::GetTypeName()
{
    return _("checkbox");
}

wxString SyCheckBoxAdapter::GetLabel()
{
    return GetName();
}

wxString SyCheckBoxAdapter::GetStateText(bool)
{
    wxCheckBox* checkBox = SyWindowAs<wxCheckBox>(GetWindow());
    if (!checkBox)
        return wxString();
    // The third state is tested first, because IsChecked can answer only yes or no and would hide
    // it.
    if (checkBox->Is3State() && checkBox->Get3StateValue() == wxCHK_UNDETERMINED)
        return SyTwoStateText(*this, _("undetermined state"));
    return SyTwoStateText(*this, SyValueWord(checkBox->IsChecked()));
}

// Empty because the state text already carries the value.
wxString SyCheckBoxAdapter::GetContentText(bool)
{
    return wxString();
}

bool SyCheckBoxAdapter::ApplyColours()
{
    return SyApplyForegroundColour(GetWindow());
}

// Runs after the control has changed, so the state read here is the new one. A box labelled "Save"
// that was just ticked gives "pressed checkbox. Save.", a line feed and " enabled".
void SyCheckBoxAdapter::OnCheckBox(wxCommandEvent& event)
{
    // Skipped before any return, so that the program's own handlers still receive the event even
    // when nothing is said.
    event.Skip();
    if (!SyIsOwnEvent(*this, event) || !SyWindowAs<wxCheckBox>(GetWindow()))
        return;
    Say(_("pressed checkbox. ") + GetStateText(true), SySpeechFlagClearChannel,
        SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyToggleButtonAdapter, SyAdapter);

SyToggleButtonAdapter::SyToggleButtonAdapter()
{
    Bind(wxEVT_TOGGLEBUTTON, &SyToggleButtonAdapter::OnToggle, this);
}

wxString SyToggleButtonAdapter::GetTypeName()
{
    return _("toggle button");
}

wxString SyToggleButtonAdapter::GetLabel()
{
    return GetName();
}

// A toggle button has two states only, so its value maps straight to "enabled" or "disabled".
wxString SyToggleButtonAdapter::GetStateText(bool)
{
    wxToggleButton* button = SyWindowAs<wxToggleButton>(GetWindow());
    return button ? SyTwoStateText(*this, SyValueWord(button->GetValue())) : wxString();
}

wxString SyToggleButtonAdapter::GetContentText(bool)
{
    return wxString();
}

void SyToggleButtonAdapter::OnToggle(wxCommandEvent& event)
{
    // As for the checkbox, the event goes on to other handlers whether or not it is announced.
    event.Skip();
    if (!SyIsOwnEvent(*this, event) || !SyWindowAs<wxToggleButton>(GetWindow()))
        return;
    Say(_("pressed toggle button. ") + GetStateText(true), SySpeechFlagClearChannel,
        SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyRadioButtonAdapter, SyAdapter);

SyRadioButtonAdapter::SyRadioButtonAdapter()
{
    Bind(wxEVT_RADIOBUTTON, &SyRadioButtonAdapter::OnRadio, this);
}

wxString SyRadioButtonAdapter::GetTypeName()
{
    return _("radio button");
}

wxString SyRadioButtonAdapter::GetLabel()
{
    return GetName();
}

// Tells about this button alone; the other buttons of its group are described by their own
// adapters.
wxString SyRadioButtonAdapter::GetStateText(bool)
{
    wxRadioButton* button = SyWindowAs<wxRadioButton>(GetWindow());
    return button ? SyTwoStateText(*this, SyValueWord(button->GetValue())) : wxString();
}

wxString SyRadioButtonAdapter::GetContentText(bool)
{
    return wxString();
}

bool SyRadioButtonAdapter::ApplyColours()
{
    return SyApplyForegroundColour(GetWindow());
}

void SyRadioButtonAdapter::OnRadio(wxCommandEvent& event)
{
    event.Skip();
    if (!SyIsOwnEvent(*this, event) || !SyWindowAs<wxRadioButton>(GetWindow()))
        return;
    // The full stop and space are added outside the translated phrase, so a translation of it must
    // not end in a stop of its own.
    wxString text = _("pressed radio button");
    text << wxT(".") << wxT(" ") << GetStateText(true);
    Say(text, SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SySpinCtrlAdapter, SyAdapter);

SySpinCtrlAdapter::SySpinCtrlAdapter()
{
    Bind(wxEVT_SPINCTRL, &SySpinCtrlAdapter::OnSpin, this);
}

wxString SySpinCtrlAdapter::GetTypeName()
{
    return _("spin control");
}

// The helper calls GetContentText below, so the range is followed by the current value: with
// limits 1 to 9 and value 4, "A value between 1 and 9." and then "The current value is 4.".
wxString SySpinCtrlAdapter::GetStateText(bool brief)
{
    wxSpinCtrl* spin = SyWindowAs<wxSpinCtrl>(GetWindow());
    return spin ? SyRangeStateText(*this, spin->GetMin(), spin->GetMax(), brief) : wxString();
}

wxString SySpinCtrlAdapter::GetContentText(bool)
{
    wxSpinCtrl* spin = SyWindowAs<wxSpinCtrl>(GetWindow());
    return spin ? wxString::Format(_("The current value is %d."), spin->GetValue()) : wxString();
}

// Takes a wxSpinEvent because that is what wxEVT_SPINCTRL delivers. The number is read from the
// control, and only the change is spoken, without label or range.
void SySpinCtrlAdapter::OnSpin(wxSpinEvent& event)
{
    event.Skip();
    wxSpinCtrl* spin = SyWindowAs<wxSpinCtrl>(GetWindow());
    if (!SyIsOwnEvent(*this, event) || !spin)
        return;
    Say(wxString::Format(_("updated spin value to %d."), spin->GetValue()),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SySliderAdapter, SyAdapter);

SySliderAdapter::SySliderAdapter()
{
    Bind(wxEVT_SLIDER, &SySliderAdapter::OnSlider, this);
}

wxString SySliderAdapter::GetTypeName()
{
    return _("slider");
}

// Built like the spin control's state: label, range, then the current value from GetContentText.
wxString SySliderAdapter::GetStateText(bool brief)
{
    wxSlider* slider = SyWindowAs<wxSlider>(GetWindow());
    return slider ? SyRangeStateText(*this, slider->GetMin(), slider->GetMax(), brief)
                  : wxString();
}

wxString SySliderAdapter::GetContentText(bool)
{
    wxSlider* slider = SyWindowAs<wxSlider>(GetWindow());
    return slider ? wxString::Format(_("The current value is %d."), slider->GetValue())
                  : wxString();
}

// Each slider event is announced, so one drag can lead to several calls of Say, each with the
// value at that moment.
void SySliderAdapter::OnSlider(wxCommandEvent& event)
{
    event.Skip();
    wxSlider* slider = SyWindowAs<wxSlider>(GetWindow());
    if (!SyIsOwnEvent(*this, event) || !slider)
        return;
    Say(wxString::Format(_("updated slider value to %d."), slider->GetValue()),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyHtmlWindowAdapter, SyAdapter);

wxString SyHtmlWindowAdapter::GetTypeName()
{
    return _("HTML window");
}

// The class is checked here too, since the shared helper would otherwise speak a label for a
// window that is no HTML window.
wxString SyHtmlWindowAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxHtmlWindow>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyHtmlWindowAdapter::GetContentText(bool brief)
{
    wxHtmlWindow* html = SyWindowAs<wxHtmlWindow>(GetWindow());
    if (!html)
        return wxString();
    wxString text = html->ToText();
    const size_t limit = 1000;
    // A page of exactly 1000 characters is kept whole; one of 1001 loses its last character and
    // gains the note. The cut counts characters, so it may fall inside a word. Without brief, the
    // whole page is returned.
    if (brief && text.length() > limit)
    {
        text.Truncate(limit);
        text << wxT(". ") << _("(remaining text omitted)");
    }
    return text;
}

wxIMPLEMENT_DYNAMIC_CLASS(SyHyperlinkCtrlAdapter, SyAdapter);

SyHyperlinkCtrlAdapter::SyHyperlinkCtrlAdapter()
{
    Bind(wxEVT_HYPERLINK, &SyHyperlinkCtrlAdapter::OnHyperlink, this);
}

wxString SyHyperlinkCtrlAdapter::GetTypeName()
{
    return _("web address");
}

wxString SyHyperlinkCtrlAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxHyperlinkCtrl>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyHyperlinkCtrlAdapter::GetContentText(bool)
{
    wxHyperlinkCtrl* link = SyWindowAs<wxHyperlinkCtrl>(GetWindow());
    // The address may end in a mark of its own: one ending in "?" gets no further full stop, one
    // ending in "/" does.
    return link ? SyFormatSentence(_("The web address is %s."), link->GetURL()) : wxString();
}

bool SyHyperlinkCtrlAdapter::ApplyColours()
{
    return SyApplyForegroundColour(GetWindow());
}

// The address comes from the event, while the control is only checked for its class. The event is
// skipped first, so that the link can still be opened by later handlers.
void SyHyperlinkCtrlAdapter::OnHyperlink(wxHyperlinkEvent& event)
{
    event.Skip();
    if (!SyIsOwnEvent(*this, event) || !SyWindowAs<wxHyperlinkCtrl>(GetWindow()))
        return;
    Say(SyFormatSentence(_("activating web address %s."), event.GetURL()),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

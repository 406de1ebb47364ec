/*
 * Gives a menu row an integer value that is changed from a small menu of decrease, increase and
 * enter-number rows. One activator class serves both the range row and those inner rows, and its
 * mode picks the action. The inner rows keep a pointer to the range item, so they change and show
 * the same value. A change made there goes through SetValue and then SendValueChangedEvent; the
 * validator carries the value to and from a bound variable.
 */
#include "menuitems/rangeitem.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/speechevent.h"
#include "core/stringtoid.h"
#include "menuitems/kindof.h"
#include "menuitems/modalmenu.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/intl.h>
#include <wx/spinctrl.h>

#include <cerrno>
#include <cwchar>

wxIMPLEMENT_DYNAMIC_CLASS(SyRangeMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyRangeActivator, SyAutoUpdateActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyRangeValidator, SyValidator);

bool ParseRangeNumber(const wxString& text, long* value, wxString* shown)
{
    // Reads a leading decimal number and ignores what follows: "12abc" gives 12, and text without
    // a leading number gives 0. The result is false only when the number does not fit a long.
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a new one.
    errno = 0;
    const long number = std::wcstol(start, &end, 10);
    const bool fits = errno != ERANGE;
    if (value)
        *value = number;
    // On overflow the number is clamped to a limit of long, so the typed digits are shown instead,
    // minus the leading blanks that wcstol skipped.
    if (shown)
        *shown = fits ? wxString::Format(wxT("%ld"), number) : wxString(start, end - start).Trim(false);
    return fits;
}

SyRangeMenuItem::SyRangeMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                                 const wxString& id, int minimum, int maximum, int value)
{
    Create(labelTemplate, descriptionTemplate, id, minimum, maximum, value);
}

void SyRangeMenuItem::Create(const wxString& labelTemplate, const wxString& descriptionTemplate,
                             const wxString& id, int minimum, int maximum, int value)
{
    SetLabel(labelTemplate);
    SetDescription(descriptionTemplate);
    SetId(id);
    SetKind(_("range"));
    SetDynamic(true);
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    SetActivator(new SyRangeActivator(labelTemplate, descriptionTemplate, SyRangeOpenMenu, nullptr, nullptr));
}

SyMenuItem* SyRangeMenuItem::Clone() const
{
    SyRangeMenuItem* item = new SyRangeMenuItem;
    item->Copy(*this);
    return item;
}

void SyRangeMenuItem::Copy(const SyRangeMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_minimum = source.m_minimum;
    m_maximum = source.m_maximum;
    m_value = source.m_value;
}

void SyRangeMenuItem::SetValue(int value)
{
    // Stored unchecked: Step and EnterNumber test the bounds before they call this. The value must
    // be in place before the transfer, because the validator reads it back with GetValue.
    m_value = value;
    TransferDataFromMenu(false);
}

void SyRangeMenuItem::SendValueChangedEvent(int value)
{
    // wxEVT_SPINCTRL handlers take a wxSpinEvent.
    wxSpinEvent event(wxEVT_SPINCTRL, SyStringToId(GetId()));
    event.SetInt(value);
    event.SetEventObject(this);
    ProcessEvent(event);
}

wxString SyRangeMenuItem::ExpandTemplate(const wxString& text, bool isLabel) const
{
    wxString expanded = text;
    expanded.Replace(wxT("%VALUE%"), wxString::Format(wxT("%d"), m_value));
    expanded.Replace(wxT("%MINVALUE%"), wxString::Format(wxT("%d"), m_minimum));
    expanded.Replace(wxT("%MAXVALUE%"), wxString::Format(wxT("%d"), m_maximum));
    return expanded;
}

SyActivator* SyRangeActivator::Clone() const
{
    SyRangeActivator* activator = new SyRangeActivator;
    activator->Copy(*this);
    return activator;
}

void SyRangeActivator::Copy(const SyRangeActivator& source)
{
    SyAutoUpdateActivator::Copy(source);
    m_mode = source.m_mode;
    m_controller = source.m_controller;
    m_rangeItem = source.m_rangeItem;
}

SyRangeMenuItem* SyRangeActivator::GetRangeItem() const
{
    // An inner row's owner is a plain menu item, so its range item comes from the stored pointer;
    // the range row stores none and uses its owner.
    if (SyRangeMenuItem* stored = KindOf<SyRangeMenuItem>(m_rangeItem))
        return stored;
    return KindOf<SyRangeMenuItem>(GetOwnerItem());
}

SyMenu* SyRangeActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    switch (m_mode)
    {
    case SyRangeIncrement:
        Step(+1);
        return nullptr;
    case SyRangeDecrement:
        Step(-1);
        return nullptr;
    case SyRangeEnterNumber:
        EnterNumber();
        return nullptr;
    case SyRangeOpenMenu:
        // BuildMenu uses the range item without testing it, so it is tested here.
        return GetRangeItem() ? BuildMenu(controller, item) : nullptr;
    default:
        return nullptr;
    }
}

SyMenu* SyRangeActivator::BuildMenu(SyMenuController* controller, SyMenuItem* item)
{
    const SyRangeMenuItem* range = GetRangeItem();
    const int minimum = range->GetMinimum();
    const int maximum = range->GetMaximum();
    // The bounds are written into the text now, but "%VALUE%" in the rows stays a placeholder that
    // ExpandTemplate fills with the value of the moment, so one menu can follow each step.
    SyMenu* menu = new SyMenu(
        _("Range"),
        wxString::Format(_("Increase or decrease the value, or enter a value between %d and %d."), minimum, maximum));

    const auto add = [&](const wxString& id, const wxString& label, const wxString& description, int mode) {
        SyMenuItem* row = new SyMenuItem(label, description, id,
                                         new SyRangeActivator(label, description, mode, controller, item));
        row->SetStyle(SyMenuStyleBold);
        menu->AddItem(row);
    };
    add(wxT("DECREMENT"), _("Decrease (%VALUE%)"), _("Decrement the value."), SyRangeDecrement);
    add(wxT("INCREMENT"), _("Increase (%VALUE%)"), _("Increment the value."), SyRangeIncrement);
    // Formatted before "%VALUE%" joins it, which a format would read as a directive.
    add(wxT("ENTERTEXT"), _("Enter number (%VALUE%)"),
        wxString::Format(_("Enter a number between %d and %d."), minimum, maximum) +
            _(" The current value  is %VALUE%."),
        SyRangeEnterNumber);
    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

wxString SyRangeActivator::ExpandTemplate(const wxString& text, bool isLabel)
{
    const SyRangeMenuItem* range = GetRangeItem();
    return range ? range->ExpandTemplate(text, isLabel) : wxString();
}

bool SyRangeActivator::Step(int delta)
{
    SyRangeMenuItem* range = GetRangeItem();
    if (!range)
        return false;
    // Widened so that a step past the int limits can be compared rather than overflow: 2147483647
    // + 1 becomes 2147483648, which is above any int maximum. At 10 in a range of 0 to 10, an
    // increase is refused and no event is sent.
    const long long next = static_cast<long long>(range->GetValue()) + delta;
    if (next < range->GetMinimum() || next > range->GetMaximum())
        return false;
    range->SetValue(static_cast<int>(next));
    range->SendValueChangedEvent(static_cast<int>(next));
    return true;
}

bool SyRangeActivator::EnterNumber()
{
    SyRangeMenuItem* range = GetRangeItem();
    if (!range)
        return true;
    const int minimum = range->GetMinimum();
    const int maximum = range->GetMaximum();
    const wxString current = wxString::Format(wxT("%d"), range->GetValue());

    SyTextInputDialog dialog(nullptr, wxString::Format(_("Please enter a value between %d and %d."), minimum, maximum),
                             _("Numeric Input"), current);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString text = dialog.GetValue();
    // An unchanged text counts as done, with no event and no speech. The comparison is textual, so
    // "05" over a current "5" still sets the value and sends the event.
    if (text == current)
        return true;

    long number = 0;
    wxString shown;
    // The bounds are tested on the long, before the cast to int below could cut anything off. With
    // 0 to 10, "11" fails here, the alert names it and the old value stays.
    if (!ParseRangeNumber(text, &number, &shown) || number < minimum || number > maximum)
    {
        SyModalAlertMenu alert(
            m_controller, range, _("Incorrect range value"),
            wxString::Format(_("Sorry, %s was not within %d and %d. Select this item to continue."), shown, minimum,
                             maximum),
            _("Incorrect range value"), 0, _("OK"), _("Cancel"), _("Yes"), _("No"), wxT("OK"));
        alert.ShowModal();
        return false;
    }
    range->SetValue(static_cast<int>(number));
    range->SendValueChangedEvent(static_cast<int>(number));
    // The row was announced before the dialog opened, with the old value: it is heard again with
    // the new one, at the new settings, in place of the focus coming back from the dialog.
    if (m_controller)
        m_controller->EmitSpeechCommand(wxT("ACTIVATEITEM"), SyShowMenuReasonDescend, SySpeechFlagClearChannel);
    return true;
}

bool SyRangeValidator::TransferDataFromMenu()
{
    // Without a bound range item nothing is copied, and the transfer still counts as a success.
    if (SyRangeMenuItem* range = BoundItem<SyRangeMenuItem>())
        *m_variable = range->GetValue();
    return true;
}

bool SyRangeValidator::TransferDataToMenu()
{
    if (SyRangeMenuItem* range = BoundItem<SyRangeMenuItem>())
        range->SetValue(*m_variable);
    return true;
}

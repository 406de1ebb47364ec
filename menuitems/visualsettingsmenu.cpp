/*
 * Offers the program's text size and three colours as a submenu built afresh from the view
 * manager's settings on each activation. Each row has a validator that ties it to its stored
 * setting, and its choice event is caught by the item by row id. The handlers take no value from
 * the event: they only tell the view manager which aspect to update, so the setting has to be
 * stored before the event arrives.
 */
#include "menuitems/visualsettingsmenu.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"
#include "core/visualsettings.h"
#include "menuitems/choiceitem.h"
#include "menuitems/colouritem.h"
#include "menuitems/kindof.h"

#include <wx/intl.h>

wxIMPLEMENT_CLASS(SyVisualSettingsMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyVisualSettingsActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyVisualSettingsTextSizeValidator, SyValidator);

namespace
{
// An id that is compared in code, so it stays untranslated, unlike the label shown for it.
const wxString kSystemDefaultSize = wxT("SYSTEMDEFAULT");
// Both bounds are included: 8 to 19 gives twelve sizes, thirteen choices with the system default.
const int kSmallestSize = 8;
const int kLargestSize = 19;
} // namespace

SyVisualSettingsMenuItem::SyVisualSettingsMenuItem() : m_speech(nullptr), m_controller(nullptr)
{
    // Clone starts from this constructor, and the handlers are bound to one particular object, so
    // each clone has to bind its own.
    BindHandlers();
}

SyVisualSettingsMenuItem::SyVisualSettingsMenuItem(SyMenuController* controller, SySpeech* speech)
    : SyMenuItem(_("Visual Settings"), _("Lets you change the appearance of the program."), wxEmptyString),
      m_speech(speech),
      m_controller(controller)
{
    SetDynamic(true);
    SetActivator(new SyVisualSettingsActivator(speech));
    BindHandlers();
}

// The ids must match those given to the rows in SyVisualSettingsActivator::Activate; a row renamed
// in one place only would no longer reach its handler.
void SyVisualSettingsMenuItem::BindHandlers()
{
    Bind(wxEVT_CHOICE, &SyVisualSettingsMenuItem::OnTextSizeSelected, this, SyStringToId(wxT("TEXTSIZE")));
    Bind(wxEVT_CHOICE, &SyVisualSettingsMenuItem::OnTextColourSelected, this, SyStringToId(wxT("TEXTCOLOUR")));
    Bind(wxEVT_CHOICE, &SyVisualSettingsMenuItem::OnWindowColourSelected, this, SyStringToId(wxT("WINDOWCOLOUR")));
    Bind(wxEVT_CHOICE, &SyVisualSettingsMenuItem::OnPanelColourSelected, this, SyStringToId(wxT("PANELCOLOUR")));
}

SyMenuItem* SyVisualSettingsMenuItem::Clone() const
{
    SyVisualSettingsMenuItem* item = new SyVisualSettingsMenuItem;
    item->Copy(*this);
    return item;
}

void SyVisualSettingsMenuItem::Copy(const SyVisualSettingsMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_speech = source.m_speech;
    m_controller = source.m_controller;
}

void SyVisualSettingsMenuItem::Apply(int flags)
{
    // Without a view manager there is nothing to update and the call does nothing.
    if (SyViewManager* viewManager = SyViewManager::Get())
        viewManager->UpdateAppearance(nullptr, flags);
}

void SyVisualSettingsMenuItem::OnTextSizeSelected(wxCommandEvent&)
{
    Apply(SyAppearanceTextSize);
}

void SyVisualSettingsMenuItem::OnTextColourSelected(wxCommandEvent&)
{
    Apply(SyAppearanceTextColour);
}

void SyVisualSettingsMenuItem::OnWindowColourSelected(wxCommandEvent&)
{
    Apply(SyAppearanceWindowColour);
}

void SyVisualSettingsMenuItem::OnPanelColourSelected(wxCommandEvent&)
{
    Apply(SyAppearancePanelColour);
}

SyActivator* SyVisualSettingsActivator::Clone() const
{
    SyVisualSettingsActivator* activator = new SyVisualSettingsActivator(m_speech);
    activator->Copy(*this);
    return activator;
}

SyMenu* SyVisualSettingsActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    // The controller's own view manager comes first, the global one is the fallback; with neither,
    // no submenu is built.
    SyViewManager* viewManager = controller && controller->GetViewManager() ? controller->GetViewManager()
                                                                            : SyViewManager::Get();
    if (!viewManager)
        return nullptr;
    // Must be a reference: the colour rows below keep pointers into this object, which therefore
    // has to outlive the menu.
    SyVisualSettings& settings = viewManager->GetVisualSettings();

    auto* menu = new SyMenu(_("Visual Settings"), _("Lets you change the appearance of the program."));

    // Three parallel arrays, in which one index describes one choice. Index 0 is the system
    // default, and the selection below counts on that.
    wxArrayString labels, ids, descriptions;
    labels.Add(_("System default"));
    ids.Add(kSystemDefaultSize);
    descriptions.Add(_("Use the system default text size."));
    for (int size = kSmallestSize; size <= kLargestSize; ++size)
    {
        labels.Add(wxString::Format(wxT("%d"), size));
        // The id is the size in decimal digits, which the validator later turns back into a
        // number.
        ids.Add(labels.Last());
        descriptions.Add(wxString::Format(_("Selects a text size of %d points."), size));
    }
    // A stored size of -1 means the system default and keeps index 0. A stored 12 is found at
    // index 5, after the default and 8 to 11; a size outside the list, such as 24, falls back to
    // index 0.
    int selection = 0;
    if (settings.GetStoredTextSize() != -1)
    {
        const int index = labels.Index(wxString::Format(wxT("%d"), settings.GetStoredTextSize()), true);
        selection = index == wxNOT_FOUND ? 0 : index;
    }
    auto* textSize = new SyChoiceMenuItem(_("Text size: %VALUE%"), _("Choose a text size."), wxT("TEXTSIZE"),
                                          labels, ids, descriptions, selection);
    textSize->SetValidator(new SyVisualSettingsTextSizeValidator);
    menu->AddItem(textSize);

    struct ColourRow
    {
        wxString labelTemplate;
        wxString descriptionTemplate;
        const wchar_t* id;
        // Points at the stored setting itself: it supplies the row's first colour and is then what
        // the validator is bound to.
        wxColour* colour;
    };
    // The stored colours: unset ones read as "Default" and stay unset.
    const ColourRow rows[] = {
        {_("Text colour: %VALUE%"), _("Change the colour of text in controls."), L"TEXTCOLOUR",
         &settings.GetStoredTextColour()},
        {_("Window colour: %VALUE%"), _("Change the colour of windows."), L"WINDOWCOLOUR",
         &settings.GetStoredWindowColour()},
        {_("Panel colour: %VALUE%"), _("Change the colour of panels."), L"PANELCOLOUR",
         &settings.GetStoredPanelColour()},
    };
    for (const ColourRow& row : rows)
    {
        auto* colour = new SyColourMenuItem(row.labelTemplate, row.descriptionTemplate, row.id, *row.colour);
        colour->SetValidator(new SyColourValidator(row.colour));
        menu->AddItem(colour);
    }

    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

bool SyVisualSettingsTextSizeValidator::TransferDataFromMenu()
{
    SyViewManager* viewManager = SyViewManager::Get();
    SyChoiceMenuItem* choice = KindOf<SyChoiceMenuItem>(GetOwnerItem());
    if (!viewManager || !choice)
        return true;
    const wxString id = choice->GetSelectedId();
    // Zero stands for "no size chosen". The system default id skips the parsing and leaves it, so
    // -1 is stored below, while "12" stores 12.
    long size = 0;
    if (id != kSystemDefaultSize)
        id.ToLong(&size);
    viewManager->GetVisualSettings().SetTextSize(size == 0 ? -1 : int(size));
    return true;
}

bool SyVisualSettingsTextSizeValidator::TransferDataToMenu()
{
    SyViewManager* viewManager = SyViewManager::Get();
    SyChoiceMenuItem* choice = KindOf<SyChoiceMenuItem>(GetOwnerItem());
    if (!viewManager || !choice)
        return true;
    const int size = viewManager->GetVisualSettings().GetStoredTextSize();
    // The reverse mapping: -1 selects the system default id, and 12 selects the id "12".
    choice->SetSelectionById(size == -1 ? kSystemDefaultSize : wxString::Format(wxT("%d"), size));
    return true;
}

// The validator has no fields of its own, as it looks up the settings through the global view
// manager on each transfer; the base copy is enough.
SyValidator* SyVisualSettingsTextSizeValidator::Clone() const
{
    auto* validator = new SyVisualSettingsTextSizeValidator;
    validator->Copy(*this);
    return validator;
}

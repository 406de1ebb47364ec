/*
 * Turns windows into speaking ones by giving each a matching adapter. FindVoiceAdaptationHandler
 * asks the registered handlers in list order, and the one that accepts a window creates its
 * adapter, pushes it on the window's event handler chain and notes it in the caller's record,
 * which Unadapt later uses to find and undo the pairing. The standard handler picks the adapter
 * from a table of window classes. The module fills the shared handler list at start-up and also
 * hands the core dialogs their speech callbacks.
 */
#include "selfvoicing/adaptationhandler.h"

#include "core/filedialogs.h"
#include "selfvoicing/adapter.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyVoiceAdaptationHandler, wxObject);

bool SyVoiceAdaptationHandler::Adapt(wxWindow* window, SySpeech* speech,
                                     wxShortcutManager* shortcutManager,
                                     SyAdaptationRecord& record)
{
    // A window that CanHandle accepted can still yield null here, when its adapter class is not
    // registered. Nothing has been recorded or pushed by then, so returning false leaves the
    // window as it was.
    SyAdapter* adapter = CreateAdapter(window);
    if (!adapter)
        return false;
    adapter->SetWindow(window);
    // A null speech service or shortcut manager does not overwrite what the adapter's constructor
    // chose.
    if (speech)
        adapter->SetSpeech(speech);
    if (shortcutManager)
        adapter->SetShortcutManager(shortcutManager);
    // From here the adapter goes away with its window, unless Unadapt deletes it first.
    adapter->SetDeleteWithWindow(true);
    record.Add(window, adapter);
    window->PushEventHandler(adapter);
    adapter->UpdateAppearance(0xFFFF);
    return true;
}

bool SyVoiceAdaptationHandler::Unadapt(wxWindow* window, SyAdaptationRecord& record)
{
    SyAdapter* adapter = record.Find(window);
    // A window without a recorded adapter counts as success, so calling this twice for one window
    // does no harm.
    if (!adapter)
        return true;
    // The adapter leaves the chain before it is deleted, or the window would go on sending events
    // to a dead handler.
    RemoveAdapter(window, adapter);
    record.Remove(adapter);
    delete adapter;
    return true;
}

bool SyVoiceAdaptationHandler::AdaptChildren(wxWindow*)
{
    return true;
}

namespace
{
struct AdaptedKind
{
    wxClassInfo* windowClass;
    // Kept as a name and looked up at run time, so this code needs no adapter's header.
    const wchar_t* adapterClass;
};

// Tested in order: panels come last so that an HTML window (a scrolled panel) gets its own.
// A combo box is no wxChoice in the class information, so those two rows do not overlap.
const std::vector<AdaptedKind>& AdaptedKinds()
{
    static const std::vector<AdaptedKind> kinds = {
        {wxCLASSINFO(wxDialog), L"SyDialogAdapter"},
        {wxCLASSINFO(wxFrame), L"SyFrameAdapter"},
        {wxCLASSINFO(wxButton), L"SyButtonAdapter"},
        {wxCLASSINFO(wxCheckBox), L"SyCheckBoxAdapter"},
        {wxCLASSINFO(wxRadioButton), L"SyRadioButtonAdapter"},
        {wxCLASSINFO(wxListBox), L"SyListBoxAdapter"},
        {wxCLASSINFO(wxChoice), L"SyChoiceAdapter"},
        {wxCLASSINFO(wxComboBox), L"SyComboBoxAdapter"},
        {wxCLASSINFO(wxSpinCtrl), L"SySpinCtrlAdapter"},
        {wxCLASSINFO(wxToggleButton), L"SyToggleButtonAdapter"},
        {wxCLASSINFO(wxListCtrl), L"SyListCtrlAdapter"},
        {wxCLASSINFO(wxTreeCtrl), L"SyTreeCtrlAdapter"},
        {wxCLASSINFO(wxSlider), L"SySliderAdapter"},
        {wxCLASSINFO(wxHtmlWindow), L"SyHtmlWindowAdapter"},
        {wxCLASSINFO(wxBookCtrlBase), L"SyNotebookAdapter"},
        {wxCLASSINFO(wxHyperlinkCtrl), L"SyHyperlinkCtrlAdapter"},
        {wxCLASSINFO(wxStaticText), L"SyStaticTextAdapter"},
        {wxCLASSINFO(wxStaticBox), L"SyStaticBoxAdapter"},
        {wxCLASSINFO(wxPanel), L"SyPanelAdapter"},
    };
    return kinds;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SyStandardControlsVoiceAdaptationHandler, SyVoiceAdaptationHandler);

bool SyStandardControlsVoiceAdaptationHandler::CanHandle(wxWindow* window)
{
    for (const AdaptedKind& kind : AdaptedKinds())
    {
        // IsKindOf also accepts derived classes: a wxCheckListBox matches the wxListBox row.
        if (window->IsKindOf(kind.windowClass))
            return true;
    }
    return false;
}

SyAdapter* SyStandardControlsVoiceAdaptationHandler::CreateAdapter(wxWindow* window)
{
    for (const AdaptedKind& kind : AdaptedKinds())
    {
        // The first matching row decides. If its adapter cannot be made the result is null, and
        // later, more general rows are not tried.
        if (!window->IsKindOf(kind.windowClass))
            continue;
        wxObject* object = wxCreateDynamicObject(kind.adapterClass);
        // The object comes from a bare class name, so its type is checked before the cast;
        // anything else is deleted, and deleting null is harmless.
        if (object && object->IsKindOf(wxCLASSINFO(SyAdapter)))
            return static_cast<SyAdapter*>(object);
        delete object;
        return nullptr;
    }
    return nullptr;
}

SyVoiceAdaptationHandlerList& GetVoiceAdaptationHandlers()
{
    static SyVoiceAdaptationHandlerList handlers;
    return handlers;
}

SyVoiceAdaptationHandler* FindVoiceAdaptationHandler(wxWindow* window)
{
    if (!window)
        return nullptr;
    for (const auto& handler : GetVoiceAdaptationHandlers())
    {
        // The list keeps ownership; the returned pointer holds until the list is emptied in
        // OnExit.
        if (handler->CanHandle(window))
            return handler.get();
    }
    return nullptr;
}

wxIMPLEMENT_DYNAMIC_CLASS(SySelfVoicingModule, wxModule);

bool SySelfVoicingModule::OnInit()
{
    GetVoiceAdaptationHandlers().push_back(
        std::make_unique<SyStandardControlsVoiceAdaptationHandler>());
    // The folder and file dialogs of the core speak through the adapters and ask through the
    // spoken message box.
    SyDialogServices services;
    services.prepare = [](wxDialog& dialog) { SySelfVoicing::Prepare(&dialog); };
    // The caller owns the returned voicing object.
    services.voice = [](wxDialog& dialog) -> std::unique_ptr<wxObject> {
        auto voicing = std::make_unique<SySelfVoicing>();
        voicing->Adapt(&dialog, 0);
        return voicing;
    };
    services.ask = [](const wxString& message, const wxString& caption, int style, wxWindow* parent) {
        return SyMessageBox(message, caption, style, parent);
    };
    SySetDialogServices(std::move(services));
    return true;
}

void SySelfVoicingModule::OnExit()
{
    // Empty services replace the callbacks before the handler list is cleared.
    SySetDialogServices(SyDialogServices());
    GetVoiceAdaptationHandlers().clear();
}

/*
 * Attaches adapters to a window and its descendants, and takes them off again. Adapt walks the
 * tree through AdaptWindow, which finds a handler for each window and passes it m_record to enter
 * its adapters in; Unadapt makes the same walk with the same record, so the handlers can tell
 * which adapters are this object's. A dialog is then enlarged for the fonts the adapters gave it.
 * m_adapted lets a second Adapt through only after an Unadapt. Prepare stands apart and comes
 * before the controls are made.
 */
#include "selfvoicing/selfvoicing.h"

#include "core/shortcutmanager.h"
#include "core/viewmanager.h"
#include "selfvoicing/adaptationhandler.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <algorithm>

void SyAdaptationRecord::Add(wxWindow* window, SyAdapter* adapter)
{
    m_entries.push_back({window, adapter});
}

SyAdapter* SyAdaptationRecord::Find(wxWindow* window) const
{
    for (const Entry& entry : m_entries)
    {
        // An adapter whose window was destroyed has forgotten it, so a new window at the
        // same address is never mistaken for the old one.
        SyAdapter* adapter = entry.adapter.get();
        // An adapter that lives but has been taken out of the window's handler chain does not
        // count either.
        if (entry.window == window && adapter && adapter->GetAdaptedWindow() == window &&
            IsInHandlerChain(window, adapter))
            return adapter;
    }
    return nullptr;
}

void SyAdaptationRecord::Remove(SyAdapter* adapter)
{
    // Removes one entry at most and does not delete the adapter; an adapter that is not recorded
    // changes nothing.
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [adapter](const Entry& entry) {
        return entry.adapter.get() == adapter;
    });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void SyAdaptationRecord::Prune()
{
    // Less strict than Find: the handler chain is not asked. The entries kept stay in their order.
    auto gone = [](const Entry& entry) {
        SyAdapter* adapter = entry.adapter.get();
        return !adapter || adapter->GetAdaptedWindow() != entry.window;
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), gone), m_entries.end());
}

// Counts what Prune would keep, without changing the record: three entries, one of whose windows
// was destroyed, give 2.
size_t SyAdaptationRecord::GetLiveCount() const
{
    return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) {
        SyAdapter* adapter = entry.adapter.get();
        return adapter && adapter->GetAdaptedWindow() == entry.window;
    });
}

wxIMPLEMENT_DYNAMIC_CLASS(SySelfVoicing, wxEvtHandler);

SySelfVoicing::SySelfVoicing(wxWindow* window, SySpeech* speech, wxShortcutManager* shortcutManager)
{
    // Init comes first because it resets every pointer. A null argument therefore means the view
    // manager's speech or shortcuts, not none.
    Init();
    if (window)
        m_window = window;
    if (speech)
        m_speech = speech;
    if (shortcutManager)
        m_shortcutManager = shortcutManager;
}

SySelfVoicing::~SySelfVoicing()
{
    // In a destructor the virtual call runs this class's Unadapt, even if a derived class
    // overrides it.
    Unadapt();
}

// Not for use while adapted: it forgets the window and the flag that Unadapt needs. Without a view
// manager, speech and shortcuts stay null.
void SySelfVoicing::Init()
{
    m_window = nullptr;
    m_adapted = false;
    m_speech = nullptr;
    m_shortcutManager = nullptr;
    if (SyViewManager* viewManager = SyViewManager::Get())
    {
        m_speech = &viewManager->GetSpeech();
        m_shortcutManager = viewManager->GetShortcutManager();
    }
}

namespace
{
// Set even where the size is the same: GTK lays out a control with a font of its own otherwise
// than one with the theme's, and the adapters will give it one.
void ApplyTextSize(wxWindow* window, int size)
{
    wxFont font = window->GetFont();
    font.SetPointSize(size);
    window->SetFont(font);
    for (wxWindow* child : window->GetChildren())
    {
        // A dialog or frame can be a child of the window that opened it, but it is a window in its
        // own right and keeps its size.
        if (!child->IsTopLevel())
            ApplyTextSize(child, size);
    }
}

// A least size that a window's sizer gave it (SetSizeHints) is raised to what the sizer needs now.
void RaiseLeastSizes(wxWindow* window)
{
    // Children first, so that their raised least sizes count when the sizer of the window around
    // them is measured.
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsTopLevel())
            RaiseLeastSizes(child);
    }
    wxSizer* sizer = window->GetSizer();
    wxSize least = window->GetMinSize();
    if (!sizer || least.GetWidth() <= 0 || least.GetHeight() <= 0)
        return;
    // Each axis grows by itself and never shrinks: a least size of 300x200 and a need of 260x240
    // give 300x240.
    least.IncTo(sizer->ComputeFittingWindowSize(window));
    window->SetMinSize(least);
}

// Every window with a sizer, outermost first: a window whose size stays is not laid out by its
// parent's layout.
void LayOutAll(wxWindow* window)
{
    if (window->GetSizer())
        window->Layout();
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsTopLevel())
            LayOutAll(child);
    }
}
} // namespace

void SySelfVoicing::FitDialogToFonts(wxWindow* window)
{
    wxSizer* sizer = window->GetSizer();
    if (!sizer || !window->IsKindOf(wxCLASSINFO(wxDialog)) || !SyViewManager::Get())
        return;
    // The least sizes are raised before the dialog is measured. The layout comes last and is
    // explicit, since setting an unchanged size need not cause one.
    RaiseLeastSizes(window);
    wxSize size = window->GetSize();
    size.IncTo(sizer->ComputeFittingWindowSize(window));
    window->SetSize(size);
    LayOutAll(window);
}

void SySelfVoicing::Prepare(wxWindow* window)
{
    SyViewManager* viewManager = SyViewManager::Get();
    if (window && viewManager)
        ApplyTextSize(window, viewManager->GetVisualSettings().GetTextSize());
}

bool SySelfVoicing::Adapt(wxWindow* window, int flags)
{
    if (window)
        m_window = window;
    wxWindow* top = m_window.get();
    if (m_adapted || !top)
        return false;
    m_record.Clear();
    // The top window goes without recursion and its children are walked here, so they are reached
    // even if its handler answers false to AdaptChildren.
    AdaptWindow(top, false);
    for (wxWindow* child : top->GetChildren())
        AdaptWindow(child, true);
    if ((flags & 0x1) && m_shortcutManager)
        m_shortcutManager->SetAcceleratorTable(top);
    // Only now do the controls have the fonts their adapters gave them, so measuring earlier would
    // use the old ones.
    FitDialogToFonts(top);
    m_adapted = true;
    return true;
}

bool SySelfVoicing::Unadapt()
{
    wxWindow* top = m_window.get();
    if (!m_adapted || !top)
    {
        // A window destroyed while adapted took its adapters with it.
        if (m_adapted)
        {
            m_adapted = false;
            m_record.Clear();
        }
        return false;
    }
    UnadaptWindow(top, false);
    for (wxWindow* child : top->GetChildren())
        UnadaptWindow(child, true);
    // Prune and not Clear: an adapter still alive on its window keeps its entry.
    m_record.Prune();
    m_adapted = false;
    return true;
}

bool SySelfVoicing::AdaptWindow(wxWindow* window, bool recurse)
{
    // A window that has an adapter already keeps it and gets no entry here, but the walk still
    // goes on to its children.
    if (!FindAdapter(window))
    {
        if (SyVoiceAdaptationHandler* handler = FindVoiceAdaptationHandler(window))
        {
            handler->Adapt(window, m_speech, m_shortcutManager, m_record);
            // False means that the handler looks after the children itself, so the walk stops at
            // this window.
            if (!handler->AdaptChildren(window))
                return true;
        }
    }
    if (recurse)
    {
        for (wxWindow* child : window->GetChildren())
            AdaptWindow(child, true);
    }
    return true;
}

bool SySelfVoicing::UnadaptWindow(wxWindow* window, bool recurse)
{
    // The handler is looked up afresh, so the handler list should still give the one that adapted
    // the window.
    if (SyVoiceAdaptationHandler* handler = FindVoiceAdaptationHandler(window))
    {
        handler->Unadapt(window, m_record);
        if (!handler->AdaptChildren(window))
            return true;
    }
    if (recurse)
    {
        for (wxWindow* child : window->GetChildren())
            UnadaptWindow(child, true);
    }
    return true;
}

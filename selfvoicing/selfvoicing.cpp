#include "selfvoicing/selfvoicing.h"

#include "core/shortcutmanager.h"
#include "core/viewmanager.h"
#include "selfvoicing/adaptationhandler.h"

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
        if (entry.window == window && adapter && adapter->GetAdaptedWindow() == window &&
            IsInHandlerChain(window, adapter))
            return adapter;
    }
    return nullptr;
}

void SyAdaptationRecord::Remove(SyAdapter* adapter)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [adapter](const Entry& entry) {
        return entry.adapter.get() == adapter;
    });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void SyAdaptationRecord::Prune()
{
    auto gone = [](const Entry& entry) {
        SyAdapter* adapter = entry.adapter.get();
        return !adapter || adapter->GetAdaptedWindow() != entry.window;
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), gone), m_entries.end());
}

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
    Unadapt();
}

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

bool SySelfVoicing::Adapt(wxWindow* window, int flags)
{
    if (window)
        m_window = window;
    wxWindow* top = m_window.get();
    if (m_adapted || !top)
        return false;
    m_record.Clear();
    AdaptWindow(top, false);
    for (wxWindow* child : top->GetChildren())
        AdaptWindow(child, true);
    if ((flags & 0x1) && m_shortcutManager)
        m_shortcutManager->SetAcceleratorTable(top);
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
    m_record.Prune();
    m_adapted = false;
    return true;
}

bool SySelfVoicing::AdaptWindow(wxWindow* window, bool recurse)
{
    if (!FindAdapter(window))
    {
        if (SyVoiceAdaptationHandler* handler = FindVoiceAdaptationHandler(window))
        {
            handler->Adapt(window, m_speech, m_shortcutManager, m_record);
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

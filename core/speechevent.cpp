/*
 * Resets and copies the fields of a speech request, which lets Clone give the queue its own
 * duplicate.
 */
#include "core/speechevent.h"

wxIMPLEMENT_CLASS(SySpeechEvent, wxNotifyEvent);
wxIMPLEMENT_DYNAMIC_CLASS(SySpeechPolicy, wxObject);

void SySpeechEvent::Init()
{
    m_command.clear();
    m_text.clear();
    m_level = 0;
    m_verbosity = -1;
    m_flags = 0;
    m_menu = nullptr;
    m_item = nullptr;
    m_reason = 0;
}

// A new field must be added here too, or queued clones lose it.
void SySpeechEvent::Copy(const SySpeechEvent& source)
{
    m_command = source.m_command;
    m_text = source.m_text;
    m_level = source.m_level;
    m_verbosity = source.m_verbosity;
    m_menu = source.m_menu;
    m_item = source.m_item;
    m_reason = source.m_reason;
    m_flags = source.m_flags;
}

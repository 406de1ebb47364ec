#pragma once

#include <wx/event.h>
#include <wx/string.h>

class SySpeech;
class SySpeechEvent;

// One link of the speech service's handler chain, newest first. An application can put its own
// handler in front of the standard one to say things differently.
class SySpeechEventHandler : public wxEvtHandler
{
public:
    SySpeechEventHandler() : m_next(nullptr) {}

    // Turns the event into speech; true stops the chain, false lets the next handler see it too.
    virtual bool HandleSpeechEvent(SySpeech* speech, SySpeechEvent& event) = 0;

    SySpeechEventHandler* GetNext() const { return m_next; }
    void SetNext(SySpeechEventHandler* next) { m_next = next; }

private:
    SySpeechEventHandler* m_next;

    wxDECLARE_ABSTRACT_CLASS(SySpeechEventHandler);
};

// Composes the English sentences of menu navigation at verbosity 1 to 5.
class SyStandardSpeechEventHandler : public SySpeechEventHandler
{
public:
    bool HandleSpeechEvent(SySpeech* speech, SySpeechEvent& event) override;

    // The words for an event at a verbosity, once the policy and level allow it; returns what
    // HandleSpeechEvent returns for it.
    static bool Compose(const SySpeechEvent& event, int verbosity, wxString& text);

    wxDECLARE_DYNAMIC_CLASS(SyStandardSpeechEventHandler);
};

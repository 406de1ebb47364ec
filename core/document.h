#pragma once

#include <wx/event.h>

// The base of every library entry: an event handler that clones itself and remembers whether
// it changed since it was last saved.
class SyDocument : public wxEvtHandler
{
public:
    SyDocument() { Init(); }

    void Init() { m_modified = false; }
    void Copy(const SyDocument& source) { m_modified = source.m_modified; }

    // A new document owned by the caller; subclasses return their own kind.
    virtual SyDocument* Clone() const;
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified) { m_modified = modified; }

private:
    bool m_modified;

    wxDECLARE_ABSTRACT_CLASS(SyDocument);
};

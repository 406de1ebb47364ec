#pragma once

#include "selfvoicing/adapter.h"

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class wxShortcutManager;
class SySpeech;

// What one SySelfVoicing adapted: each window with the adapter it was given, so that undoing
// it never touches an adapter someone else attached, even on a window sharing an id.
class SyAdaptationRecord
{
public:
    void Add(wxWindow* window, SyAdapter* adapter);
    // The adapter recorded for the window, when it is still alive and still on that window.
    SyAdapter* Find(wxWindow* window) const;
    void Remove(SyAdapter* adapter);
    void Clear() { m_entries.clear(); }
    // Drops the entries of adapters that left with their destroyed windows.
    void Prune();
    // Entries whose adapter still lives on its window.
    size_t GetLiveCount() const;

private:
    struct Entry
    {
        wxWindow* window;
        wxWeakRef<SyAdapter> adapter;
    };
    std::vector<Entry> m_entries;
};

// Adapts a window and its descendants for speech, and undoes exactly that. Windows that speak
// hold one as a member and adapt themselves once their controls exist.
class SySelfVoicing : public wxEvtHandler
{
public:
    SySelfVoicing(wxWindow* window = nullptr, SySpeech* speech = nullptr,
                  wxShortcutManager* shortcutManager = nullptr);
    ~SySelfVoicing() override;

    void Init();

    // Before a window's controls are made: the window, and what it holds already, take the visual
    // settings' text size, which the controls made in it then inherit. GTK measures a control by
    // the font it was made with until it is shown, so controls that got the size only from their
    // adapters would be laid out too small.
    static void Prepare(wxWindow* window);

    // Flag 0x1 also installs the shortcut manager's accelerator table on the window.
    virtual bool Adapt(wxWindow* window, int flags);
    virtual bool Unadapt();
    virtual bool AdaptWindow(wxWindow* window, bool recurse);
    virtual bool UnadaptWindow(wxWindow* window, bool recurse);

    wxWindow* GetWindow() const { return m_window.get(); }
    bool IsAdapted() const { return m_adapted; }
    SySpeech* GetSpeech() const { return m_speech; }
    wxShortcutManager* GetShortcutManager() const { return m_shortcutManager; }
    const SyAdaptationRecord& GetRecord() const { return m_record; }

private:
    // The adapters gave the controls the visual settings' font: a dialog laid out before that
    // grows to hold them, and its least size with it.
    static void FitDialogToFonts(wxWindow* window);

    // Weak: the window may be destroyed while adapted, and its adapters then leave by themselves.
    wxWeakRef<wxWindow> m_window;
    SySpeech* m_speech;
    wxShortcutManager* m_shortcutManager;
    bool m_adapted;
    SyAdaptationRecord m_record;

    wxDECLARE_DYNAMIC_CLASS(SySelfVoicing);
    wxDECLARE_NO_COPY_CLASS(SySelfVoicing);
};

#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxWindow;
class SyMenu;
class SyResource;
class SySpeech;
class SyViewManager;

// One kind of page of the main window's view area, created on demand by the view manager.
class SyView : public wxEvtHandler
{
public:
    SyView() { Init(); }

    void Init();

    virtual bool Activate(SyViewManager* viewManager, SyResource* resource) = 0;
    virtual bool Deactivate(SyViewManager* viewManager) = 0;
    // Creates or finds the page.
    virtual bool CreateWindow(SyViewManager* viewManager) = 0;
    // Called before the manager deletes the view.
    virtual bool Uninitialize(SyViewManager* viewManager) = 0;
    virtual bool SetResource(SyResource* resource);
    // A view may veto a menu change while it is current.
    virtual bool CanShowMenu(SyMenu* current, SyMenu* next) { return true; }
    virtual bool ShowWindow(SyViewManager* viewManager);
    virtual bool SayOnChannel(int channel, const wxString& text, int flags, int level);
    virtual bool Say(const wxString& text, int flags, int level);
    virtual bool StopSpeech(int channel);
    virtual bool PauseResumeSpeech(int channel);
    virtual bool SkipForward(int channel);
    virtual bool SkipBack(int channel);
    virtual bool IsSpeaking(int channel);
    virtual bool IsSpeakingOrPaused(int channel);
    virtual bool IsSpeakingNotPaused(int channel);
    virtual bool IsPaused(int channel);

    SySpeech* GetSpeech() const;
    // -1 becomes the default channel; anything but 0 and 1 becomes Main.
    int MapChannel(int channel) const;
    void EnsureShown();
    // The page when it is the summary panel, which core knows only by its class name.
    wxWindow* GetSummaryPanel() const;
    // Replaces the text of the summary panel's text control, when the page is that panel.
    bool SetSummaryText(const wxString& text);

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    wxWindow* GetWindow() const { return m_window; }
    void SetWindow(wxWindow* window) { m_window = window; }
    SyResource* GetResource() const { return m_resource; }
    SyViewManager* GetViewManager() const { return m_viewManager; }
    void SetViewManager(SyViewManager* viewManager) { m_viewManager = viewManager; }
    int GetDefaultChannel() const { return m_defaultChannel; }
    void SetDefaultChannel(int channel) { m_defaultChannel = channel; }

protected:
    bool m_active;
    wxWindow* m_window;
    SyResource* m_resource;
    SyViewManager* m_viewManager;
    int m_defaultChannel;

private:
    bool Skip(int channel, int count);

    wxDECLARE_ABSTRACT_CLASS(SyView);
};

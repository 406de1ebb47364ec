#pragma once

#include <wx/cshelp.h>
#include <wx/eventfilter.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

class wxHtmlWindow;
class SyHelpProvider;
class SySpeech;

// A small HTML popup that hides itself after its timeout. Its text is drawn in the text colour
// on the background colour, framed by a line of the text colour, so it stands out from what
// lies under it.
class SyHtmlToolTip : public wxPopupWindow
{
public:
    // The frame around the text, in pixels.
    static constexpr int kBorder = 2;

    SyHtmlToolTip() { Init(); }
    ~SyHtmlToolTip() override;

    void Init();

    virtual wxHtmlWindow* CreateHtmlWindow();
    // Sizes the popup to the laid-out text.
    void SetText(const wxString& html);
    void ShowToolTip();

    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }
    wxWindow* GetOwnerWindow() const { return m_ownerWindow; }
    int GetToolTipWidth() const { return m_width; }
    void SetToolTipWidth(int width) { m_width = width; }
    int GetTimeout() const { return m_timeout; }
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }
    bool GetDestroyOnTimeout() const { return m_destroyOnTimeout; }
    void SetDestroyOnTimeout(bool destroy) { m_destroyOnTimeout = destroy; }
    // Used by the next SetText.
    void SetColours(const wxColour& text, const wxColour& background);

    // Hides the popup and leaves its deletion to the idle pass: it may be inside one of its own
    // handlers, and wxPopupWindow::Destroy would delete it at once.
    void DestroyLater();

protected:
    wxHtmlWindow* m_htmlWindow;
    wxWindow* m_ownerWindow;
    int m_width;
    wxTimer m_timer;
    int m_timeout;
    bool m_destroyOnTimeout;
    wxColour m_textColour;
    wxColour m_backgroundColour;

private:
    void OnTimer(wxTimerEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_ABSTRACT_CLASS(SyHtmlToolTip);
};

// The help tooltip: at most one exists at a time.
class SyHelpToolTip : public SyHtmlToolTip
{
public:
    SyHelpToolTip(SyHelpProvider* provider, wxWindow* owner);
    ~SyHelpToolTip() override;

    static SyHelpToolTip* GetCurrent();

private:
    friend class SyHelpProvider;
    static SyHelpToolTip* sm_current;

    SyHelpProvider* m_provider;

    wxDECLARE_ABSTRACT_CLASS(SyHelpToolTip);
};

// GTK sends no help event for F1: a plain F1 becomes a keyboard help event on the focused window.
class SyHelpKeyFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override;
};

// Speaks a control's help text at once and shows it in a tooltip above the control.
class SyHelpProvider : public wxSimpleHelpProvider
{
public:
    explicit SyHelpProvider(SySpeech* speech);
    ~SyHelpProvider() override;

    wxString GetHelp(const wxWindowBase* window) override;
    bool ShowHelp(wxWindowBase* window) override;
    // The help a window's adapter gives, else the window's own or its ancestors'.
    virtual wxString FindHelpText(wxWindow* window);

    static void DestroyToolTip();

    // Help texts are plain text shown as HTML.
    static wxString HelpTextToHtml(const wxString& text);

private:
    SySpeech* m_speech;
    SyHelpKeyFilter m_keyFilter;
};

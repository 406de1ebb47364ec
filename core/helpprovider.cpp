/*
 * Turns a request for help on a control into spoken text and a small popup near that control. A
 * plain F1 is caught by an event filter and sent as a help event to the focused window. ShowHelp
 * looks the text up, climbing the parents when needed, speaks it, and replaces the popup shown
 * before. One static pointer holds the current popup; a popup's destructor clears it if it still
 * points there. A popup needs its HTML window, colours and width before its text, and its text
 * before it can be placed.
 */
#include "core/helpprovider.h"

#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "core/visualsettings.h"
#include "core/windowutils.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/tooltip.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyHtmlToolTip, wxPopupWindow);
wxIMPLEMENT_ABSTRACT_CLASS(SyHelpToolTip, SyHtmlToolTip);

SyHelpToolTip* SyHelpToolTip::sm_current = nullptr;

SyHtmlToolTip::~SyHtmlToolTip()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
}

void SyHtmlToolTip::Init()
{
    m_htmlWindow = nullptr;
    m_ownerWindow = nullptr;
    m_width = 150;
    m_timeout = 5000;
    m_destroyOnTimeout = false;
    m_timer.SetOwner(this, wxWindow::NewControlId());
    Bind(wxEVT_TIMER, &SyHtmlToolTip::OnTimer, this, wxID_ANY);
    Bind(wxEVT_CHAR, &SyHtmlToolTip::OnChar, this);
    Bind(wxEVT_CLOSE_WINDOW, &SyHtmlToolTip::OnClose, this);
}

wxHtmlWindow* SyHtmlToolTip::CreateHtmlWindow()
{
    m_htmlWindow = new wxHtmlWindow(this, wxID_ANY, wxPoint(kBorder, kBorder), wxSize(m_width, 100),
                                    wxBORDER_NONE | wxHW_SCROLLBAR_NEVER, wxT("htmlWindow"));
    m_htmlWindow->SetBorders(4);
    // Escape typed while the HTML window has the focus closes the tooltip too.
    m_htmlWindow->Bind(wxEVT_CHAR, &SyHtmlToolTip::OnChar, this);
    return m_htmlWindow;
}

void SyHtmlToolTip::SetColours(const wxColour& text, const wxColour& background)
{
    m_textColour = text;
    m_backgroundColour = background;
}

void SyHtmlToolTip::SetText(const wxString& html)
{
    // There is nothing to fill until CreateHtmlWindow has run.
    if (!m_htmlWindow)
        return;
    // GTK draws no border around a popup: the popup's own background, left showing around the
    // HTML window, is the frame.
    if (m_textColour.IsOk() && m_backgroundColour.IsOk())
    {
        SetBackgroundColour(m_textColour);
        m_htmlWindow->SetHTMLBackgroundColour(m_backgroundColour);
        m_htmlWindow->SetPage(wxString::Format(wxT("<body text=\"%s\" bgcolor=\"%s\">%s</body>"),
                                               m_textColour.GetAsString(wxC2S_HTML_SYNTAX),
                                               m_backgroundColour.GetAsString(wxC2S_HTML_SYNTAX),
                                               html));
    }
    else
        m_htmlWindow->SetPage(html);
    // The width is set first so that the text wraps to it; the height is provisional until the
    // layout is measured. Content that cannot wrap widens the popup: with m_width 200 and content
    // of 230 by 40, the HTML window becomes 230 by 45 and the client area 234 by 49.
    m_htmlWindow->SetSize(m_width, 100);
    const int contentWidth = m_htmlWindow->GetInternalRepresentation()->GetWidth();
    const int contentHeight = m_htmlWindow->GetInternalRepresentation()->GetHeight();
    const int width = contentWidth > m_width ? contentWidth : m_htmlWindow->GetSize().GetWidth();
    m_htmlWindow->SetSize(kBorder, kBorder, width, contentHeight + 5);
    SetClientSize(m_htmlWindow->GetSize() + wxSize(2 * kBorder, 2 * kBorder));
}

void SyHtmlToolTip::ShowToolTip()
{
    // Showing the popup again starts the full timeout anew.
    if (m_timer.IsRunning())
        m_timer.Stop();
    m_timer.StartOnce(m_timeout);
    Show();
}

void SyHtmlToolTip::DestroyLater()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    Hide();
    // Without an application object there is no idle pass to do the deletion, so the object goes
    // at once. Callers must not touch the popup after this call.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
}

void SyHtmlToolTip::OnTimer(wxTimerEvent& event)
{
    if (!IsShown())
        return;
    Hide();
    // Without this flag the popup stays hidden but alive, and ShowToolTip can bring it back.
    if (m_destroyOnTimeout)
        DestroyLater();
}

void SyHtmlToolTip::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        DestroyLater();
    else
        event.Skip();
}

void SyHtmlToolTip::OnClose(wxCloseEvent& event)
{
    DestroyLater();
}

SyHelpToolTip::SyHelpToolTip(SyHelpProvider* provider, wxWindow* owner)
{
    Init();
    m_ownerWindow = owner;
    m_provider = provider;
    // The popup is a child of the owner's top-level window, so it is destroyed along with that
    // window at the latest.
    Create(wxGetTopLevelParent(owner), wxBORDER_SIMPLE);
    CreateHtmlWindow();
    // The colours the user chose for text; the system's window colours without a view manager.
    const SyVisualSettings defaults;
    SyViewManager* viewManager = SyViewManager::Get();
    const SyVisualSettings& settings = viewManager ? viewManager->GetVisualSettings() : defaults;
    SetColours(settings.GetTextColour(), settings.GetWindowColour());
}

SyHelpToolTip::~SyHelpToolTip()
{
    // An old tooltip destroyed late must not orphan the new one.
    if (sm_current == this)
        sm_current = nullptr;
}

SyHelpToolTip* SyHelpToolTip::GetCurrent()
{
    return sm_current;
}

int SyHelpKeyFilter::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN)
        return Event_Skip;
    const wxKeyEvent& key = static_cast<const wxKeyEvent&>(event);
    wxWindow* focus = wxWindow::FindFocus();
    // F1 with a modifier, or with no window focused, takes its normal course.
    if (key.GetKeyCode() != WXK_F1 || key.HasAnyModifiers() || !focus)
        return Event_Skip;
    wxHelpEvent help(wxEVT_HELP, focus->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
    help.SetEventObject(focus);
    focus->GetEventHandler()->ProcessEvent(help);
    // The key counts as handled even when no window answered the help event, so F1 does not reach
    // the control's own key handlers.
    return Event_Processed;
}

SyHelpProvider::SyHelpProvider(SySpeech* speech) : m_speech(speech)
{
    wxEvtHandler::AddFilter(&m_keyFilter);
}

SyHelpProvider::~SyHelpProvider()
{
    // wxWidgets keeps a bare pointer to the filter, which must be withdrawn before the member is
    // destroyed.
    wxEvtHandler::RemoveFilter(&m_keyFilter);
    DestroyToolTip();
}

void SyHelpProvider::DestroyToolTip()
{
    if (SyHelpToolTip* current = SyHelpToolTip::sm_current)
    {
        // The pointer is cleared at once because the old popup lives on until the idle pass, while
        // ShowHelp may already store a new one.
        SyHelpToolTip::sm_current = nullptr;
        current->DestroyLater();
    }
}

wxString SyHelpProvider::GetHelp(const wxWindowBase* window)
{
    const wxWindowBase* start = window;
    if (m_helptextOrigin != wxHelpEvent::Origin_Keyboard && m_helptextAtPoint != wxDefaultPosition)
    {
        const wxPoint point = m_helptextAtPoint;
        // The point serves for one lookup; left in place, it would redirect the next one to the
        // same spot.
        m_helptextAtPoint = wxDefaultPosition;
        if (wxWindow* atPoint = FindWindowAtPoint(point))
            start = atPoint;
    }
    for (const wxWindowBase* w = start; w; w = w->GetParent())
    {
        const wxString text = wxSimpleHelpProvider::GetHelp(w);
        if (!text.empty())
            return text;
        // Checked after the text, so a dialog's own help is still found, but not that of the frame
        // behind it.
        if (w->IsTopLevel())
            break;
    }
    // When the search started from the window under the pointer, the window asked about still gets
    // its own lookup here.
    return wxSimpleHelpProvider::GetHelp(window);
}

wxString SyHelpProvider::FindHelpText(wxWindow* window)
{
    return GetHelp(window);
}

wxString SyHelpProvider::HelpTextToHtml(const wxString& text)
{
    wxString html;
    for (wxUniChar ch : text)
    {
        // Each character is replaced once, so the ampersand of an inserted entity is not escaped
        // again.
        switch (ch.GetValue())
        {
        case '&': html << wxT("&amp;"); break;
        case '<': html << wxT("&lt;"); break;
        case '>': html << wxT("&gt;"); break;
        case '\n': html << wxT("<br>"); break;
        default: html << ch;
        }
    }
    return html;
}

bool SyHelpProvider::ShowHelp(wxWindowBase* windowBase)
{
    wxWindow* window = static_cast<wxWindow*>(windowBase);
    const wxString text = FindHelpText(window);
    if (m_speech && !text.empty())
    {
        SySpeechEvent event;
        event.SetCommand(wxT("TEXT"));
        event.SetText(text);
        event.SetLevel(SySpeechLevelReading);
        event.SetFlags(SySpeechFlagClearChannel | SySpeechFlagFlush);
        m_speech->EmitSpeech(event);
    }
    // With no text the popup already on screen, if there is one, is left alone.
    if (text.empty())
        return false;

    wxToolTip::Enable(false);

    wxWindow* owner = window;
    if (SyHelpToolTip* current = SyHelpToolTip::sm_current)
    {
        // Help asked on the popup itself or on its HTML window concerns the control the popup was
        // opened for. The new popup is placed by that control, not by a window about to be
        // deleted.
        if (window == current || window->GetParent() == current)
            owner = current->GetOwnerWindow();
        DestroyToolTip();
    }

    auto* tip = new SyHelpToolTip(this, owner);
    tip->SetToolTipWidth(200);
    tip->SetText(HelpTextToHtml(text));
    tip->SetDestroyOnTimeout(true);
    tip->SetTimeout(10000);
    SyHelpToolTip::sm_current = tip;

    const wxSize size = tip->GetSize();
    // The position is relative to the owner's parent, hence the conversion. With the owner at y
    // 100 and a popup 49 high, y becomes 41, and then 241 if the parent's client area starts at
    // screen y 200.
    wxPoint pos = owner->GetPosition();
    pos.y -= size.GetHeight() + 10;
    if (owner->GetParent())
        pos = owner->GetParent()->ClientToScreen(pos);
    tip->Move(pos);

    const int displayIndex = wxDisplay::GetFromWindow(tip);
    if (displayIndex != wxNOT_FOUND)
    {
        const wxRect area = wxDisplay(static_cast<unsigned>(displayIndex)).GetGeometry();
        wxPoint corrected = pos;
        if (corrected.y + size.GetHeight() > area.GetBottom())
            corrected.y = area.GetTop() + area.GetHeight() - size.GetHeight() - 1;
        // Comes after the bottom check, so a popup taller than the display keeps its top visible.
        if (corrected.y < area.GetTop())
            corrected.y = area.GetTop();
        if (corrected.x + size.GetWidth() > area.GetRight())
            corrected.x = area.GetLeft() + area.GetWidth() - size.GetWidth() - 1;
        if (corrected != pos)
            tip->Move(corrected);
    }

    tip->ShowToolTip();
    wxToolTip::Enable(true);
    return true;
}

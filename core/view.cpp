/*
 * Base behaviour of the pages in the view area: finding and showing the page's window, and passing
 * speech requests to the view manager's speech service. A view starts with no manager, window or
 * resource; until it has a manager, GetSpeech gives null and the speech methods return false
 * without doing anything. Apart from a request for all channels, a channel argument goes through
 * MapChannel, so -1 follows the view's own default.
 */
#include "core/view.h"

#include "core/pagerctrl.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "core/windowutils.h"

#include <wx/textctrl.h>
#include <wx/window.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyView, wxEvtHandler);

void SyView::Init()
{
    m_active = false;
    m_window = nullptr;
    m_resource = nullptr;
    m_viewManager = nullptr;
    m_defaultChannel = SySpeechChannelMain;
}

bool SyView::SetResource(SyResource* resource)
{
    m_resource = resource;
    return true;
}

SySpeech* SyView::GetSpeech() const
{
    return m_viewManager ? &m_viewManager->GetSpeech() : nullptr;
}

int SyView::MapChannel(int channel) const
{
    if (channel == SySpeechChannelDefault)
        channel = m_defaultChannel;
    // The default is checked as well, so a default of 5 also ends as Main.
    return channel == SySpeechChannelContent ? SySpeechChannelContent : SySpeechChannelMain;
}

wxWindow* SyView::GetSummaryPanel() const
{
    // Looked up by name at run time: null when no such class is registered, and then no page
    // counts as the panel. Subclasses pass too.
    wxClassInfo* panelClass = wxClassInfo::FindClass(wxT("SySummaryViewPanel"));
    return m_window && panelClass && m_window->IsKindOf(panelClass) ? m_window : nullptr;
}

bool SyView::SetSummaryText(const wxString& text)
{
    wxWindow* textCtrl = FindChildOfClass(GetSummaryPanel(), wxCLASSINFO(wxTextCtrl));
    if (!textCtrl)
        return false;
    // Showing a text is no edit: no text event.
    static_cast<wxTextCtrl*>(textCtrl)->ChangeValue(text);
    return true;
}

bool SyView::ShowWindow(SyViewManager* viewManager)
{
    SyPagerCtrl* pager = viewManager ? viewManager->GetViewPagerCtrl() : nullptr;
    // A missing pager or window is treated like a page the pager does not have.
    const int index = pager && m_window ? pager->FindPage(m_window) : -1;
    if (index < 0)
        return false;
    wxWindow* focused = wxWindow::FindFocus();
    pager->SetSelection(index);
    // Changing the page can move the keyboard focus, so it is put back where it was.
    if (focused)
        focused->SetFocus();
    return true;
}

bool SyView::Say(const wxString& text, int flags, int level)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    // Say takes no channel, only flags, so a default of Content has to be turned into one.
    if (m_defaultChannel == SySpeechChannelContent)
        flags |= SySpeechFlagContent;
    return speech->Say(text, flags, level);
}

bool SyView::SayOnChannel(int channel, const wxString& text, int flags, int level)
{
    if (MapChannel(channel) == SySpeechChannelContent)
        flags |= SySpeechFlagContent;
    return Say(text, flags, level);
}

bool SyView::StopSpeech(int channel)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    // Tested before MapChannel, which would turn this value into Main and leave Content speaking.
    if (channel == SySpeechChannelAll)
    {
        speech->StopChannel(SySpeechChannelMain);
        speech->StopChannel(SySpeechChannelContent);
    }
    else
    {
        speech->StopChannel(MapChannel(channel));
    }
    return true;
}

bool SyView::PauseResumeSpeech(int channel)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    if (channel == SySpeechChannelAll)
    {
        speech->TogglePause(SySpeechChannelMain);
        speech->TogglePause(SySpeechChannelContent);
    }
    else
    {
        speech->TogglePause(MapChannel(channel));
    }
    return true;
}

// A negative count goes back. True means only that there is a speech service: a channel that is
// silent, paused or lacks the capability is left alone.
bool SyView::Skip(int channel, int count)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    // Mapped twice: MapChannel settles the view's default, then the service swaps Content for Main
    // while Content is not in use.
    SySpeechChannel& speechChannel = speech->GetChannel(MapChannel(channel), true);
    if (speechChannel.IsSpeaking() && !speechChannel.IsPaused() && speechChannel.HasCapability(12))
        speechChannel.Skip(count, 0);
    return true;
}

bool SyView::SkipForward(int channel)
{
    return Skip(channel, 1);
}

bool SyView::SkipBack(int channel)
{
    return Skip(channel, -1);
}

bool SyView::IsSpeaking(int channel)
{
    SySpeech* speech = GetSpeech();
    return speech && speech->GetChannel(MapChannel(channel), true).IsSpeaking();
}

bool SyView::IsSpeakingOrPaused(int channel)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    SySpeechChannel& speechChannel = speech->GetChannel(MapChannel(channel), true);
    return speechChannel.IsSpeaking() || speechChannel.IsPaused();
}

bool SyView::IsSpeakingNotPaused(int channel)
{
    SySpeech* speech = GetSpeech();
    if (!speech)
        return false;
    SySpeechChannel& speechChannel = speech->GetChannel(MapChannel(channel), true);
    return speechChannel.IsSpeaking() && !speechChannel.IsPaused();
}

bool SyView::IsPaused(int channel)
{
    SySpeech* speech = GetSpeech();
    return speech && speech->GetChannel(MapChannel(channel), true).IsPaused();
}

void SyView::EnsureShown()
{
    // An active view is left alone; otherwise the resource last given to SetResource is used
    // again.
    if (!m_active && m_viewManager)
        m_viewManager->ShowView(this, m_resource);
}

/*
 * Plays a list of tracks through a media player and offers a playlist, buttons and sliders to
 * control it. Starting a track is asynchronous: PlayTrack only asks for the load, OnMediaLoaded
 * starts the playing, and the player's later events change the button label, judge the load and
 * move on to the next track. m_loadPending, m_sawPlay and the load timer together tell how far a
 * load has come, so a change to one must take account of the others. A second timer moves the
 * position slider. Playlist rows and the children of m_playlist share their numbers.
 */
#include "library/mediactrlpanel.h"

#include "library/mediaplayer.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/standardadapters.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(SyMediaCtrlPanel, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(SyMediaCtrlPanel, wxScrolledWindow)
    EVT_TIMER(ID_MEDIA_POSITION_TIMER, SyMediaCtrlPanel::OnTimer)
    EVT_TIMER(ID_MEDIA_LOAD_TIMER, SyMediaCtrlPanel::OnLoadTimeout)
    EVT_MEDIA_LOADED(ID_MEDIA_CTRL, SyMediaCtrlPanel::OnMediaLoaded)
    EVT_MEDIA_FINISHED(ID_MEDIA_CTRL, SyMediaCtrlPanel::OnMediaFinished)
    EVT_MEDIA_PLAY(ID_MEDIA_CTRL, SyMediaCtrlPanel::OnMediaPlay)
    EVT_MEDIA_PAUSE(ID_MEDIA_CTRL, SyMediaCtrlPanel::OnMediaPauseOrStop)
    EVT_MEDIA_STOP(ID_MEDIA_CTRL, SyMediaCtrlPanel::OnMediaPauseOrStop)
    EVT_COMMAND_SCROLL_THUMBTRACK(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionTrack)
    EVT_COMMAND_SCROLL_THUMBRELEASE(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionRelease)
    EVT_COMMAND_SCROLL_LINEUP(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_COMMAND_SCROLL_LINEDOWN(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_COMMAND_SCROLL_PAGEUP(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_COMMAND_SCROLL_PAGEDOWN(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_COMMAND_SCROLL_TOP(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_COMMAND_SCROLL_BOTTOM(ID_MEDIA_POSITION, SyMediaCtrlPanel::OnPositionKey)
    EVT_LISTBOX(ID_MEDIA_PLAYLIST, SyMediaCtrlPanel::OnPlaylistSelected)
    EVT_BUTTON(ID_MEDIA_PREVIOUS, SyMediaCtrlPanel::OnPrevious)
    EVT_UPDATE_UI(ID_MEDIA_PREVIOUS, SyMediaCtrlPanel::OnUpdatePrevious)
    EVT_BUTTON(ID_MEDIA_PLAY_PAUSE, SyMediaCtrlPanel::OnPlayPause)
    EVT_UPDATE_UI(ID_MEDIA_PLAY_PAUSE, SyMediaCtrlPanel::OnUpdatePlayPause)
    EVT_BUTTON(ID_MEDIA_STOP, SyMediaCtrlPanel::OnStop)
    EVT_UPDATE_UI(ID_MEDIA_STOP, SyMediaCtrlPanel::OnUpdateStop)
    EVT_BUTTON(ID_MEDIA_NEXT, SyMediaCtrlPanel::OnNext)
    EVT_UPDATE_UI(ID_MEDIA_NEXT, SyMediaCtrlPanel::OnUpdateNext)
    EVT_SLIDER(ID_MEDIA_VOLUME, SyMediaCtrlPanel::OnVolume)
wxEND_EVENT_TABLE()

SyMediaCtrlPanel::SyMediaCtrlPanel()
{
    Init();
}

SyMediaCtrlPanel::SyMediaCtrlPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// The timers stop first so that no tick reaches a panel being taken apart. The panel owns the
// button adapters; its buttons are normally destroyed only later, by the base class, so an adapter
// still attached must come off before it is deleted.
SyMediaCtrlPanel::~SyMediaCtrlPanel()
{
    m_timer.Stop();
    m_loadTimer.Stop();
    m_selfVoicing.Unadapt();
    for (SyAdapter* adapter : m_buttonAdapters)
    {
        // A button destroyed first has already taken the adapter off its chain.
        if (adapter->GetAdaptedWindow())
            RemoveAdapter(adapter->GetAdaptedWindow(), adapter);
        delete adapter;
    }
}

void SyMediaCtrlPanel::Init()
{
    m_playlistBox = nullptr;
    m_positionSlider = nullptr;
    m_previousButton = nullptr;
    m_playPauseButton = nullptr;
    m_stopButton = nullptr;
    m_nextButton = nullptr;
    m_volumeSlider = nullptr;
    m_currentTrack = -1;
    m_dragging = false;
    m_timer.SetOwner(this, ID_MEDIA_POSITION_TIMER);
    m_selectionGuard = false;
    m_playAll = false;
    m_loadTimer.SetOwner(this, ID_MEDIA_LOAD_TIMER);
    m_loadTimeoutMs = DefaultLoadTimeoutMs;
    m_sawPlay = false;
    m_loadPending = false;
}

bool SyMediaCtrlPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                              long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

// The label is only signs such as |<, so the adapter is given the name in words. The adapter is
// also kept in m_buttonAdapters, from which the destructor deletes it.
void SyMediaCtrlPanel::AddButton(wxSizer* sizer, wxButton*& button, int id, const wxString& label,
                                 const wxString& name)
{
    button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                          wxDefaultValidator, wxT("button"));
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    SyAdapter* adapter = new SyButtonAdapter(name);
    SetAdapter(button, adapter);
    m_buttonAdapters.push_back(adapter);
}

void SyMediaCtrlPanel::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxGROW | wxALL, 5);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxGROW);

    m_player = SyMediaPlayer::Create(this, ID_MEDIA_CTRL);
    if (wxWindow* mediaWindow = m_player->GetWindow())
        row->Add(mediaWindow, 1);

    wxBoxSizer* controls = new wxBoxSizer(wxVERTICAL);
    row->Add(controls, 1, wxGROW);
    controls->Add(new wxStaticText(this, wxID_STATIC, _("&Playlist:")));
    m_playlistBox = new wxListBox(this, ID_MEDIA_PLAYLIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxLB_SINGLE, wxDefaultValidator, wxT("listBox"));
    controls->Add(m_playlistBox, 1, wxGROW);
    controls->Add(new wxStaticText(this, wxID_STATIC, _("&Track position:")));
    // The slider counts whole seconds. Its range of 0 to 100 holds until OnTimer learns the length
    // of the track.
    m_positionSlider = new wxSlider(this, ID_MEDIA_POSITION, 0, 0, 100, wxDefaultPosition, wxDefaultSize,
                                    wxSL_HORIZONTAL, wxDefaultValidator, wxT("slider"));
    controls->Add(m_positionSlider, 0, wxGROW);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    controls->Add(buttons, 0, wxGROW);
    buttons->Add(5, 5, 1);
    AddButton(buttons, m_previousButton, ID_MEDIA_PREVIOUS, wxT("|<"), _("Previous track"));
    AddButton(buttons, m_playPauseButton, ID_MEDIA_PLAY_PAUSE, wxT(">"), _("Play or pause track"));
    AddButton(buttons, m_stopButton, ID_MEDIA_STOP, wxT("[]"), _("Stop"));
    AddButton(buttons, m_nextButton, ID_MEDIA_NEXT, wxT(">|"), _("Next track"));
    buttons->Add(5, 5, 0);
    buttons->Add(new wxStaticText(this, wxID_STATIC, _("Volume:")), 0, wxALIGN_CENTER_VERTICAL);
    m_volumeSlider = new wxSlider(this, ID_MEDIA_VOLUME, 0, 0, 20, wxDefaultPosition, wxSize(80, -1),
                                  wxSL_HORIZONTAL, wxDefaultValidator, wxT("slider"));
    buttons->Add(m_volumeSlider, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(5, 5, 1);

    SetScrollRate(10, 10);
    m_volumeSlider->SetValue(m_volumeSlider->GetMax());
    m_selfVoicing.Adapt(this, 0);
}

// The playlist holds clones of the album's tracks. A null album adds nothing, but with clear it
// still empties the list.
void SyMediaCtrlPanel::SetResource(SyResource* album, bool clear)
{
    if (clear)
        m_playlist.DeleteChildren();
    for (size_t i = 0; album && i < album->GetChildCount(); ++i)
    {
        SyResource* track = album->GetChild(i);
        // Tracks added in this same loop are found too, so a file that occurs twice in the album
        // is listed once.
        if (FindTrack(track->GetFilename()) != -1)
            continue;
        if (SyResource* copy = track->Clone())
            m_playlist.AddChild(copy);
    }
    m_playlistBox->Clear();
    for (size_t i = 0; i < m_playlist.GetChildCount(); ++i)
        m_playlistBox->Append(m_playlist.GetChild(i)->GetPropertyString(wxT("Title")));
    // Without clear the index stays right, because new tracks go to the end.
    if (clear)
        m_currentTrack = 0;
    // GTK selects row 0 of a list focused without a selection, and that would play it.
    if (m_currentTrack >= 0 && m_currentTrack <= GetLastIndex())
    {
        m_selectionGuard = true;
        m_playlistBox->SetSelection(m_currentTrack);
        m_selectionGuard = false;
    }
}

int SyMediaCtrlPanel::FindTrack(const wxString& path) const
{
    for (size_t i = 0; i < m_playlist.GetChildCount(); ++i)
    {
        if (m_playlist.GetChild(i)->GetFilename() == path)
            return int(i);
    }
    return -1;
}

// True means that the load has begun, not that the track can be played; a failure after that comes
// through LoadFailed.
bool SyMediaCtrlPanel::PlayTrack(int index)
{
    if (m_playlist.GetChildCount() == 0)
        return false;
    // An index out of range starts at the first track. The index and the selection move before the
    // file is checked, so after a missing file ContinuePlayAll goes on from that track instead of
    // trying it again.
    m_currentTrack = index < 0 || index > GetLastIndex() ? 0 : index;
    m_selectionGuard = true;
    m_playlistBox->SetSelection(m_currentTrack);
    m_selectionGuard = false;

    const wxString path = m_playlist.GetChild(size_t(m_currentTrack))->GetFilename();
    if (!wxFileName::FileExists(path))
        return false;
    // The stop event of the previous track may arrive during the new load; OnMediaPauseOrStop does
    // not take it for a failure while m_loadPending is set.
    if (IsPlaying() || IsPaused())
        m_player->Stop();
    m_sawPlay = false;
    m_loadedFile = path;
    // The player reports every file loaded, even one it cannot play: the bound tells.
    m_loadPending = true;
    m_loadTimer.StartOnce(m_loadTimeoutMs);
    // The flag and the timer are set before the call, so a report that arrived during it would
    // still find them. A refusal takes both back.
    if (!m_player->Load(path))
    {
        m_loadPending = false;
        m_loadTimer.Stop();
        return false;
    }
    return true;
}

bool SyMediaCtrlPanel::IsCurrentTrackLoaded() const
{
    return m_currentTrack >= 0 && m_currentTrack <= GetLastIndex() && !m_loadedFile.empty() &&
           m_playlist.GetChild(size_t(m_currentTrack))->GetFilename() == m_loadedFile;
}

bool SyMediaCtrlPanel::NextTrack()
{
    if (m_currentTrack >= GetLastIndex())
        return false;
    return PlayTrack(++m_currentTrack);
}

bool SyMediaCtrlPanel::PreviousTrack()
{
    if (m_currentTrack < 1)
        return false;
    return PlayTrack(--m_currentTrack);
}

bool SyMediaCtrlPanel::IsPlaying() const
{
    return m_player && m_player->GetState() == wxMEDIASTATE_PLAYING;
}

bool SyMediaCtrlPanel::IsPaused() const
{
    return m_player && m_player->GetState() == wxMEDIASTATE_PAUSED;
}

// A load has two phases: waiting for the loaded event, then waiting for the first play event while
// the timer runs. Once that play event has come, a timer still running only waits for the length.
bool SyMediaCtrlPanel::IsLoading() const
{
    return m_loadPending || (m_loadTimer.IsRunning() && !m_sawPlay);
}

void SyMediaCtrlPanel::Pause()
{
    m_player->Pause();
}

void SyMediaCtrlPanel::Stop()
{
    // Stopped on purpose: no longer a load to judge.
    m_loadPending = false;
    m_loadTimer.Stop();
    // With the flag and the timer cleared, the stop event that follows finds IsLoading false and
    // reports no failure.
    m_player->Stop();
}

void SyMediaCtrlPanel::Resume()
{
    if (IsPaused())
        m_player->Play();
}

void SyMediaCtrlPanel::SetPlayPauseLabel(bool playing)
{
    m_playPauseButton->SetLabel(playing ? wxT("||") : wxT(">"));
}

// The loop ends because each NextTrack moves the index up by one, and it stops at the first load
// that begins. From track 1, with the file of 2 missing and that of 3 present, it takes two calls.
void SyMediaCtrlPanel::ContinuePlayAll()
{
    // A track that is gone or does not load is stepped over.
    while (m_playAll && m_currentTrack < GetLastIndex() && !NextTrack())
    {
    }
}

void SyMediaCtrlPanel::LoadFailed()
{
    // Cleared before the player is stopped and the message shown, so that neither the stop event
    // nor the timer can report the same file again.
    m_loadPending = false;
    m_loadTimer.Stop();
    m_timer.Stop();
    m_player->Stop();
    SyMessageBox(_("Sorry, couldn't play this file."), wxT("Message"), wxOK | wxCENTRE, this);
    ContinuePlayAll();
}

void SyMediaCtrlPanel::SeekToSlider()
{
    // Seconds to milliseconds, widened before the multiplication: 3,000,000 seconds would give
    // 3,000,000,000, beyond a 32-bit int.
    if (m_player->Seek(wxFileOffset(m_positionSlider->GetValue()) * 1000) == wxInvalidOffset)
        wxLogWarning(_("Couldn't seek."));
}

void SyMediaCtrlPanel::OnTimer(wxTimerEvent&)
{
    const wxFileOffset length = m_player->Length();
    const wxFileOffset position = m_player->Tell();
    // Milliseconds to whole seconds: 185,400 gives 185. The limit keeps the cast to int in range.
    const int seconds = int(std::min<wxFileOffset>(length / 1000, INT_MAX));
    // A range needs a maximum above its minimum: nothing is known of a length of 0.
    if (seconds > 0 && m_positionSlider->GetMax() != seconds)
        m_positionSlider->SetRange(0, seconds);
    // During a drag the thumb is left to the user. Otherwise the position is held within the
    // slider's range, which may still be the old one while the length is unknown.
    if (!m_dragging)
        m_positionSlider->SetValue(int(std::clamp<wxFileOffset>(position / 1000, 0, m_positionSlider->GetMax())));
}

// When the time is up, a play event alone is not enough: the file must also have a length above 0.
void SyMediaCtrlPanel::OnLoadTimeout(wxTimerEvent&)
{
    if (!m_sawPlay || m_player->Length() <= 0)
        LoadFailed();
}

void SyMediaCtrlPanel::OnMediaLoaded(wxMediaEvent&)
{
    // Stopped before the player reported it: not to be played.
    if (!m_loadPending)
        return;
    m_loadPending = false;
    // A play event before this one was the previous track's.
    m_sawPlay = false;
    if (!m_player->Play())
    {
        LoadFailed();
        return;
    }
    m_timer.Start(500);
}

void SyMediaCtrlPanel::OnMediaFinished(wxMediaEvent&)
{
    m_timer.Stop();
    m_loadTimer.Stop();
    ContinuePlayAll();
}

// The time limit is lifted only when the length is known as well; with a length of 0 the timer
// runs on and OnLoadTimeout looks again.
void SyMediaCtrlPanel::OnMediaPlay(wxMediaEvent&)
{
    SetPlayPauseLabel(true);
    m_sawPlay = true;
    if (m_loadTimer.IsRunning() && m_player->Length() > 0)
        m_loadTimer.Stop();
}

// A pause only changes the label. A stop that comes while m_loadPending is set is taken to be the
// previous track's, and one after Stop finds no timer running; neither counts as a failure.
void SyMediaCtrlPanel::OnMediaPauseOrStop(wxMediaEvent& event)
{
    SetPlayPauseLabel(false);
    // The player stopped by itself once it had the file and before it ever played it: a file it
    // cannot play, said at once rather than at the end of the bound.
    if (event.GetEventType() == wxEVT_MEDIA_STOP && !m_loadPending && IsLoading())
        LoadFailed();
}

void SyMediaCtrlPanel::OnPositionTrack(wxScrollEvent&)
{
    // While this is set, OnTimer leaves the thumb alone and OnPositionKey does not seek, so a drag
    // ends in one seek, on release.
    m_dragging = true;
}

void SyMediaCtrlPanel::OnPositionRelease(wxScrollEvent&)
{
    SeekToSlider();
    m_dragging = false;
}

void SyMediaCtrlPanel::OnPositionKey(wxScrollEvent&)
{
    // Keys move the slider without a thumb release.
    if (!m_dragging && (IsPlaying() || IsPaused()))
        SeekToSlider();
}

void SyMediaCtrlPanel::OnPlaylistSelected(wxCommandEvent& event)
{
    // Set while the panel itself selects a row; without it, such a selection could start the track
    // again.
    if (m_selectionGuard)
        return;
    PlayTrack(event.GetSelection());
}

void SyMediaCtrlPanel::OnPrevious(wxCommandEvent&)
{
    PreviousTrack();
}

void SyMediaCtrlPanel::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    event.Enable(m_currentTrack > 0);
}

void SyMediaCtrlPanel::OnPlayPause(wxCommandEvent&)
{
    // The track is about to play.
    if (IsLoading())
        return;
    if (IsPaused())
        Resume();
    else if (IsPlaying())
        Pause();
    else if (m_currentTrack != -1)
        PlayTrack(-1);
}

void SyMediaCtrlPanel::OnUpdatePlayPause(wxUpdateUIEvent& event)
{
    // Between the tracks of play all too: a disabled button would lose the focus.
    event.Enable(IsPlaying() || IsPaused() || IsLoading());
}

void SyMediaCtrlPanel::OnStop(wxCommandEvent&)
{
    Stop();
}

void SyMediaCtrlPanel::OnUpdateStop(wxUpdateUIEvent& event)
{
    event.Enable(IsPlaying() || IsLoading());
}

void SyMediaCtrlPanel::OnNext(wxCommandEvent&)
{
    NextTrack();
}

void SyMediaCtrlPanel::OnUpdateNext(wxUpdateUIEvent& event)
{
    event.Enable(m_currentTrack < GetLastIndex());
}

void SyMediaCtrlPanel::OnVolume(wxCommandEvent&)
{
    // The cast makes this a fraction from 0 to 1: 5 of 20 gives 0.25, where whole numbers would
    // give 0.
    m_player->SetVolume(double(m_volumeSlider->GetValue()) / m_volumeSlider->GetMax());
}

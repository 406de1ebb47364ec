#pragma once

#include "library/resource.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <memory>

class wxButton;
class wxListBox;
class wxMediaEvent;
class wxScrollEvent;
class wxSlider;
class wxUpdateUIEvent;
class SyAdapter;
class SyMediaPlayer;

enum
{
    ID_MEDIA_CTRL = 17401,
    ID_MEDIA_PLAYLIST = 17402,
    ID_MEDIA_PREVIOUS = 17403,
    ID_MEDIA_PLAY_PAUSE = 17404,
    ID_MEDIA_STOP = 17405,
    ID_MEDIA_NEXT = 17406,
    ID_MEDIA_POSITION = 17407,
    ID_MEDIA_VOLUME = 17408,
    ID_MEDIA_POSITION_TIMER = 17409,
    ID_MEDIA_LOAD_TIMER = 17410
};

// The page "Media": a playlist of an album's tracks (its own copies), a position slider,
// previous, play or pause, stop and next buttons and a volume slider, over a player without a
// window of its own to see. The panel speaks through the toolkit's adapters.
class SyMediaCtrlPanel : public wxScrolledWindow
{
public:
    // How long a loaded file has to start playing before it counts as unplayable.
    static constexpr int DefaultLoadTimeoutMs = 4000;

    SyMediaCtrlPanel();
    SyMediaCtrlPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~SyMediaCtrlPanel() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Adds copies of the album's tracks that are not listed yet; with clear, replaces the list
    // and makes track 0 current. Playback is not touched.
    void SetResource(SyResource* album, bool clear);
    // The first playlist track whose "Filename" is exactly the path, or -1.
    int FindTrack(const wxString& path) const;
    // Selects the track (-1 or past the end: track 0) and loads it; playing starts once the
    // player reports it loaded. False for an empty playlist, a missing file or a failed load.
    bool PlayTrack(int index);
    bool NextTrack();
    bool PreviousTrack();
    bool IsPlaying() const;
    bool IsPaused() const;
    // A track was given to the player and has not started playing yet.
    bool IsLoading() const;
    void Pause();
    void Stop();
    void Resume();

    int GetCurrentTrack() const { return m_currentTrack; }
    // The file last given to the player; another album's playlist can hold it no more.
    const wxString& GetLoadedFile() const { return m_loadedFile; }
    bool IsCurrentTrackLoaded() const;
    bool GetPlayAll() const { return m_playAll; }
    void SetPlayAll(bool playAll) { m_playAll = playAll; }
    const SyResource& GetPlaylist() const { return m_playlist; }
    void SetLoadTimeout(int milliseconds) { m_loadTimeoutMs = milliseconds; }
    // After a track ends or fails during play all: the next track that loads, if any.
    void ContinuePlayAll();

private:
    void AddButton(wxSizer* sizer, wxButton*& button, int id, const wxString& label, const wxString& name);
    int GetLastIndex() const { return int(m_playlist.GetChildCount()) - 1; }
    void SetPlayPauseLabel(bool playing);
    void LoadFailed();
    void SeekToSlider();

    void OnTimer(wxTimerEvent& event);
    void OnLoadTimeout(wxTimerEvent& event);
    void OnMediaLoaded(wxMediaEvent& event);
    void OnMediaFinished(wxMediaEvent& event);
    void OnMediaPlay(wxMediaEvent& event);
    void OnMediaPauseOrStop(wxMediaEvent& event);
    void OnPositionTrack(wxScrollEvent& event);
    void OnPositionRelease(wxScrollEvent& event);
    void OnPositionKey(wxScrollEvent& event);
    void OnPlaylistSelected(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnPlayPause(wxCommandEvent& event);
    void OnUpdatePlayPause(wxUpdateUIEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnUpdateStop(wxUpdateUIEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnVolume(wxCommandEvent& event);

    std::unique_ptr<SyMediaPlayer> m_player;
    wxListBox* m_playlistBox;
    wxSlider* m_positionSlider;
    wxButton* m_previousButton;
    wxButton* m_playPauseButton;
    wxButton* m_stopButton;
    wxButton* m_nextButton;
    wxSlider* m_volumeSlider;
    SyResource m_playlist;
    int m_currentTrack;
    bool m_dragging;
    wxTimer m_timer;
    bool m_selectionGuard;
    bool m_playAll;
    // A loaded file counts as playing once the player says so and knows its length.
    wxTimer m_loadTimer;
    int m_loadTimeoutMs;
    bool m_sawPlay;
    // Given to the player, and not yet reported loaded.
    bool m_loadPending;
    wxString m_loadedFile;
    // The transport buttons' named adapters, attached by hand and so removed by hand.
    std::vector<SyAdapter*> m_buttonAdapters;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(SyMediaCtrlPanel);
    wxDECLARE_NO_COPY_CLASS(SyMediaCtrlPanel);
    wxDECLARE_EVENT_TABLE();
};

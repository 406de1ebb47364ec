#pragma once

#include "library/mediaplayer.h"

#include <wx/window.h>

#include <map>
#include <vector>

// A player that sounds nothing and behaves as GStreamer's player does towards its window: every
// load is reported loaded, events arrive queued, and a file it cannot play never reaches PLAY.
// The test says what each file does and when a track ends.
class FakeMediaPlayer : public SyMediaPlayer
{
public:
    enum Behaviour
    {
        Plays,
        // Loaded, then paused and stopped at once, with no length: a garbage file.
        NeverPlays,
        PlayFails
    };

    FakeMediaPlayer(wxWindow* parent, wxWindowID id) : m_parent(parent), m_id(id) {}

    wxWindow* GetWindow() const override { return nullptr; }
    bool Load(const wxString& path) override
    {
        loaded.push_back(path);
        m_path = path;
        m_state = wxMEDIASTATE_STOPPED;
        position = 0;
        Queue(wxEVT_MEDIA_LOADED);
        return true;
    }
    bool Play() override
    {
        const Behaviour behaviour = BehaviourOf(m_path);
        if (behaviour == PlayFails)
            return false;
        if (behaviour == NeverPlays)
        {
            Queue(wxEVT_MEDIA_PAUSE);
            Queue(wxEVT_MEDIA_STOP);
            return true;
        }
        m_state = wxMEDIASTATE_PLAYING;
        Queue(wxEVT_MEDIA_PLAY);
        return true;
    }
    bool Pause() override
    {
        m_state = wxMEDIASTATE_PAUSED;
        Queue(wxEVT_MEDIA_PAUSE);
        return true;
    }
    bool Stop() override
    {
        ++stops;
        m_state = wxMEDIASTATE_STOPPED;
        Queue(wxEVT_MEDIA_STOP);
        return true;
    }
    wxMediaState GetState() override { return m_state; }
    wxFileOffset Length() override { return BehaviourOf(m_path) == Plays ? length : 0; }
    wxFileOffset Tell() override { return position; }
    wxFileOffset Seek(wxFileOffset where) override
    {
        seeks.push_back(where);
        if (seekFails)
            return wxInvalidOffset;
        position = where;
        return where;
    }
    bool SetVolume(double value) override
    {
        volume = value;
        return true;
    }

    // The playing track reached its end.
    void Finish()
    {
        m_state = wxMEDIASTATE_STOPPED;
        Queue(wxEVT_MEDIA_STOP);
        Queue(wxEVT_MEDIA_FINISHED);
    }
    bool IsLoaded(const wxString& path) const { return !loaded.empty() && loaded.back() == path; }

    std::map<wxString, Behaviour> behaviours;
    std::vector<wxString> loaded;
    std::vector<wxFileOffset> seeks;
    wxFileOffset length = 3000;
    wxFileOffset position = 0;
    bool seekFails = false;
    double volume = 1.0;
    int stops = 0;

private:
    Behaviour BehaviourOf(const wxString& path) const
    {
        const auto found = behaviours.find(path);
        return found == behaviours.end() ? Plays : found->second;
    }
    void Queue(wxEventType type) { m_parent->GetEventHandler()->QueueEvent(new wxMediaEvent(type, m_id)); }

    wxWindow* m_parent;
    wxWindowID m_id;
    wxMediaState m_state = wxMEDIASTATE_STOPPED;
    wxString m_path;
};

// Every player made while it lives is a fake; the last one made is at hand.
class ScopedFakeMediaPlayer
{
public:
    ScopedFakeMediaPlayer()
    {
        SyMediaPlayer::SetFactory([this](wxWindow* parent, wxWindowID id) {
            auto player = std::make_unique<FakeMediaPlayer>(parent, id);
            m_last = player.get();
            return std::unique_ptr<SyMediaPlayer>(std::move(player));
        });
    }
    ~ScopedFakeMediaPlayer() { SyMediaPlayer::SetFactory(nullptr); }
    ScopedFakeMediaPlayer(const ScopedFakeMediaPlayer&) = delete;
    ScopedFakeMediaPlayer& operator=(const ScopedFakeMediaPlayer&) = delete;

    FakeMediaPlayer* Last() const { return m_last; }

private:
    FakeMediaPlayer* m_last = nullptr;
};

#pragma once

#include <wx/filefn.h>
#include <wx/mediactrl.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxWindow;

// What the media panel needs of a player: load a file, play, pause, stop, state, length,
// position, seek and volume, all times in milliseconds. A player reports through media events
// (loaded, play, pause, stop, finished) that reach its parent window with the player's id.
class SyMediaPlayer
{
public:
    using Factory = std::function<std::unique_ptr<SyMediaPlayer>(wxWindow* parent, wxWindowID id)>;

    virtual ~SyMediaPlayer() = default;

    // The player's own window, or null when it has none.
    virtual wxWindow* GetWindow() const = 0;
    virtual bool Load(const wxString& path) = 0;
    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    virtual wxMediaState GetState() = 0;
    virtual wxFileOffset Length() = 0;
    virtual wxFileOffset Tell() = 0;
    // The new position, or wxInvalidOffset.
    virtual wxFileOffset Seek(wxFileOffset where) = 0;
    virtual bool SetVolume(double volume) = 0;

    // The player of the program, or what the factory makes when one is set (tests).
    static std::unique_ptr<SyMediaPlayer> Create(wxWindow* parent, wxWindowID id);
    // An empty factory puts the program's player back.
    static void SetFactory(Factory factory);
};

// The wxWidgets media control on its default back end (GStreamer here), hidden: only sound.
class SyMediaCtrlPlayer : public SyMediaPlayer
{
public:
    SyMediaCtrlPlayer(wxWindow* parent, wxWindowID id);

    wxWindow* GetWindow() const override;
    bool Load(const wxString& path) override;
    bool Play() override { return m_ctrl->Play(); }
    bool Pause() override { return m_ctrl->Pause(); }
    bool Stop() override { return m_ctrl->Stop(); }
    wxMediaState GetState() override { return m_ctrl->GetState(); }
    wxFileOffset Length() override { return m_ctrl->Length(); }
    wxFileOffset Tell() override { return m_ctrl->Tell(); }
    wxFileOffset Seek(wxFileOffset where) override { return m_ctrl->Seek(where, wxFromStart); }
    bool SetVolume(double volume) override { return m_ctrl->SetVolume(volume); }

    // A file URL of the path's own bytes, every byte but the unreserved ones and "/"
    // percent-encoded, so that blanks, "#", "%" and non-ASCII names reach the file.
    static wxString FileUrl(const wxString& path);

private:
    // A child of the parent, which owns and destroys it.
    wxMediaCtrl* m_ctrl;
};

#pragma once

#include <wx/event.h>
#include <wx/string.h>

class SyMenu;
class SyMenuItem;

// Bits of a speech request's flags.
enum SySpeechFlags
{
    // Delete the requests still waiting on the request's channel, except kept ones.
    SySpeechFlagClearChannel = 0x01,
    // The same on both channels; ignored when SySpeechFlagClearChannel is set.
    SySpeechFlagClearAll = 0x02,
    // Survive such deletion (not an explicit emptying).
    SySpeechFlagKeep = 0x04,
    // Speak every queue at once instead of at the next idle pass.
    SySpeechFlagFlush = 0x08,
    // The request belongs to the Content channel.
    SySpeechFlagContent = 0x10
};

// A request is spoken only when its level is not above the verbosity it is composed at.
enum SySpeechLevel
{
    SySpeechLevelAlways = 0,
    SySpeechLevelDescription = 1,
    SySpeechLevelReading = 2,
    SySpeechLevelKeyEcho = 4
};

enum SySpeechChannelId
{
    SySpeechChannelAll = -2,
    SySpeechChannelDefault = -1,
    SySpeechChannelMain = 0,
    SySpeechChannelContent = 1
};

// A speech request: a command ("TEXT", "ACTIVATEITEM", "REFRESHMENU", ...) with the menu and item
// it concerns. Queued by the speech service and turned into words at the next idle pass.
class SySpeechEvent : public wxNotifyEvent
{
public:
    SySpeechEvent() : wxNotifyEvent(wxEVT_NULL, 0) { Init(); }
    SySpeechEvent(const SySpeechEvent& event) : wxNotifyEvent(event) { Init(); Copy(event); }

    void Init();
    void Copy(const SySpeechEvent& source);
    wxEvent* Clone() const override { return new SySpeechEvent(*this); }

    const wxString& GetCommand() const { return m_command; }
    void SetCommand(const wxString& command) { m_command = command; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    // -1 means the policy's verbosity, filled in when the request is queued.
    int GetVerbosity() const { return m_verbosity; }
    void SetVerbosity(int verbosity) { m_verbosity = verbosity; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    SyMenu* GetMenu() const { return m_menu; }
    void SetMenu(SyMenu* menu) { m_menu = menu; }
    SyMenuItem* GetItem() const { return m_item; }
    void SetItem(SyMenuItem* item) { m_item = item; }
    int GetReason() const { return m_reason; }
    void SetReason(int reason) { m_reason = reason; }

    // The channel the flags ask for, before mapping: 0 Main, 1 Content.
    int GetRequestedChannel() const { return (m_flags >> 4) & 1; }

private:
    wxString m_command;
    wxString m_text;
    int m_level;
    int m_verbosity;
    int m_flags;
    SyMenu* m_menu;
    SyMenuItem* m_item;
    int m_reason;

    wxDECLARE_CLASS(SySpeechEvent);
};

// The speech service's switches; not saved.
class SySpeechPolicy : public wxObject
{
public:
    SySpeechPolicy() { Init(); }

    void Init()
    {
        enabled = false;
        useContentChannel = true;
        verbosity = 3;
    }

    // Off until the application has shown its window; while off nothing is said.
    bool enabled;
    // While off, requests for the Content channel go to Main ("multiple voices").
    bool useContentChannel;
    // 1 to 5.
    int verbosity;

    wxDECLARE_DYNAMIC_CLASS(SySpeechPolicy);
};

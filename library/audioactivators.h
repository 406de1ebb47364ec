#pragma once

#include "library/librarymenus.h"


// What an album's or a track's command item does on the audio view.
enum SyAudioCommand
{
    SyAudioCommandPlayTrack = 1,
    SyAudioCommandStopTrack = 2,
    SyAudioCommandShowDetails = 3,
    SyAudioCommandPlayAll = 4,
    SyAudioCommandStopAlbum = 5,
    SyAudioCommandShowResourceDetails = 6,
    SyAudioCommandNextTrack = 7,
    SyAudioCommandPreviousTrack = 8
};

// An album in the library menus: shows the audio view with the album's tracks and builds the
// album's menu, its transport commands and one submenu of commands per track.
class SyAudioResourceActivator : public SyResourceActivator
{
public:
    SyAudioResourceActivator() = default;
    SyAudioResourceActivator(SyResourceLibrary* library, SyResource* album)
        : SyResourceActivator(library, album, WithoutDelegate)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    // Coming back to the album's menu brings the media page back.
    bool OnReturn(SyMenuController* controller, SyMenuItem* item) override;

    wxDECLARE_DYNAMIC_CLASS(SyAudioResourceActivator);
};

// An item of an album's menu or of a track's submenu: one command for the audio view.
class SyAudioResourceCommandActivator : public SyResourceActivator
{
public:
    SyAudioResourceCommandActivator() : m_command(0) {}
    SyAudioResourceCommandActivator(int command, SyResourceLibrary* library, SyResource* resource)
        : SyResourceActivator(library, resource, WithoutDelegate), m_command(command)
    {
    }

    SyActivator* Clone() const override;
    // Always null: the menu stays.
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    int GetCommand() const { return m_command; }

private:
    int m_command;

    wxDECLARE_DYNAMIC_CLASS(SyAudioResourceCommandActivator);
};

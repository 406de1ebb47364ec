#pragma once

#include "library/module.h"

// Turns the audio files of a folder into albums of tracks: MP3 files by their album tag, the
// other audio files of a folder into one album named after it.
class SyAudioModule : public SyModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override {}
    bool CanHandleFile(const wxString& path) override;
    // An album holding one track for the file.
    SyResource* CreateResource(const wxString& path) override;
    bool ProcessFiles(SyResourceLibrary* library, wxArrayString& files, bool onlyNew) override;
    SyActivator* CreateActivator(SyResourceLibrary* library, SyResource* resource) override;

    wxDECLARE_DYNAMIC_CLASS(SyAudioModule);
};

/*
 * The constructor installs a runner that takes the place of showing a chooser: it copies the
 * chooser's settings into the public fields and returns the prepared path and answer. The
 * destructor takes the runner away again.
 */
#pragma once

#include "engines/ui/choosers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

// Answers the speech dialogs' choosers without showing them, and notes how each was made.
class ChooserAnswer
{
public:
    ChooserAnswer(int answer, const wxString& path)
    {
        // The runner keeps this object's address, so the object must outlive its use and a copy
        // would receive no notes.
        wxTTSSetChooserRunner([this, answer, path](wxDialog& chooser, wxString& chosen) {
            ++shown;
            if (auto* files = dynamic_cast<wxFileDialogBase*>(&chooser))
            {
                message = files->GetMessage();
                directory = files->GetDirectory();
                fileName = files->GetFilename();
                wildcard = files->GetWildcard();
                style = files->GetWindowStyle();
            }
            else if (auto* folders = dynamic_cast<wxDirDialogBase*>(&chooser))
            {
                folderChooser = true;
                message = folders->GetMessage();
                directory = folders->GetPath();
            }
            // Handed over even with a cancel, so a test can tell whether the caller ignores it.
            chosen = path;
            return answer;
        });
    }
    ~ChooserAnswer() { wxTTSSetChooserRunner(nullptr); }

    int shown = 0;
    bool folderChooser = false;
    wxString message, directory, fileName, wildcard;
    long style = 0;
};

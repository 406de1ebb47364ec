#pragma once

#include "tests/support/temphome.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

// A small folder tree in a temporary home: capital and small names, a hidden folder and file,
// and files for the patterns.
//   tree/Docs/Sub/  tree/Docs/notes.txt  tree/Music/  tree/music/  tree/.hidden/inner/
//   tree/a.txt  tree/b.TXT  tree/song.mp3  tree/.secret.txt
class FolderTree
{
public:
    FolderTree()
    {
        for (const char* folder : {"Docs/Sub", "Music", "music", ".hidden/inner"})
            wxFileName::Mkdir(Path(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* file : {"a.txt", "b.TXT", "song.mp3", ".secret.txt", "Docs/notes.txt"})
            wxFFile(Path(file), "w").Write("x");
    }

    // The tree itself, or a path inside it.
    wxString Path(const wxString& relative = wxString()) const
    {
        const wxString root = m_home.Join("tree");
        return relative.empty() ? root : root + "/" + relative;
    }

private:
    TempHome m_home;
};

#pragma once

#include <wx/string.h>

#include <functional>

class wxDialog;
class wxWindow;

// The speech dialogs ask for a file or a folder only through these two functions, so that which
// chooser they show is decided in one place.

// Shows a chooser made here: gives its answer and puts the path chosen into path. Tests replace
// it to answer the chooser; an empty runner shows the chooser itself.
using wxTTSChooserRunner = std::function<int(wxDialog& chooser, wxString& path)>;
void wxTTSSetChooserRunner(wxTTSChooserRunner runner);

// Asks for a file to open, starting at the file current names; true with the path when one was
// chosen.
bool wxTTSChooseFile(wxWindow* parent, const wxString& message, const wxString& current, wxString& path);
// Asks for a folder, starting at current; true with the path when one was chosen.
bool wxTTSChooseFolder(wxWindow* parent, const wxString& message, const wxString& current, wxString& path);

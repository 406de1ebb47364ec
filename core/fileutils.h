#pragma once

#include <wx/filename.h>
#include <wx/string.h>

// The user's documents folder: the XDG documents folder when it exists and is not the home
// folder itself, else ~/Documents (created when missing), else the home folder. Empty when
// no home can be found.
wxString GetDocumentsDir();

// The per-user data folder, $XDG_DATA_HOME/<application name>, created with mode 0700 when
// missing; the documents folder when the application has no name; empty when it cannot be
// made.
wxString GetUserDataDir();

// The folder, the separator only when neither side already has one at the join, the name.
wxString AppendPath(const wxString& directory, const wxString& name,
                    const wxString& separator = wxString(wxFILE_SEP_PATH));

// The extension as wxFileName splits it; empty when there is none.
wxString GetFileExtension(const wxString& path);

// wxFileName::SplitPath, except that an extension holding a double quote, a blank or a
// hyphen is no extension. Any of the out pointers may be null.
bool SplitFilePath(const wxString& fullPath, wxString* folder, wxString* name,
                   wxString* extension, wxPathFormat format = wxPATH_NATIVE);

// Runs a program when the path is a regular executable file without an extension, and
// otherwise opens it as OpenDocument does. Only for paths the user gave as programs: a file
// reached through the library or a file type goes to OpenDocument.
bool LaunchFile(const wxString& path, const wxString& hint = wxString());

// Opens a document with the program the desktop associates with it (a web page with the
// browser), and never runs the file itself, whatever its mode. The hint is added to the
// message shown when nothing can open the file.
bool OpenDocument(const wxString& path, const wxString& hint = wxString());

// The text without the characters that file names or shells trip over, nor control
// characters; without blanks unless keepSpaces. Empty when nothing usable is left, or when
// the result would be "." or "..".
wxString MakeSafeFileName(const wxString& text, bool keepSpaces = false);

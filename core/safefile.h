#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

// Reads a whole file into memory; false when it cannot be read or is larger than maxBytes.
bool SyReadWholeFile(const wxString& path, size_t maxBytes, std::string& bytes);

// Replaces a data file without ever losing the previous one. A symlinked path is followed to
// its target, and the target is what is replaced. The bytes go to target + ".tmp" (every write
// checked, flushed to disk, with the mode of the file they replace); when keepBackup is set the
// previous file becomes target + ".bak" by a rename, so the backup is always whole; then the
// ".tmp" file is renamed over the target and the folder flushed. On failure the ".tmp" file is
// removed, the old file stays as it was, and false is returned.
bool SySaveFileSafely(const wxString& path, const std::string& bytes, bool keepBackup);

// The file a data file's path stands for: the path itself, or the target of a symlink (links
// to links followed); the path itself when the links go round in a loop.
wxString SyResolveDataFile(const wxString& path);

// Flushes a folder's entries (renames, removals) to disk.
bool SySyncFolder(const wxString& folder);

// Moves a file that could not be read completely out of the way of the next save, as
// path + ".bad" (or ".bad2" and on when that exists). False when it could not be moved.
bool SyMoveAside(const wxString& path, wxString& movedTo);

// A test's stand-in for a process killed in the middle of a save: asked before each step of
// every save with the step's name; when it answers true, the save stops there at once, leaving
// the files as they are, and reports failure. None is set outside tests.
using SySaveInterrupter = std::function<bool(const char* step)>;
void SySetSaveInterrupter(SySaveInterrupter interrupter);
// Whether the save must stop before this step.
bool SySaveInterrupted(const char* step);

#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxProcess;

// Running other programs: always from an argument vector, never through a shell, so no text or
// path given as an argument can become an option or a second command.

// The program to run for name: a path when it names an executable file, else the first
// executable of that name on PATH; "" when there is none.
wxString SyFindProgram(const wxString& name);

// Runs argv[0] (looked up first with SyFindProgram) with the rest as its arguments, each passed
// in UTF-8. flags and process are those of wxExecute. Gives what wxExecute gives: the process id
// for asynchronous runs (0 when the program could not be started), the exit code for synchronous
// ones (-1 when it could not be started).
long SyRunChildProcess(const wxArrayString& argv, int flags, wxProcess* process = nullptr);

// Ends a program started as a group leader together with everything it started, at once (the
// kill signal). A program so young that its group does not exist yet is ended itself.
void SyKillChildProcess(long pid);

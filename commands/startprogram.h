#pragma once

#include <wx/arrstr.h>

// Starts a program from an argument vector, never through a shell, and does not wait for it.
// The program is looked up first (a path must be executable, a bare name is searched on PATH),
// so a missing program fails here rather than in the child. True when a process was started.
bool SyStartProgram(const wxArrayString& arguments);

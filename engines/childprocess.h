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
// in UTF-8. The child gets this program's standard streams (or pipes, for a redirected
// process) and no other descriptor. flags are wxExecute's: wxEXEC_ASYNC or wxEXEC_SYNC (which
// waits here, dispatching nothing), and wxEXEC_MAKE_GROUP_LEADER, which starts the child in a
// session of its own that exists when the call returns. Gives what wxExecute gives: the process
// id for asynchronous runs (0 when the program could not be started), the exit code for
// synchronous ones (-1 when it could not be started). An asynchronous child's end is reported
// to its process (wxProcess::OnTerminate) from the event loop, or from the two calls below.
long SyRunChildProcess(const wxArrayString& argv, int flags, wxProcess* process = nullptr);

// Ends a child at once (the kill signal), with everything it started when it leads its group;
// false when there was nothing to kill.
bool SyKillChildProcess(long pid);

// Waits at most timeoutMs for the child to end and reports its end; true when it has ended
// (or is no child started above).
bool SyWaitChildProcess(long pid, int timeoutMs);

// Reports the end of every child that has ended, for code that waits without an event loop.
void SyCheckChildProcesses();

#include "tests/support/eventloop.h"

#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;

    wxGUIEventLoop loop;
    wxStopWatch watch;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || watch.Time() >= timeoutMs)
            loop.Exit();
    });
    timer.Start(5);
    loop.Run();
    timer.Stop();
    return done();
}

void RunLoopFor(int milliseconds)
{
    wxStopWatch watch;
    RunLoopUntil([&] { return watch.Time() >= milliseconds; }, milliseconds + 1000);
}

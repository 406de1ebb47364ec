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
        // A modal loop started inside this one (a dialog, a modal menu) ends first: only the
        // innermost loop can be left.
        if ((done() || watch.Time() >= timeoutMs) && wxEventLoopBase::GetActive() == &loop)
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

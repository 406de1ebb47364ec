#pragma once

#include <functional>

// Runs a nested GUI event loop until the condition holds or the timeout passes; returns the
// condition's last value. Idle events run as in the real program. A modal loop run inside it is
// left to end first.
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for a while: pending events, timers and idle passes.
void RunLoopFor(int milliseconds);

#pragma once

#include "core/safefile.h"

// Stops every save at its stop-th step (counting from 0) for its lifetime, as a kill would.
class SaveStopper
{
public:
    explicit SaveStopper(int stop) : m_stop(stop)
    {
        SySetSaveInterrupter([this, stop](const char*) { return m_steps++ == stop; });
    }
    ~SaveStopper() { SySetSaveInterrupter(nullptr); }
    SaveStopper(const SaveStopper&) = delete;
    SaveStopper& operator=(const SaveStopper&) = delete;

    // Whether a save was stopped: it reached the stop-th step.
    bool Stopped() const { return m_steps > m_stop; }

private:
    int m_steps = 0;
    int m_stop = 0;
};

#pragma once

#include <sys/types.h>

class wxFrame;
class wxWindow;

// A window manager (openbox) on the test's display, as users have one: windows are mapped later,
// decorated and given the focus by it. Runs while the object lives.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    // Whether it started and manages the display.
    bool IsRunning() const { return m_running; }
    // Asks for a top-level window to be resized, as the user drags its border: the window
    // manager keeps it within the least size the window asked for.
    static bool Resize(wxWindow* window, int width, int height);

private:
    pid_t m_pid;
    bool m_running;
};

// A shown frame that the window manager has focused, with a key pressed in it, as the user does
// before a dialog opens: a window manager gives a new window the focus only after the user has
// done something. Null when the frame did not get the focus.
wxFrame* ShowFocusedFrame();

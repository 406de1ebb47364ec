/*
 * Runs openbox as a child process and lets tests act on windows it manages. The constructor starts
 * it and polls IsManaged() until it has taken over the screen, and the destructor ends it.
 * ShowFocusedFrame() relies on the nested event loop, because focus arrives through events some
 * time after the frame is shown.
 */
#include "tests/support/windowmanager.h"

#include "tests/support/eventloop.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// A window manager owns the screen's manager selection and announces its window on the root
// window. The announcement alone outlives a window manager that was stopped, so a second one in
// the same test process would be taken as running before it manages anything.
bool IsManaged()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window owner = XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False));
    // With True the atom is only looked up, not created: None means that no client has used the
    // name on this display yet.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    if (owner != None && check != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Both signs must name the same window. A property left by a stopped window manager names
        // an old window, which differs from the present selection owner. Xlib returns 32-bit items
        // as longs, so the data can be read as a Window.
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &remaining, &data) == Success)
            managed = type == XA_WINDOW && count == 1 && *reinterpret_cast<Window*>(data) == owner;
        if (data)
            XFree(data);
    }
    XCloseDisplay(display);
    return managed;
}
} // namespace

WindowManager::WindowManager() : m_pid(0), m_running(false)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = {program, noSession, nullptr};
    // Returns an error number instead of setting errno, and looks for the program on PATH.
    const int failed = posix_spawnp(&m_pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
    {
        // The pid is unspecified after a failed spawn; 0 makes the destructor skip kill(), which
        // would otherwise signal some other process.
        m_pid = 0;
        return;
    }
    // Waits up to about 5 seconds (100 times 50 ms). If that is not enough, IsRunning() stays
    // false, but the destructor still ends the process.
    for (int i = 0; i < 100 && !m_running; ++i)
    {
        m_running = IsManaged();
        if (!m_running)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool WindowManager::Resize(wxWindow* window, int width, int height)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr;
    // The window has no native counterpart before it is realized, and no X11 one on another GDK
    // backend.
    if (!native || !GDK_IS_X11_WINDOW(native))
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(native);
    // Goes past GTK straight to the X server, which redirects the request for a managed top-level
    // window to the window manager.
    XResizeWindow(display, GDK_WINDOW_XID(native), unsigned(width), unsigned(height));
    // Makes sure the server has the request; the new size reaches wxWidgets only through later
    // events.
    XSync(display, False);
    return true;
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Reaps the child, and returns only after it has ended, so that it no longer holds the display
    // when the next one starts.
    waitpid(m_pid, &status, 0);
}

wxFrame* ShowFocusedFrame()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
    auto* button = new wxButton(frame, wxID_ANY, "Open");
    frame->Show();
    button->SetFocus();
    if (!RunLoopUntil([&] { return frame->IsActive() && wxWindow::FindFocus() == button; }))
        return nullptr;
    // Shift alone counts as user input but does not press the button.
    wxUIActionSimulator().Char(WXK_SHIFT);
    RunLoopFor(200);
    return frame;
}

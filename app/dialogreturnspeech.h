#pragma once

#include <wx/eventfilter.h>
#include <wx/longlong.h>
#include <wx/modalhook.h>

class SySpeech;

// On GTK the focus comes back to the window the user left for a dialog only after the dialog's
// ShowModal has returned, when the window manager has made that window active again; by then the
// program may already have said what follows the dialog (an alert, a menu listed again). The
// description of the returning focus clears the channel and would delete or cut those words, so
// it is not given when anything was asked to be said after the dialog ended; otherwise it tells
// the user where they are, as before.
class SyDialogReturnSpeech : public wxModalDialogHook, public wxEventFilter
{
public:
    explicit SyDialogReturnSpeech(SySpeech& speech);
    ~SyDialogReturnSpeech() override;

    int FilterEvent(wxEvent& event) override;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // Watching ends at the first focus after the dialog, at the user's next input, or after a while.
    void StopWatching();

    SySpeech& m_speech;
    bool m_watching;
    bool m_focusArrived;
    // The returning focus says nothing: words came after the dialog.
    bool m_quiet;
    unsigned long m_requestsAtExit;
    wxLongLong m_exitedAt;
};

#pragma once

#include <wx/string.h>

class wxTextToSpeech;

// Speaks the text at once on the speech object, for the buttons that try a voice out. The
// button's own announcement waits in the speech service's queue and would stop the text at the
// next idle pass, so what that speech object still has queued is dropped.
bool wxTTSSpeakNow(wxTextToSpeech& speech, const wxString& text);

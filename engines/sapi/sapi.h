#pragma once

// Everything an engine handler needs of the voice layer.
//
// A handler starts the layer with CoInitialize, makes a voice with
// CoCreateInstance(CLSID_SpVoice, &voice), reads the default voice from the token that
// GetVoice gives a new voice (SpGetDescription), and lists the voices with SpEnumTokens over
// SPCAT_VOICES. Notification callbacks run on the GUI thread (posted with CallAfter); to stop,
// Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr), WaitUntilDone(INFINITE), then pump
// SpDispatchNotification() while the handler still thinks it is speaking. Never yield.

#include "engines/sapi/sapidefs.h"
#include "engines/sapi/sapilayer.h"
#include "engines/sapi/sapistream.h"
#include "engines/sapi/sapitoken.h"
#include "engines/sapi/sapivoice.h"

/*
 * Drops what the speech service's main and content channels have queued if they use this very
 * object, compared by address, then speaks asynchronously and returns Speak's result.
 */
#include "engines/ui/speaknow.h"

#include "core/speechservice.h"
#include "core/viewmanager.h"

bool wxTTSSpeakNow(wxTextToSpeech& speech, const wxString& text)
{
    if (SyViewManager* viewManager = SyViewManager::Get())
    {
        SySpeech& service = viewManager->GetSpeech();
        for (int channel : {SySpeechChannelMain, SySpeechChannelContent})
        {
            if (&service.GetChannel(channel, false) == &speech)
                service.ClearQueue(channel);
        }
    }
    return speech.Speak(text, wxTTS_SPEAK_ASYNC);
}

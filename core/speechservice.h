#pragma once

#include "core/speechevent.h"
#include "engines/texttospeech.h"

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxConfigBase;
class wxTTSTransformer;
class SySpeech;
class SySpeechEventHandler;

// One speech channel: its text-to-speech object, its voice settings, the text collected while
// buffering and the queue of requests waiting for the next idle pass.
class SySpeechChannel : public wxTextToSpeech
{
public:
    SySpeechChannel();

    wxTTSVoiceSettings& GetVoiceSettings() { return m_voiceSettings; }
    const wxTTSVoiceSettings& GetVoiceSettings() const { return m_voiceSettings; }

private:
    friend class SySpeech;

    wxTTSVoiceSettings m_voiceSettings;
    wxString m_buffer;
    int m_bufferDepth;
    std::vector<std::unique_ptr<SySpeechEvent>> m_queue;
};

// The application's one speaking service, with the Main channel (menus, descriptions, key echo)
// and the Content channel (reading documents). Requests are queued and spoken together at the
// next idle pass, so after a burst of keys only the latest state of the menus is heard.
class SySpeech : public wxEvtHandler
{
public:
    // Adds a channel's engine handlers. The standard one adds eSpeak, Cepstral and Microsoft SAPI.
    using EngineFactory = std::function<void(wxTextToSpeech& speech)>;
    // Replaces the standard engines of every speech service made from now on (null restores
    // them); tests install the recording engine through it.
    static void SetEngineFactory(EngineFactory factory);

    SySpeech();
    ~SySpeech() override;

    // -1 becomes Main; Content becomes Main while the Content channel is not in use.
    int MapChannel(int channel) const;
    SySpeechChannel& GetChannel(int channel, bool map = true);

    wxTTSTransformer* GetTransformer() const { return m_transformer.get(); }
    // Takes ownership; both channels use it.
    void SetTransformer(wxTTSTransformer* transformer);

    SySpeechPolicy& GetPolicy() { return m_policy; }
    const SySpeechPolicy& GetPolicy() const { return m_policy; }

    bool EmitSpeech(SySpeechEvent& event);
    bool Say(const wxString& text, int flags = 0, int level = 0);
    void QueueSpeechEvent(SySpeechEvent& event);
    // Deletes the channel's waiting requests except those kept; -2 does both channels.
    void ClearQueue(int channel);
    // Deletes every waiting request of the channel, kept or not.
    void EmptyQueue(int channel);
    // Speaks each channel's queue as one utterance. A flush asked for while one runs is left to
    // the running one, which takes what was queued meanwhile too.
    void FlushSpeech();

    virtual bool ProcessSpeechEvent(SySpeechEvent& event);
    bool PushSpeechEventHandler(SySpeechEventHandler* handler);
    bool PopSpeechEventHandler();

    bool IsBuffering(int channel) const;
    void BeginSpeechBuffer(int channel);
    bool EndSpeechBuffer(int channel);
    bool SayText(const wxString& text, int channel);

    virtual bool StopChannel(int channel);
    virtual bool Stop();
    virtual bool TogglePause(int channel);
    virtual bool Pause();
    virtual bool InitHandlers();
    virtual bool LoadSettings(wxConfigBase* config);
    virtual bool SaveSettings(wxConfigBase* config);
    virtual bool ContentVoiceDiffers();
    void UpdatePriority();

    size_t GetQueueLength(int channel) const;
    // How many requests were queued since the service was made, on either channel: whether
    // anything was asked to be said since an earlier moment.
    unsigned long GetRequestCount() const { return m_requestCount; }

private:
    const SySpeechChannel& Channel(int channel) const;
    static bool IsSpeakingOrPaused(wxTextToSpeech& speech);
    static EngineFactory& CustomEngineFactory();

    SySpeechChannel m_main;
    SySpeechChannel m_content;
    std::unique_ptr<wxTTSTransformer> m_transformer;
    SySpeechPolicy m_policy;
    SySpeechEventHandler* m_handlers;
    bool m_flushing;
    unsigned long m_requestCount;

    wxDECLARE_ABSTRACT_CLASS(SySpeech);
    wxDECLARE_NO_COPY_CLASS(SySpeech);
};

/*
 * Queues speech requests for a Main and a Content channel and speaks them as joined texts.
 * EmitSpeech and Say store a clone of the request. FlushSpeech opens a buffer for each channel
 * with requests and passes them through the handler chain; the handlers answer through SayText,
 * and closing the buffer speaks what was collected. Both channels share the policy, the handlers
 * and the transformer. While useContentChannel is off MapChannel sends Content requests to Main,
 * whereas loading and saving settings address each channel unmapped.
 */
#include "core/speechservice.h"

#include "core/speecheventhandler.h"
#include "engines/transformer.h"
#include "engines/ttshandler.h"
#include "engines/ttshandler_external.h"
#include "engines/ttshandler_sapi.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(SySpeech, wxEvtHandler);

namespace
{
const wxChar* const kDefaultEngine = wxT("Microsoft SAPI");

// These names are part of the stored keys, so changing one loses the settings saved under it.
const wxChar* GroupName(int channel)
{
    return channel == SySpeechChannelContent ? wxT("SpeechContent") : wxT("SpeechMain");
}

// Called once for each channel, so each has handler objects of its own and can keep its own voice.
void AddStandardEngines(wxTextToSpeech& speech)
{
    speech.AddHandler(new wxTTSEspeakHandler);
    speech.AddHandler(new wxTTSCepstralHandler);
    speech.AddHandler(new wxTTSSapiHandler);
}
} // namespace

SySpeechChannel::SySpeechChannel() : m_bufferDepth(0)
{
    // LoadSettings keeps these values for entries the config does not have.
    m_voiceSettings.m_speed = 50;
    m_voiceSettings.m_volume = 50;
    m_voiceSettings.m_pitch = 50;
    m_voiceSettings.m_testText = _("Testing text to speech settings.");
}

SySpeech::EngineFactory& SySpeech::CustomEngineFactory()
{
    // A local static exists from its first use, so a factory can be set at any time during
    // startup.
    static EngineFactory factory;
    return factory;
}

void SySpeech::SetEngineFactory(EngineFactory factory)
{
    // The constructor reads the factory through InitHandlers, so it must be set before the service
    // it is meant for is created.
    CustomEngineFactory() = std::move(factory);
}

// The chain pointer starts as null because the first handler pushed takes it as its next one and
// so marks the end.
SySpeech::SySpeech() : m_handlers(nullptr), m_flushing(false), m_requestCount(0)
{
    SetTransformer(new wxTTSTransformer);
    PushSpeechEventHandler(new SyStandardSpeechEventHandler);
    InitHandlers();
}

SySpeech::~SySpeech()
{
    EmptyQueue(SySpeechChannelMain);
    EmptyQueue(SySpeechChannelContent);
    for (SySpeechChannel* channel : {&m_main, &m_content})
        if (IsSpeakingOrPaused(*channel))
            channel->Stop();
    while (PopSpeechEventHandler())
    {
    }
    // Takes the pointer out of both channels before the transformer is deleted, so neither is left
    // with a dangling one.
    SetTransformer(nullptr);
}

// Default becomes Main, and Content becomes Main while multiple voices are off. SySpeechChannelAll
// comes back unchanged, so a function that accepts it must split it up itself, as ClearQueue does.
int SySpeech::MapChannel(int channel) const
{
    if (channel == SySpeechChannelDefault)
        return SySpeechChannelMain;
    if (channel == SySpeechChannelContent && !m_policy.useContentChannel)
        return SySpeechChannelMain;
    return channel;
}

SySpeechChannel& SySpeech::GetChannel(int channel, bool map)
{
    if (map)
        channel = MapChannel(channel);
    // Every id except Content ends at Main. Without mapping, Content reaches its own channel even
    // while multiple voices are off.
    return channel == SySpeechChannelContent ? m_content : m_main;
}

const SySpeechChannel& SySpeech::Channel(int channel) const
{
    return MapChannel(channel) == SySpeechChannelContent ? m_content : m_main;
}

void SySpeech::SetTransformer(wxTTSTransformer* transformer)
{
    // The channels get the new pointer before reset deletes the old transformer. The service owns
    // it; the channels only borrow it.
    m_main.SetTransformer(transformer);
    m_content.SetTransformer(transformer);
    m_transformer.reset(transformer);
}

bool SySpeech::EmitSpeech(SySpeechEvent& event)
{
    QueueSpeechEvent(event);
    return true;
}

bool SySpeech::Say(const wxString& text, int flags, int level)
{
    SySpeechEvent event;
    event.SetCommand(wxT("TEXT"));
    event.SetText(text);
    event.SetFlags(flags);
    event.SetLevel(level);
    return EmitSpeech(event);
}

void SySpeech::QueueSpeechEvent(SySpeechEvent& event)
{
    SySpeechChannel& channel = GetChannel(event.GetRequestedChannel(), true);
    // Fixed at queuing time, so a later change of the policy does not alter how much this request
    // says.
    if (event.GetVerbosity() == -1)
        event.SetVerbosity(m_policy.verbosity);

    // Clearing comes before adding, or the new request would delete itself.
    if (event.GetFlags() & SySpeechFlagClearChannel)
        ClearQueue(event.GetRequestedChannel());
    else if (event.GetFlags() & SySpeechFlagClearAll)
        ClearQueue(SySpeechChannelAll);

    // The queue owns the clone, so the caller's event may live on the stack, as in Say.
    channel.m_queue.emplace_back(static_cast<SySpeechEvent*>(event.Clone()));
    ++m_requestCount;

    if (event.GetFlags() & SySpeechFlagFlush)
        FlushSpeech();
    else if (wxAppConsole* app = wxAppConsole::GetInstance())
        // The answer to a key is spoken at the next idle pass: have it come now, not when the
        // menu panel's timer next wakes the loop.
        app->WakeUpIdle();
}

void SySpeech::ClearQueue(int channel)
{
    if (channel == SySpeechChannelAll)
    {
        // While Content maps to Main the second call visits Main again and finds only kept
        // requests.
        ClearQueue(SySpeechChannelMain);
        ClearQueue(SySpeechChannelContent);
        return;
    }
    auto& queue = GetChannel(channel, true).m_queue;
    // The requests that stay keep their order.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const std::unique_ptr<SySpeechEvent>& event) {
                                   return !(event->GetFlags() & SySpeechFlagKeep);
                               }),
                queue.end());
}

void SySpeech::EmptyQueue(int channel)
{
    if (channel == SySpeechChannelAll)
    {
        EmptyQueue(SySpeechChannelMain);
        EmptyQueue(SySpeechChannelContent);
        return;
    }
    // Kept requests go as well, unlike in ClearQueue.
    GetChannel(channel, true).m_queue.clear();
}

void SySpeech::FlushSpeech()
{
    // A handler that asks for a flush during a flush returns here. Its request is still spoken by
    // the running flush if that channel's loop has not finished.
    if (m_flushing)
        return;
    m_flushing = true;
    for (int id : {SySpeechChannelMain, SySpeechChannelContent})
    {
        SySpeechChannel& channel = GetChannel(id, true);
        // With multiple voices off both ids lead to Main, and the second pass normally finds its
        // queue empty.
        if (channel.m_queue.empty())
            continue;
        // All texts of this channel are gathered and spoken in one go, so one request does not cut
        // across another.
        BeginSpeechBuffer(id);
        // The events being composed are taken out of the queue first, so that a request queued
        // (or a queue cleared) meanwhile cannot delete one under the handlers.
        while (!channel.m_queue.empty())
        {
            std::vector<std::unique_ptr<SySpeechEvent>> batch;
            // The swap leaves an empty queue for new requests. If three are taken and a handler
            // adds one, the outer loop runs again for that one.
            batch.swap(channel.m_queue);
            for (auto& event : batch)
                ProcessSpeechEvent(*event);
        }
        EndSpeechBuffer(id);
    }
    m_flushing = false;
}

bool SySpeech::ProcessSpeechEvent(SySpeechEvent& event)
{
    // The first handler to return true ends the walk; those behind it do not see the event.
    for (SySpeechEventHandler* handler = m_handlers; handler; handler = handler->GetNext())
        if (handler->HandleSpeechEvent(this, event))
            return true;
    return false;
}

bool SySpeech::PushSpeechEventHandler(SySpeechEventHandler* handler)
{
    // The service now owns the handler, as PopSpeechEventHandler deletes it, so it must come from
    // new.
    handler->SetNext(m_handlers);
    m_handlers = handler;
    return true;
}

bool SySpeech::PopSpeechEventHandler()
{
    if (!m_handlers)
        return false;
    SySpeechEventHandler* head = m_handlers;
    // The next handler is read before the delete, because the link is stored in the head itself.
    m_handlers = head->GetNext();
    delete head;
    return true;
}

bool SySpeech::IsBuffering(int channel) const
{
    return Channel(channel).m_bufferDepth > 0;
}

void SySpeech::BeginSpeechBuffer(int channel)
{
    ++GetChannel(channel, true).m_bufferDepth;
}

bool SySpeech::EndSpeechBuffer(int channel)
{
    SySpeechChannel& speechChannel = GetChannel(channel, true);
    // An end without a begin changes nothing and reports false.
    if (speechChannel.m_bufferDepth <= 0)
        return false;
    // Buffers nest: after two begins the first end only lowers the depth to 1, and the second one
    // speaks.
    if (--speechChannel.m_bufferDepth == 0)
    {
        wxString text;
        // Empties the buffer for the next use. As the depth is already 0, SayText now speaks
        // instead of collecting again.
        text.swap(speechChannel.m_buffer);
        SayText(text, channel);
    }
    return true;
}

bool SySpeech::SayText(const wxString& text, int channel)
{
    SySpeechChannel& speechChannel = GetChannel(channel, true);
    if (speechChannel.m_bufferDepth > 0)
    {
        // Each piece starts on a new line, so "A" and "B" are collected as "\nA\nB".
        speechChannel.m_buffer << wxT("\n") << text;
        return true;
    }
    if (text.empty())
        return true;
    // Failures while speaking must not open message boxes at the next idle pass.
    wxLogNull noLog;
    return speechChannel.Speak(text, 1);
}

bool SySpeech::IsSpeakingOrPaused(wxTextToSpeech& speech)
{
    return speech.IsSpeaking() || speech.IsPaused();
}

bool SySpeech::Stop()
{
    // One call stops one channel: Main if it is active, otherwise Content. Waiting requests stay
    // queued.
    if (IsSpeakingOrPaused(m_main))
        m_main.Stop();
    else if (IsSpeakingOrPaused(m_content))
        m_content.Stop();
    return true;
}

bool SySpeech::StopChannel(int channel)
{
    SySpeechChannel& speechChannel = GetChannel(channel, true);
    if (IsSpeakingOrPaused(speechChannel))
        speechChannel.Stop();
    return true;
}

bool SySpeech::TogglePause(int channel)
{
    SySpeechChannel& speechChannel = GetChannel(channel, true);
    // Paused has to be asked first, since a paused voice also counts as speaking and would be
    // paused again instead of resumed.
    if (speechChannel.IsPaused())
        return speechChannel.Resume();
    if (speechChannel.IsSpeaking())
        return speechChannel.Pause();
    return false;
}

bool SySpeech::Pause()
{
    // A paused voice still counts as speaking: pausing it again would only pause it deeper.
    if (m_main.CanPause())
        return m_main.Pause();
    if (m_content.CanPause())
        return m_content.Pause();
    return false;
}

bool SySpeech::InitHandlers()
{
    for (SySpeechChannel* channel : {&m_main, &m_content})
    {
        // A custom factory replaces the standard engines altogether.
        if (CustomEngineFactory())
            CustomEngineFactory()(*channel);
        else
            AddStandardEngines(*channel);
        channel->m_voiceSettings.m_engine = kDefaultEngine;
        channel->m_voiceSettings.m_speech = channel;
        // Comes last, when the handlers are registered and the settings know their engine and
        // their channel.
        channel->m_voiceSettings.Apply();
    }
    UpdatePriority();
    return true;
}

bool SySpeech::ContentVoiceDiffers()
{
    // Two different engines count as different without a look at the voices. On the same engine
    // VoicesCompatible decides, and a refusal means the channels cannot be used side by side.
    if (m_main.GetEngine() == m_content.GetEngine() &&
        !m_main.VoicesCompatible(m_main.GetVoice(), m_content.GetVoice()))
        return false;
    return true;
}

void SySpeech::UpdatePriority()
{
    // This only switches the Content channel off; nothing here switches it on again.
    if (m_policy.useContentChannel && !ContentVoiceDiffers())
        m_policy.useContentChannel = false;
    // Both channels get the same value, depending on whether they are used side by side.
    const long priority = m_policy.useContentChannel ? 2 : 0;
    m_main.SetPriority(priority);
    m_content.SetPriority(priority);
}

bool SySpeech::LoadSettings(wxConfigBase* config)
{
    // Each group belongs to its own channel: mapped, the Content settings would overwrite
    // Main's while multiple voices are off, and be lost at the next save.
    for (int id : {SySpeechChannelMain, SySpeechChannelContent})
    {
        SySpeechChannel& channel = GetChannel(id, false);
        wxTTSVoiceSettings& settings = channel.m_voiceSettings;
        const wxString group = GroupName(id);
        long value;
        if (config->Read(group + wxT("/Speed"), &value))
            settings.m_speed = static_cast<int>(value);
        if (config->Read(group + wxT("/Volume"), &value))
            settings.m_volume = static_cast<int>(value);
        if (config->Read(group + wxT("/Pitch"), &value))
            settings.m_pitch = static_cast<int>(value);
        // Read straight into the settings: a missing entry leaves the engine chosen by
        // InitHandlers.
        config->Read(group + wxT("/Engine"), &settings.m_engine);
        config->Read(group + wxT("/TestText"), &settings.m_testText);

        // Values are kept for every handler, not only the chosen engine, so changing engines
        // brings back its voice. A handler named Demo reads "SpeechMain/DemoVoice".
        for (size_t i = 0; i < channel.GetHandlerCount(); ++i)
        {
            wxTTSHandler* handler = channel.GetHandler(i);
            const wxString prefix = group + wxT("/") + handler->GetName();
            wxString text;
            // SaveSettings may have written an empty string; skipping it leaves the handler's own
            // value in place.
            if (config->Read(prefix + wxT("Voice"), &text) && !text.empty())
                handler->SetVoice(text);
            if (config->Read(prefix + wxT("VoiceVariant"), &text) && !text.empty())
                handler->SetVoiceVariant(text);
            if (config->Read(prefix + wxT("ProgramLocation"), &text) && !text.empty())
                handler->SetProgramLocation(text);
            if (config->Read(prefix + wxT("DataLocation"), &text) && !text.empty())
                handler->SetDataLocation(text);
        }
        // Applied after the handlers have their voices and locations.
        settings.Apply();
    }
    if (m_policy.useContentChannel && !ContentVoiceDiffers())
        m_policy.useContentChannel = false;
    // Runs after both channels are loaded, because it compares their engines and voices.
    UpdatePriority();
    return true;
}

bool SySpeech::SaveSettings(wxConfigBase* config)
{
    for (int id : {SySpeechChannelMain, SySpeechChannelContent})
    {
        SySpeechChannel& channel = GetChannel(id, false);
        const wxTTSVoiceSettings& settings = channel.m_voiceSettings;
        const wxString group = GroupName(id);
        config->Write(group + wxT("/Speed"), static_cast<long>(settings.m_speed));
        config->Write(group + wxT("/Volume"), static_cast<long>(settings.m_volume));
        config->Write(group + wxT("/Pitch"), static_cast<long>(settings.m_pitch));
        config->Write(group + wxT("/Engine"), settings.m_engine);
        config->Write(group + wxT("/TestText"), settings.m_testText);
        // Voices and locations come from the handlers, not from the voice settings. The keys must
        // match those in LoadSettings letter for letter.
        for (size_t i = 0; i < channel.GetHandlerCount(); ++i)
        {
            wxTTSHandler* handler = channel.GetHandler(i);
            const wxString prefix = group + wxT("/") + handler->GetName();
            config->Write(prefix + wxT("Voice"), handler->GetVoice());
            config->Write(prefix + wxT("VoiceVariant"), handler->GetVoiceVariant());
            config->Write(prefix + wxT("ProgramLocation"), handler->GetProgramLocation());
            config->Write(prefix + wxT("DataLocation"), handler->GetDataLocation());
        }
    }
    return true;
}

size_t SySpeech::GetQueueLength(int channel) const
{
    // Requests that a running flush has taken out are no longer counted. For Content this is
    // Main's length while multiple voices are off.
    return Channel(channel).m_queue.size();
}

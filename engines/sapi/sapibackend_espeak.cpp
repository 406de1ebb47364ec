#include "engines/sapi/sapibackend.h"
#include "engines/sapi/sapimarkup.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>

namespace
{
struct SynthContext
{
    const SpSynthJob* job;
    const SpPiece* piece;
    SpAudioChunk* chunk;
};

// espeak-ng calls back on the thread that called espeak_Synth.
thread_local SynthContext* t_context = nullptr;

// A voice can outlive the engine it was made with and a new engine start meanwhile: their
// workers take turns with the library.
std::mutex g_espeakMutex;

int OnSynth(short* wav, int count, espeak_EVENT* events)
{
    SynthContext* context = t_context;
    if (!context)
        return 0;
    if (context->job->cancelled())
        return 1;
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
    {
        SpChunkEvent event;
        event.sample = e->sample > 0 ? size_t(e->sample) : 0;
        if (e->type == espeakEVENT_WORD)
        {
            event.id = SPEI_WORD_BOUNDARY;
            event.wParam = e->length > 0 ? WPARAM(e->length) : 0;
            event.lParam = LPARAM(context->piece->SourcePosition(
                e->text_position > 0 ? size_t(e->text_position - 1) : 0));
        }
        else if (e->type == espeakEVENT_MARK && e->id.name)
        {
            event.id = SPEI_TTS_BOOKMARK;
            event.bookmark =
                SpPieceMark(*context->piece, wxString::FromUTF8(e->id.name).ToStdWstring());
        }
        else
            continue;
        context->chunk->events.push_back(std::move(event));
    }
    if (wav && count > 0)
        context->chunk->samples.insert(context->chunk->samples.end(), wav, wav + count);
    return 0;
}

class SpEspeakBackend : public SpSynthBackend
{
public:
    bool Start(std::vector<SpVoiceInfo>* voices) override
    {
        std::lock_guard<std::mutex> lock(g_espeakMutex);
        // espeak-ng is started once per process and never terminated: it cannot be restarted
        // safely, and its state is only ever touched by one worker at a time.
        static const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0)
            return false;
        m_rate = unsigned(rate);
        espeak_SetSynthCallback(OnSynth);
        for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v)
        {
            SpVoiceInfo info;
            info.name = wxString::FromUTF8((*v)->name).ToStdWstring();
            info.identifier = (*v)->identifier ? (*v)->identifier : "";
            // Languages: a priority byte, then a name, until an empty name.
            for (const char* l = (*v)->languages; l && *l; l += strlen(l + 1) + 2)
                info.languages.emplace_back(l + 1);
            voices->push_back(std::move(info));
        }
        return true;
    }

    unsigned SampleRate() const override { return m_rate; }

    void Synthesize(const SpSynthJob& job, SpAudioChunk* chunk) override
    {
        std::lock_guard<std::mutex> lock(g_espeakMutex);
        const SpPiece& piece = (*job.pieces)[job.piece];
        if (job.voice != m_voice && espeak_SetVoiceByName(job.voice.c_str()) == EE_OK)
            m_voice = job.voice;
        espeak_SetParameter(espeakRATE, job.wordsPerMinute, 0);
        espeak_SetParameter(espeakVOLUME, job.volume, 0);
        SynthContext context{&job, &piece, chunk};
        t_context = &context;
        unsigned flags = espeakCHARS_WCHAR | espeakENDPAUSE | (piece.ssml ? espeakSSML : 0);
        espeak_Synth(piece.text.c_str(), (piece.text.size() + 1) * sizeof(wchar_t), 0,
                     POS_CHARACTER, 0, flags, nullptr, nullptr);
        t_context = nullptr;
    }

private:
    unsigned m_rate = 22050;
    std::string m_voice;
};
} // namespace

std::unique_ptr<SpSynthBackend> SpCreateEspeakBackend()
{
    return std::make_unique<SpEspeakBackend>();
}

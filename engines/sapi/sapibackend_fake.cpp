/*
 * Turns a sentence piece into silence whose length and events follow from the text alone: each
 * word takes the same number of zero samples. A running sample count stamps word and bookmark
 * events as the text is walked, and at the end gives the length of the audio. SSML pieces go
 * through SpTokenizeMarkup, the tokenizer that also splits the caller's XML.
 */
#include "engines/sapi/sapibackend.h"
#include "engines/sapi/sapimarkup.h"

#include <cwctype>

namespace
{
constexpr unsigned kRate = 22050;

// Silence with a fixed time per word: speech timing that tests can count on.
class SpFakeBackend : public SpSynthBackend
{
public:
    // Zero or less counts as 1 ms. With 20 ms a word takes 20 * 22050 / 1000 = 441 samples.
    explicit SpFakeBackend(int millisecondsPerWord)
        : m_samplesPerWord(size_t(millisecondsPerWord > 0 ? millisecondsPerWord : 1) * kRate / 1000)
    {
    }

    // SpEngine edits this list like a real one: the "mb/" entry is dropped and "Polish (eSpeak)"
    // ends up as "Polish".
    bool Start(std::vector<SpVoiceInfo>* voices) override
    {
        *voices = {
            {L"English (Great Britain)", "gmw/en", {"en-gb", "en"}},
            {L"English (America)", "gmw/en-US", {"en-us"}},
            {L"German", "gmw/de", {"de"}},
            {L"Polish (eSpeak)", "zlw/pl", {"pl"}},
            {L"MBROLA English", "mb/mb-en1", {"en"}},
        };
        return true;
    }

    unsigned SampleRate() const override { return kRate; }

    void Synthesize(const SpSynthJob& job, SpAudioChunk* chunk) override
    {
        const SpPiece& piece = (*job.pieces)[job.piece];
        size_t samples = 0;
        // At 441 samples a word, "Hi all" gives events at samples 0 and 441 and leaves the count
        // at 882.
        auto words = [&](size_t from, size_t to) {
            for (size_t i = from; i < to;)
            {
                if (std::iswspace(piece.text[i]))
                {
                    ++i;
                    continue;
                }
                size_t end = i;
                while (end < to && !std::iswspace(piece.text[end]))
                    ++end;
                SpChunkEvent event;
                event.sample = samples;
                event.id = SPEI_WORD_BOUNDARY;
                event.wParam = end - i;
                event.lParam = LPARAM(piece.SourcePosition(i));
                chunk->events.push_back(event);
                samples += m_samplesPerWord;
                i = end;
            }
        };
        if (!piece.ssml)
            words(0, piece.text.size());
        else
            for (const SpMarkupToken& token : SpTokenizeMarkup(piece.text))
            {
                // Tags other than mark and break add nothing. A break of "500ms" adds 500 * 22050
                // / 1000 = 11025 samples, as wcstoul stops at the "m".
                if (token.kind == SpMarkupToken::Text)
                    words(token.pos, token.pos + token.len);
                else if (token.kind == SpMarkupToken::Tag && token.name == L"mark")
                {
                    SpChunkEvent event;
                    event.sample = samples;
                    event.id = SPEI_TTS_BOOKMARK;
                    event.bookmark = SpPieceMark(piece, token.Attribute(L"name"));
                    chunk->events.push_back(event);
                }
                else if (token.kind == SpMarkupToken::Tag && token.name == L"break")
                    samples += size_t(wcstoul(token.Attribute(L"time").c_str(), nullptr, 10)) *
                               kRate / 1000;
            }
        chunk->samples.assign(samples, 0);
    }

private:
    size_t m_samplesPerWord;
};
} // namespace

std::unique_ptr<SpSynthBackend> SpCreateFakeBackend(int millisecondsPerWord)
{
    return std::make_unique<SpFakeBackend>(millisecondsPerWord);
}

// Reads arbitrary bytes as a pronunciation file and substitutes the words it defines into its
// own text.
#include "engines/textlines.h"
#include "engines/transformer.h"

#include <wx/init.h>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxString text;
    // Bytes that do not decode as text end the run normally.
    if (!wxTTSDecodeAuto(bytes, text))
        return 0;
    wxArrayString lines;
    wxTTSSplitLines(text, lines);
    wxTTSTransformer transformer;
    const size_t added = transformer.AddPronunciations(lines);
    transformer.RebuildMap();
    // The transformer started empty, so the number reported as added must be the size of the whole
    // word list.
    if (added != transformer.GetWords().size())
        std::abort();
    for (size_t i = 0; i < added; ++i)
    {
        // Words and replacements are parallel lists: entry i of both makes one pair, and neither
        // side may be empty.
        if (transformer.GetWords()[i].empty() || transformer.GetReplacements()[i].empty() ||
            !transformer.HasWord(transformer.GetWords()[i]))
            std::abort();
    }
    wxString out;
    // The result is not compared with anything; the call only has to finish.
    transformer.SubstituteWords(text, out, wxTTS_TRANSFORM_SUBSTITUTE);
    return 0;
}

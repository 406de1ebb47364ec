// Text and files handed to a voice: the SAPI XML mapping and the sentence splitting must take
// anything without a fault, and every piece they make must point inside its source.
#include "engines/sapi/sapimarkup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses XML; the rest are characters, two bytes above 0x7F taken as one.
    if (size == 0)
        return 0;
    const bool xml = data[0] & 1;
    std::wstring text;
    for (size_t i = 1; i < size; ++i)
    {
        wchar_t c = data[i];
        if (c > 0x7F && i + 1 < size)
            c = wchar_t((c << 8) | data[++i]);
        text += c;
    }
    for (const SpPiece& piece : SpMakePieces(text, xml))
    {
        if (piece.sourcePos > text.size() || piece.sourcePos + piece.sourceLen > text.size())
            std::abort();
        for (size_t i = 0; i < piece.text.size(); i += 7)
            if (piece.SourcePosition(i) > text.size() + piece.text.size())
                std::abort();
        if (piece.leadingMarks > piece.marks.size())
            std::abort();
    }
    return 0;
}

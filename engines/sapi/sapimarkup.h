#pragma once

// Turns the text of one Speak call into sentence pieces that the synthesiser takes one at a
// time, mapping SAPI XML to the SSML that espeak-ng understands: silence to break, bookmark to
// mark, emph to emphasis, spell to say-as; other tags are dropped and their text kept.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct SpMarkupToken
{
    enum Kind
    {
        Text,
        Tag,
        Other // comments, declarations, processing instructions
    };
    Kind kind = Text;
    size_t pos = 0;
    size_t len = 0;
    // Tags only: the name in lower case, and the attributes as written.
    std::wstring name;
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;

    std::wstring Attribute(const std::wstring& attributeName) const;
};

// A forgiving scan: an unfinished tag is taken as text, so no input is lost.
std::vector<SpMarkupToken> SpTokenizeMarkup(const std::wstring& text);

// Whether text without an XML flag is taken as XML: its first non-blank character is "<".
bool SpLooksLikeXml(const std::wstring& text);

struct SpPiece
{
    std::wstring text; // plain text, or a whole SSML document when ssml is set
    bool ssml = false;
    size_t sourcePos = 0; // where the sentence starts in the text given to Speak
    size_t sourceLen = 0;
    // Bookmark names; the first leadingMarks come before the sentence's first word and are
    // reported at its start, the others are written into the SSML as marks named "m" and
    // their index.
    std::vector<std::wstring> marks;
    size_t leadingMarks = 0;
    // (offset in text, offset in the source) at the start of each run of source text.
    std::vector<std::pair<size_t, size_t>> anchors;

    // The source position of a character of the piece's text.
    size_t SourcePosition(size_t textPos) const;
};

// The bookmark that a mark named "m" and an index stands for in the piece, or empty.
std::wstring SpPieceMark(const SpPiece& piece, const std::wstring& markName);

std::vector<SpPiece> SpMakePieces(const std::wstring& text, bool xml);

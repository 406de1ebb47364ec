/*
 * Cuts the text given to a voice into sentence pieces that are synthesised one by one, and leads
 * positions in them back to the source. Plain text is cut and trimmed by PlainPieces. For XML,
 * SpTokenizeMarkup separates text from tags, XmlPieces looks for sentence ends in the joined text,
 * so that a tag between them hides none, and PieceBuilder writes each piece as a complete SSML
 * document. SourcePosition and SpPieceMark later turn the synthesiser's offsets and mark names
 * back into what the caller wrote.
 */
#include "engines/sapi/sapimarkup.h"

#include <algorithm>
#include <cwctype>

namespace
{
// Sentences longer than this are cut at a space, so that long text still interleaves.
constexpr size_t kMaxSentence = 400;
// Upper limit for one silence tag. It is applied after each digit, so a very long number cannot
// overflow.
constexpr unsigned long kMaxSilenceMs = 60000;

bool IsSpace(wchar_t c)
{
    // A fixed list, so where text is cut does not depend on the locale as it would with iswspace.
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == 0xA0 || c == 0x3000;
}

bool IsTerminator(wchar_t c)
{
    return c == L'.' || c == L'!' || c == L'?' || c == 0x2026 || c == 0x3002;
}

bool IsCloser(wchar_t c)
{
    return c == L'"' || c == L'\'' || c == L')' || c == L']' || c == 0x201D || c == 0x2019 ||
           c == 0xBB;
}

// Punctuation alone makes no sentence of its own.
bool HasWord(const std::wstring& s, size_t from, size_t to)
{
    return std::any_of(s.begin() + from, s.begin() + to, [](wchar_t c) {
        // Characters above 0x7F count as part of a word without asking iswalnum, whose answer for
        // them depends on the locale.
        return !IsSpace(c) && (c > 0x7F || std::iswalnum(c));
    });
}

// Offsets where a new sentence starts: after a run of terminators (and closing quotes) that a
// space follows, at a blank line, or at a space of an overlong sentence.
std::vector<size_t> FindSentenceStarts(const std::wstring& s)
{
    std::vector<size_t> cuts;
    const size_t n = s.size();
    size_t start = 0;
    // Refuses a cut that would leave a part without a word, so that part stays with what follows:
    // "... Hello." remains one sentence. A refused cut leaves start where it was.
    auto cut = [&](size_t at) {
        if (at > start && at < n && HasWord(s, start, at))
        {
            cuts.push_back(at);
            start = at;
        }
    };
    size_t i = 0;
    while (i < n)
    {
        if (IsTerminator(s[i]))
        {
            size_t j = i;
            while (j < n && IsTerminator(s[j]))
                ++j;
            while (j < n && IsCloser(s[j]))
                ++j;
            // Without a space after it a terminator ends nothing, so "3.14" stays whole. "Hi.
            // Bye." is cut at 3, the space itself, which is trimmed later.
            if (j < n && IsSpace(s[j]))
                cut(j);
            i = j;
            continue;
        }
        if (s[i] == L'\n')
        {
            // Looks past spaces for a second line break; a single one does not end a sentence.
            size_t j = i + 1;
            while (j < n && IsSpace(s[j]) && s[j] != L'\n')
                ++j;
            if (j < n && s[j] == L'\n')
            {
                cut(i);
                i = j;
                continue;
            }
        }
        if (i - start >= kMaxSentence)
        {
            // Goes back to the last space of the sentence. If there is none, the cut falls at i,
            // inside the word.
            size_t at = i;
            while (at > start && !IsSpace(s[at]))
                --at;
            cut(at > start ? at : i);
        }
        ++i;
    }
    return cuts;
}

std::wstring DecodeEntities(const std::wstring& s)
{
    static const std::pair<const wchar_t*, wchar_t> entities[] = {
        {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};
    std::wstring out;
    // One pass only: what was replaced is not read again, so "&amp;lt;" gives "&lt;". Entities not
    // in the table are copied unchanged.
    for (size_t i = 0; i < s.size(); ++i)
    {
        bool replaced = false;
        if (s[i] == L'&')
            for (const auto& e : entities)
                if (s.compare(i, wcslen(e.first), e.first) == 0)
                {
                    out += e.second;
                    i += wcslen(e.first) - 1;
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += s[i];
    }
    return out;
}

bool IsEntityAt(const std::wstring& s, size_t i)
{
    // One to ten letters, digits or "#" and then ";" make an entity: "&amp;" and "&#233;" do, the
    // "&" of "AT&T" does not.
    size_t j = i + 1;
    while (j < s.size() && j - i <= 10 && (std::iswalnum(s[j]) || s[j] == L'#'))
        ++j;
    return j > i + 1 && j < s.size() && s[j] == L';';
}

// Takes what stands between "<" and ">". Tag and attribute names are lowered, values keep their
// case: Silence MSEC="500"/ gives the name "silence", the attribute "msec" with "500", and
// selfClosing.
void ParseTag(const std::wstring& inner, SpMarkupToken& token)
{
    size_t i = 0;
    const size_t n = inner.size();
    if (i < n && inner[i] == L'/')
    {
        token.closing = true;
        ++i;
    }
    if (n > 0 && inner[n - 1] == L'/')
        token.selfClosing = true;
    while (i < n && !IsSpace(inner[i]) && inner[i] != L'/')
        token.name += static_cast<wchar_t>(std::towlower(inner[i++]));
    while (i < n)
    {
        while (i < n && (IsSpace(inner[i]) || inner[i] == L'/'))
            ++i;
        std::wstring name;
        while (i < n && !IsSpace(inner[i]) && inner[i] != L'=' && inner[i] != L'/')
            name += static_cast<wchar_t>(std::towlower(inner[i++]));
        while (i < n && IsSpace(inner[i]))
            ++i;
        std::wstring value;
        if (i < n && inner[i] == L'=')
        {
            ++i;
            while (i < n && IsSpace(inner[i]))
                ++i;
            // A quoted value may hold spaces, slashes and the other kind of quote; an unquoted one
            // ends at a space or slash.
            if (i < n && (inner[i] == L'"' || inner[i] == L'\''))
            {
                const wchar_t quote = inner[i++];
                while (i < n && inner[i] != quote)
                    value += inner[i++];
                // Steps over the closing quote. If there was none, i ends up one past n, which the
                // i < n tests allow for.
                ++i;
            }
            else
                while (i < n && !IsSpace(inner[i]) && inner[i] != L'/')
                    value += inner[i++];
        }
        // A stray "=" leaves the name empty and is dropped; an attribute without "=" is kept with
        // an empty value.
        if (!name.empty())
            token.attributes.emplace_back(name, DecodeEntities(value));
    }
}

// Builds the SSML pieces of XML input.
class PieceBuilder
{
public:
    explicit PieceBuilder(std::vector<SpPiece>& pieces) : m_pieces(pieces) { Start(); }

    // Elements still open carry on in the next piece: an emph tag around "One. Two." gives two
    // documents, each with its own emphasis element opened and closed.
    void Cut()
    {
        Finish();
        Start();
    }

    void Text(const std::wstring& source, size_t pos, size_t len)
    {
        size_t i = pos;
        const size_t end = pos + len;
        if (!m_hasText)
        {
            // Space before the first word is dropped, and space alone does not make a piece.
            while (i < end && IsSpace(source[i]))
                ++i;
            if (i == end)
                return;
            m_hasText = true;
            SetSource(i);
        }
        // Ties this point of the SSML to its source offset. For "One." right after an emph tag at
        // the start, the anchor is 17 ("<speak><emphasis>") to 6 ("<emph>").
        m_piece.anchors.emplace_back(m_piece.text.size(), i);
        for (; i < end; ++i)
        {
            // A "<" can reach this point from CDATA or from one that opened no tag. Entities
            // already written pass unchanged, so "&amp;" is not escaped twice.
            const wchar_t c = source[i];
            if (c == L'<')
                m_piece.text += L"&lt;";
            else if (c == L'>')
                m_piece.text += L"&gt;";
            else if (c == L'&' && !IsEntityAt(source, i))
                m_piece.text += L"&amp;";
            else
                m_piece.text += c;
        }
        m_sourceEnd = end;
    }

    void Tag(const SpMarkupToken& tag)
    {
        if (tag.name == L"silence" && !tag.closing)
        {
            const std::wstring msec = tag.Attribute(L"msec");
            unsigned long ms = 0;
            for (wchar_t c : msec)
            {
                if (c < L'0' || c > L'9')
                    break;
                // Reads the leading digits: "500ms" gives 500, and a missing or wordy value gives
                // 0.
                ms = std::min(kMaxSilenceMs, ms * 10 + (c - L'0'));
            }
            m_piece.text += L"<break time=\"" + std::to_wstring(ms) + L"ms\"/>";
            Touch(tag.pos);
        }
        else if (tag.name == L"bookmark" && !tag.closing)
        {
            if (!m_hasText)
            {
                // A bookmark before the first word gets no mark element, so the synthesiser
                // reports nothing for it; it is only counted in leadingMarks. Inserting at that
                // count keeps the bookmarks in order.
                m_piece.marks.insert(m_piece.marks.begin() + m_piece.leadingMarks,
                                     tag.Attribute(L"mark"));
                ++m_piece.leadingMarks;
            }
            else
            {
                // The mark carries its index in marks instead of the caller's name, which would
                // need escaping. After one leading bookmark the first inner one is "m1", and
                // SpPieceMark reads marks[1].
                m_piece.text += L"<mark name=\"m" + std::to_wstring(m_piece.marks.size()) + L"\"/>";
                m_piece.marks.push_back(tag.Attribute(L"mark"));
            }
            Touch(tag.pos);
        }
        else if (tag.name == L"emph")
            Element(tag, L"<emphasis>", L"</emphasis>");
        else if (tag.name == L"spell")
            Element(tag, L"<say-as interpret-as=\"characters\">", L"</say-as>");
    }

    void Finish()
    {
        // Nothing to speak, pause for or mark: no piece is made, even if elements were opened.
        if (!m_hasText && !m_touched)
            return;
        // Closes the innermost element first. m_open itself is kept, so Start can open the same
        // elements again.
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            m_piece.text += it->second;
        m_piece.text += L"</speak>";
        // Only text moves m_sourceEnd on, so a piece of nothing but silence or bookmarks has
        // length 0.
        m_piece.sourceLen = m_sourceEnd > m_piece.sourcePos ? m_sourceEnd - m_piece.sourcePos : 0;
        m_pieces.push_back(std::move(m_piece));
        m_piece = SpPiece();
        m_hasText = m_touched = false;
    }

private:
    void Start()
    {
        m_piece = SpPiece();
        m_piece.ssml = true;
        m_piece.text = L"<speak>";
        for (const auto& element : m_open)
            m_piece.text += element.first;
        m_hasSource = false;
    }

    void SetSource(size_t pos)
    {
        // The first text or tag that counts fixes where the piece begins in the source; later ones
        // leave it alone.
        if (!m_hasSource)
        {
            m_piece.sourcePos = pos;
            m_sourceEnd = pos;
            m_hasSource = true;
        }
    }

    void Touch(size_t pos)
    {
        m_touched = true;
        SetSource(pos);
    }

    void Element(const SpMarkupToken& tag, const std::wstring& open, const std::wstring& close)
    {
        if (tag.selfClosing)
            return;
        if (!tag.closing)
        {
            m_open.emplace_back(open, close);
            m_piece.text += open;
            return;
        }
        // Searches from the innermost element outwards; a closing tag that matches nothing open is
        // dropped.
        auto match = std::find_if(m_open.rbegin(), m_open.rend(),
                                  [&](const auto& element) { return element.second == close; });
        if (match == m_open.rend())
            return;
        // Close what was opened inside it too, so the document stays well formed.
        const size_t keep = m_open.size() - 1 - (match - m_open.rbegin());
        // With emph and then spell open, a closing emph gives keep = 2 - 1 - 1 = 0, so say-as is
        // closed before emphasis. A later closing spell then finds no match and is ignored.
        while (m_open.size() > keep)
        {
            m_piece.text += m_open.back().second;
            m_open.pop_back();
        }
    }

    std::vector<SpPiece>& m_pieces;
    SpPiece m_piece;
    // Opening and closing text of the elements now open, outermost first; it lives on from piece
    // to piece.
    std::vector<std::pair<std::wstring, std::wstring>> m_open;
    bool m_hasText = false;
    // Set by a silence or bookmark, so that a piece without any words is still kept.
    bool m_touched = false;
    bool m_hasSource = false;
    size_t m_sourceEnd = 0;
};

std::vector<SpPiece> PlainPieces(const std::wstring& text)
{
    std::vector<SpPiece> pieces;
    std::vector<size_t> bounds = FindSentenceStarts(text);
    // With both ends added, each neighbouring pair bounds one sentence: "Hi. Bye." has 0, 3, 8 and
    // gives "Hi." at 0 and "Bye." at 4. Empty or blank text gives no pieces.
    bounds.insert(bounds.begin(), 0);
    bounds.push_back(text.size());
    for (size_t k = 0; k + 1 < bounds.size(); ++k)
    {
        size_t from = bounds[k];
        size_t to = bounds[k + 1];
        while (from < to && IsSpace(text[from]))
            ++from;
        while (to > from && IsSpace(text[to - 1]))
            --to;
        if (from == to)
            continue;
        SpPiece piece;
        piece.text = text.substr(from, to - from);
        piece.sourcePos = from;
        piece.sourceLen = to - from;
        // One anchor is enough, as plain text is copied without change.
        piece.anchors.emplace_back(0, from);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<SpPiece> XmlPieces(const std::wstring& text)
{
    const std::vector<SpMarkupToken> tokens = SpTokenizeMarkup(text);
    std::wstring content;
    for (const auto& token : tokens)
        if (token.kind == SpMarkupToken::Text)
            content.append(text, token.pos, token.len);
    // These are offsets into the joined text, not into the source; contentPos below follows the
    // same count.
    const std::vector<size_t> cuts = FindSentenceStarts(content);

    std::vector<SpPiece> pieces;
    PieceBuilder builder(pieces);
    size_t nextCut = 0;
    size_t contentPos = 0;
    // Makes each cut due at or before pos. As it also runs before a tag, a bookmark right after
    // "One." goes to the sentence that follows.
    auto cutUpTo = [&](size_t pos) {
        while (nextCut < cuts.size() && cuts[nextCut] <= pos)
        {
            builder.Cut();
            ++nextCut;
        }
    };
    for (const auto& token : tokens)
    {
        if (token.kind == SpMarkupToken::Tag)
        {
            cutUpTo(contentPos);
            builder.Tag(token);
            continue;
        }
        if (token.kind != SpMarkupToken::Text)
            continue;
        const size_t end = contentPos + token.len;
        size_t pos = contentPos;
        while (pos < end)
        {
            cutUpTo(pos);
            // Ends the segment at the next cut inside this token. Cuts up to pos are already used
            // up, so a segment is never empty and the loop moves on.
            const size_t segmentEnd =
                nextCut < cuts.size() && cuts[nextCut] < end ? cuts[nextCut] : end;
            builder.Text(text, token.pos + (pos - contentPos), segmentEnd - pos);
            pos = segmentEnd;
        }
        contentPos = end;
    }
    // The last sentence has no cut after it and is stored here.
    builder.Finish();
    return pieces;
}
} // namespace

std::wstring SpMarkupToken::Attribute(const std::wstring& attributeName) const
{
    // The first of several equal names wins. Names must be asked for in lower case, as ParseTag
    // stores them; a missing one looks the same as an empty value.
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName)
            return attribute.second;
    return std::wstring();
}

std::vector<SpMarkupToken> SpTokenizeMarkup(const std::wstring& text)
{
    std::vector<SpMarkupToken> tokens;
    const size_t n = text.size();
    size_t textStart = 0;
    // Stores the text since the last accepted tag, if there is any. textStart moves only when
    // markup is accepted, so a "<" that opens none stays in the text around it.
    auto flushText = [&](size_t end) {
        if (end > textStart)
        {
            SpMarkupToken token;
            token.pos = textStart;
            token.len = end - textStart;
            tokens.push_back(std::move(token));
        }
    };
    size_t i = 0;
    while (i < n)
    {
        if (text[i] != L'<')
        {
            ++i;
            continue;
        }
        size_t end = std::wstring::npos;
        SpMarkupToken token;
        token.pos = i;
        if (text.compare(i, 4, L"<!--") == 0)
        {
            end = text.find(L"-->", i + 4);
            if (end != std::wstring::npos)
                end += 3;
            token.kind = SpMarkupToken::Other;
        }
        else if (text.compare(i, 9, L"<![CDATA[") == 0)
        {
            const size_t close = text.find(L"]]>", i + 9);
            if (close != std::wstring::npos)
            {
                // The content becomes a text token of its own, and tags inside it are not parsed.
                // Without the closing "]]>", end stays npos and the "<" is treated as text.
                flushText(i);
                token.pos = i + 9;
                token.len = close - token.pos;
                tokens.push_back(std::move(token));
                i = textStart = close + 3;
                continue;
            }
        }
        else
        {
            // A ">" inside quotes does not end the tag. Another "<" before the end means this one
            // opens nothing: in "2 < 3 <emph>" the first stays text.
            wchar_t quote = 0;
            for (size_t j = i + 1; j < n; ++j)
            {
                if (quote)
                {
                    if (text[j] == quote)
                        quote = 0;
                }
                else if (text[j] == L'"' || text[j] == L'\'')
                    quote = text[j];
                else if (text[j] == L'>')
                {
                    end = j + 1;
                    break;
                }
                else if (text[j] == L'<')
                    break;
            }
            if (end != std::wstring::npos)
            {
                if (i + 1 < n && (text[i + 1] == L'?' || text[i + 1] == L'!'))
                    token.kind = SpMarkupToken::Other;
                else
                {
                    token.kind = SpMarkupToken::Tag;
                    // end lies one past ">", so the length end - i - 2 leaves out both brackets.
                    ParseTag(text.substr(i + 1, end - i - 2), token);
                }
            }
        }
        if (end == std::wstring::npos)
        {
            // Not a tag after all: the "<" is text.
            ++i;
            continue;
        }
        flushText(i);
        token.len = end - i;
        tokens.push_back(std::move(token));
        i = textStart = end;
    }
    flushText(n);
    return tokens;
}

bool SpLooksLikeXml(const std::wstring& text)
{
    // Only the first character that is not a space decides; blank text is not XML.
    for (wchar_t c : text)
        if (!IsSpace(c))
            return c == L'<';
    return false;
}

size_t SpPiece::SourcePosition(size_t textPos) const
{
    size_t result = sourcePos;
    // Anchors lie in rising order of text offset, and the last one at or before textPos counts:
    // with the anchor 17 to 6, offset 19 gives 8. Before the first anchor the result is sourcePos.
    for (const auto& anchor : anchors)
    {
        if (anchor.first > textPos)
            break;
        result = anchor.second + (textPos - anchor.first);
    }
    return result;
}

std::wstring SpPieceMark(const SpPiece& piece, const std::wstring& markName)
{
    if (markName.size() < 2 || markName[0] != L'm')
        return std::wstring();
    // A number with no entry in marks gives an empty name, as does a mark that does not begin with
    // "m".
    const unsigned long index = wcstoul(markName.c_str() + 1, nullptr, 10);
    return index < piece.marks.size() ? piece.marks[index] : std::wstring();
}

std::vector<SpPiece> SpMakePieces(const std::wstring& text, bool xml)
{
    return xml ? XmlPieces(text) : PlainPieces(text);
}

/*
 * Rewrites text and HTML pages for a speech engine: it replaces listed words by their
 * pronunciations, blanks or simplifies parts of lines, and wraps or converts the result to SAPI or
 * SSML. TransformFile decodes the page once, sends each line through RewriteLine and then copies,
 * writes or converts the joined lines. The word list is two parallel arrays, with a map and a set
 * of first letters derived from them; edits mark both as stale. The first letters are rebuilt on
 * demand, the map only by RebuildMap, and lookups search the arrays until then.
 */
#include "engines/transformer.h"

#include "engines/charclass.h"
#include "engines/textlines.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <cwchar>
#include <string>
#include <string_view>

// Each header opens the root element that its footer closes, so the two must be written as a pair.
const wchar_t wxTTS_SAPI_HEADER[] = L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<sapi>\n";
const wchar_t wxTTS_SAPI_FOOTER[] = L"\n</sapi>\n";
const wchar_t wxTTS_SSML_HEADER[] =
    L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    L"<speak xmlns=\"http://www.w3.org/2001/10/synthesis\""
    L" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" version=\"1.0\">\n";
const wchar_t wxTTS_SSML_FOOTER[] = L"\n</speak>\n";

namespace
{
// SAPI wins when both are asked for, and with neither nothing is written, as for plain text
// output. WriteFooter decides in the same order, so it must get the same two values.
void WriteHeader(wxTextOutputStream& stream, bool sapi, bool ssml)
{
    if (sapi)
        stream.WriteString(wxTTS_SAPI_HEADER);
    else if (ssml)
        stream.WriteString(wxTTS_SSML_HEADER);
}

void WriteFooter(wxTextOutputStream& stream, bool sapi, bool ssml)
{
    if (sapi)
        stream.WriteString(wxTTS_SAPI_FOOTER);
    else if (ssml)
        stream.WriteString(wxTTS_SSML_FOOTER);
}

bool HasAny(const wxChar* data, size_t length, const wchar_t* characters)
{
    for (size_t i = 0; i < length; ++i)
    {
        // wcschr also finds the terminator, so a zero character in the data would count as a match
        // without the first test.
        if (data[i] && std::wcschr(characters, data[i]))
            return true;
    }
    return false;
}

// Searches in place without copying the line; the match is case-sensitive.
bool Contains(const wxChar* data, size_t length, const wchar_t* text)
{
    return std::wstring_view(data, length).find(text) != std::wstring_view::npos;
}

// Looks for the same characters that SimplifyPunctuation replaces, so that a line without them
// need not be copied. A character added there must be added here as well, or lines holding no
// other one are passed by.
bool HasTypographicPunctuation(const wxChar* data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 ch = static_cast<wxUint32>(data[i]);
        if (ch == 0x201C || ch == 0x201D || ch == 0x2013 || ch == 0x2019 || ch == 0x2026)
            return true;
    }
    return false;
}

// Replaces an existing target; failure shows only in the result, not in the log.
bool CopyFileQuietly(const wxString& from, const wxString& to)
{
    wxLogNull noLog;
    return wxCopyFile(from, to, true);
}

// Typographic quotation marks, the en dash and the ellipsis become their plain forms.
bool SimplifyPunctuation(wxString& line)
{
    bool replaced = false;
    for (wxString::iterator it = line.begin(); it != line.end(); ++it)
    {
        const wxUint32 ch = (*it).GetValue();
        // 0x2013 is the lowest code replaced below, so ordinary text leaves here.
        if (ch < 0x2013)
            continue;
        // Each plain form is a single character, so the line keeps its length and the iterator
        // stays usable. An ellipsis becomes one full stop, not three.
        wxChar plain = 0;
        if (ch == 0x201C || ch == 0x201D)
            plain = wxT('"');
        else if (ch == 0x2013)
            plain = wxT('-');
        else if (ch == 0x2019)
            plain = wxT('\'');
        else if (ch == 0x2026)
            plain = wxT('.');
        if (plain)
        {
            *it = plain;
            replaced = true;
        }
    }
    return replaced;
}
} // namespace

// Replaces every occurrence and answers whether there was one.
bool wxTTSReplaceChar(wxString& text, wxUniChar oldChar, wxUniChar newChar)
{
    return text.Replace(wxString(oldChar), wxString(newChar), true) > 0;
}

// For text between tags: quotation marks are left alone. The text must not be escaped yet, since a
// second call would turn "&lt;" into "&amp;lt;".
void wxTTSEscapeXmlText(wxString& text)
{
    if (text.find_first_of(wxT("&<>")) == wxString::npos)
        return;
    wxString escaped;
    escaped.reserve(text.length() + 16);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        if (*it == wxT('&'))
            escaped += wxT("&amp;");
        else if (*it == wxT('<'))
            escaped += wxT("&lt;");
        else if (*it == wxT('>'))
            escaped += wxT("&gt;");
        else
            escaped += *it;
    }
    text = escaped;
}

// True when the input is plain text to be put inside markup, so its special characters need
// escaping. A native or HTML flag rules this out, which is why this and wxTTSInputIsMarkup are
// never both true.
bool wxTTSWrapsPlainText(int flags)
{
    return (flags & (wxTTS_TRANSFORM_TEXT_TO_SAPI | wxTTS_TRANSFORM_TEXT_TO_SSML)) != 0 &&
           (flags & (wxTTS_TRANSFORM_NATIVE | wxTTS_TRANSFORM_HTML_TO_TEXT |
                     wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML)) == 0;
}

bool wxTTSInputIsMarkup(int flags)
{
    return (flags & (wxTTS_TRANSFORM_NATIVE | wxTTS_TRANSFORM_HTML_TO_TEXT | wxTTS_TRANSFORM_HTML_TO_SAPI |
                     wxTTS_TRANSFORM_HTML_TO_SSML)) != 0;
}

bool wxTTSTransformer::Clear()
{
    m_words.clear();
    m_replacements.clear();
    m_map.clear();
    // Stale although the map is empty: words added next are found in the arrays at once.
    m_mapStale = true;
    m_firstsStale = true;
    return true;
}

// Copies the arrays into the map and so ends the linear searches in Lookup. Does nothing when no
// edit has been made since the last rebuild.
void wxTTSTransformer::RebuildMap()
{
    if (!m_mapStale)
        return;
    m_map.clear();
    for (size_t i = 0; i < m_words.size(); ++i)
        m_map[m_words[i]] = m_replacements[i];
    m_mapStale = false;
}

// Words are stored in lower case because lookups use lower-case keys. Both arrays must grow
// together: a word and its replacement share an index.
void wxTTSTransformer::Add(const wxString& word, const wxString& replacement)
{
    m_words.push_back(wxTTSToLower(word));
    m_replacements.push_back(replacement);
    m_mapStale = true;
    m_firstsStale = true;
}

// An index past the end appends.
void wxTTSTransformer::Insert(const wxString& word, const wxString& replacement, size_t index)
{
    if (index > m_words.size())
        index = m_words.size();
    m_words.Insert(wxTTSToLower(word), index);
    m_replacements.Insert(replacement, index);
    m_mapStale = true;
    m_firstsStale = true;
}

void wxTTSTransformer::RemoveAt(size_t index)
{
    if (index >= m_words.size())
        return;
    m_words.RemoveAt(index);
    m_replacements.RemoveAt(index);
    m_mapStale = true;
    m_firstsStale = true;
}

// The map holds its own copy of the replacement, so it is stale after this too.
void wxTTSTransformer::SetReplacement(size_t index, const wxString& text)
{
    if (index >= m_replacements.size())
        return;
    m_replacements[index] = text;
    m_mapStale = true;
    m_firstsStale = true;
}

// Expects the word in lower case already. Being const it cannot rebuild the map, so after an edit
// it searches the array instead. When the word is missing, replacement is left as it was.
bool wxTTSTransformer::Lookup(const wxString& lowerWord, wxString* replacement) const
{
    if (m_mapStale)
    {
        const int index = m_words.Index(lowerWord, true);
        if (index == wxNOT_FOUND)
            return false;
        if (replacement)
            *replacement = m_replacements[index];
        return true;
    }
    const auto found = m_map.find(lowerWord);
    if (found == m_map.end())
        return false;
    if (replacement)
        *replacement = found->second;
    return true;
}

// An empty answer means either an unlisted word or one with no replacement yet; HasWord tells them
// apart.
wxString wxTTSTransformer::GetReplacement(const wxString& word) const
{
    wxString replacement;
    Lookup(wxTTSToLower(word), &replacement);
    return replacement;
}

bool wxTTSTransformer::HasWord(const wxString& word) const
{
    return Lookup(wxTTSToLower(word), nullptr);
}

// The result says whether a word was replaced; out is set either way.
bool wxTTSTransformer::SubstituteWords(const wxString& in, wxString& out, int flags)
{
    if (!(flags & wxTTS_TRANSFORM_SUBSTITUTE) || m_words.empty())
    {
        out = in;
        return false;
    }
    // in is only read before out is assigned, so both may be the same string.
    if (Substitute(in.wc_str(), in.length(), out, nullptr))
        return true;
    out = in;
    return false;
}

// Passing the same state for successive lines lets a tag or comment that is open at the end of one
// line go on in the next. Without a state each call starts in text.
bool wxTTSTransformer::SubstituteWordsInMarkup(const wxString& in, wxString& out, int flags,
                                               wxTTSMarkupState* state)
{
    if (!(flags & wxTTS_TRANSFORM_SUBSTITUTE) || m_words.empty())
    {
        out = in;
        return false;
    }
    wxTTSMarkupState local = wxTTSMarkupState::Text;
    if (Substitute(in.wc_str(), in.length(), out, state ? state : &local))
        return true;
    out = in;
    return false;
}

namespace
{
// A letter or digit, with the common ASCII case decided here.
inline bool IsWordChar(wxChar ch)
{
    // An apostrophe or hyphen ends a word, so "don't" is looked up as "don" and "t".
    if (ch < 128)
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    return wxTTSIsAlnum(ch);
}

// The end of the character reference ("&amp;", "&#233;") that starts at start, or 0 when none
// starts there.
size_t ReferenceEnd(const wxChar* data, size_t start, size_t length)
{
    // Bounds the search, so a bare "&" does not cause a long scan.
    constexpr size_t kLongestName = 32;
    size_t i = start + 1;
    while (i < length && i - start <= kLongestName &&
           ((data[i] >= 'a' && data[i] <= 'z') || (data[i] >= 'A' && data[i] <= 'Z') ||
            (data[i] >= '0' && data[i] <= '9') || data[i] == '#'))
        ++i;
    // At least one character must stand between "&" and ";", but the name itself is not checked.
    // For "&amp;" at 0 the loop stops at 4 and the answer is 5; "AT&T " gives 0, and its "&" stays
    // text.
    return i > start + 1 && i < length && data[i] == ';' ? i + 1 : 0;
}

// Steps over the markup at i, if any, and gives where the text goes on; i when it is text.
size_t SkipMarkup(const wxChar* data, size_t i, size_t length, wxTTSMarkupState& state)
{
    if (state == wxTTSMarkupState::Text)
    {
        if (data[i] == '&')
        {
            const size_t end = ReferenceEnd(data, i, length);
            return end ? end : i;
        }
        if (data[i] != '<')
            return i;
        const bool comment = i + 3 < length && data[i + 1] == '!' && data[i + 2] == '-' && data[i + 3] == '-';
        state = comment ? wxTTSMarkupState::Comment : wxTTSMarkupState::Tag;
        // Steps over the whole opening mark, so its two dashes cannot also serve as the start of
        // "-->".
        i += comment ? 4 : 1;
    }
    // A call that begins inside a tag or comment starts here directly. A ">" inside a comment is
    // passed over, since only "-->" closes it.
    for (; i < length; ++i)
    {
        if (state == wxTTSMarkupState::Tag && data[i] == '>')
        {
            state = wxTTSMarkupState::Text;
            return i + 1;
        }
        if (state == wxTTSMarkupState::Comment && data[i] == '-' && i + 2 < length && data[i + 1] == '-' &&
            data[i + 2] == '>')
        {
            state = wxTTSMarkupState::Text;
            return i + 3;
        }
    }
    // No closing mark was found: the state stays as it is for the next call.
    return length;
}
} // namespace

// A cheap test that spares most words the lower-casing and the lookup. False is certain; true only
// means that the word has to be looked up.
bool wxTTSTransformer::MayBeListed(wxChar first)
{
    if (m_firstsStale)
    {
        m_asciiFirsts.reset();
        for (const wxString& word : m_words)
        {
            if (!word.empty() && word[0].GetValue() < 128)
                m_asciiFirsts.set(word[0].GetValue());
        }
        m_firstsStale = false;
    }
    // Only ASCII capitals lower into ASCII letters; anything else is looked up.
    if (first >= 128)
        return true;
    // 'N' is 78 and is tested as 110, 'n', the form in which words are stored.
    return m_asciiFirsts.test(first >= 'A' && first <= 'Z' ? first + 32 : first);
}

bool wxTTSTransformer::Substitute(const wxChar* data, size_t length, wxString& out, wxTTSMarkupState* markup)
{
    wxString result;
    bool replaced = false;
    size_t plain = 0;
    size_t i = 0;
    wxString replacement;
    wxString key;
    while (i < length)
    {
        if (markup)
        {
            const size_t next = SkipMarkup(data, i, length, *markup);
            if (next != i)
            {
                i = next;
                // Starts over because more markup may follow directly, as in "<p><b>".
                continue;
            }
        }
        if (!IsWordChar(data[i]))
        {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < length && IsWordChar(data[i]))
            ++i;
        if (!MayBeListed(data[start]))
            continue;
        // The key's buffer is reused for each word; i is already past the word, so skipping or
        // replacing it needs no further step.
        wxTTSToLower(data + start, i - start, key);
        // A word just added has no replacement yet: it is said as it stands.
        if (Lookup(key, &replacement) && !replacement.empty())
        {
            if (!replaced)
                result.reserve(length + replacement.length() + 16);
            result.append(data + plain, start - plain);
            result += replacement;
            plain = i;
            replaced = true;
        }
    }
    if (!replaced)
        return false;
    result.append(data + plain, length - plain);
    out.swap(result);
    return true;
}

// Splits at the first comma, so "a,b,c" gives the word "a" and the replacement "b,c". Spaces are
// kept. Lines with no comma, or whose first comma is the first or last character, are skipped and
// not counted.
size_t wxTTSTransformer::AddPronunciations(const wxArrayString& lines)
{
    size_t added = 0;
    for (const wxString& line : lines)
    {
        const size_t comma = line.find(wxT(','));
        if (comma == wxString::npos || comma == 0 || comma + 1 >= line.length())
            continue;
        Add(line.substr(0, comma), line.substr(comma + 1));
        ++added;
    }
    return added;
}

// The old list is cleared before reading, so a failed load leaves it empty. Rebuilding the map at
// the end makes later lookups use it instead of the arrays.
bool wxTTSTransformer::LoadPronunciations(const wxString& path)
{
    Clear();
    wxArrayString lines;
    if (!wxTTSReadLines(path, lines))
        return false;
    AddPronunciations(lines);
    RebuildMap();
    return true;
}

bool wxTTSTransformer::SavePronunciations(const wxString& path)
{
    wxString text;
    const wxString eol = wxTextFile::GetEOL();
    for (size_t i = 0; i < m_words.size(); ++i)
        text << m_words[i] << wxT(',') << m_replacements[i] << eol;
    wxLogNull noLog;
    // The list goes to a temporary file that takes the place of the old one at Commit, so a failed
    // write leaves the old list intact.
    wxTempFile file;
    if (!file.Open(path))
        return false;
    if (!file.Write(text, wxConvUTF8))
    {
        file.Discard();
        return false;
    }
    return file.Commit();
}

// On true the new text is in line; on false line is not to be used and the caller keeps its own
// data. The order of the steps matters: escaping comes first, so that it does not touch
// replacements, and blanking comes after substitution, so that the markup scan has seen a tag or
// comment opened on a blanked line.
bool wxTTSTransformer::RewriteLine(const wxChar* data, size_t length, int flags, bool escape,
                                   wxTTSMarkupState* markup, wxString& line)
{
    // line holds the text once a step has changed it; until then the text is data itself.
    bool changed = false;
    // Must follow every change to line: the earlier pointer and length may no longer describe its
    // buffer.
    const auto Took = [&] {
        changed = true;
        data = line.wc_str();
        length = line.length();
    };
    if (escape && HasAny(data, length, L"&<>"))
    {
        line.assign(data, length);
        wxTTSEscapeXmlText(line);
        Took();
    }
    if (flags & wxTTS_TRANSFORM_SUBSTITUTE)
    {
        // A separate string, because data may point into line at this moment.
        wxString substituted;
        if (Substitute(data, length, substituted, markup))
        {
            line.swap(substituted);
            Took();
        }
    }
    const bool title = (flags & wxTTS_TRANSFORM_BLANK_TITLE) &&
                       (Contains(data, length, L"<title>") || Contains(data, length, L"<TITLE>"));
    const bool declaration = (flags & wxTTS_TRANSFORM_BLANK_XML_DECLARATION) &&
                             (Contains(data, length, L"<?xml") || Contains(data, length, L"<!DOCTYPE"));
    if (title || declaration)
    {
        // The whole line goes, not just the tag, but it remains as an empty line because the
        // caller still adds its "\n".
        line.clear();
        Took();
    }
    if ((flags & wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION) && HasTypographicPunctuation(data, length))
    {
        // After an earlier change data already points into line, which then holds the text.
        if (!changed)
            line.assign(data, length);
        SimplifyPunctuation(line);
        Took();
    }
    return changed;
}

// An unchanged page that needs no conversion is copied byte for byte and keeps its encoding and
// line ends. Otherwise the output is UTF-8 with the platform's line ends, even if only one line
// changed. False when the input cannot be read or decoded, or the output cannot be written.
bool wxTTSTransformer::TransformFile(const wxString& inputFile, const wxString& outputFile, int flags)
{
    if (flags & wxTTS_TRANSFORM_NATIVE)
    {
        // A native page keeps its title, declaration and punctuation; with no words listed there
        // is nothing left to do but copy it.
        flags &= ~(wxTTS_TRANSFORM_BLANK_TITLE | wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION |
                   wxTTS_TRANSFORM_BLANK_XML_DECLARATION);
        if (m_words.empty())
            return CopyFileQuietly(inputFile, outputFile);
    }

    // The page is decoded once; what is written or converted is that text, line by line.
    wxString text;
    {
        // The block frees the raw bytes before the lines are built.
        std::string bytes;
        if (!wxTTSReadFileBytes(inputFile, bytes) || !wxTTSDecodeAuto(bytes, text))
            return false;
    }
    const bool escape = wxTTSWrapsPlainText(flags);
    // Escaped text is markup too: its references were not given as words.
    wxTTSMarkupState scan = wxTTSMarkupState::Text;
    wxTTSMarkupState* markup = escape || wxTTSInputIsMarkup(flags) ? &scan : nullptr;
    // With an empty list the flag is dropped, so RewriteLine does not scan each line for nothing.
    if (!(flags & wxTTS_TRANSFORM_SUBSTITUTE) || m_words.empty())
        flags &= ~wxTTS_TRANSFORM_SUBSTITUTE;
    // Every line followed by "\n", as written.
    wxString lines;
    // Leaves about a sixteenth for growth: 1600 characters reserve 1716.
    lines.reserve(text.length() + text.length() / 16 + 16);
    size_t changedLines = 0;
    wxString line;
    wxTTSForEachLine(text, [&](const wxChar* data, size_t length) {
        if (RewriteLine(data, length, flags, escape, markup, line))
        {
            ++changedLines;
            lines += line;
        }
        else
            lines.append(data, length);
        lines += wxT('\n');
    });
    // The callback's views into text are no longer used, so its memory can go before the output is
    // made.
    text.clear();

    const bool convert = (flags & wxTTS_TRANSFORM_CONVERSIONS) != 0;
    if (changedLines == 0 && !convert)
        return CopyFileQuietly(inputFile, outputFile);
    wxLogNull noLog;
    wxFFileOutputStream output(outputFile, wxT("wb"));
    if (!output.IsOk())
        return false;
    if (!convert)
    {
        std::string bytes;
        wxTTSToUtf8(lines, bytes);
        output.Write(bytes.data(), bytes.size());
    }
    else
    {
        // This stream turns "\n" into the platform's line end and encodes as UTF-8; the branch
        // above gets both from wxTTSToUtf8.
        wxTextOutputStream textStream(output, wxEOL_NATIVE, wxConvUTF8);
        if (flags & (wxTTS_TRANSFORM_HTML_TO_TEXT | wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML))
        {
            // The page is its lines joined, without an end after the last.
            if (!lines.empty())
                lines.RemoveLast();
            HtmlStringToSpeechXml(lines, output, textStream, flags);
        }
        else
            WrapString(lines, textStream, flags);
        textStream.Flush();
    }
    // Closing comes first so that an error in writing out the last data, such as a full disk,
    // still counts as failure.
    return output.Close() && output.GetLastError() == wxSTREAM_NO_ERROR;
}

// Converts straight from a file, without the word and line changes of TransformFile. An HTML flag
// takes precedence over the text ones.
bool wxTTSTransformer::ConvertFormat(const wxString& inputFile, wxOutputStream& outputStream,
                                     wxTextOutputStream& textStream, int flags)
{
    if (flags & (wxTTS_TRANSFORM_HTML_TO_TEXT | wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML))
        return HtmlToSpeechXml(inputFile, outputStream, textStream, flags);
    return WrapText(inputFile, outputStream, textStream, flags);
}

bool wxTTSTransformer::WrapText(const wxString& inputFile, wxOutputStream& outputStream,
                                wxTextOutputStream& textStream, int flags)
{
    std::string bytes;
    wxString text;
    wxString lines;
    if (wxTTSReadFileBytes(inputFile, bytes) && wxTTSDecodeAuto(bytes, text))
    {
        // The extra character is for the "\n" added after a last line that had no end; the other
        // ends take no more room than before.
        lines.reserve(text.length() + 1);
        wxTTSForEachLine(text, [&](const wxChar* data, size_t length) {
            lines.append(data, length);
            lines += wxT('\n');
        });
    }
    WrapString(lines, textStream, flags);
    return true;
}

// Writes the lines as they come; for plain text TransformFile hands over lines that RewriteLine
// has already escaped.
void wxTTSTransformer::WrapString(const wxString& lines, wxTextOutputStream& textStream, int flags)
{
    const bool sapi = (flags & wxTTS_TRANSFORM_TEXT_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_TEXT_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    textStream.WriteString(lines);
    WriteFooter(textStream, sapi, ssml);
}

bool wxTTSTransformer::HtmlToSpeechXml(const wxString& inputFile, wxOutputStream& outputStream,
                                       wxTextOutputStream& textStream, int flags)
{
    wxString html;
    if (!wxTTSReadText(inputFile, html))
    {
        WriteHeader(textStream, (flags & wxTTS_TRANSFORM_HTML_TO_SAPI) != 0,
                    (flags & wxTTS_TRANSFORM_HTML_TO_SSML) != 0);
        return false;
    }
    HtmlStringToSpeechXml(html, outputStream, textStream, flags);
    return true;
}

// Writes through both streams, so textStream must lead to outputStream. For HTML to plain text
// both flags are false, and neither header nor footer is written.
void wxTTSTransformer::HtmlStringToSpeechXml(const wxString& html, wxOutputStream& outputStream,
                                             wxTextOutputStream& textStream, int flags)
{
    const bool sapi = (flags & wxTTS_TRANSFORM_HTML_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_HTML_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    // WriteSpeechMarkup writes to outputStream directly, so the header must have left textStream
    // before it.
    textStream.Flush();
    WriteSpeechMarkup(html, outputStream, flags);
    WriteFooter(textStream, sapi, ssml);
}

#include "engines/transformer.h"

#include "engines/charclass.h"
#include "engines/htmlparser.h"
#include "engines/textlines.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <string>

const wchar_t wxTTS_SAPI_HEADER[] = L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<sapi>\n";
const wchar_t wxTTS_SAPI_FOOTER[] = L"\n</sapi>\n";
const wchar_t wxTTS_SSML_HEADER[] =
    L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    L"<speak xmlns=\"http://www.w3.org/2001/10/synthesis\""
    L" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" version=\"1.0\">\n";
const wchar_t wxTTS_SSML_FOOTER[] = L"\n</speak>\n";

namespace
{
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

// The lines with "\n" between them, and after the last one too when asked.
wxString JoinLines(const wxArrayString& lines, bool endLast)
{
    size_t total = 0;
    for (const wxString& line : lines)
        total += line.length() + 1;
    wxString joined;
    joined.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            joined += wxT('\n');
        joined += lines[i];
    }
    if (endLast && !lines.empty())
        joined += wxT('\n');
    return joined;
}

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
        if (ch < 0x2013)
            continue;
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

bool wxTTSReplaceChar(wxString& text, wxUniChar oldChar, wxUniChar newChar)
{
    return text.Replace(wxString(oldChar), wxString(newChar), true) > 0;
}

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
    m_mapStale = true;
    return true;
}

void wxTTSTransformer::RebuildMap()
{
    if (!m_mapStale)
        return;
    m_map.clear();
    for (size_t i = 0; i < m_words.size(); ++i)
        m_map[m_words[i]] = m_replacements[i];
    m_mapStale = false;
}

void wxTTSTransformer::Add(const wxString& word, const wxString& replacement)
{
    m_words.push_back(wxTTSToLower(word));
    m_replacements.push_back(replacement);
    m_mapStale = true;
}

void wxTTSTransformer::Insert(const wxString& word, const wxString& replacement, size_t index)
{
    if (index > m_words.size())
        index = m_words.size();
    m_words.Insert(wxTTSToLower(word), index);
    m_replacements.Insert(replacement, index);
    m_mapStale = true;
}

void wxTTSTransformer::RemoveAt(size_t index)
{
    if (index >= m_words.size())
        return;
    m_words.RemoveAt(index);
    m_replacements.RemoveAt(index);
    m_mapStale = true;
}

void wxTTSTransformer::SetReplacement(size_t index, const wxString& text)
{
    if (index >= m_replacements.size())
        return;
    m_replacements[index] = text;
    m_mapStale = true;
}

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

bool wxTTSTransformer::SubstituteWords(const wxString& in, wxString& out, int flags)
{
    if (!(flags & wxTTS_TRANSFORM_SUBSTITUTE) || m_words.empty())
    {
        out = in;
        return false;
    }
    return Substitute(in, out, nullptr);
}

bool wxTTSTransformer::SubstituteWordsInMarkup(const wxString& in, wxString& out, int flags,
                                               wxTTSMarkupState* state)
{
    if (!(flags & wxTTS_TRANSFORM_SUBSTITUTE) || m_words.empty())
    {
        out = in;
        return false;
    }
    wxTTSMarkupState local = wxTTSMarkupState::Text;
    return Substitute(in, out, state ? state : &local);
}

namespace
{
// The end of the character reference ("&amp;", "&#233;") that starts at start, or 0 when none
// starts there.
size_t ReferenceEnd(const wxChar* data, size_t start, size_t length)
{
    constexpr size_t kLongestName = 32;
    size_t i = start + 1;
    while (i < length && i - start <= kLongestName &&
           ((data[i] >= 'a' && data[i] <= 'z') || (data[i] >= 'A' && data[i] <= 'Z') ||
            (data[i] >= '0' && data[i] <= '9') || data[i] == '#'))
        ++i;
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
        i += comment ? 4 : 1;
    }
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
    return length;
}
} // namespace

bool wxTTSTransformer::Substitute(const wxString& in, wxString& out, wxTTSMarkupState* markup)
{
    // in is only read before out is assigned, so both may be the same string.
    const wxChar* data = in.wc_str();
    const size_t length = in.length();
    wxString result;
    result.reserve(length + 16);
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
                continue;
            }
        }
        if (!wxTTSIsAlnum(data[i]))
        {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < length && wxTTSIsAlnum(data[i]))
            ++i;
        wxTTSToLower(data + start, i - start, key);
        if (Lookup(key, &replacement))
        {
            result.append(data + plain, start - plain);
            result += replacement;
            plain = i;
            replaced = true;
        }
    }
    result.append(data + plain, length - plain);
    out = result;
    return replaced;
}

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

bool wxTTSTransformer::TransformFile(const wxString& inputFile, const wxString& outputFile, int flags)
{
    if (flags & wxTTS_TRANSFORM_NATIVE)
    {
        flags &= ~(wxTTS_TRANSFORM_BLANK_TITLE | wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION |
                   wxTTS_TRANSFORM_BLANK_XML_DECLARATION);
        if (m_words.empty())
            return CopyFileQuietly(inputFile, outputFile);
    }

    wxArrayString lines;
    if (!wxTTSReadLines(inputFile, lines))
        return false;

    const bool escape = wxTTSWrapsPlainText(flags);
    // Escaped text is markup too: its references were not given as words.
    const bool markup = escape || wxTTSInputIsMarkup(flags);
    wxTTSMarkupState scan = wxTTSMarkupState::Text;
    size_t changedLines = 0;
    for (wxString& line : lines)
    {
        bool changed = false;
        if (escape && line.find_first_of(wxT("&<>")) != wxString::npos)
        {
            wxTTSEscapeXmlText(line);
            changed = true;
        }
        if (flags & wxTTS_TRANSFORM_SUBSTITUTE)
        {
            wxString substituted;
            if (markup ? SubstituteWordsInMarkup(line, substituted, wxTTS_TRANSFORM_SUBSTITUTE, &scan)
                       : SubstituteWords(line, substituted, wxTTS_TRANSFORM_SUBSTITUTE))
            {
                line.swap(substituted);
                changed = true;
            }
        }
        if ((flags & wxTTS_TRANSFORM_BLANK_TITLE) && !line.empty() &&
            (line.Contains(wxT("<title>")) || line.Contains(wxT("<TITLE>"))))
        {
            line.clear();
            changed = true;
        }
        if ((flags & wxTTS_TRANSFORM_BLANK_XML_DECLARATION) && !line.empty() &&
            (line.Contains(wxT("<?xml")) || line.Contains(wxT("<!DOCTYPE"))))
        {
            line.clear();
            changed = true;
        }
        if ((flags & wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION) && SimplifyPunctuation(line))
            changed = true;
        if (changed)
            ++changedLines;
    }

    // The page was decoded once, above; what is written or converted is that text.
    const bool convert = (flags & wxTTS_TRANSFORM_CONVERSIONS) != 0;
    if (changedLines == 0 && !convert)
        return CopyFileQuietly(inputFile, outputFile);
    wxLogNull noLog;
    wxFFileOutputStream output(outputFile, wxT("wb"));
    if (!output.IsOk())
        return false;
    if (convert)
    {
        wxTextOutputStream text(output, wxEOL_NATIVE, wxConvUTF8);
        ConvertLines(lines, output, text, flags);
        text.Flush();
    }
    else
    {
        std::string bytes;
        wxTTSToUtf8(JoinLines(lines, true), bytes);
        output.Write(bytes.data(), bytes.size());
    }
    return output.Close() && output.GetLastError() == wxSTREAM_NO_ERROR;
}

bool wxTTSTransformer::ConvertFormat(const wxString& inputFile, wxOutputStream& outputStream,
                                     wxTextOutputStream& textStream, int flags)
{
    if (flags & (wxTTS_TRANSFORM_HTML_TO_TEXT | wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML))
        return HtmlToSpeechXml(inputFile, outputStream, textStream, flags);
    return WrapText(inputFile, outputStream, textStream, flags);
}

void wxTTSTransformer::ConvertLines(const wxArrayString& lines, wxOutputStream& outputStream,
                                    wxTextOutputStream& textStream, int flags)
{
    if (flags & (wxTTS_TRANSFORM_HTML_TO_TEXT | wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML))
        HtmlStringToSpeechXml(JoinLines(lines, false), outputStream, textStream, flags);
    else
        WrapLines(lines, textStream, flags);
}

bool wxTTSTransformer::WrapText(const wxString& inputFile, wxOutputStream& outputStream,
                                wxTextOutputStream& textStream, int flags)
{
    wxArrayString lines;
    wxTTSReadLines(inputFile, lines);
    WrapLines(lines, textStream, flags);
    return true;
}

void wxTTSTransformer::WrapLines(const wxArrayString& lines, wxTextOutputStream& textStream, int flags)
{
    const bool sapi = (flags & wxTTS_TRANSFORM_TEXT_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_TEXT_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    textStream.WriteString(JoinLines(lines, true));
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

void wxTTSTransformer::HtmlStringToSpeechXml(const wxString& html, wxOutputStream& outputStream,
                                             wxTextOutputStream& textStream, int flags)
{
    const bool sapi = (flags & wxTTS_TRANSFORM_HTML_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_HTML_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    wxTTSSimpleHtmlParser parser;
    parser.ParseString(html);
    textStream.Flush();
    WriteSpeechMarkup(parser, outputStream, flags);
    WriteFooter(textStream, sapi, ssml);
}

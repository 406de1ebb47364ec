#include "engines/transformer.h"

#include "engines/charclass.h"
#include "engines/htmlparser.h"
#include "engines/textlines.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlpars.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <string>
#include <vector>

const wchar_t wxTTS_SAPI_HEADER[] = L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<sapi>\n";
const wchar_t wxTTS_SAPI_FOOTER[] = L"\n</sapi>\n";
const wchar_t wxTTS_SSML_HEADER[] =
    L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    L"<speak xmlns=\"http://www.w3.org/2001/10/synthesis\""
    L" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" version=\"1.0\">\n";
const wchar_t wxTTS_SSML_FOOTER[] = L"\n</speak>\n";

namespace
{
bool IsXmlChar(wxUint32 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// "#65" or "#x41"; 0 when the text is no valid reference to a character allowed in XML.
wxUint32 ParseNumericReference(const wxString& name)
{
    if (name.length() < 2 || name[0] != wxT('#'))
        return 0;
    size_t i = 1;
    int base = 10;
    if (name[1] == wxT('x') || name[1] == wxT('X'))
    {
        base = 16;
        i = 2;
    }
    if (i >= name.length())
        return 0;
    wxUint32 code = 0;
    for (; i < name.length(); ++i)
    {
        const wxUint32 ch = name[i].GetValue();
        wxUint32 digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return 0;
        code = code * base + digit;
        if (code > 0x10FFFF)
            return 0;
    }
    return IsXmlChar(code) ? code : 0;
}

struct XmlEntity
{
    const wchar_t* name;
    wchar_t ch;
};

// The references XML itself knows; every other named entity is written as its character.
const XmlEntity kXmlEntities[] = {
    {L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};

// Text as UTF-8, every "\n" as the platform's line end.
void ToUtf8(const wxString& text, std::string& bytes)
{
    static const std::string eol(wxString(wxTextFile::GetEOL()).utf8_str());
    const wxChar* data = text.wc_str();
    const size_t length = text.length();
    bytes.resize(length * 4 + length * eol.size());
    char* out = &bytes[0];
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 code = static_cast<wxUint32>(data[i]);
        if (code == '\n')
        {
            for (char ch : eol)
                *out++ = ch;
        }
        else if (code < 0x80)
            *out++ = static_cast<char>(code);
        else if (code < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bytes.resize(out - bytes.data());
}

// Turns HTML tokens into the body of a speech document, collecting it in memory and writing it
// to the stream in large pieces, as UTF-8 with the platform's line ends.
class MarkupWriter
{
public:
    MarkupWriter(wxOutputStream& stream, int flags)
        : m_stream(stream),
          m_markup((flags & (wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML)) != 0)
    {
        m_out.reserve(kFlushSize + 1024);
    }
    ~MarkupWriter() { Flush(); }

    void Write(const wxString& text)
    {
        m_out += text;
        if (m_out.length() >= kFlushSize)
            Flush();
    }
    void Write(const wchar_t* text) { Write(wxString(text)); }

    // The text an entity stands for, as written and as spoken; false for an unknown entity.
    bool DecodeEntity(const wxString& name, wxString& written, wxString& spoken) const
    {
        if (!IsReferenceName(name))
            return false;
        if (name == wxT("copy"))
        {
            written = spoken = wxT("copyright");
            return true;
        }
        if (name == wxT("nbsp"))
        {
            written = spoken = wxT(" ");
            return true;
        }
        for (const XmlEntity& entity : kXmlEntities)
        {
            if (name == entity.name)
            {
                spoken = wxString(entity.ch);
                written = m_markup ? wxT("&") + wxString(entity.name) + wxT(";") : spoken;
                return true;
            }
        }
        if (!name.empty() && name[0] == wxT('#'))
        {
            const wxUint32 code = ParseNumericReference(name);
            if (!code)
                return false;
            spoken = code == 0xA0 ? wxString(wxT(" ")) : wxString(wxUniChar(code));
            written = m_markup ? wxT("&#") + wxString(std::to_wstring(code)) + wxT(";") : spoken;
            return true;
        }
        const wxChar ch = m_entities.GetEntityChar(name);
        if (!ch || !IsXmlChar(static_cast<wxUint32>(ch)))
            return false;
        written = spoken = ch == 0xA0 ? wxString(wxT(" ")) : wxString(ch);
        return true;
    }

    // Writes a text run: references inside it are decoded as entity tokens are, and in markup
    // any other "&", ">" and characters XML forbids are escaped or dropped. Gives the last
    // character of the text as spoken, 0 when nothing was written.
    wxUniChar WriteTextRun(const wxString& text)
    {
        const wxChar* data = text.wc_str();
        const size_t length = text.length();
        wxUniChar last = 0;
        size_t plain = 0;
        for (size_t i = 0; i < length; ++i)
        {
            const wxChar ch = data[i];
            if (ch != wxT('&') && !(m_markup && (ch == wxT('>') || !IsXmlChar(static_cast<wxUint32>(ch)))))
                continue;
            if (i > plain)
            {
                m_out.append(data + plain, i - plain);
                last = data[i - 1];
            }
            plain = i + 1;
            if (ch == wxT('&'))
            {
                size_t end = i + 1;
                while (end < length && end - i <= kLongestReference && IsReferenceChar(data[end]))
                    ++end;
                if (end < length && data[end] == wxT(';') && end > i + 1)
                {
                    wxString written, spoken;
                    if (DecodeEntity(wxString(data + i + 1, end - i - 1), written, spoken))
                    {
                        m_out += written;
                        last = spoken.Last();
                    }
                    i = end;
                    plain = end + 1;
                    continue;
                }
                m_out += m_markup ? wxT("&amp;") : wxT("&");
                last = wxT('&');
            }
            else if (ch == wxT('>'))
            {
                m_out += wxT("&gt;");
                last = wxT('>');
            }
        }
        if (length > plain)
        {
            m_out.append(data + plain, length - plain);
            last = data[length - 1];
        }
        if (m_out.length() >= kFlushSize)
            Flush();
        return last;
    }

private:
    static constexpr size_t kFlushSize = 1 << 16;
    static constexpr size_t kLongestReference = 32;

    static bool IsReferenceChar(wxChar ch)
    {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '#';
    }

    // Entity tokens may hold anything up to the next ";"; only letters and digits, after an
    // optional "#", can name a character.
    static bool IsReferenceName(const wxString& name)
    {
        if (name.empty())
            return false;
        for (size_t i = 0; i < name.length(); ++i)
        {
            const wxChar ch = static_cast<wxChar>(name[i].GetValue());
            if (!IsReferenceChar(ch) || (ch == '#' && i > 0))
                return false;
        }
        return true;
    }

    void Flush()
    {
        if (m_out.empty())
            return;
        ToUtf8(m_out, m_bytes);
        m_stream.Write(m_bytes.data(), m_bytes.size());
        m_out.clear();
    }

    wxOutputStream& m_stream;
    bool m_markup;
    wxString m_out;
    std::string m_bytes;
    wxHtmlEntitiesParser m_entities;
};

bool IsTag(const wxTTSSimpleHtmlTag* tag)
{
    return tag->GetType() == wxTTS_SIMPLE_HTML_OPEN || tag->GetType() == wxTTS_SIMPLE_HTML_CLOSE;
}

// Tag names are compared without regard to case; lower is an ASCII lower-case name.
bool NameIs(const wxString& name, const char* lower)
{
    size_t i = 0;
    for (; lower[i]; ++i)
    {
        if (i >= name.length())
            return false;
        wxUint32 ch = name[i].GetValue();
        if (ch >= 'A' && ch <= 'Z')
            ch += 32;
        if (ch != static_cast<unsigned char>(lower[i]))
            return false;
    }
    return i == name.length();
}

bool IsHeadingName(const wxString& name)
{
    return name.length() == 2 && (name[0] == wxT('h') || name[0] == wxT('H')) &&
           name[1] >= wxT('1') && name[1] <= wxT('5');
}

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
            if (SubstituteWords(line, substituted, wxTTS_TRANSFORM_SUBSTITUTE))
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

    const bool convert = (flags & wxTTS_TRANSFORM_CONVERSIONS) != 0;
    if (changedLines > 0)
    {
        {
            wxFFile output;
            {
                wxLogNull noLog;
                if (!output.Open(outputFile, wxT("wb")))
                    return false;
            }
            size_t total = 0;
            for (const wxString& line : lines)
                total += line.length() + 1;
            wxString joined;
            joined.reserve(total);
            for (const wxString& line : lines)
                joined << line << wxT('\n');
            std::string bytes;
            ToUtf8(joined, bytes);
            if (output.Write(bytes.data(), bytes.size()) != bytes.size() || !output.Close())
                return false;
        }
        if (convert)
        {
            wxFFile tempFile;
            const wxString tempPath = wxFileName::CreateTempFileName(wxT("speech"), &tempFile);
            if (tempPath.empty())
                return true;
            bool converted;
            {
                wxFFileOutputStream output(tempFile);
                wxTextOutputStream text(output, wxEOL_NATIVE, wxConvUTF8);
                converted = ConvertFormat(outputFile, output, text, flags);
                text.Flush();
                converted = tempFile.Close() && converted;
            }
            wxLogNull noLog;
            if (converted)
            {
                wxRemoveFile(outputFile);
                if (!wxRenameFile(tempPath, outputFile, true))
                {
                    wxCopyFile(tempPath, outputFile, true);
                    wxRemoveFile(tempPath);
                }
            }
            else
                wxRemoveFile(tempPath);
        }
        return true;
    }

    if (convert)
    {
        wxFFileOutputStream output(outputFile, wxT("wb"));
        if (!output.IsOk())
            return false;
        wxTextOutputStream text(output, wxEOL_NATIVE, wxConvUTF8);
        const bool converted = ConvertFormat(inputFile, output, text, flags);
        text.Flush();
        return output.Close() && converted;
    }
    return CopyFileQuietly(inputFile, outputFile);
}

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
    const bool sapi = (flags & wxTTS_TRANSFORM_TEXT_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_TEXT_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    wxArrayString lines;
    wxTTSReadLines(inputFile, lines);
    wxString joined;
    for (const wxString& line : lines)
        joined << line << wxT('\n');
    textStream.WriteString(joined);
    WriteFooter(textStream, sapi, ssml);
    return true;
}

bool wxTTSTransformer::HtmlToSpeechXml(const wxString& inputFile, wxOutputStream& outputStream,
                                       wxTextOutputStream& textStream, int flags)
{
    const bool sapi = (flags & wxTTS_TRANSFORM_HTML_TO_SAPI) != 0;
    const bool ssml = (flags & wxTTS_TRANSFORM_HTML_TO_SSML) != 0;
    WriteHeader(textStream, sapi, ssml);
    wxTTSSimpleHtmlParser parser;
    if (!parser.ParseFile(inputFile))
        return false;
    textStream.Flush();
    WriteSpeechMarkup(parser, outputStream, flags);
    WriteFooter(textStream, sapi, ssml);
    return true;
}

void wxTTSTransformer::WriteSpeechMarkup(const wxTTSSimpleHtmlParser& parser,
                                         wxOutputStream& outputStream, int flags) const
{
    const wxTTSSimpleHtmlTag* root = parser.GetTopLevelTag();
    if (!root)
        return;

    struct ListLevel
    {
        bool ordered;
        int counter;
    };
    std::vector<ListLevel> lists;
    // The last character of the last text written; 0 while nothing was written.
    wxUniChar lastChar = 0;
    bool inTitle = false;
    MarkupWriter writer(outputStream, flags);

    for (const wxTTSSimpleHtmlTag* tag = root->GetChildren(); tag; tag = tag->GetNext())
    {
        const wxTTSSimpleHtmlTagType type = tag->GetType();
        if (type == wxTTS_SIMPLE_HTML_TEXT)
        {
            if (!inTitle)
                lastChar = writer.WriteTextRun(tag->GetText());
            continue;
        }
        if (type == wxTTS_SIMPLE_HTML_ENTITY)
        {
            wxString written, spoken;
            if (!inTitle && writer.DecodeEntity(tag->GetName(), written, spoken))
            {
                writer.Write(written);
                lastChar = spoken.Last();
            }
            continue;
        }
        if (!IsTag(tag))
            continue;

        const bool open = type == wxTTS_SIMPLE_HTML_OPEN;
        const wxString& name = tag->GetName();
        const bool orderedList = NameIs(name, "ol");
        if (orderedList || NameIs(name, "ul"))
        {
            if (open)
            {
                writer.Write(L"\n");
                lists.push_back({orderedList, 0});
            }
            else if (!lists.empty())
                lists.pop_back();
        }
        else if (NameIs(name, "li"))
        {
            if (open && !lists.empty())
            {
                ListLevel& level = lists.back();
                ++level.counter;
                if ((flags & wxTTS_TRANSFORM_NUMBER_LISTS) && level.ordered)
                    writer.Write(wxString(std::to_wstring(level.counter)) + wxT(". "));
            }
        }
        else if (NameIs(name, "p") || NameIs(name, "br"))
            writer.Write(L"\n");
        else if (NameIs(name, "title"))
            inTitle = open;
        else if (IsHeadingName(name))
        {
            if (open)
            {
                writer.Write(L"\n");
                if (flags & wxTTS_TRANSFORM_ANNOUNCE_HEADINGS)
                    writer.Write(wxT("Heading ") + name.Mid(1) + wxT(": "));
            }
            else
            {
                if (lastChar != 0 && wxString(wxT(".,!?")).Find(lastChar) == wxNOT_FOUND)
                    writer.Write(L".");
                writer.Write(L"\n");
            }
        }
    }
}

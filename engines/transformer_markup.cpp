// The conversion of HTML tokens into plain text, SAPI XML or SSML.
#include "engines/transformer.h"

#include "engines/htmlparser.h"
#include "engines/textlines.h"

#include <wx/html/htmlpars.h>
#include <wx/stream.h>

#include <string>
#include <vector>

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
        wxTTSToUtf8(m_out, m_bytes);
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
} // namespace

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

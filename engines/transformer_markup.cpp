// The conversion of HTML tokens into plain text, SAPI XML or SSML.
#include "engines/transformer.h"

#include "engines/htmlparser.h"
#include "engines/textlines.h"

#include <wx/html/htmlpars.h>
#include <wx/stream.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// Surrogate codes, 0xFFFE, 0xFFFF and control characters other than tab, line feed and carriage
// return are refused. 0 is refused too, which lets the functions below use 0 for "no character".
bool IsXmlChar(wxUint32 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// "#65" or "#x41"; 0 when the text is no valid reference to a character allowed in XML.
wxUint32 ParseNumericReference(const wxChar* name, size_t length)
{
    // "#" alone has no digits to read.
    if (length < 2 || name[0] != wxT('#'))
        return 0;
    size_t i = 1;
    int base = 10;
    if (name[1] == wxT('x') || name[1] == wxT('X'))
    {
        base = 16;
        i = 2;
    }
    // "#x" with nothing after it is no number either.
    if (i >= length)
        return 0;
    // "#x41" runs through the loop as 4, then 4 * 16 + 1 = 65, the letter A.
    wxUint32 code = 0;
    for (; i < length; ++i)
    {
        const wxUint32 ch = static_cast<wxUint32>(name[i]);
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
        // Tested after each digit, not once at the end: code is then at most 0x10FFFF before the
        // next multiplication, so a long row of digits cannot overflow 32 bits and wrap round to a
        // valid character.
        if (code > 0x10FFFF)
            return 0;
    }
    return IsXmlChar(code) ? code : 0;
}

// name is the entity without "&" and ";". length is stored beside it because Equals compares
// lengths before characters.
struct XmlEntity
{
    const wchar_t* name;
    size_t length;
    wchar_t ch;
};

// The references XML itself knows; every other named entity is written as its character.
const XmlEntity kXmlEntities[] = {
    {L"amp", 3, L'&'}, {L"lt", 2, L'<'}, {L"gt", 2, L'>'}, {L"quot", 4, L'"'}, {L"apos", 4, L'\''}};

// Case matters here, unlike in NameIs. The text is part of a longer buffer and need not end in a
// zero, so the lengths must agree before the characters are compared.
bool Equals(const wxChar* text, size_t length, const wchar_t* literal, size_t literalLength)
{
    return length == literalLength && std::wmemcmp(text, literal, length) == 0;
}

// Tag names are compared without regard to case; lower is an ASCII lower-case name.
bool NameIs(const wxChar* name, size_t length, const char* lower)
{
    size_t i = 0;
    for (; lower[i]; ++i)
    {
        if (i >= length)
            return false;
        wxUint32 ch = static_cast<wxUint32>(name[i]);
        if (ch >= 'A' && ch <= 'Z')
            ch += 32;
        if (ch != static_cast<unsigned char>(lower[i]))
            return false;
    }
    // The literal has ended, so the name must end here as well; otherwise "pre" would pass for
    // "p".
    return i == length;
}

// The level is the second character of the name, which OnToken writes out when headings are
// announced.
bool IsHeadingName(const wxChar* name, size_t length)
{
    return length == 2 && (name[0] == wxT('h') || name[0] == wxT('H')) && name[1] >= wxT('1') &&
           name[1] <= wxT('5');
}

// Turns HTML tokens into the body of a speech document, collecting it in memory and writing it
// to the stream in large pieces, as UTF-8 with the platform's line ends.
class MarkupWriter : public wxTTSSimpleHtmlTokenSink
{
public:
    MarkupWriter(wxOutputStream& stream, int flags)
        : m_stream(stream), m_flags(flags),
          m_markup((flags & (wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_HTML_TO_SSML)) != 0)
    {
        // The extra 1024 characters let a short text carry the buffer past kFlushSize without a
        // new allocation.
        m_out.reserve(kFlushSize + 1024);
    }
    // Text that never reached kFlushSize gets to the stream only here. The stream must therefore
    // outlive the writer, and anything written to it directly in the meantime would land ahead of
    // the text still held back.
    ~MarkupWriter() override { Flush(); }

    void OnToken(const wxTTSSimpleHtmlTokenView& token) override;

private:
    // Counted in characters of m_out, not in UTF-8 bytes.
    static constexpr size_t kFlushSize = 1 << 16;
    // How many characters after an "&" WriteTextRun looks through for the closing ";", so that a
    // stray "&" does not start a long search.
    static constexpr size_t kLongestReference = 32;

    // One open list. Each nested list has its own counter, so the outer numbering goes on where it
    // was once the inner list is closed.
    struct ListLevel
    {
        bool ordered;
        int counter;
    };

    void Write(const wchar_t* text, size_t length)
    {
        m_out.append(text, length);
        if (m_out.length() >= kFlushSize)
            Flush();
    }
    void Write(const wchar_t* text) { Write(text, std::wcslen(text)); }
    void WriteNumber(wxUint32 number)
    {
        // Ten digits are enough for 32 bits. The lowest digit comes first, so the array is filled
        // from its end: 120 stores 0, 2 and 1 in the last three places, and count = 3 finds the
        // start. The loop runs once even for 0, which gives "0".
        wchar_t digits[16];
        size_t count = 0;
        do
            digits[sizeof digits / sizeof digits[0] - ++count] = wchar_t(L'0' + number % 10);
        while ((number /= 10) != 0);
        Write(digits + sizeof digits / sizeof digits[0] - count, count);
    }

    // Writes the text an entity stands for; gives its last character as spoken, or 0 for an
    // unknown entity, which writes nothing.
    wxChar WriteEntity(const wxChar* name, size_t length);
    // The character of a named entity that XML does not know, from wx's table; 0 when unknown.
    wxChar HtmlEntityChar(const wxChar* name, size_t length);
    // Writes a text run: references inside it are decoded as entity tokens are, and in markup
    // any other "&", ">" and characters XML forbids are escaped or dropped. Gives the last
    // character of the text as spoken, 0 when nothing was written.
    wxChar WriteTextRun(const wxChar* text, size_t length);
    void Flush();

    // "#" is accepted at any position here; IsReferenceName is what limits it to the first.
    static bool IsReferenceChar(wxChar ch)
    {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '#';
    }

    // Entity tokens may hold anything up to the next ";"; only letters and digits, after an
    // optional "#", can name a character.
    static bool IsReferenceName(const wxChar* name, size_t length)
    {
        if (length == 0)
            return false;
        for (size_t i = 0; i < length; ++i)
        {
            if (!IsReferenceChar(name[i]) || (name[i] == '#' && i > 0))
                return false;
        }
        return true;
    }

    wxOutputStream& m_stream;
    int m_flags;
    bool m_markup;
    std::wstring m_out;
    // The UTF-8 buffer of Flush, kept from one flush to the next; m_room is its size in bytes.
    std::unique_ptr<char[]> m_bytes;
    size_t m_room = 0;
    wxHtmlEntitiesParser m_entities;
    // The named entities looked up so far in wx's table, so that each is searched for once.
    std::map<std::wstring, wxChar, std::less<>> m_entityChars;
    // The open lists, innermost at the back.
    std::vector<ListLevel> m_lists;
    // The last character of the last text written; 0 while nothing was written.
    wxChar m_lastChar = 0;
    // Set between the opening and closing title tags. Text and entities are skipped meanwhile,
    // while other tags are still acted on.
    bool m_inTitle = false;
};

wxChar MarkupWriter::HtmlEntityChar(const wxChar* name, size_t length)
{
    // The map's std::less<> allows a search by string_view, so a std::wstring is built only for a
    // new name. Unknown names are stored too, with 0, and are not searched for again.
    const std::wstring_view key(name, length);
    auto found = m_entityChars.find(key);
    if (found == m_entityChars.end())
        found = m_entityChars.emplace(std::wstring(key), m_entities.GetEntityChar(wxString(name, length))).first;
    return found->second;
}

wxChar MarkupWriter::WriteEntity(const wxChar* name, size_t length)
{
    // Also guarantees the one character that name[0] below relies on.
    if (!IsReferenceName(name, length))
        return 0;
    // Spoken as a word. The result is its last letter, so a heading that ends in this sign still
    // gets its full stop.
    if (Equals(name, length, L"copy", 4))
    {
        Write(L"copyright", 9);
        return wxT('t');
    }
    if (Equals(name, length, L"nbsp", 4))
    {
        Write(L" ", 1);
        return wxT(' ');
    }
    // These five go back out as references in markup, where the bare character could be taken for
    // part of a tag or reference. The caller gets the character itself in both cases.
    for (const XmlEntity& entity : kXmlEntities)
    {
        if (Equals(name, length, entity.name, entity.length))
        {
            if (m_markup)
            {
                Write(L"&", 1);
                Write(entity.name, entity.length);
                Write(L";", 1);
            }
            else
                Write(&entity.ch, 1);
            return entity.ch;
        }
    }
    if (name[0] == wxT('#'))
    {
        const wxUint32 code = ParseNumericReference(name, length);
        if (!code)
            return 0;
        // A non-breaking space counts as a plain space for the caller. "#xA0" is written as
        // "&#160;" in markup, since hexadecimal references come out in decimal, and as " " in
        // plain text.
        const wxChar spoken = code == 0xA0 ? wxT(' ') : wxChar(code);
        if (m_markup)
        {
            Write(L"&#", 2);
            WriteNumber(code);
            Write(L";", 1);
        }
        else
            Write(&spoken, 1);
        return spoken;
    }
    const wxChar ch = HtmlEntityChar(name, length);
    // A named character that passes is written as itself, even in markup; the characters XML
    // reserves were dealt with by the table above.
    if (!ch || !IsXmlChar(static_cast<wxUint32>(ch)))
        return 0;
    const wxChar spoken = ch == 0xA0 ? wxT(' ') : ch;
    Write(&spoken, 1);
    return spoken;
}

wxChar MarkupWriter::WriteTextRun(const wxChar* data, size_t length)
{
    wxChar last = 0;
    // Start of the stretch not copied yet. In "a &lt; b" the "&" at 2 causes "a " to be copied,
    // the ";" is found at 5, WriteEntity gets "lt", plain becomes 6, and " b" is copied after the
    // loop.
    size_t plain = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const wxChar ch = data[i];
        // Plain text stops only at "&"; ">" and control characters pass through unchanged there.
        if (ch != wxT('&') && !(m_markup && (ch == wxT('>') || !IsXmlChar(static_cast<wxUint32>(ch)))))
            continue;
        if (i > plain)
        {
            m_out.append(data + plain, i - plain);
            last = data[i - 1];
        }
        // A character forbidden in XML takes neither branch below. It is dropped simply because
        // the next stretch starts after it.
        plain = i + 1;
        if (ch == wxT('&'))
        {
            size_t end = i + 1;
            while (end < length && end - i <= kLongestReference && IsReferenceChar(data[end]))
                ++end;
            // Without a name or without the ";" this is an ordinary ampersand, as in "AT&T", which
            // becomes "AT&amp;T" in markup.
            if (end < length && data[end] == wxT(';') && end > i + 1)
            {
                // An unknown reference disappears whole, from "&" to ";", and last keeps the
                // character before it.
                if (const wxChar spoken = WriteEntity(data + i + 1, end - i - 1))
                    last = spoken;
                i = end;
                plain = end + 1;
                continue;
            }
            if (m_markup)
                m_out.append(L"&amp;", 5);
            else
                m_out += L'&';
            last = wxT('&');
        }
        else if (ch == wxT('>'))
        {
            m_out.append(L"&gt;", 4);
            last = wxT('>');
        }
    }
    if (length > plain)
    {
        m_out.append(data + plain, length - plain);
        last = data[length - 1];
    }
    // The appends above bypass Write, so the limit is checked here, once for the whole run.
    if (m_out.length() >= kFlushSize)
        Flush();
    return last;
}

void MarkupWriter::Flush()
{
    if (m_out.empty())
        return;
    const size_t room = m_out.length() * wxTTS_UTF8_ROOM;
    if (room > m_room)
    {
        // Nothing in the old buffer is needed any more, so a larger one replaces it without
        // copying.
        m_bytes.reset(new char[room]);
        m_room = room;
    }
    const size_t bytes = wxTTSEncodeUtf8(m_out.data(), m_out.length(), m_bytes.get());
    m_stream.Write(m_bytes.get(), bytes);
    m_out.clear();
}

void MarkupWriter::OnToken(const wxTTSSimpleHtmlTokenView& token)
{
    switch (token.type)
    {
    case wxTTS_SIMPLE_HTML_TEXT:
        if (!m_inTitle)
            m_lastChar = WriteTextRun(token.text, token.textLength);
        return;
    case wxTTS_SIMPLE_HTML_ENTITY:
        if (!m_inTitle)
        {
            if (const wxChar spoken = WriteEntity(token.name, token.nameLength))
                m_lastChar = spoken;
        }
        return;
    case wxTTS_SIMPLE_HTML_OPEN:
    case wxTTS_SIMPLE_HTML_CLOSE:
        break;
    default:
        return;
    }

    // Only tags get this far. A tag that matches no name below writes nothing itself, but the text
    // inside it still arrives as tokens of its own.
    const bool open = token.type == wxTTS_SIMPLE_HTML_OPEN;
    const wxChar* name = token.name;
    const size_t length = token.nameLength;
    const bool orderedList = NameIs(name, length, "ol");
    if (orderedList || NameIs(name, length, "ul"))
    {
        if (open)
        {
            Write(L"\n", 1);
            // Starts at 0 because each item adds one before its number is written.
            m_lists.push_back({orderedList, 0});
        }
        else if (!m_lists.empty())
            m_lists.pop_back();
    }
    else if (NameIs(name, length, "li"))
    {
        // An item outside any list is left unnumbered. Items are counted even when numbering is
        // off or the list is unordered.
        if (open && !m_lists.empty())
        {
            ListLevel& level = m_lists.back();
            ++level.counter;
            if ((m_flags & wxTTS_TRANSFORM_NUMBER_LISTS) && level.ordered)
            {
                WriteNumber(wxUint32(level.counter));
                Write(L". ", 2);
            }
        }
    }
    else if (NameIs(name, length, "p") || NameIs(name, length, "br"))
        Write(L"\n", 1);
    else if (NameIs(name, length, "title"))
        m_inTitle = open;
    else if (IsHeadingName(name, length))
    {
        if (open)
        {
            // With announcements on, an h2 holding "Rain" comes out as a line break, "Heading 2:
            // Rain." and another line break.
            Write(L"\n", 1);
            if (m_flags & wxTTS_TRANSFORM_ANNOUNCE_HEADINGS)
            {
                Write(L"Heading ", 8);
                Write(name + 1, 1);
                Write(L": ", 2);
            }
        }
        else
        {
            // The full stop makes the heading end like a sentence unless it already closes with
            // one of these marks. m_lastChar follows text and entities only, not the announcement,
            // list numbers or line breaks.
            if (m_lastChar != 0 && !std::wcschr(L".,!?", m_lastChar))
                Write(L".", 1);
            Write(L"\n", 1);
        }
    }
}
} // namespace

void wxTTSTransformer::WriteSpeechMarkup(const wxTTSSimpleHtmlParser& parser, wxOutputStream& outputStream,
                                         int flags) const
{
    const wxTTSSimpleHtmlTag* root = parser.GetTopLevelTag();
    // Without a root nothing is written, not even an empty piece.
    if (!root)
        return;
    MarkupWriter writer(outputStream, flags);
    // The tokens are the direct children of the root, in page order; nesting is worked out by the
    // writer from opening and closing tags.
    for (const wxTTSSimpleHtmlTag* tag = root->GetChildren(); tag; tag = tag->GetNext())
    {
        const wxString& name = tag->GetName();
        const wxString& text = tag->GetText();
        // The token only points into the tag's strings. That is enough, because OnToken copies
        // whatever it keeps before it returns.
        writer.OnToken({tag->GetType(), name.wc_str(), name.length(), text.wc_str(), text.length()});
    }
}

void wxTTSTransformer::WriteSpeechMarkup(const wxString& html, wxOutputStream& outputStream, int flags) const
{
    MarkupWriter writer(outputStream, flags);
    // The tokenizer calls OnToken directly, so both overloads follow the same rules; the
    // destructor then writes the rest.
    wxTTSTokenizeHtml(html.wc_str(), html.length(), writer);
}

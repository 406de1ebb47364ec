#include "engines/htmlparser.h"

#include "engines/charclass.h"
#include "engines/textlines.h"

#include <wx/strconv.h>

#include <memory>

namespace
{
bool IsWhitespace(wchar_t ch)
{
    return ch == wxT('\t') || ch == wxT('\n') || ch == wxT('\r') || ch == wxT(' ');
}

bool IsNumberChar(wchar_t ch)
{
    return wxTTSIsDigit(ch) || ch == wxT('-') || ch == wxT('.');
}

bool IsNameChar(wchar_t ch)
{
    return wxTTSIsAlpha(ch) || ch == wxT('-') || ch == wxT('_') || IsNumberChar(ch);
}
} // namespace

wxTTSSimpleHtmlAttribute::~wxTTSSimpleHtmlAttribute() = default;

namespace
{
const wxString& TextName()
{
    static const wxString name(wxT("TEXT"));
    return name;
}
} // namespace

wxTTSSimpleHtmlTag::wxTTSSimpleHtmlTag(const wxString& name, wxTTSSimpleHtmlTagType type,
                                       const wxString& text)
    : m_type(type), m_text(text)
{
    if (type != wxTTS_SIMPLE_HTML_TEXT || name != TextName())
        m_name = name;
}

const wxString& wxTTSSimpleHtmlTag::GetName() const
{
    return m_type == wxTTS_SIMPLE_HTML_TEXT && m_name.empty() ? TextName() : m_name;
}

wxTTSSimpleHtmlTag::~wxTTSSimpleHtmlTag()
{
    for (wxTTSSimpleHtmlAttribute* attribute = m_firstAttribute; attribute;)
    {
        wxTTSSimpleHtmlAttribute* next = attribute->m_next;
        delete attribute;
        attribute = next;
    }
    for (wxTTSSimpleHtmlTag* child = m_firstChild; child;)
    {
        wxTTSSimpleHtmlTag* next = child->m_next;
        child->m_next = nullptr;
        delete child;
        child = next;
    }
}

void wxTTSSimpleHtmlTag::AppendChild(wxTTSSimpleHtmlTag* child)
{
    child->m_parent = this;
    child->m_next = nullptr;
    if (m_lastChild)
        m_lastChild->m_next = child;
    else
        m_firstChild = child;
    m_lastChild = child;
}

void wxTTSSimpleHtmlTag::AddAttribute(const wxString& name, const wxString& value)
{
    auto* attribute = new wxTTSSimpleHtmlAttribute(name, value);
    if (m_lastAttribute)
        m_lastAttribute->m_next = attribute;
    else
        m_firstAttribute = attribute;
    m_lastAttribute = attribute;
}

wxTTSSimpleHtmlParser::~wxTTSSimpleHtmlParser()
{
    Clear();
}

void wxTTSSimpleHtmlParser::Clear()
{
    delete m_root;
    m_root = nullptr;
    m_text.clear();
    m_data = nullptr;
    m_pos = 0;
    m_length = 0;
}

bool wxTTSSimpleHtmlParser::ParseFile(const wxString& path, const wxString& encoding)
{
    std::unique_ptr<wxMBConv> charset;
    if (!encoding.empty())
        charset = std::make_unique<wxCSConv>(encoding);
    wxString text;
    if (!wxTTSReadText(path, text, charset ? charset.get() : &wxConvUTF8))
        return false;
    Clear();
    // Large pages are tokenized where they were read, without another copy.
    m_text.swap(text);
    Start();
    return true;
}

bool wxTTSSimpleHtmlParser::ParseString(const wxString& text)
{
    Clear();
    m_text = text;
    Start();
    return true;
}

void wxTTSSimpleHtmlParser::Start()
{
    m_data = m_text.wc_str();
    m_length = m_text.length();
    m_root = new wxTTSSimpleHtmlTag(wxT("TOPLEVEL"), wxTTS_SIMPLE_HTML_TOPLEVEL);
    Tokenize();
}

bool wxTTSSimpleHtmlParser::LookingAt(const wchar_t* prefix) const
{
    size_t i = 0;
    for (; prefix[i]; ++i)
    {
        if (m_pos + i >= m_length || m_data[m_pos + i] != prefix[i])
            return false;
    }
    return true;
}

void wxTTSSimpleHtmlParser::SkipWhitespace()
{
    while (!AtEnd() && IsWhitespace(m_data[m_pos]))
        ++m_pos;
}

wxString wxTTSSimpleHtmlParser::ReadName()
{
    if (AtEnd() || !wxTTSIsAlpha(m_data[m_pos]))
        return wxString();
    const size_t start = m_pos++;
    while (!AtEnd() && IsNameChar(m_data[m_pos]))
        ++m_pos;
    return wxString(m_data + start, m_pos - start);
}

wxString wxTTSSimpleHtmlParser::ReadWord()
{
    const size_t start = m_pos;
    while (!AtEnd() && !IsWhitespace(m_data[m_pos]) && m_data[m_pos] != wxT('>') &&
           m_data[m_pos] != wxT('='))
        ++m_pos;
    return wxString(m_data + start, m_pos - start);
}

wxString wxTTSSimpleHtmlParser::ReadQuotedString()
{
    ++m_pos;
    const size_t start = m_pos;
    while (!AtEnd() && m_data[m_pos] != wxT('"'))
        ++m_pos;
    wxString quoted(m_data + start, m_pos - start);
    if (!AtEnd())
        ++m_pos;
    return quoted;
}

wxString wxTTSSimpleHtmlParser::ReadNumber()
{
    const size_t start = m_pos;
    while (!AtEnd() && IsNumberChar(m_data[m_pos]))
        ++m_pos;
    return wxString(m_data + start, m_pos - start);
}

void wxTTSSimpleHtmlParser::ReadAttributes(wxTTSSimpleHtmlTag* tag)
{
    if (Current() == wxT('>'))
        return;
    while (!AtEnd())
    {
        SkipWhitespace();
        const wchar_t ch = Current();
        if (ch == wxT('"'))
        {
            tag->AddAttribute(ReadQuotedString(), wxString());
        }
        else if (!IsNumberChar(ch))
        {
            const wxString name = ReadWord();
            wxString value;
            SkipWhitespace();
            if (Current() == wxT('='))
            {
                ++m_pos;
                SkipWhitespace();
                if (Current() == wxT('"'))
                    value = ReadQuotedString();
                else if (!AtEnd() && Current() != wxT('>'))
                    value = ReadWord();
            }
            if (!name.empty())
                tag->AddAttribute(name, value);
        }
        else
        {
            tag->AddAttribute(ReadNumber(), wxString());
        }
        if (Current() == wxT('>'))
            break;
    }
}

void wxTTSSimpleHtmlParser::Tokenize()
{
    while (!AtEnd())
    {
        SkipWhitespace();
        if (AtEnd())
            break;
        if (LookingAt(L"<!--"))
        {
            m_pos += 4;
            while (!AtEnd() && !LookingAt(L"-->"))
                ++m_pos;
            if (!AtEnd())
                m_pos += 3;
        }
        else if (LookingAt(L"<!"))
        {
            m_pos += 2;
            SkipWhitespace();
            auto* tag = new wxTTSSimpleHtmlTag(ReadName(), wxTTS_SIMPLE_HTML_DIRECTIVE);
            m_root->AppendChild(tag);
            SkipWhitespace();
            ReadAttributes(tag);
            SkipWhitespace();
            if (Current() == wxT('>'))
                ++m_pos;
        }
        else if (LookingAt(L"</"))
        {
            m_pos += 2;
            SkipWhitespace();
            const wxString name = ReadName();
            SkipWhitespace();
            if (!AtEnd())
                ++m_pos;
            m_root->AppendChild(new wxTTSSimpleHtmlTag(name, wxTTS_SIMPLE_HTML_CLOSE));
        }
        else if (Current() == wxT('<'))
        {
            ++m_pos;
            SkipWhitespace();
            auto* tag = new wxTTSSimpleHtmlTag(ReadName(), wxTTS_SIMPLE_HTML_OPEN);
            m_root->AppendChild(tag);
            SkipWhitespace();
            ReadAttributes(tag);
            SkipWhitespace();
            if (Current() == wxT('>'))
                ++m_pos;
        }
        else if (Current() == wxT('&'))
        {
            const size_t start = ++m_pos;
            while (!AtEnd() && m_data[m_pos] != wxT(';'))
                ++m_pos;
            wxString name(m_data + start, m_pos - start);
            if (!AtEnd())
                ++m_pos;
            m_root->AppendChild(new wxTTSSimpleHtmlTag(name, wxTTS_SIMPLE_HTML_ENTITY));
        }
        else
        {
            const size_t start = m_pos;
            while (!AtEnd() && m_data[m_pos] != wxT('<'))
                ++m_pos;
            auto* tag = new wxTTSSimpleHtmlTag(TextName(), wxTTS_SIMPLE_HTML_TEXT);
            tag->m_text.assign(m_data + start, m_pos - start);
            m_root->AppendChild(tag);
        }
    }
}

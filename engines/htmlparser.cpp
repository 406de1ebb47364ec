/*
 * Turns HTML text into tokens in one forward pass that never backs up and never fails on bad
 * markup. A tokenizer reads tags, entities and text runs as views into the caller's text and hands
 * each to a sink, followed by that tag's attributes. The parser class is one user of this: it
 * keeps the text, makes a root tag and lets a builder sink copy each token into a child of that
 * root. Opening and closing tags are not matched, so the children form a flat list in document
 * order. Other callers can pass a sink of their own and skip the objects.
 */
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

// Rules for the characters after the first; ReadName wants a letter in front. So "h1" is read
// whole, while "1h" gives an empty name.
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
    // The shared name is left out here and put back by GetName; a text tag given another name
    // keeps that one.
    if (type != wxTTS_SIMPLE_HTML_TEXT || name != TextName())
        m_name = name;
}

const wxString& wxTTSSimpleHtmlTag::GetName() const
{
    // The type is tested too, because a tag such as "<>" has an empty name that must stay empty.
    return m_type == wxTTS_SIMPLE_HTML_TEXT && m_name.empty() ? TextName() : m_name;
}

wxTTSSimpleHtmlTag::~wxTTSSimpleHtmlTag()
{
    for (wxTTSSimpleHtmlAttribute* attribute = m_firstAttribute; attribute;)
    {
        // The link is read before the delete, as it lives in the object that goes away.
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

// The child must not be null or sit in another list: its links are overwritten here, and each
// parent deletes its children. The pointer to the last child spares a walk along the list for each
// token of a long page.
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

namespace
{
// The tokenizer's position in the text; every name, word and string it reads is a view.
class Tokenizer
{
public:
    Tokenizer(const wxChar* data, size_t length, wxTTSSimpleHtmlTokenSink& sink)
        : m_data(data), m_length(length), m_sink(sink)
    {
    }

    void Run();

private:
    struct View
    {
        const wxChar* data;
        size_t length;
    };

    bool AtEnd() const { return m_pos >= m_length; }
    // Gives 0 at the end, so comparing with a delimiter needs no bounds check. A null character in
    // the text looks the same, which is why loops ask AtEnd instead.
    wchar_t Current() const { return AtEnd() ? 0 : m_data[m_pos]; }
    bool LookingAt(const wchar_t* prefix) const;
    void SkipWhitespace();
    View ReadName();
    View ReadWord();
    View ReadQuotedString();
    View ReadNumber();
    void ReadAttributes();
    void Emit(wxTTSSimpleHtmlTagType type, View name, View text = View{nullptr, 0});

    const wxChar* m_data;
    size_t m_length;
    size_t m_pos = 0;
    wxTTSSimpleHtmlTokenSink& m_sink;
};

// Compares without moving the position; a prefix cut off by the end of the text does not match.
bool Tokenizer::LookingAt(const wchar_t* prefix) const
{
    size_t i = 0;
    for (; prefix[i]; ++i)
    {
        if (m_pos + i >= m_length || m_data[m_pos + i] != prefix[i])
            return false;
    }
    return true;
}

void Tokenizer::SkipWhitespace()
{
    while (!AtEnd() && IsWhitespace(m_data[m_pos]))
        ++m_pos;
}

// Without a leading letter nothing is consumed and the view is empty. "<1a>" thus opens a tag with
// no name, and ReadAttributes then reports "1" and "a".
Tokenizer::View Tokenizer::ReadName()
{
    if (AtEnd() || !wxTTSIsAlpha(m_data[m_pos]))
        return View{m_data + m_pos, 0};
    const size_t start = m_pos++;
    while (!AtEnd() && IsNameChar(m_data[m_pos]))
        ++m_pos;
    return View{m_data + start, m_pos - start};
}

// May be empty, when it starts at '>', '=' or whitespace; the caller has to move on by itself
// then.
Tokenizer::View Tokenizer::ReadWord()
{
    const size_t start = m_pos;
    while (!AtEnd() && !IsWhitespace(m_data[m_pos]) && m_data[m_pos] != wxT('>') && m_data[m_pos] != wxT('='))
        ++m_pos;
    return View{m_data + start, m_pos - start};
}

// Expects to stand on the opening quote. The view leaves out both quotes, and a '>' inside is
// plain content; with no closing quote the string runs to the end of the text.
Tokenizer::View Tokenizer::ReadQuotedString()
{
    ++m_pos;
    const size_t start = m_pos;
    while (!AtEnd() && m_data[m_pos] != wxT('"'))
        ++m_pos;
    const View quoted{m_data + start, m_pos - start};
    if (!AtEnd())
        ++m_pos;
    return quoted;
}

Tokenizer::View Tokenizer::ReadNumber()
{
    const size_t start = m_pos;
    while (!AtEnd() && IsNumberChar(m_data[m_pos]))
        ++m_pos;
    return View{m_data + start, m_pos - start};
}

// Reads up to the closing '>' and leaves it for Run to step over. Every round consumes something
// or stops at '>' or the end, which keeps the loop finite. The slash of "<br/>" comes out as an
// attribute named "/".
void Tokenizer::ReadAttributes()
{
    if (Current() == wxT('>'))
        return;
    while (!AtEnd())
    {
        SkipWhitespace();
        const wchar_t ch = Current();
        // A string with no name before it, as in <!DOCTYPE html PUBLIC "abc">, is reported as a
        // name without a value.
        if (ch == wxT('"'))
        {
            const View name = ReadQuotedString();
            m_sink.OnAttribute(name.data, name.length, nullptr, 0);
        }
        else if (!IsNumberChar(ch))
        {
            const View name = ReadWord();
            // A null pointer tells the sink that no value was given, while a="" gives a valid
            // pointer with length 0.
            View value{nullptr, 0};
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
            // The name is empty when only spaces were left before '>', as in <a b="c" >, or at a
            // stray '='. In "a=b=c" the second round skips the '=' and drops "c".
            if (name.length > 0)
                m_sink.OnAttribute(name.data, name.length, value.data, value.length);
        }
        else
        {
            // Only a bare number gets here: "<x 100%>" gives "100" and then "%", whereas
            // "width=100%" goes through ReadWord and stays whole.
            const View number = ReadNumber();
            m_sink.OnAttribute(number.data, number.length, nullptr, 0);
        }
        if (Current() == wxT('>'))
            break;
    }
}

void Tokenizer::Emit(wxTTSSimpleHtmlTagType type, View name, View text)
{
    const wxTTSSimpleHtmlTokenView token{type, name.data, name.length, text.data, text.length};
    m_sink.OnToken(token);
}

// Whitespace is skipped before each token, so blanks between tags make no token and a text run
// loses its leading blanks but keeps its trailing ones. The tests go from the longest prefix to
// the shortest, since "<!--" also matches "<!" and "<".
void Tokenizer::Run()
{
    while (!AtEnd())
    {
        SkipWhitespace();
        if (AtEnd())
            break;
        const wchar_t ch = m_data[m_pos];
        if (ch == wxT('<') && LookingAt(L"<!--"))
        {
            // Comments reach no sink; an unclosed one swallows the rest of the text.
            m_pos += 4;
            while (!AtEnd() && !LookingAt(L"-->"))
                ++m_pos;
            if (!AtEnd())
                m_pos += 3;
        }
        else if (ch == wxT('<') && LookingAt(L"<!"))
        {
            m_pos += 2;
            SkipWhitespace();
            // The token goes out before its attributes are read, because the sink ties attributes
            // to the latest token.
            Emit(wxTTS_SIMPLE_HTML_DIRECTIVE, ReadName());
            SkipWhitespace();
            ReadAttributes();
            SkipWhitespace();
            if (Current() == wxT('>'))
                ++m_pos;
        }
        else if (ch == wxT('<') && LookingAt(L"</"))
        {
            m_pos += 2;
            SkipWhitespace();
            const View name = ReadName();
            SkipWhitespace();
            if (!AtEnd())
                ++m_pos;
            Emit(wxTTS_SIMPLE_HTML_CLOSE, name);
        }
        else if (ch == wxT('<'))
        {
            ++m_pos;
            SkipWhitespace();
            Emit(wxTTS_SIMPLE_HTML_OPEN, ReadName());
            SkipWhitespace();
            ReadAttributes();
            SkipWhitespace();
            if (Current() == wxT('>'))
                ++m_pos;
        }
        else if (ch == wxT('&'))
        {
            // The name is what stands between '&' and ';', undecoded: "&#65;" gives "#65".
            const size_t start = ++m_pos;
            while (!AtEnd() && m_data[m_pos] != wxT(';'))
                ++m_pos;
            const View name{m_data + start, m_pos - start};
            if (!AtEnd())
                ++m_pos;
            Emit(wxTTS_SIMPLE_HTML_ENTITY, name);
        }
        else
        {
            // Only '<' ends the run, so an '&' further in stays in the text as written: "a &amp;
            // b" is a single text token.
            const size_t start = m_pos;
            while (!AtEnd() && m_data[m_pos] != wxT('<'))
                ++m_pos;
            Emit(wxTTS_SIMPLE_HTML_TEXT, View{nullptr, 0}, View{m_data + start, m_pos - start});
        }
    }
}

// Builds the parser's tokens, each appended to the root.
class TagBuilder : public wxTTSSimpleHtmlTokenSink
{
public:
    explicit TagBuilder(wxTTSSimpleHtmlTag* root) : m_root(root) {}

    void OnToken(const wxTTSSimpleHtmlTokenView& token) override
    {
        m_last = token.type == wxTTS_SIMPLE_HTML_TEXT
                     ? new wxTTSSimpleHtmlTag(TextName(), token.type, wxString(token.text, token.textLength))
                     : new wxTTSSimpleHtmlTag(wxString(token.name, token.nameLength), token.type);
        m_root->AppendChild(m_last);
    }

    // m_last is set by then, as Run emits a token before it reads attributes. A missing value and
    // an empty one both become an empty string here.
    void OnAttribute(const wxChar* name, size_t nameLength, const wxChar* value, size_t valueLength) override
    {
        m_last->AddAttribute(wxString(name, nameLength), value ? wxString(value, valueLength) : wxString());
    }

private:
    wxTTSSimpleHtmlTag* m_root;
    wxTTSSimpleHtmlTag* m_last = nullptr;
};
} // namespace

// The text needs no terminator, since each read is checked against length.
void wxTTSTokenizeHtml(const wxChar* text, size_t length, wxTTSSimpleHtmlTokenSink& sink)
{
    Tokenizer(text, length, sink).Run();
}

wxTTSSimpleHtmlParser::~wxTTSSimpleHtmlParser()
{
    Clear();
}

// Deletes all tags, so pointers obtained through GetTopLevelTag are invalid afterwards.
void wxTTSSimpleHtmlParser::Clear()
{
    delete m_root;
    m_root = nullptr;
    m_text.clear();
}

bool wxTTSSimpleHtmlParser::ParseFile(const wxString& path, const wxString& encoding)
{
    std::unique_ptr<wxMBConv> charset;
    if (!encoding.empty())
        charset = std::make_unique<wxCSConv>(encoding);
    // Read into a local, so that Clear runs only once the file has been read.
    wxString text;
    if (!wxTTSReadText(path, text, charset ? charset.get() : &wxConvUTF8))
        return false;
    Clear();
    // Large pages are tokenized where they were read, without another copy.
    m_text.swap(text);
    Start();
    return true;
}

// text must not belong to one of this parser's own tags, which Clear deletes before the copy is
// made.
bool wxTTSSimpleHtmlParser::ParseString(const wxString& text)
{
    Clear();
    m_text = text;
    Start();
    return true;
}

// Expects Clear to have run, because m_root is overwritten without a delete.
void wxTTSSimpleHtmlParser::Start()
{
    m_root = new wxTTSSimpleHtmlTag(wxT("TOPLEVEL"), wxTTS_SIMPLE_HTML_TOPLEVEL);
    TagBuilder builder(m_root);
    wxTTSTokenizeHtml(m_text.wc_str(), m_text.length(), builder);
}

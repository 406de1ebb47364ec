#pragma once

#include <wx/object.h>
#include <wx/string.h>

// A forgiving HTML tokenizer: the input becomes a flat list of tokens under one root, with no
// element tree and no failure on malformed markup.

enum wxTTSSimpleHtmlTagType
{
    wxTTS_SIMPLE_HTML_TEXT = 0,
    wxTTS_SIMPLE_HTML_TOPLEVEL = 1,
    wxTTS_SIMPLE_HTML_OPEN = 2,
    wxTTS_SIMPLE_HTML_CLOSE = 3,
    wxTTS_SIMPLE_HTML_DIRECTIVE = 4,
    wxTTS_SIMPLE_HTML_ENTITY = 5
};

// A token as the tokenizer finds it: views into the text being tokenized, valid during the
// call that hands it over.
struct wxTTSSimpleHtmlTokenView
{
    wxTTSSimpleHtmlTagType type;
    // The tag, directive or entity name as written; empty for a text run.
    const wxChar* name;
    size_t nameLength;
    // The characters of a text run; empty for other tokens.
    const wxChar* text;
    size_t textLength;
};

// Receives the tokens of a text in document order, each tag's attributes right after it.
class wxTTSSimpleHtmlTokenSink
{
public:
    virtual ~wxTTSSimpleHtmlTokenSink() = default;
    virtual void OnToken(const wxTTSSimpleHtmlTokenView& token) = 0;
    virtual void OnAttribute(const wxChar* name, size_t nameLength, const wxChar* value, size_t valueLength) {}
};

// Tokenizes text without making an object per token: what ParseString builds its tokens from,
// for callers that only walk them once.
void wxTTSTokenizeHtml(const wxChar* text, size_t length, wxTTSSimpleHtmlTokenSink& sink);

class wxTTSSimpleHtmlAttribute
{
public:
    wxTTSSimpleHtmlAttribute(const wxString& name, const wxString& value)
        : m_name(name), m_value(value) {}
    ~wxTTSSimpleHtmlAttribute();

    const wxString& GetName() const { return m_name; }
    const wxString& GetValue() const { return m_value; }
    wxTTSSimpleHtmlAttribute* GetNext() const { return m_next; }

private:
    friend class wxTTSSimpleHtmlTag;

    wxString m_name;
    wxString m_value;
    wxTTSSimpleHtmlAttribute* m_next = nullptr;
};

class wxTTSSimpleHtmlTag
{
public:
    // Text runs are all named "TEXT"; that name is not stored in each of them.
    wxTTSSimpleHtmlTag(const wxString& name, wxTTSSimpleHtmlTagType type, const wxString& text = wxString());
    // Attributes and children are deleted one after another, never by recursion along a list.
    ~wxTTSSimpleHtmlTag();

    wxTTSSimpleHtmlTag(const wxTTSSimpleHtmlTag&) = delete;
    wxTTSSimpleHtmlTag& operator=(const wxTTSSimpleHtmlTag&) = delete;

    const wxString& GetName() const;
    wxTTSSimpleHtmlTagType GetType() const { return m_type; }
    const wxString& GetText() const { return m_text; }
    wxTTSSimpleHtmlAttribute* GetFirstAttribute() const { return m_firstAttribute; }
    wxTTSSimpleHtmlTag* GetChildren() const { return m_firstChild; }
    wxTTSSimpleHtmlTag* GetNext() const { return m_next; }
    wxTTSSimpleHtmlTag* GetParent() const { return m_parent; }

    // Takes ownership.
    void AppendChild(wxTTSSimpleHtmlTag* child);
    void AddAttribute(const wxString& name, const wxString& value);

private:
    friend class wxTTSSimpleHtmlParser;

    wxString m_name;
    wxTTSSimpleHtmlTagType m_type;
    wxString m_text;
    wxTTSSimpleHtmlAttribute* m_firstAttribute = nullptr;
    wxTTSSimpleHtmlAttribute* m_lastAttribute = nullptr;
    wxTTSSimpleHtmlTag* m_firstChild = nullptr;
    wxTTSSimpleHtmlTag* m_lastChild = nullptr;
    wxTTSSimpleHtmlTag* m_next = nullptr;
    wxTTSSimpleHtmlTag* m_parent = nullptr;
};

class wxTTSSimpleHtmlParser : public wxObject
{
public:
    wxTTSSimpleHtmlParser() = default;
    ~wxTTSSimpleHtmlParser() override;

    // Reads the file in the given character set (UTF-8 when empty), its lines joined with "\n".
    // False when it cannot be read; the previous tokens then stay.
    bool ParseFile(const wxString& path, const wxString& encoding = wxString());
    bool ParseString(const wxString& text);
    wxTTSSimpleHtmlTag* GetTopLevelTag() const { return m_root; }
    void Clear();

private:
    void Start();

    wxTTSSimpleHtmlTag* m_root = nullptr;
    wxString m_text;
};

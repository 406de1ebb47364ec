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
    void Tokenize();
    bool LookingAt(const wchar_t* prefix) const;
    bool AtEnd() const { return m_pos >= m_length; }
    wchar_t Current() const { return AtEnd() ? 0 : m_data[m_pos]; }
    void SkipWhitespace();
    wxString ReadName();
    wxString ReadWord();
    wxString ReadQuotedString();
    wxString ReadNumber();
    void ReadAttributes(wxTTSSimpleHtmlTag* tag);

    wxTTSSimpleHtmlTag* m_root = nullptr;
    wxString m_text;
    const wchar_t* m_data = nullptr;
    size_t m_pos = 0;
    size_t m_length = 0;
};

#include "library/bookview.h"

#include "engines/htmlparser.h"
#include "engines/textlines.h"

#include <wx/html/htmlpars.h>
#include <wx/stream.h>

#include <vector>

namespace
{
bool NameIs(const wxString& name, const wxChar* lower)
{
    return name.IsSameAs(lower, false);
}

bool IsHeading(const wxString& name)
{
    return name.length() == 2 && (name[0] == wxT('h') || name[0] == wxT('H')) && name[1] >= wxT('1') &&
           name[1] <= wxT('5');
}

// <title/>, <script .../>: written as an open tag with a last attribute "/".
bool ClosesItself(const wxTTSSimpleHtmlTag* tag)
{
    const wxTTSSimpleHtmlAttribute* last = nullptr;
    for (const wxTTSSimpleHtmlAttribute* attribute = tag->GetFirstAttribute(); attribute; attribute = attribute->GetNext())
        last = attribute;
    return last && last->GetName() == wxT("/");
}

// Elements that stand on lines of their own, beside paragraphs, headings and lists: without a line
// end their words would run into the next block's ("One block.Two block").
bool IsBlock(const wxString& name)
{
    static const wxChar* const blocks[] = {wxT("div"),    wxT("blockquote"), wxT("section"), wxT("article"),
                                           wxT("aside"),  wxT("header"),     wxT("footer"),  wxT("nav"),
                                           wxT("main"),   wxT("figure"),     wxT("figcaption"), wxT("table"),
                                           wxT("caption"), wxT("tr"),        wxT("dl"),      wxT("dt"),
                                           wxT("dd"),     wxT("pre"),        wxT("hr"),      wxT("address"),
                                           wxT("center"), wxT("h6")};
    for (const wxChar* block : blocks)
    {
        if (NameIs(name, block))
            return true;
    }
    return false;
}

bool IsCell(const wxString& name)
{
    return NameIs(name, wxT("td")) || NameIs(name, wxT("th"));
}

bool IsBlank(const wxString& text)
{
    for (const wxUniChar ch : text)
    {
        if (ch != wxT(' ') && ch != wxT('\t') && ch != wxT('\n') && ch != wxT('\r'))
            return false;
    }
    return true;
}

// The tokenizer drops the white space that starts a token, which would join the words on either
// side of an inline tag or a reference ("<i>Moby</i> Dick", "&copy; 1851"); a blank written as a
// reference is kept.
wxString KeepBlanks(const wxString& html)
{
    wxString kept;
    kept.reserve(html.length() + html.length() / 8);
    const size_t length = html.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar ch = html[i];
        kept += ch;
        if (ch != wxT('>') && ch != wxT(';'))
            continue;
        size_t next = i + 1;
        while (next < length && (html[next] == wxT(' ') || html[next] == wxT('\t') || html[next] == wxT('\n') ||
                                 html[next] == wxT('\r')))
            ++next;
        if (next > i + 1)
        {
            kept += wxT("&#32;");
            i = next - 1;
        }
    }
    return kept;
}

class TextWriter
{
public:
    void Write(const wxString& text) { m_text += text; }

    // Text that can end a heading; blanks do not count.
    void WriteText(const wxString& text)
    {
        const bool blank = IsBlank(text);
        // The marker ends with its own blank.
        if (blank && m_text.length() == m_markerEnd)
            return;
        m_text += text;
        if (!blank)
            m_lastText = text;
    }

    // A numbered item's "1. ", which the item's text follows on its line.
    void WriteMarker(const wxString& marker)
    {
        m_text += marker;
        m_markerEnd = m_text.length();
    }

    // Ends the current line unless it holds no text yet, or only a list item's number.
    void StartLine()
    {
        for (size_t i = m_text.length(); i > 0 && i != m_markerEnd; --i)
        {
            const wxUniChar ch = m_text[i - 1];
            if (ch == wxT('\n'))
                return;
            if (ch != wxT(' ') && ch != wxT('\t'))
            {
                m_text += wxT("\n");
                return;
            }
        }
    }

    // A blank after a table cell's words, so they do not run into the next cell's.
    void EndCell()
    {
        if (!m_text.empty() && !IsBlank(wxString(m_text.Last())))
            m_text += wxT(" ");
    }

    // A heading ends with a full stop unless its text already ends a sentence or clause.
    void EndHeading()
    {
        wxString last = m_lastText;
        last.Trim(true).Trim(false);
        if (last.empty() || wxString(wxT(".,!?")).Find(last.Last()) == wxNOT_FOUND)
        {
            while (!m_text.empty() && (m_text.Last() == wxT(' ') || m_text.Last() == wxT('\t')))
                m_text.RemoveLast();
            m_text += wxT(".");
        }
        m_text += wxT("\n\n");
    }

    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
    wxString m_lastText;
    size_t m_markerEnd = wxString::npos;
};

wxString DecodeEntity(const wxHtmlEntitiesParser& entities, const wxString& name)
{
    if (name == wxT("copy"))
        return wxT("copyright");
    if (name == wxT("nbsp"))
        return wxT(" ");
    const wxChar ch = entities.GetEntityChar(name);
    if (!ch)
        return wxString();
    return ch == 0xA0 ? wxString(wxT(" ")) : wxString(ch);
}

// References inside a text run, which the tokenizer leaves in the text.
wxString DecodeText(const wxHtmlEntitiesParser& entities, wxString text)
{
    text.Replace(wxT("\n"), wxT(" "));
    if (text.find(wxT('&')) == wxString::npos)
        return text;
    text.Replace(wxT("&copy;"), wxT("copyright"));
    text = entities.Parse(text);
    text.Replace(wxString(wxUniChar(0xA0)), wxT(" "));
    return text;
}
} // namespace

bool SyBookView::HtmlToText(const wxString& htmlPath, wxOutputStream& output)
{
    wxString html;
    if (!wxTTSReadText(htmlPath, html))
        return false;
    wxTTSSimpleHtmlParser parser;
    parser.ParseString(KeepBlanks(html));
    html.clear();

    const wxHtmlEntitiesParser entities;
    struct List
    {
        bool ordered;
        int counter;
    };
    std::vector<List> lists;
    bool skipping = false;
    TextWriter writer;
    for (const wxTTSSimpleHtmlTag* tag = parser.GetTopLevelTag()->GetChildren(); tag; tag = tag->GetNext())
    {
        const wxTTSSimpleHtmlTagType type = tag->GetType();
        if (type == wxTTS_SIMPLE_HTML_TEXT || type == wxTTS_SIMPLE_HTML_ENTITY)
        {
            if (!skipping)
                writer.WriteText(type == wxTTS_SIMPLE_HTML_TEXT ? DecodeText(entities, tag->GetText())
                                                                 : DecodeEntity(entities, tag->GetName()));
            continue;
        }
        if (type != wxTTS_SIMPLE_HTML_OPEN && type != wxTTS_SIMPLE_HTML_CLOSE)
            continue;
        const bool open = type == wxTTS_SIMPLE_HTML_OPEN;
        const wxString& name = tag->GetName();
        if (NameIs(name, wxT("ol")) || NameIs(name, wxT("ul")))
        {
            if (open)
            {
                writer.Write(wxT("\n"));
                lists.push_back({NameIs(name, wxT("ol")), 0});
            }
            else if (!lists.empty())
            {
                lists.pop_back();
                writer.StartLine();
            }
        }
        else if (NameIs(name, wxT("li")))
        {
            if (open && !lists.empty())
            {
                List& list = lists.back();
                ++list.counter;
                writer.StartLine();
                if (list.ordered)
                    writer.WriteMarker(wxString::Format(wxT("%d. "), list.counter));
            }
        }
        else if (NameIs(name, wxT("p")))
        {
            if (open)
                writer.StartLine();
            else
                writer.Write(wxT("\n\n"));
        }
        else if (IsBlock(name))
        {
            writer.StartLine();
        }
        else if (IsCell(name))
        {
            if (!open)
                writer.EndCell();
        }
        else if (NameIs(name, wxT("br")))
        {
            writer.Write(wxT("\n"));
        }
        else if (NameIs(name, wxT("title")) || NameIs(name, wxT("style")) || NameIs(name, wxT("script")))
        {
            skipping = open && !ClosesItself(tag);
        }
        else if (IsHeading(name))
        {
            if (open)
                writer.Write(wxT("\n"));
            else
                writer.EndHeading();
        }
    }

    std::string bytes;
    wxTTSToUtf8(writer.GetText(), bytes);
    output.Write(bytes.data(), bytes.size());
    return output.LastWrite() == bytes.size();
}

wxString SyBookView::TidyLines(const wxArrayString& lines)
{
    wxString text;
    bool anyText = false;
    int blanks = 0;
    for (wxString line : lines)
    {
        line.Trim(true).Trim(false);
        if (!line.empty())
        {
            text << line << wxT("\n");
            anyText = true;
            blanks = 0;
        }
        else if (anyText && blanks < 2)
        {
            text << wxT("\n");
            ++blanks;
        }
    }
    return text;
}

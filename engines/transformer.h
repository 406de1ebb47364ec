#pragma once

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <bitset>

class wxOutputStream;
class wxTextOutputStream;
class wxTTSSimpleHtmlParser;

// Bits telling the transformer what to do with a text before an engine speaks it.
enum wxTTSTransformFlags
{
    wxTTS_TRANSFORM_SUBSTITUTE = 0x1,
    wxTTS_TRANSFORM_BLANK_TITLE = 0x2,
    wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION = 0x4,
    wxTTS_TRANSFORM_BLANK_XML_DECLARATION = 0x8,
    wxTTS_TRANSFORM_NATIVE = 0x10,
    wxTTS_TRANSFORM_HTML_TO_TEXT = 0x20,
    wxTTS_TRANSFORM_HTML_TO_SAPI = 0x40,
    wxTTS_TRANSFORM_HTML_TO_SSML = 0x80,
    wxTTS_TRANSFORM_TEXT_TO_SAPI = 0x100,
    wxTTS_TRANSFORM_TEXT_TO_SSML = 0x200,
    wxTTS_TRANSFORM_ANNOUNCE_HEADINGS = 0x400,
    wxTTS_TRANSFORM_NUMBER_LISTS = 0x800
};

// Every conversion into another format.
constexpr int wxTTS_TRANSFORM_CONVERSIONS = 0x3E0;

// Where a scan of markup stands at the end of a piece of it, so that the next piece (the next
// line of a file) goes on from there.
enum class wxTTSMarkupState
{
    Text,
    Tag,
    Comment
};

// The custom pronunciations and the rewriting of text and HTML into what an engine reads:
// word substitution, punctuation simplification, and SAPI XML or SSML markup.
class wxTTSTransformer
{
public:
    wxTTSTransformer() = default;
    virtual ~wxTTSTransformer() = default;

    virtual bool Clear();
    virtual void RebuildMap();
    // Replaces whole words (runs of letters and digits, any case) by their replacements; a
    // replacement is never scanned again. True when a word was replaced.
    virtual bool SubstituteWords(const wxString& in, wxString& out, int flags);
    // The same in markup (HTML, SSML, SAPI XML, or plain text once escaped): tags, comments and
    // references such as "&amp;" are not text and stay as they are. state, when given, carries a
    // tag or comment left open at the end of in over to the next call.
    bool SubstituteWordsInMarkup(const wxString& in, wxString& out, int flags,
                                 wxTTSMarkupState* state = nullptr);
    virtual bool TransformFile(const wxString& inputFile, const wxString& outputFile, int flags);
    virtual bool SavePronunciations(const wxString& path);
    virtual bool LoadPronunciations(const wxString& path);
    virtual bool ConvertFormat(const wxString& inputFile, wxOutputStream& outputStream,
                               wxTextOutputStream& textStream, int flags);
    virtual bool HtmlToSpeechXml(const wxString& inputFile, wxOutputStream& outputStream,
                                 wxTextOutputStream& textStream, int flags);
    virtual bool WrapText(const wxString& inputFile, wxOutputStream& outputStream,
                          wxTextOutputStream& textStream, int flags);

    // The conversions of text already read: HtmlToSpeechXml of a page, WrapText of lines (each
    // followed by "\n"). Text in memory always converts.
    void HtmlStringToSpeechXml(const wxString& html, wxOutputStream& outputStream,
                               wxTextOutputStream& textStream, int flags);
    void WrapString(const wxString& lines, wxTextOutputStream& textStream, int flags);

    void Add(const wxString& word, const wxString& replacement);
    void Insert(const wxString& word, const wxString& replacement, size_t index);
    void RemoveAt(size_t index);
    wxString GetReplacement(const wxString& word) const;
    bool HasWord(const wxString& word) const;
    const wxArrayString& GetWords() const { return m_words; }
    const wxArrayString& GetReplacements() const { return m_replacements; }
    void SetReplacement(size_t index, const wxString& text);
    const wxString& GetHelpText() const { return m_helpText; }

    // Adds the entries of pronunciation lines ("word,replacement"); lines without a comma or
    // with an empty word or replacement are skipped. Gives the number added.
    size_t AddPronunciations(const wxArrayString& lines);
    // The body of an HTML conversion: the parsed tokens as plain text, SAPI XML or SSML in UTF-8
    // with the platform's line ends, without header and footer. Markup output is always
    // well-formed XML.
    void WriteSpeechMarkup(const wxTTSSimpleHtmlParser& parser, wxOutputStream& outputStream,
                           int flags) const;
    // The same for a page not parsed yet: its tokens are written as they are found, none kept.
    void WriteSpeechMarkup(const wxString& html, wxOutputStream& outputStream, int flags) const;

private:
    bool Lookup(const wxString& lowerWord, wxString* replacement) const;
    // Word substitution into out, which is left alone when nothing was replaced; markup, when
    // given, is where a markup scan stands.
    bool Substitute(const wxChar* data, size_t length, wxString& out, wxTTSMarkupState* markup);
    // One line of TransformFile; the rewritten line goes into line when anything changed.
    bool RewriteLine(const wxChar* data, size_t length, int flags, bool escape, wxTTSMarkupState* markup,
                     wxString& line);
    // Whether a word beginning with this character may be listed; most words of a text are
    // passed over on their first letter, without being lowered and looked up.
    bool MayBeListed(wxChar first);

    wxArrayString m_words;
    wxArrayString m_replacements;
    wxStringToStringHashMap m_map;
    bool m_mapStale = true;
    // The first letters of the listed words that are ASCII; rebuilt when the lists change.
    std::bitset<128> m_asciiFirsts;
    bool m_firstsStale = true;
    wxString m_helpText;
};

bool wxTTSReplaceChar(wxString& text, wxUniChar oldChar, wxUniChar newChar);

// Plain text that will be marked up: "&", "<" and ">" become references.
void wxTTSEscapeXmlText(wxString& text);
// Whether the flags wrap plain text in markup, so that the text must be escaped first.
bool wxTTSWrapsPlainText(int flags);
// Whether the flags say the input is markup already (HTML, or the engine's own).
bool wxTTSInputIsMarkup(int flags);

// The fixed texts around converted documents.
extern const wchar_t wxTTS_SAPI_HEADER[];
extern const wchar_t wxTTS_SAPI_FOOTER[];
extern const wchar_t wxTTS_SSML_HEADER[];
extern const wchar_t wxTTS_SSML_FOOTER[];

// Tokenizes arbitrary bytes as HTML and converts the tokens to plain text, SAPI XML and SSML;
// every markup document produced must be well-formed XML, and the conversion straight from the
// text must give the same bytes as the one through the parser's tokens.
#include "engines/htmlparser.h"
#include "engines/transformer.h"

#include <expat.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <cstdio>
#include <cstdlib>

namespace
{
std::string BytesOf(const wxMemoryOutputStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool IsWellFormed(const std::string& bytes)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    if (!ok)
        std::fprintf(stderr, "not well-formed: %s\n%s\n", XML_ErrorString(XML_GetErrorCode(parser)),
                     bytes.c_str());
    XML_ParserFree(parser);
    return ok;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty())
        text = wxString::From8BitData(bytes, size);

    wxTTSSimpleHtmlParser parser;
    parser.ParseString(text);
    wxTTSTransformer transformer;
    // Entries named like references, tags and attributes: replacing words never touches markup.
    wxTTSTransformer words;
    for (const wchar_t* word : {L"amp", L"lt", L"gt", L"quot", L"apos", L"speak", L"sapi", L"xml", L"version"})
        words.Add(word, wxT("word"));
    words.RebuildMap();
    const struct
    {
        int flags;
        const wchar_t* header;
        const wchar_t* footer;
    } outputs[] = {
        {0x20 | 0x400 | 0x800, L"", L""},
        {0x40, wxTTS_SAPI_HEADER, wxTTS_SAPI_FOOTER},
        {0x80 | 0x400 | 0x800, wxTTS_SSML_HEADER, wxTTS_SSML_FOOTER},
    };
    for (const auto& output : outputs)
    {
        wxMemoryOutputStream stream;
        {
            wxTextOutputStream textStream(stream, wxEOL_NATIVE, wxConvUTF8);
            textStream.WriteString(output.header);
            transformer.WriteSpeechMarkup(parser, stream, output.flags);
            textStream.WriteString(output.footer);
        }
        // Written as the tokens are found, the page gives the same bytes as through the parser.
        wxMemoryOutputStream streamed;
        transformer.WriteSpeechMarkup(text, streamed, output.flags);
        const std::string body = BytesOf(streamed);
        const std::string markup = BytesOf(stream);
        const wxScopedCharBuffer header = wxString(output.header).utf8_str();
        if (markup.compare(header.length(), body.size(), body) != 0 ||
            markup.size() != header.length() + body.size() + wxString(output.footer).utf8_str().length())
        {
            std::fprintf(stderr, "streamed and parsed markup differ\n");
            std::abort();
        }
        if (!*output.header)
            continue;
        if (!IsWellFormed(markup))
            std::abort();
        wxString substituted;
        words.SubstituteWordsInMarkup(wxString::FromUTF8(markup.data(), markup.size()), substituted, 0x1);
        const wxScopedCharBuffer utf8 = substituted.utf8_str();
        if (!IsWellFormed(std::string(utf8.data(), utf8.length())))
            std::abort();
    }
    return 0;
}

// Speed of turning HTML into speech input: a generated page of several MB converted to SSML and
// to plain text, the full eSpeak path (rewriting plus SSML), a 200 KB chapter, and a bare expat
// character-data pass over the same bytes for comparison.
#include "engines/transformer.h"

#include <expat.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
// Well-formed XHTML, so that expat reads the same bytes; the named entities are skipped by it
// because the document type is external.
std::string MakePage(size_t targetBytes)
{
    std::string page =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
        "<html><head><title>Generated chapter</title></head><body>\n";
    for (int section = 1; page.size() < targetBytes; ++section)
    {
        page += "<h2>Section " + std::to_string(section) + "</h2>\n";
        for (int p = 0; p < 6; ++p)
            page += "<p>The caf&eacute; on the corner opened at dawn &amp; the baker&rsquo;s "
                    "bread was warm &mdash; &ldquo;fresh,&rdquo; she said, &copy; nobody. "
                    "Tomatoes, <b>onions</b> and <i>garlic</i> filled the&nbsp;baskets; "
                    "prices rose by 5&#37; again this year.<br/>A second line followed.</p>\n";
        page += "<ol><li>First point</li><li>Second point</li><li>Third &lt;point&gt;</li></ol>\n"
                "<ul><li>Apples</li><li>Pears</li></ul>\n";
    }
    page += "</body></html>\n";
    return page;
}

double BestSeconds(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void ConvertTo(wxTTSTransformer& transformer, const wxString& in, const wxString& out, int flags)
{
    wxFFileOutputStream output(out, wxT("wb"));
    wxTextOutputStream text(output, wxEOL_NATIVE, wxConvUTF8);
    transformer.HtmlToSpeechXml(in, output, text, flags);
}

size_t ExpatCharacters(const std::string& bytes)
{
    size_t characters = 0;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &characters);
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length)
                                { *static_cast<size_t*>(data) += static_cast<size_t>(length); });
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_OK)
        std::fprintf(stderr, "expat: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
    XML_ParserFree(parser);
    return characters;
}

bool WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    const wxString dir = wxFileName::GetTempDir();
    const wxString page = wxFileName::CreateTempFileName(dir + wxFILE_SEP_PATH + wxT("bench-page"));
    const wxString chapter = wxFileName::CreateTempFileName(dir + wxFILE_SEP_PATH + wxT("bench-chapter"));
    const wxString out = wxFileName::CreateTempFileName(dir + wxFILE_SEP_PATH + wxT("bench-out"));

    const std::string pageBytes = MakePage(8 << 20);
    const std::string chapterBytes = MakePage(200 << 10);
    if (!WriteFile(page, pageBytes) || !WriteFile(chapter, chapterBytes))
    {
        std::fprintf(stderr, "cannot write the test pages\n");
        return 1;
    }

    wxTTSTransformer transformer;
    transformer.Add(wxT("tomatoes"), wxT("tomahtoes"));
    transformer.Add(wxT("garlic"), wxT("garlick"));
    transformer.RebuildMap();
    const double mb = pageBytes.size() / 1e6;

    const double ssml = BestSeconds(10, [&] { ConvertTo(transformer, page, out, 0x880); });
    const double plain = BestSeconds(10, [&] { ConvertTo(transformer, page, out, 0x20); });
    const double espeak = BestSeconds(10, [&] { transformer.TransformFile(page, out, 0x885); });
    size_t characters = 0;
    const double expat = BestSeconds(10, [&] { characters = ExpatCharacters(pageBytes); });
    const double chapterSsml = BestSeconds(100, [&] { ConvertTo(transformer, chapter, out, 0x880); });
    const double chapterEspeak = BestSeconds(100, [&] { transformer.TransformFile(chapter, out, 0x885); });

    std::printf("page: %.2f MB of HTML\n", mb);
    std::printf("HTML to SSML:                 %7.1f MB/s\n", mb / ssml);
    std::printf("HTML to plain text:           %7.1f MB/s\n", mb / plain);
    std::printf("eSpeak path (rewrite + SSML): %7.1f MB/s\n", mb / espeak);
    std::printf("bare expat character data:    %7.1f MB/s (%zu characters)\n", mb / expat, characters);
    std::printf("SSML / expat time ratio:      %7.2f\n", ssml / expat);
    std::printf("200 KB chapter to SSML:       %7.2f ms\n", chapterSsml * 1e3);
    std::printf("200 KB chapter, eSpeak path:  %7.2f ms\n", chapterEspeak * 1e3);

    wxRemoveFile(page);
    wxRemoveFile(chapter);
    wxRemoveFile(out);
    return 0;
}

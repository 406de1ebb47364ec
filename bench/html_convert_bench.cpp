// Speed of turning HTML into speech input, against a bare expat pass over the same bytes in the
// same process: each repeat converts the page in memory (bytes decoded, tokenized and written
// as SSML into a counting sink) and runs expat over it, in alternating order, and the ratio of
// the two is taken per repeat. Printed: medians and spreads (lowest to highest) of the ratios,
// for a page of several MB and a 200 KB chapter, and the full eSpeak path (pronunciations and
// punctuation rewritten, then SSML) from file to file beside them.
#include "engines/textlines.h"
#include "engines/transformer.h"

#include <expat.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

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

double Seconds(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The page as the engines convert it, from its bytes, into memory; gives the bytes written.
size_t ConvertToSsml(wxTTSTransformer& transformer, const std::string& bytes)
{
    wxString html;
    wxTTSDecodeAuto(bytes, html);
    wxCountingOutputStream sink;
    wxTextOutputStream text(sink, wxEOL_NATIVE, wxConvUTF8);
    transformer.HtmlStringToSpeechXml(html, sink, text, wxTTS_TRANSFORM_HTML_TO_SSML | wxTTS_TRANSFORM_NUMBER_LISTS);
    text.Flush();
    return sink.GetLength();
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

struct Spread
{
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// Each repeat times the work and the reference back to back, the order alternating, and keeps
// the ratio of the two; also gives the work's own times.
struct Paired
{
    Spread ratio;
    Spread work;
    Spread reference;
};

Paired Pair(int repeats, const std::function<void()>& work, const std::function<void()>& reference)
{
    std::vector<double> ratios, works, references;
    for (int i = 0; i < repeats; ++i)
    {
        double w, r;
        if (i % 2)
        {
            r = Seconds(reference);
            w = Seconds(work);
        }
        else
        {
            w = Seconds(work);
            r = Seconds(reference);
        }
        ratios.push_back(w / r);
        works.push_back(w);
        references.push_back(r);
    }
    return {SpreadOf(ratios), SpreadOf(works), SpreadOf(references)};
}

void Report(const char* what, const Paired& paired, double megabytes)
{
    std::printf("%-34s %5.2fx (%.2f-%.2f)   %7.2f ms, %6.1f MB/s   expat %6.2f ms\n", what, paired.ratio.median,
                paired.ratio.low, paired.ratio.high, paired.work.median * 1e3, megabytes / paired.work.median,
                paired.reference.median * 1e3);
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer(argc, argv);
    const std::string pageBytes = MakePage(8 << 20);
    const std::string chapterBytes = MakePage(200 << 10);

    wxTTSTransformer transformer;
    transformer.Add(wxT("tomatoes"), wxT("tomahtoes"));
    transformer.Add(wxT("garlic"), wxT("garlick"));
    transformer.RebuildMap();
    const double pageMb = pageBytes.size() / 1e6;
    const double chapterMb = chapterBytes.size() / 1e6;

    size_t written = 0, characters = 0;
    const Paired page = Pair(
        15, [&] { written = ConvertToSsml(transformer, pageBytes); },
        [&] { characters = ExpatCharacters(pageBytes); });
    const Paired chapter = Pair(
        101, [&] { ConvertToSsml(transformer, chapterBytes); }, [&] { ExpatCharacters(chapterBytes); });

    const wxString dir = wxFileName::GetTempDir();
    const wxString in = wxFileName::CreateTempFileName(dir + wxFILE_SEP_PATH + wxT("bench-page"));
    const wxString out = wxFileName::CreateTempFileName(dir + wxFILE_SEP_PATH + wxT("bench-out"));
    if (!WriteFile(in, pageBytes))
    {
        std::fprintf(stderr, "cannot write the test page\n");
        return 1;
    }
    const int espeakFlags = wxTTS_TRANSFORM_SUBSTITUTE | wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION |
                            wxTTS_TRANSFORM_HTML_TO_SSML | wxTTS_TRANSFORM_NUMBER_LISTS;
    const Paired espeak = Pair(
        15, [&] { transformer.TransformFile(in, out, espeakFlags); }, [&] { ExpatCharacters(pageBytes); });
    wxRemoveFile(in);
    wxRemoveFile(out);

    std::printf("page %.2f MB of HTML (%zu bytes of SSML, expat saw %zu characters)\n", pageMb, written, characters);
    std::printf("ratio to a bare expat pass over the same bytes: median (lowest-highest), then medians\n");
    Report("page to SSML, in memory", page, pageMb);
    Report("200 KB chapter to SSML, in memory", chapter, chapterMb);
    Report("page, eSpeak path, file to file", espeak, pageMb);
    return 0;
}

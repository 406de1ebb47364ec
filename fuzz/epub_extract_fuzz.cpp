// Feeds arbitrary bytes to the epub reader as a book file: the listing of its entries, the
// package document and the bounded extraction of every page with its title and its text. Each run must leave
// no temporary file behind and no extracted file larger than its bound.
#include "library/bookview.h"
#include "library/epubarchive.h"
#include "library/epubinfo.h"
#include "library/epubreader.h"
#include "library/tempfile.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
constexpr wxFileOffset kMaxPageBytes = 1 << 20;
wxString g_folder;
wxString g_book;

void RemoveFolder()
{
    wxFileName::Rmdir(g_folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    char pattern[] = "/tmp/epubfuzz-XXXXXX";
    if (!mkdtemp(pattern))
        abort();
    g_folder = pattern;
    g_book = g_folder + "/book.epub";
    // Temporary files of the code under test go here too, where each run checks for them.
    wxSetEnv("TMPDIR", g_folder + "/tmp");
    wxFileName::Mkdir(g_folder + "/tmp", 0700);
    atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        wxFFile file(g_book, "wb");
        if (!file.IsOpened() || file.Write(data, size) != size)
            abort();
    }
    {
        EpArchive archive(g_book);
        ebBasicInfo info;
        ebFileLocations locations;
        wxString opfEntry;
        ReadEpub(archive, info, locations, &opfEntry);
        for (size_t i = 0; i < archive.GetCount() && i < 64; ++i)
        {
            SyTempFile page(wxT("epubpage"));
            if (!archive.Extract(i, page.Path(), kMaxPageBytes))
                continue;
            if (wxFileName::GetSize(page.Path()) > static_cast<wxULongLong>(kMaxPageBytes))
                abort();
            GetHtmlTitle(page.Path());
            wxMemoryOutputStream text;
            SyBookView::HtmlToText(page.Path(), text);
        }
    }
    wxArrayString left;
    wxDir::GetAllFiles(g_folder + "/tmp", &left);
    if (!left.empty())
    {
        fprintf(stderr, "temporary file left: %s\n", static_cast<const char*>(left[0].utf8_str()));
        abort();
    }
    return 0;
}

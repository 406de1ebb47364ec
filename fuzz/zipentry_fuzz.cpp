// Feeds arbitrary bytes to the zip lookup and extraction that read books from outside; every
// entry path the folder helper gives must lie below its folder.
#include "core/ziputils.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
wxString g_output;

void RemoveOutput()
{
    wxRemoveFile(g_output);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    g_output = wxFileName::CreateTempFileName("zipfuzz");
    atexit(RemoveOutput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream memory(data, size);
    wxZipInputStream zip(memory);
    for (int entries = 0; entries < 16; ++entries)
    {
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(zip, "*", true));
        if (!entry)
            break;
        wxString path;
        if (GetZipEntryPathBelow(wxT("/book"), *entry, path) &&
            (!path.StartsWith(wxT("/book/")) || path.Contains(wxT("/../")) || path.EndsWith(wxT("/.."))))
            std::abort();
        ExtractZipEntry(zip, g_output, *entry, 1 << 20);
    }
    return 0;
}

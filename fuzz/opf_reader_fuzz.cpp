// Feeds arbitrary bytes to the package-document reader, as an epub's OPF, and walks what it read
// the way the book module and the book menu do.
#include "library/epubinfo.h"
#include "library/epubreader.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ebBasicInfo info;
    ebFileLocations locations;
    ReadOpf(std::string(reinterpret_cast<const char*>(data), size), info, locations);
    for (int field = 0; field < ebBasicInfo::FieldCount; ++field)
    {
        const auto which = static_cast<ebBasicInfo::Field>(field);
        info.JoinValues(which, wxT(","), true);
        info.JoinValues(which, wxT("\n"), false);
    }
    for (const ebHtmlFile& file : locations.m_files)
    {
        file.IsHtml();
        file.GetHtmlPath(locations);
        GetArchivePath(file.m_href, wxT("OEBPS"), locations.m_baseFolder);
        locations.FindHtmlFile(file.m_href);
    }
    return 0;
}

// Loads each input as a library file and merges it over itself as a change file, saves the
// result, reloads that and saves again: the two saves must be identical.
#include "library/resourcelibrary.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SyResourceLibrary library;
    library.LoadBytes(bytes, 0);
    library.LoadBytes(bytes, SyLIBRARY_MERGE);
    const std::string first = library.SaveBytes(false);

    SyResourceLibrary reloaded;
    if (!reloaded.LoadBytes(first, 0))
        abort();
    if (reloaded.SaveBytes(false) != first)
        abort();
    return 0;
}

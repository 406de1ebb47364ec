// Feeds arbitrary bytes to the commands.dat reader. Whatever it keeps must save, and what it
// saves must read back completely and save to the same bytes.
#include "commands/editorcommandmanager.h"
#include "core/binarystream.h"

#include <wx/init.h>

#include <cstdlib>

namespace
{
class FuzzCommandManager : public wxEditorCommandManager
{
public:
    bool RunDefault(const wxString&) override { return false; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;

    FuzzCommandManager store;
    SyBinaryReader reader(data, size);
    store.Load(reader);

    SyBinaryWriter first;
    store.Save(first);
    FuzzCommandManager reloaded;
    SyBinaryReader again(first.Bytes());
    if (!reloaded.Load(again))
        abort();
    SyBinaryWriter second;
    reloaded.Save(second);
    if (second.Bytes() != first.Bytes())
        abort();
    return 0;
}

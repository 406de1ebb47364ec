// Writes the commands.dat fixtures of the tests as the fuzz target's seeds.
#include "fuzz/seedfile.h"
#include "tests/commands/commandsbytes.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const std::string full = FullStoreBytes().Bytes();
    bool ok = WriteSeedFile(folder, "empty", EmptyStoreBytes().Bytes());
    ok = WriteSeedFile(folder, "full", full) && ok;
    ok = WriteSeedFile(folder, "legacy", LegacyStoreBytes().Bytes()) && ok;
    ok = WriteSeedFile(folder, "truncated", full.substr(0, full.size() / 2)) && ok;
    return ok ? 0 : 1;
}

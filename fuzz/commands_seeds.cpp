// Writes the commands.dat fixtures of the tests as the fuzz target's seeds.
#include "tests/commands/commandsbytes.h"

#include <cstdio>
#include <string>

namespace
{
bool Write(const std::string& folder, const char* name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const std::string full = FullStoreBytes().Bytes();
    bool ok = Write(folder, "empty", EmptyStoreBytes().Bytes());
    ok = Write(folder, "full", full) && ok;
    ok = Write(folder, "legacy", LegacyStoreBytes().Bytes()) && ok;
    ok = Write(folder, "truncated", full.substr(0, full.size() / 2)) && ok;
    return ok ? 0 : 1;
}

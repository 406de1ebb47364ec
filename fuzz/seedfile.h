#pragma once

#include <cstdio>
#include <string>

// Writes one seed file of a fuzz target's corpus; false when it could not be written whole.
inline bool WriteSeedFile(const std::string& folder, const char* name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Writes MP3 files made by the tests' builder as the fuzz target's seeds.
#include "tests/library/mp3bytes.h"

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
    const std::string frames = Frames(kMpeg1Layer3Header, kMpeg1Layer3FrameBytes, 4);
    bool ok = Write(folder, "tagged", frames + Id3v1Tag({"Title", "Artist", "Album", "2001", "Comment", 3, 8}));
    ok = Write(folder, "tag10", Id3v1Tag({"Title", "", "", "", std::string(30, 'c'), -1, 200})) && ok;
    ok = Write(folder, "id3v2", Id3v2Tag(40) + frames) && ok;
    // MPEG-2 Layer III padded, MPEG-1 Layer I, MPEG 2.5 Layer II, free format.
    ok = Write(folder, "mpeg2", Frames(0xFFF38200u, 209, 3)) && ok;
    ok = Write(folder, "layer1", Frames(0xFFFFC800u, 576, 3)) && ok;
    ok = Write(folder, "mpeg25", Frames(0xFFE59000u, 1044, 3)) && ok;
    ok = Write(folder, "free", Frames(0xFFFB0000u, 4, 8)) && ok;
    return ok ? 0 : 1;
}

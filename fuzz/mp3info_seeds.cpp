// Writes MP3 files made by the tests' builder as the fuzz target's seeds.
#include "fuzz/seedfile.h"
#include "tests/library/mp3bytes.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const std::string frames = Frames(kMpeg1Layer3Header, kMpeg1Layer3FrameBytes, 4);
    bool ok = WriteSeedFile(folder, "tagged", frames + Id3v1Tag({"Title", "Artist", "Album", "2001", "Comment", 3, 8}));
    ok = WriteSeedFile(folder, "tag10", Id3v1Tag({"Title", "", "", "", std::string(30, 'c'), -1, 200})) && ok;
    ok = WriteSeedFile(folder, "id3v2", Id3v2Tag(40) + frames) && ok;
    // MPEG-2 Layer III padded, MPEG-1 Layer I, MPEG 2.5 Layer II, free format.
    ok = WriteSeedFile(folder, "mpeg2", Frames(0xFFF38200u, 209, 3)) && ok;
    ok = WriteSeedFile(folder, "layer1", Frames(0xFFFFC800u, 576, 3)) && ok;
    ok = WriteSeedFile(folder, "mpeg25", Frames(0xFFE59000u, 1044, 3)) && ok;
    ok = WriteSeedFile(folder, "free", Frames(0xFFFB0000u, 4, 8)) && ok;
    return ok ? 0 : 1;
}

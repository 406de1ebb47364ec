#pragma once

#include <string>
#include <vector>

// Zip archives made by the tests in memory, and bytes edited in place, so that a test shows the
// archive it reads.

struct ZipFile
{
    std::string name; // UTF-8
    std::string data;
    bool stored;
};

// The archive wxZipOutputStream writes: the entries in order, each stored or compressed as
// asked (the writer would otherwise pick the method itself), names in UTF-8.
std::string MakeZip(const std::vector<ZipFile>& files);

// Every occurrence of a byte string replaced by another of the same length: a name in the local
// header and the central directory, or a CRC wherever the archive keeps it. Fails the test when
// there is none.
std::string ReplaceAll(std::string bytes, const std::string& from, const std::string& to);

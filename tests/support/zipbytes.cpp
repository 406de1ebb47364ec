/*
 * Builds zip archives in memory and patches their bytes, so that tests can make both valid and
 * deliberately altered archives.
 */
#include "tests/support/zipbytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

std::string MakeZip(const std::vector<ZipFile>& files)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvUTF8);
        for (const ZipFile& file : files)
        {
            auto* entry = new wxZipEntry(wxString::FromUTF8(file.name));
            entry->SetMethod(file.stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
            // The stream takes ownership of the entry.
            zip.PutNextEntry(entry);
            zip.Write(file.data.data(), file.data.size());
        }
        // Closing writes the central directory, so it must come before the bytes are copied.
        EXPECT_TRUE(zip.Close());
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::string ReplaceAll(std::string bytes, const std::string& from, const std::string& to)
{
    // Equal lengths keep the offsets stored in an archive valid.
    EXPECT_EQ(from.size(), to.size());
    size_t found = 0;
    // The search resumes behind the replacement, so replaced text is not matched again.
    for (size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size(), ++found)
        bytes.replace(at, from.size(), to);
    EXPECT_GT(found, 0u) << from;
    return bytes;
}

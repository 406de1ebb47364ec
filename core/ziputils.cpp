/*
 * Finds entries in a zip stream, works out where they belong on disk and writes them there.
 * Extraction opens the entry, checks its stated size, copies that many bytes through a small
 * buffer and then tests the CRC. The copy and the test read on from the same stream position, so
 * their order is fixed. Failures come back as false or null, without an exception or a message of
 * this code's own.
 */
#include "core/ziputils.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
// After the entry's last byte one more read meets its end, which is where the zip stream
// compares the data with the entry's CRC.
bool EndsWithGoodCrc(wxZipInputStream& zip)
{
    char extra;
    zip.Read(&extra, 1);
    // An entry that holds more than its stated size fails here too, since the extra read then
    // returns a byte.
    return zip.LastRead() == 0 && zip.GetLastError() == wxSTREAM_EOF;
}
} // namespace

bool CopyStreamData(wxInputStream& input, wxOutputStream& output, wxFileOffset count)
{
    char buffer[1024];
    while (count > 0)
    {
        // The last chunk is cut to what is left: with full reads, a count of 2500 goes as 1024,
        // 1024 and 452 bytes.
        const size_t wanted = count < wxFileOffset(sizeof buffer) ? size_t(count) : sizeof buffer;
        input.Read(buffer, wanted);
        const size_t got = input.LastRead();
        // A short read is fine and the loop goes on; no bytes at all means the input ended or
        // failed with some still due.
        if (got == 0)
            return false;
        output.Write(buffer, got);
        if (output.LastWrite() != got)
            return false;
        count -= wxFileOffset(got);
    }
    return true;
}

bool WriteStreamToFile(wxInputStream& input, const wxString& path, wxFileOffset count)
{
    bool written = false;
    {
        // The inner block ends the stream's life, and so closes the file, before a failed copy is
        // removed below.
        wxFileOutputStream output(path);
        if (!output.IsOk())
            return false;
        written = CopyStreamData(input, output, count) && output.Close();
    }
    if (!written)
        wxRemoveFile(path);
    return written;
}

wxZipEntry* FindZipEntry(wxZipInputStream& zip, const wxString& name, bool wildcard)
{
    while (wxZipEntry* entry = zip.GetNextEntry())
    {
        const wxString entryName = entry->GetName(wxPATH_UNIX);
        if (entryName == name || (wildcard && entryName.Matches(name)))
            return entry;
        // GetNextEntry hands over ownership, so an entry that does not match is freed before the
        // next is read.
        delete entry;
    }
    return nullptr;
}

bool ExtractZipEntry(wxZipInputStream& zip, const wxString& path, wxZipEntry& entry,
                     wxFileOffset maxSize)
{
    if (!zip.OpenEntry(entry))
        return false;
    // An entry whose size is unknown cannot be checked against the cap, so it is refused.
    const wxFileOffset size = entry.GetSize();
    if (size < 0 || size > maxSize)
        return false;
    // A damaged entry is the caller's to report; the zip stream's own message would come twice.
    wxLogNull quiet;
    if (!WriteStreamToFile(zip, path, size))
        return false;
    if (zip.GetLastError() == wxSTREAM_READ_ERROR || !EndsWithGoodCrc(zip))
    {
        wxRemoveFile(path);
        return false;
    }
    return true;
}

bool GetZipEntryPathBelow(const wxString& folder, const wxZipEntry& entry, wxString& path)
{
    path.clear();
    const wxString name = entry.GetName(wxPATH_UNIX);
    // A NUL would cut the name short wherever it is used as a C string, so the path opened could
    // differ from the one checked.
    if (name.find(wxUniChar(0)) != wxString::npos)
        return false;

    wxFileName target = wxFileName::DirName(folder);
    wxString fileName;
    wxStringTokenizer parts(name, wxT("/\\"), wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (part == wxT(".."))
            return false;
        if (part == wxT("."))
            continue;
        // Each part is held back until another follows, so the last one becomes the file name:
        // "a/b/c.txt" adds the folders a and b and leaves c.txt.
        if (!fileName.empty())
            target.AppendDir(fileName);
        fileName = part;
    }
    if (fileName.empty())
        return false;
    target.SetFullName(fileName);
    path = target.GetFullPath();
    return true;
}

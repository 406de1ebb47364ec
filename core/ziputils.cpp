#include "core/ziputils.h"

#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

bool CopyStreamData(wxInputStream& input, wxOutputStream& output, wxFileOffset count)
{
    char buffer[1024];
    while (count > 0)
    {
        const size_t wanted = count < wxFileOffset(sizeof buffer) ? size_t(count) : sizeof buffer;
        input.Read(buffer, wanted);
        const size_t got = input.LastRead();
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
    return WriteStreamToFile(zip, path, size) && zip.GetLastError() != wxSTREAM_READ_ERROR;
}

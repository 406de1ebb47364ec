#pragma once

#include <wx/filefn.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;
class wxZipEntry;
class wxZipInputStream;

// Entries larger than this are not extracted unless the caller allows more.
constexpr wxFileOffset SyDefaultMaxZipEntrySize = 64 * 1024 * 1024;

// Copies count bytes in small chunks, writing only what was read. False when the input ends
// early or a write fails.
bool CopyStreamData(wxInputStream& input, wxOutputStream& output, wxFileOffset count);

// CopyStreamData into a new file at the path. False when the file cannot be made or the copy
// falls short; a short copy leaves no partial file behind.
bool WriteStreamToFile(wxInputStream& input, const wxString& path, wxFileOffset count);

// The next entry whose name equals the given one, or, when wildcard is set, matches it as a
// pattern of "*" and "?"; null at the end of the archive. The caller owns the entry; the stream
// is left just after its header.
wxZipEntry* FindZipEntry(wxZipInputStream& zip, const wxString& name, bool wildcard = false);

// Writes the entry's contents to the file at the path. False when the entry is larger than
// maxSize or of unknown size, when its data ends before its stated size, or when the file
// cannot be written; no partial file is left then.
bool ExtractZipEntry(wxZipInputStream& zip, const wxString& path, wxZipEntry& entry,
                     wxFileOffset maxSize = SyDefaultMaxZipEntrySize);

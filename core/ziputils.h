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

// Writes the entry's contents to the file at the path and checks them against the entry's CRC.
// False when the entry is larger than maxSize or of unknown size, when its data ends before its
// stated size or does not match its CRC, or when the file cannot be written; no partial file is
// left then.
bool ExtractZipEntry(wxZipInputStream& zip, const wxString& path, wxZipEntry& entry,
                     wxFileOffset maxSize = SyDefaultMaxZipEntrySize);

// The one way to turn a zip entry into a path on disk: never join a folder and an entry's name
// by hand, since the name comes from the archive.
// Sets path to the place below folder where the entry belongs and returns true; returns false,
// path emptied, for a name that could lead outside the folder or onto the folder itself:
// - a ".." part ("../../x", "OEBPS/../../evil.html", "..\\x");
// - nothing left once "." and empty parts are dropped ("./", "//");
// - a NUL.
// Both "/" and "\\" separate parts, as archives made on Windows use either; "." and empty parts
// are dropped ("./OEBPS//ch1.html" gives folder/OEBPS/ch1.html), and so are the leading
// separators of an absolute name, as the zip reader itself drops them ("/etc/x" gives
// folder/etc/x). A directory entry gives the directory's path. A symbolic-link entry is a plain
// file to the zip reader, and ExtractZipEntry writes it as one (holding the link's target), so
// it never points anywhere.
bool GetZipEntryPathBelow(const wxString& folder, const wxZipEntry& entry, wxString& path);

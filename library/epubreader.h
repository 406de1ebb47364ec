#pragma once

#include <wx/string.h>

#include <string>

class EpArchive;
class ebBasicInfo;
class ebFileLocations;

// Reading an epub's package document (OPF): its Dublin Core metadata and its manifest.

// The package document's entry: the rootfile that META-INF/container.xml names when the archive
// holds it, else the first entry whose extension is "opf" in any case. -1 when there is none.
int FindOpfInZip(EpArchive& archive, wxString& entryName);

// False when the file cannot be opened. Otherwise the package document, when there is one that
// reads, fills the info and the locations, and its entry name is given out; true.
bool ReadEpub(const wxString& epubPath, ebBasicInfo& info, ebFileLocations& locations,
              wxString* opfEntryName = nullptr);
bool ReadEpub(EpArchive& archive, ebBasicInfo& info, ebFileLocations& locations, wxString* opfEntryName = nullptr);

// Fills the info from the document's metadata and the locations from its manifest and guide.
// A document that does not load changes nothing. Always true.
bool ReadOpf(const std::string& bytes, ebBasicInfo& info, ebFileLocations& locations);

// The page's title: its title element, else its first h1 to h4 heading, as plain text. Empty
// when there is none or the file cannot be read.
wxString GetHtmlTitle(const wxString& path);

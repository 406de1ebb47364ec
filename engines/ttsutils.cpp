/*
 * Joins paths, strips extensions and looks for an XML declaration in a text or near the start of a
 * file.
 */
#include "engines/ttsutils.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
bool IsSeparator(wxUniChar ch)
{
    return ch == wxT('\\') || ch == wxT('/');
}
} // namespace

wxString wxTTSAppendPath(const wxString& path, const wxString& name, const wxString& separator)
{
    const bool pathEnds = !path.empty() && IsSeparator(path.Last());
    const bool nameBegins = !name.empty() && IsSeparator(name[0]);
    return pathEnds || nameBegins ? path + name : path + separator + name;
}

bool wxTTSStripExtension(wxString& path, const wxString& extension)
{
    wxString folder, name, ext;
    wxFileName::SplitPath(path, &folder, &name, &ext);
    if (ext.empty())
        return false;
    // The test asks whether the argument contains the path's extension, so both "wav" and ".wav"
    // match a.wav.
    if (!extension.empty() && !extension.Contains(ext))
        return false;
    // One more than the extension for its dot: a.wav loses 4 characters and becomes a.
    path.RemoveLast(ext.length() + 1);
    return true;
}

bool wxTTSFileContainsXml(const wxString& path)
{
    // A file that cannot be opened counts as having no XML, without an error message.
    wxLogNull noLog;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return false;
    char buffer[400];
    const size_t got = file.Read(buffer, sizeof buffer);
    wxString text;
    // Bytes are widened singly, with no decoding, which is enough to find an ASCII marker.
    for (size_t i = 0; i < got && buffer[i] != 0; ++i)
        text += wxUniChar(static_cast<unsigned char>(buffer[i]));
    return text.Contains(wxT("<?xml"));
}

bool wxTTSTextContainsXml(const wxString& text)
{
    return text.Contains(wxT("<?xml"));
}

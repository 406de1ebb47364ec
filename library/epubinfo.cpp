/*
 * Holds what a package document says about a book and turns its hrefs into paths. Metadata values
 * are kept per field and are picked or joined for display. Href handling runs in steps: the
 * fragment is cut, escapes are decoded, an absolute path is made relative, and for archive lookups
 * the result is joined to a folder with its dot parts worked out. Manifest lookups compare
 * resolved paths, so the base folder has to be in place before them.
 */
#include "library/epubinfo.h"

#include "core/fileutils.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

wxIMPLEMENT_ABSTRACT_CLASS(EpProperties, SyProperties);

namespace
{
struct FieldNames
{
    const wxChar* label;
    const wxChar* element;
};

// Indexed by ebBasicInfo::Field, so the rows must stay in the order of that enum.
const FieldNames kFields[ebBasicInfo::FieldCount] = {
    {wxT("Title"), wxT("dc:title")},
    {wxT("Identifier"), wxT("dc:identifier")},
    {wxT("Language"), wxT("dc:language")},
    {wxT("Author"), wxT("dc:creator")},
    {wxT("Contributors"), wxT("dc:contributor")},
    {wxT("Publisher"), wxT("dc:publisher")},
    {wxT("URL"), wxT("")},
    {wxT("Subject"), wxT("dc:subject")},
    {wxT("Description"), wxT("dc:description")},
    {wxT("Date"), wxT("dc:date")},
    {wxT("Rights"), wxT("dc:rights")},
    {wxT("Coverage"), wxT("dc:coverage")},
    {wxT("Type"), wxT("dc:type")},
    {wxT("Format"), wxT("dc:format")},
    {wxT("Source"), wxT("dc:source")},
    {wxT("Relation"), wxT("dc:relation")},
};

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Percent escapes stand for UTF-8 bytes; an href whose escapes do not decode is kept as written.
wxString PercentDecode(const wxString& text)
{
    if (text.find(wxT('%')) == wxString::npos)
        return text;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string in(utf8.data(), utf8.length());
    std::string bytes;
    for (size_t i = 0; i < in.size(); ++i)
    {
        // A percent sign counts as an escape only with two hex digits after it, so "100%" passes
        // through. "%41" gives 4 * 16 + 1 = 65, the letter A. The text is decoded once only:
        // "%2541" becomes "%41".
        const int high = in[i] == '%' && i + 2 < in.size() ? HexDigit(in[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(in[i + 2]) : -1;
        if (low < 0)
        {
            bytes += in[i];
            continue;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 returns an empty string for invalid UTF-8, so a lone "%E9" leaves the whole href
    // unchanged, while "%C3%A9" becomes one letter. A decoded NUL is refused in the same way.
    return decoded.empty() || bytes.find('\0') != std::string::npos ? text : decoded;
}

bool IsAbsoluteHref(const wxString& href)
{
    if (href.empty())
        return false;
    if (href[0] == wxT('/') || href[0] == wxT('\\'))
        return true;
    return href.length() >= 2 && href[1] == wxT(':') && wxIsalpha(href[0]);
}

bool HasParentPart(const wxString& path)
{
    wxStringTokenizer parts(path, wxT("/\\"), wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        // Only a whole part counts; a name such as "a..b" is no climb.
        if (parts.GetNextToken() == wxT(".."))
            return true;
    }
    return false;
}
} // namespace

ebBasicInfo::ebBasicInfo() = default;

wxString ebBasicInfo::GetElementName(Field field)
{
    return field < FieldCount ? kFields[field].element : wxT("");
}

wxString ebBasicInfo::GetLabel(Field field)
{
    return field < FieldCount ? kFields[field].label : wxT("");
}

wxString ebBasicInfo::FirstValue(Field field) const
{
    // The field is used as an index unchecked, so it must be below FieldCount.
    const EpPropertiesArray& entries = m_entries[field];
    return entries.empty() ? wxString() : entries.front()->GetPropertyString(wxT("Value"));
}

wxArrayString ebBasicInfo::CollectValues(Field field) const
{
    wxArrayString values;
    for (const auto& entry : m_entries[field])
    {
        const wxString value = entry->GetPropertyString(wxT("Value"));
        if (!value.empty())
            values.Add(value);
    }
    return values;
}

wxString ebBasicInfo::JoinValues(Field field, const wxString& separator, bool useAnd) const
{
    const wxArrayString values = CollectValues(field);
    const wxString between = separator == wxT("\n") ? separator : separator + wxT(" ");
    wxString joined;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The separator goes before each value but the first, so a single value stands bare. With
        // useAnd, two values give "A and B" without the separator.
        if (i > 0)
            joined += useAnd && i + 1 == values.size() ? wxString(wxT(" and ")) : between;
        joined += values[i];
    }
    return joined;
}

bool ebHtmlFile::IsHtml() const
{
    // Resolving first removes the fragment and the escapes, so "ch1.xhtml#s2" is judged by
    // "xhtml".
    const wxString extension = GetFileExtension(ResolvePath(m_href, wxString())).Lower();
    return extension == wxT("html") || extension == wxT("htm") || extension == wxT("xml") || extension == wxT("xhtml");
}

wxString ebHtmlFile::GetHtmlPath(const ebFileLocations& locations) const
{
    wxString path = ResolvePath(m_href, locations.m_baseFolder);
    if (IsHtml())
        return path;
    const size_t slash = path.find_last_of(wxT("/\\"));
    const size_t dot = path.find_last_of(wxT('.'));
    // The dot must come after the last slash, or a dot in a folder name would cut the path:
    // "a.b/cover" becomes "a.b/cover.html", and "img/cover.jpg" becomes "img/cover.html".
    if (dot != wxString::npos && (slash == wxString::npos || dot > slash))
        path.erase(dot);
    return path + wxT(".html");
}

int ebFileLocations::FindHtmlFile(const wxString& href) const
{
    wxString wanted = ResolvePath(href, m_baseFolder);
    // Both sides are brought to forward slashes before comparing; letter case still counts.
    wanted.Replace(wxT("\\"), wxT("/"));
    for (size_t i = 0; i < m_files.size(); ++i)
    {
        wxString path = m_files[i].GetHtmlPath(*this);
        path.Replace(wxT("\\"), wxT("/"));
        if (path == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

wxString ResolvePath(const wxString& href, const wxString& baseFolder)
{
    // The fragment is cut before decoding, so an escaped "#" stays part of the name:
    // "a%23b.html#s1" gives "a#b.html".
    const wxString path = PercentDecode(href.BeforeFirst(wxT('#')));
    // A relative path is returned with its ".." parts intact; JoinArchivePath works them out once
    // the folder is known.
    if (!IsAbsoluteHref(path))
        return path;

    wxString relative;
    if (baseFolder.empty())
    {
        // Against no folder an absolute href names a path from the archive's root.
        size_t start = path[0] == wxT('/') || path[0] == wxT('\\') ? 0 : 2;
        while (start < path.length() && (path[start] == wxT('/') || path[start] == wxT('\\')))
            ++start;
        relative = path.Mid(start);
    }
    else
    {
        // Against "/books/a", "/books/a/text/1.html" becomes "text/1.html". "/other/1.html" would
        // become "../../other/1.html", so the check below reduces it to "1.html".
        wxFileName name(path, wxPATH_UNIX);
        name.MakeRelativeTo(baseFolder, wxPATH_UNIX);
        relative = name.GetFullPath(wxPATH_UNIX);
    }
    return HasParentPart(relative) ? wxFileName(relative, wxPATH_UNIX).GetFullName() : relative;
}

wxString GetArchivePath(const wxString& href, const wxString& opfFolder, const wxString& baseFolder)
{
    const wxString resolved = ResolvePath(href, baseFolder);
    // Absoluteness is tested on the decoded href again, because the resolved path has already lost
    // its leading slash or drive. With the package document in "OEBPS", "a.png" gives
    // "OEBPS/a.png", but "/a.png" with an empty base folder gives "a.png".
    const bool absolute = IsAbsoluteHref(PercentDecode(href.BeforeFirst(wxT('#'))));
    return JoinArchivePath(absolute ? wxString() : opfFolder, resolved);
}

wxString JoinArchivePath(const wxString& folder, const wxString& path)
{
    // One list serves both pieces, so ".." in the path can remove parts of the folder:
    // "OEBPS/text" and "../img/a.png" give "OEBPS/img/a.png". A ".." that meets an empty list ends
    // the join with an empty result, even if later parts would lead down again.
    wxArrayString parts;
    for (const wxString& piece : {folder, path})
    {
        wxStringTokenizer tokens(piece, wxT("/\\"), wxTOKEN_STRTOK);
        while (tokens.HasMoreTokens())
        {
            const wxString part = tokens.GetNextToken();
            if (part == wxT("."))
                continue;
            if (part != wxT(".."))
                parts.Add(part);
            else if (parts.empty())
                return wxString();
            else
                parts.RemoveAt(parts.size() - 1);
        }
    }
    wxString joined;
    for (const wxString& part : parts)
        joined += (joined.empty() ? wxString() : wxString(wxT("/"))) + part;
    return joined;
}

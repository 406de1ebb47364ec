#pragma once

#include "core/properties.h"

#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// The metadata and manifest of an epub's package document.

// One metadata element: "Value" (its text) first, then one property per attribute.
class EpProperties : public SyProperties
{
    wxDECLARE_ABSTRACT_CLASS(EpProperties);
};

using EpPropertiesArray = std::vector<std::unique_ptr<EpProperties>>;

// The sixteen Dublin Core fields of a book, each with the entries read for its element.
class ebBasicInfo : public wxObject
{
public:
    enum Field
    {
        Title,
        Identifier,
        Language,
        Author,
        Contributors,
        Publisher,
        URL, // no element: never read from the file
        Subject,
        Description,
        Date,
        Rights,
        Coverage,
        Type,
        Format,
        Source,
        Relation,
        FieldCount
    };

    ebBasicInfo();

    // The element a field is read from ("dc:title"), empty for URL; its label ("Title").
    static wxString GetElementName(Field field);
    static wxString GetLabel(Field field);

    EpPropertiesArray& GetEntries(Field field) { return m_entries[field]; }
    const EpPropertiesArray& GetEntries(Field field) const { return m_entries[field]; }

    // The first entry's "Value", empty without entries.
    wxString FirstValue(Field field) const;
    // The non-empty values in order.
    wxArrayString CollectValues(Field field) const;
    // The values joined by the separator and a blank (no blank after "\n"); with useAnd the last
    // one comes after " and " instead: "A, B and C", "X or Y".
    wxString JoinValues(Field field, const wxString& separator, bool useAnd) const;

    // The values as the book module shows them.
    wxString GetTitle() const { return JoinValues(Title, wxT(" or"), false); }
    wxString GetIdentifier() const { return FirstValue(Identifier); }
    wxString GetLanguage() const { return FirstValue(Language); }
    wxString GetAuthor() const { return FirstValue(Author); }
    wxString GetContributors() const { return JoinValues(Contributors, wxT(","), true); }
    wxString GetPublisher() const { return JoinValues(Publisher, wxT(","), true); }
    wxString GetURL() const { return FirstValue(URL); }
    wxString GetSubject() const { return JoinValues(Subject, wxT(","), true); }
    wxString GetDescription() const { return JoinValues(Description, wxT("\n"), false); }
    wxString GetDate() const { return FirstValue(Date); }
    wxString GetRights() const { return JoinValues(Rights, wxT(","), true); }
    wxString GetCoverage() const { return JoinValues(Coverage, wxT(","), true); }
    wxString GetFormat() const { return FirstValue(Format); }
    wxString GetSource() const { return JoinValues(Source, wxT(","), true); }

private:
    EpPropertiesArray m_entries[FieldCount];
};

class ebFileLocations;

// One manifest item: its href and its title (the manifest id, or a guide reference's title).
class ebHtmlFile : public wxObject
{
public:
    ebHtmlFile() = default;
    ebHtmlFile(const wxString& href, const wxString& title) : m_href(href), m_title(title) {}

    // By the href's extension: html, htm, xml or xhtml.
    bool IsHtml() const;
    // The path the href names; for a file that is not HTML, with the extension ".html".
    wxString GetHtmlPath(const ebFileLocations& locations) const;

    wxString m_href;
    wxString m_title;
};

// The manifest's files in order, and the folder absolute hrefs are taken against.
class ebFileLocations : public wxObject
{
public:
    // The first file whose path is the one the href names, -1 when none.
    int FindHtmlFile(const wxString& href) const;

    wxString m_baseFolder;
    std::vector<ebHtmlFile> m_files;
};

// The path inside the archive that an href names: the fragment dropped, percent escapes decoded.
// A relative href stays relative; an absolute one ("/x", "\\x", "C:x") is taken against the base
// folder, and when it still climbs out ("..") only its file name is kept.
wxString ResolvePath(const wxString& href, const wxString& baseFolder);

// The archive entry an href of the package document names: a relative href below the package
// document's folder, an absolute one from the archive's root. Empty when it would climb out.
wxString GetArchivePath(const wxString& href, const wxString& opfFolder, const wxString& baseFolder);

// The folder and the relative path joined with "/", "." and ".." worked out; empty when the
// path would climb above the archive's root.
wxString JoinArchivePath(const wxString& folder, const wxString& path);

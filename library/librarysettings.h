#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>

#include <vector>

class wxCheckListBox;

// The file types the library takes in: extension (lower case, no dot, unique), the description
// shown to the user, and whether it is enabled; in the order they were added.
class SySupportedFiles : public wxObject
{
public:
    // An extension already listed (after lower-casing) is left as it is.
    void Add(const wxString& extension, const wxString& description, bool enabled = true);
    bool IsEnabled(const wxString& extension) const;
    bool HasExtension(const wxString& extension) const;
    void SetEnabled(size_t index, bool enabled);
    wxString GetExtension(size_t index) const;
    wxString GetDescription(size_t index) const;
    size_t GetCount() const { return m_extensions.size(); }
    void Delete(size_t index);
    void Clear();

    // Fills the list with the descriptions when asked to or when it is empty; item i is checked
    // exactly when entry i is enabled.
    void ToCheckListBox(wxCheckListBox* list, bool rebuild) const;
    void FromCheckListBox(const wxCheckListBox* list);

private:
    int IndexOf(const wxString& extension) const;

    wxArrayString m_extensions;
    wxArrayString m_descriptions;
    std::vector<int> m_enabled;
};

// Where the library looks for resources, where it keeps its file, and which files it takes.
class SyResourceLibrarySettings : public wxObject
{
public:
    // changes.dat beside the library file; empty when no library file is set.
    wxString GetChangesFilename() const;

    wxString m_mainLibraryFolder;
    wxArrayString m_additionalFolders;
    wxString m_libraryFile;
    SySupportedFiles m_supportedFiles;
};

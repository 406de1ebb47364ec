/*
 * Keeps the list of file types as three parallel arrays, where one index names the same entry in
 * each: lower-case extension, description and enabled flag. Lookups by extension go through
 * IndexOf, while the exchange with a check list box uses the row number as the index. The settings
 * class adds the library paths and derives the place of the change file from that of the library
 * file.
 */
#include "library/librarysettings.h"

#include "core/fileutils.h"

#include <wx/checklst.h>
#include <wx/filename.h>

#include <cwctype>

void SySupportedFiles::Add(const wxString& extension, const wxString& description, bool enabled)
{
    if (IndexOf(extension) >= 0)
        return;
    m_extensions.push_back(extension.Lower());
    m_descriptions.push_back(description);
    m_enabled.push_back(enabled ? 1 : 0);
}

int SySupportedFiles::IndexOf(const wxString& extension) const
{
    // Asked for every file a scan finds: equal characters, and two different small letters, are
    // told apart without lower-casing them; the others are compared as CmpNoCase compares them.
    const auto sameCharacters = [](const wxString& a, const wxString& b) {
        const auto small = [](wchar_t c) { return c >= 'a' && c <= 'z'; };
        for (size_t k = 0; k < a.length(); ++k)
        {
            const wchar_t x = a[k];
            const wchar_t y = b[k];
            if (x == y)
                continue;
            // Two different small letters end the comparison without towlower: 'pdf' against 'txt'
            // fails at 'p' and 't'. 'P' against 'p' does reach it and counts as equal.
            if ((small(x) && small(y)) || std::towlower(static_cast<wint_t>(x)) != std::towlower(static_cast<wint_t>(y)))
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < m_extensions.size(); ++i)
    {
        // Equal length comes first, as sameCharacters walks the length of a and reads b at the
        // same positions.
        if (m_extensions[i].length() == extension.length() && sameCharacters(m_extensions[i], extension))
            return static_cast<int>(i);
    }
    return -1;
}

bool SySupportedFiles::IsEnabled(const wxString& extension) const
{
    const int index = IndexOf(extension);
    return index >= 0 && m_enabled[index] != 0;
}

bool SySupportedFiles::HasExtension(const wxString& extension) const
{
    return IndexOf(extension) >= 0;
}

void SySupportedFiles::SetEnabled(size_t index, bool enabled)
{
    if (index < m_enabled.size())
        m_enabled[index] = enabled ? 1 : 0;
}

wxString SySupportedFiles::GetExtension(size_t index) const
{
    return index < m_extensions.size() ? m_extensions[index] : wxString();
}

wxString SySupportedFiles::GetDescription(size_t index) const
{
    return index < m_descriptions.size() ? m_descriptions[index] : wxString();
}

void SySupportedFiles::Delete(size_t index)
{
    if (index >= m_extensions.size())
        return;
    // All three arrays lose the same index, or later entries would pair with the wrong flag:
    // deleting 1 of txt, pdf, doc moves doc to 1 in each.
    m_extensions.RemoveAt(index);
    m_descriptions.RemoveAt(index);
    m_enabled.erase(m_enabled.begin() + index);
}

void SySupportedFiles::Clear()
{
    m_extensions.clear();
    m_descriptions.clear();
    m_enabled.clear();
}

void SySupportedFiles::ToCheckListBox(wxCheckListBox* list, bool rebuild) const
{
    if (rebuild || list->IsEmpty())
    {
        list->Clear();
        list->Append(m_descriptions);
    }
    // Stops at the shorter of the two, so a list that was not refilled is not checked past its
    // last row.
    for (size_t i = 0; i < m_enabled.size() && i < list->GetCount(); ++i)
        list->Check(static_cast<unsigned>(i), m_enabled[i] != 0);
}

void SySupportedFiles::FromCheckListBox(const wxCheckListBox* list)
{
    for (size_t i = 0; i < m_enabled.size() && i < list->GetCount(); ++i)
        m_enabled[i] = list->IsChecked(static_cast<unsigned>(i)) ? 1 : 0;
}

wxString SyResourceLibrarySettings::GetChangesFilename() const
{
    if (m_libraryFile.empty())
        return wxString();
    return AppendPath(wxFileName(m_libraryFile).GetPath(), wxT("changes.dat"));
}

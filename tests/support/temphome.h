#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <map>

// Points HOME and the XDG folders at a fresh temporary folder for its lifetime, then
// removes the folder and restores the environment.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    const wxString& Path() const { return m_path; }
    // A path inside the temporary home, joined with the native separator.
    wxString Join(const wxString& relative) const;

private:
    wxString m_path;
    std::map<wxString, std::pair<bool, wxString>> m_saved;
};

// A test fixture with a temporary home.
class TempHomeTest : public ::testing::Test
{
protected:
    TempHome m_home;
};

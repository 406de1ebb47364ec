/*
 * Creates the file in the constructor; the destructor removes it if still there.
 */
#include "library/tempfile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

SyTempFile::SyTempFile(const wxString& prefix) : m_path(wxFileName::CreateTempFileName(prefix))
{
}

SyTempFile::~SyTempFile()
{
    if (!m_path.empty() && wxFileExists(m_path))
        wxRemoveFile(m_path);
}

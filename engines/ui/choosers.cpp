/*
 * Asks for a file or folder with a modal chooser, or through a runner installed in its place. Both
 * public functions build a dialog and pass it to Run, which consults the one shared runner.
 */
#include "engines/ui/choosers.h"

#include "core/filedialogs.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
wxTTSChooserRunner& Runner()
{
    static wxTTSChooserRunner runner;
    return runner;
}

template <class Chooser>
bool Run(Chooser& chooser, wxString& path)
{
    int answer;
    // The runner gets the dialog unshown and supplies both answer and path. Without one, path is
    // overwritten even on cancel, so callers may use it just when the result is true.
    if (const wxTTSChooserRunner& runner = Runner())
    {
        answer = runner(chooser, path);
    }
    else
    {
        answer = chooser.ShowModal();
        path = chooser.GetPath();
    }
    // An empty answer names nothing, and would wipe what the field held.
    return answer == wxID_OK && !path.empty();
}
} // namespace

void wxTTSSetChooserRunner(wxTTSChooserRunner runner)
{
    Runner() = std::move(runner);
}

bool wxTTSChooseFile(wxWindow* parent, const wxString& message, const wxString& current, wxString& path)
{
    // Split so that the chooser opens in the current file's folder with its name filled in.
    const wxFileName file(current);
    // "*.*" would hide the programs, which have no dot in their names here.
    std::unique_ptr<SyFileDialog> chooser = SyCreateFileDialog(parent, message, file.GetPath(), file.GetFullName(),
                                                               _("All files (*)|*"), wxFD_OPEN, wxT("filedlg"));
    return Run(*chooser, path);
}

bool wxTTSChooseFolder(wxWindow* parent, const wxString& message, const wxString& current, wxString& path)
{
    std::unique_ptr<SyDirDialog> chooser =
        SyCreateDirDialog(parent, message, current, wxDD_DEFAULT_STYLE, wxT("wxDirCtrl"));
    return Run(*chooser, path);
}

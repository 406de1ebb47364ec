/*
 * Finds the user's folders, joins and splits paths, opens files and turns text into file names.
 * The folder lookups share one way of finding the home folder and return an empty string when they
 * have no folder to offer. Launching starts an executable without an extension directly and hands
 * other files to the browser or the desktop's default application.
 */
#include "core/fileutils.h"

#include "engines/childprocess.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cwctype>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
wxString GetHome()
{
    wxString home;
    if (wxGetEnv("HOME", &home) && !home.empty())
        return home;
    // A "/" from wx is taken as no answer, while HOME set to "/" is accepted above.
    home = wxGetHomeDir();
    if (!home.empty() && home != "/")
        return home;
    // The last resort of the older Windows code paths.
    if (wxGetEnv("USERPROFILE", &home) && !home.empty())
        return home;
    return wxString();
}

// Used for comparing folders: "/home/u/./docs/" and "/home/u/docs" come out the same. Symbolic
// links are not resolved.
wxString Normalized(const wxString& path)
{
    wxFileName name = wxFileName::DirName(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetPath();
}

bool IsRegularExecutable(const wxString& path)
{
    struct stat info;
    const wxScopedCharBuffer native = path.fn_str();
    if (!native || stat(native, &info) != 0)
        return false;
    // Folders can pass the X_OK test too, so the file type is checked as well. stat follows links,
    // so a link to a program counts.
    return S_ISREG(info.st_mode) && access(native, X_OK) == 0;
}

// Absolute, so that a name beginning with "-" is never read as an option.
wxString AbsoluteFilePath(const wxString& path)
{
    wxFileName absolute(path);
    absolute.MakeAbsolute();
    return absolute.GetFullPath();
}

void ShowRunCommandProblem(const wxString& text)
{
    wxMessageBox(text, _("Run command"), wxOK | wxICON_EXCLAMATION);
}
} // namespace

wxString GetDocumentsDir()
{
    const wxString home = GetHome();
    const wxString xdg = wxStandardPaths::Get().GetDocumentsDir();
    // A documents folder that is the home folder itself counts as unset, and the Documents folder
    // below home is tried instead.
    if (!xdg.empty() && wxFileName::DirExists(xdg) &&
        (home.empty() || Normalized(xdg) != Normalized(home)))
        return xdg;
    if (home.empty())
        return wxString();

    const wxString documents = AppendPath(home, "Documents");
    // Created when missing; if that fails, the home folder is the answer.
    if (wxFileName::DirExists(documents) || wxFileName::Mkdir(documents, wxS_DIR_DEFAULT))
        return documents;
    return home;
}

wxString GetUserDataDir()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    const wxString appName = app ? app->GetAppName() : wxString();
    if (appName.empty())
        return GetDocumentsDir();

    wxString base;
    // An unset, empty or relative XDG_DATA_HOME gives way to .local/share below home, so an
    // application named App gets ~/.local/share/App.
    if (!wxGetEnv("XDG_DATA_HOME", &base) || !wxIsAbsolutePath(base))
    {
        const wxString home = GetHome();
        if (home.empty())
            return wxString();
        base = AppendPath(AppendPath(home, ".local"), "share");
    }
    const wxString folder = AppendPath(base, appName);
    // Mode 0700 keeps a new folder to its owner; an existing folder keeps the mode it has.
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    return folder;
}

wxString AppendPath(const wxString& directory, const wxString& name, const wxString& separator)
{
    const auto isSeparator = [](wxUniChar c) { return c == '\\' || c == '/'; };
    wxString path = directory;
    // Adds the separator only when neither side brings one. With "/" as separator, "a" and "b"
    // give "a/b", "a/" and "b" give the same, "a/" and "/b" keep both slashes, and an empty
    // directory with "b" gives "/b".
    if (!(!directory.empty() && isSeparator(directory.Last())) &&
        !(!name.empty() && isSeparator(name[0])))
        path << separator;
    return path + name;
}

wxString GetFileExtension(const wxString& path)
{
    // As wxFileName::SplitPath finds it, without making the other parts (a scan asks this of
    // every file): the text after the name's last dot, unless the name begins with that dot.
    static const wxString separators = wxFileName::GetPathSeparators();
    static const wxString terminators = wxFileName::GetPathTerminators();
    // "/a/b.tar.gz" gives "gz"; "/a/.profile" and "/a.d/b" both give an empty string.
    const size_t dot = path.find_last_of(wxT('.'));
    if (dot == wxString::npos || dot == 0 || separators.find(path[dot - 1]) != wxString::npos)
        return wxString();
    // A separator after the dot makes it part of a folder's name.
    if (path.find_first_of(terminators, dot + 1) != wxString::npos)
        return wxString();
    return path.substr(dot + 1);
}

bool SplitFilePath(const wxString& fullPath, wxString* folder, wxString* name, wxString* extension,
                   wxPathFormat format)
{
    wxString ext;
    wxFileName::SplitPath(fullPath, folder, name, &ext, format);
    // Text with a quote, space or hyphen after the last dot is not taken as an extension:
    // "notes.see below" reports none, though the name is still split at that dot.
    if (ext.find_first_of("\" -") != wxString::npos)
        ext.clear();
    if (extension)
        *extension = ext;
    return true;
}

bool LaunchFile(const wxString& path, const wxString& hint)
{
    wxString extension;
    SplitFilePath(path, nullptr, nullptr, &extension);
    const wxString fullPath = AbsoluteFilePath(path);
    // A script such as run.sh has an extension, so it goes to OpenDocument even when it is
    // executable.
    if (extension.empty() && IsRegularExecutable(fullPath))
    {
        // One argument: the path names exactly one program, whatever characters it holds.
        wxArrayString argv;
        argv.Add(fullPath);
        return SyRunChildProcess(argv, wxEXEC_ASYNC) > 0;
    }
    return OpenDocument(path, hint);
}

bool OpenDocument(const wxString& path, const wxString& hint)
{
    wxString extension;
    SplitFilePath(path, nullptr, nullptr, &extension);
    const wxString lower = extension.Lower();
    const wxString fullPath = AbsoluteFilePath(path);

    if (lower == "html" || lower == "htm" || lower == "sgml")
        return wxLaunchDefaultBrowser(fullPath);

    const wxString shownHint = hint.empty() ? _("Please install a suitable application.") : hint;
    if (!extension.empty())
    {
        // The lookup only tests whether the type is known; the launch below uses the path alone.
        // The caller owns the returned object, hence the unique_ptr.
        std::unique_ptr<wxFileType> type(
            wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
        if (!type)
        {
            ShowRunCommandProblem(wxString::Format(
                _("Could not determine the application for extension %s.\n%s"), extension,
                shownHint));
            return false;
        }
    }
    if (wxLaunchDefaultApplication(fullPath))
        return true;
    ShowRunCommandProblem(wxString::Format("Could not determine the command for running %s.\n%s",
                                           path, shownHint));
    return false;
}

wxString MakeSafeFileName(const wxString& text, bool keepSpaces)
{
    static const wxString unsafe = "\\/\"',()*?%$!{}[]+~#:;<>|&^`@";
    wxString safe;
    for (wxUniChar c : text)
    {
        if (unsafe.Find(c) != wxNOT_FOUND || std::iswcntrl(static_cast<wint_t>(c.GetValue())))
            continue;
        // "a/b: c?" becomes "ab c" with keepSpaces and "abc" without.
        if (c == ' ' && !keepSpaces)
            continue;
        safe << c;
    }
    // These two name folders, not files. Dropping characters can produce them, as "../" becomes
    // "..", so the check comes last, and callers must expect an empty result.
    if (safe == "." || safe == "..")
        return wxString();
    return safe;
}

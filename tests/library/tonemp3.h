#pragma once

#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <vector>

// Runs a program with an argument vector and waits for it; true when it exited with 0.
inline bool RunProgram(const std::vector<wxString>& args)
{
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
}

// An MP3 of a 440 Hz tone made for real: sox writes a mono WAV beside it, lame encodes it at
// 128 kbit/s with the given options (tags), and the WAV is removed.
inline bool MakeToneMp3(const wxString& path, double seconds, const std::vector<wxString>& lameOptions = {})
{
    const wxString wav = path + wxT(".wav");
    if (!RunProgram({wxT("sox"), wxT("-n"), wxT("-r"), wxT("44100"), wxT("-c"), wxT("1"), wav, wxT("synth"),
                     wxString::Format(wxT("%g"), seconds), wxT("sine"), wxT("440")}))
        return false;
    std::vector<wxString> lame{wxT("lame"), wxT("--quiet"), wxT("-b"), wxT("128")};
    for (const wxString& option : lameOptions)
        lame.push_back(option);
    lame.push_back(wav);
    lame.push_back(path);
    const bool encoded = RunProgram(lame);
    wxRemoveFile(wav);
    return encoded && wxFileName::FileExists(path);
}

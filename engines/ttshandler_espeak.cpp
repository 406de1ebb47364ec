/*
 * Turns the stored settings into an eSpeak command line, one program run per utterance, and finds
 * the voices by reading eSpeak's data folders. Setting the program location also looks for the
 * data folder, and since the constructor sets it, a new handler may already know its voices.
 * DoSpeak ends the previous utterance, adds the options, then the text or file, and leaves the
 * running to the base class.
 */
#include "engines/ttshandler_external.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSEspeakHandler, wxTTSExternalCommandHandler);

namespace
{
struct Variant
{
    const wchar_t* name;
    const wchar_t* suffix;
};

// These names are both what is offered for choice and what the voice variant property is matched
// against, so renaming one makes a stored setting fall back to no suffix.
const Variant kVariants[] = {
    {L"None", L""},          {L"Male 1", L"+m1"},     {L"Male 2", L"+m2"},   {L"Male 3", L"+m3"},
    {L"Male 4", L"+m4"},     {L"Male 5", L"+m5"},     {L"Male 6", L"+m6"},   {L"Female 1", L"+f1"},
    {L"Female 2", L"+f2"},   {L"Female 3", L"+f3"},   {L"Female 4", L"+f4"}, {L"Whisper", L"+whisper"},
    {L"Croak", L"+croak"},
};

// Debian keeps espeak's data under the multiarch library folder.
wxString FindSystemVoices()
{
    const wxString libraries = wxT("/usr/lib");
    wxLogNull noLog;
    wxDir dir(libraries);
    if (!dir.IsOpened())
        return wxString();
    wxString name;
    // The first match in directory order wins, for example
    // /usr/lib/x86_64-linux-gnu/espeak-data/voices.
    for (bool more = dir.GetFirst(&name, wxT("*-linux-*"), wxDIR_DIRS); more; more = dir.GetNext(&name))
    {
        const wxString voices = libraries + wxFILE_SEP_PATH + name + wxFILE_SEP_PATH + wxT("espeak-data") +
                                wxFILE_SEP_PATH + wxT("voices");
        if (wxDirExists(voices))
            return voices;
    }
    return wxString();
}

void AddFileNames(const wxString& folder, wxArrayString& names)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.push_back(name);
}
} // namespace

wxTTSEspeakHandler::wxTTSEspeakHandler() : wxTTSExternalCommandHandler(wxT("eSpeak"), _("eSpeak"))
{
    // Debian has no program called "speak"; its eSpeak is "espeak".
    SetProgramLocation(wxT("espeak"));
    SetVoice(wxT("en-rp"));
    SetSpeed(170);
    SetVolume(100);
    SetPitch(50);
    SetVoiceVariant(wxT("None"));
    SetProperty(wxTTS_PROP_INPUT_FORMAT, wxTTS_INPUT_TEXT);
    SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, false);
    SetProperty(wxTTS_PROP_SIMPLIFY_PUNCTUATION, false);
    SetProperty(wxTTS_PROP_TEXT_ENCODING, wxT("utf-8"));
    SetProperty(wxTTS_PROP_WEB_SITE, wxT("http://espeak.sourceforge.net/"));
    SetProperty(wxTTS_PROP_PRIORITY, 0L);
    SetProperty(wxTTS_PROP_8BIT_ENCODING, false);
    SetProperty(wxTTS_PROP_QUIET, false);
    SetProperty(wxTTS_PROP_NO_FINAL_PAUSE, false);
}

void wxTTSEspeakHandler::SetProgramLocation(const wxString& path)
{
    wxTTSExternalCommandHandler::SetProgramLocation(path);
    // A data location that is already set is kept, so a later change of program does not replace
    // it.
    if (path.empty() || !GetDataLocation().empty())
        return;
    wxLogNull noLog;
    // The data is first sought next to the program's folder: /usr/bin/espeak gives
    // /usr/bin/../espeak-data/voices, normalized to /usr/espeak-data/voices. The empty file name
    // makes the whole path count as folders, so GetPath keeps "voices" at the end.
    wxFileName voices(wxFileName(path).GetPath() + wxT("/../espeak-data/voices"), wxEmptyString);
    voices.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                     wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    wxString folder = voices.GetPath();
    if (!wxDirExists(folder))
        folder = FindSystemVoices();
    if (!folder.empty())
        SetDataLocation(folder);
}

// Lists the files of the data folder and of its direct subfolders by bare name, so "en/en-rp"
// appears as "en-rp". Deeper levels are not read, and a name found in two folders appears twice.
wxArrayString wxTTSEspeakHandler::GetAvailableVoices() const
{
    wxArrayString voices;
    const wxString folder = GetDataLocation();
    if (folder.empty() || !wxDirExists(folder))
        return voices;
    wxLogNull noLog;
    AddFileNames(folder, voices);
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
    {
        if (name == wxT("!v") || name == wxT("mb") || name == wxT("test"))
            continue;
        AddFileNames(folder + wxFILE_SEP_PATH + name, voices);
    }
    voices.Sort();
    return voices;
}

wxArrayString wxTTSEspeakHandler::GetAvailableVoiceVariants() const
{
    wxArrayString variants;
    for (const Variant& variant : kVariants)
        variants.push_back(variant.name);
    return variants;
}

wxString wxTTSEspeakHandler::GetVariantSuffix(const wxString& variant)
{
    for (const Variant& known : kVariants)
    {
        if (variant == known.name)
            return known.suffix;
    }
    return wxString();
}

bool wxTTSEspeakHandler::HasCapability(int capability) const
{
    return (capability >= 1 && capability <= 9);
}

bool wxTTSEspeakHandler::DoSpeak(const wxString& textOrFile, bool isFile, int options,
                                 const wxString& outputWavFile)
{
    int flags = BeginUtterance(options);
    wxTTSCommandLine command;
    command.AddQuoted(GetProgramLocation());
    const wxString voice = GetVoice();
    if (!voice.empty())
    {
        command.Add(wxT("-v"));
        // The variant has no option of its own: voice "en-rp" with variant "Female 2" becomes
        // "en-rp+f2". Without a voice the variant is left out too.
        command.Add(voice + GetVariantSuffix(GetVoiceVariant()));
    }
    const struct
    {
        const wchar_t* option;
        int value;
    } numbers[] = {{L"-s", GetSpeed()}, {L"-a", GetVolume()}, {L"-p", GetPitch()}};
    for (const auto& number : numbers)
    {
        // The constructor's values give "-s 170 -a 100 -p 50"; a value of -1 drops its option.
        if (number.value == -1)
            continue;
        command.Add(number.option);
        command.Add(wxString::Format(wxT("%d"), number.value));
    }
    if (GetPropertyBool(wxTTS_PROP_8BIT_ENCODING))
        command.Add(wxT("-b"));
    flags |= GetInputFormatFlags();
    command.Add(wxT("-m"));
    if (GetPropertyBool(wxTTS_PROP_QUIET))
        command.Add(wxT("-q"));
    if (GetPropertyBool(wxTTS_PROP_NO_FINAL_PAUSE))
        command.Add(wxT("-z"));

    // The input goes last, after the options. On failure nothing is started, but the previous
    // utterance has already been stopped.
    if (isFile ? !AddFileInput(command, wxT("-w"), textOrFile, outputWavFile, flags)
               : !AddText(command, textOrFile, flags))
        return false;
    return RunCommand(command, options);
}

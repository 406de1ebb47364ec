/*
 * Speaks by composing a command line for the program named in the program location and handing it
 * to the base class, which runs it once per utterance. The constructor stores the default settings
 * as properties and DoSpeak reads them back each time, so a changed setting takes effect from the
 * next utterance. Voices are the subfolders of the data location; until that names an existing
 * folder, the voice list and the default voice are empty.
 */
#include "engines/ttshandler_external.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSCepstralHandler, wxTTSExternalCommandHandler);

wxTTSCepstralHandler::wxTTSCepstralHandler() : wxTTSExternalCommandHandler(wxT("Cepstral"), _("Cepstral"))
{
    SetProgramLocation(wxT("swift"));
    SetVoice(wxString());
    SetSpeed(170);
    SetVolume(50);
    SetPitch(50);
    SetVoiceVariant(wxT("None"));
    SetProperty(wxTTS_PROP_INPUT_FORMAT, wxTTS_INPUT_TEXT);
    SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, false);
    SetProperty(wxTTS_PROP_SIMPLIFY_PUNCTUATION, false);
    SetProperty(wxTTS_PROP_TEXT_ENCODING, wxT("utf-8"));
    SetProperty(wxTTS_PROP_WEB_SITE, wxT("https://www.cepstral.com/"));
    SetProperty(wxTTS_PROP_PRIORITY, 0L);
}

wxString wxTTSCepstralHandler::GetDefaultVoice() const
{
    // Takes the first name of the sorted list: with the folders "David" and "Callie" it is
    // "Callie".
    const wxArrayString voices = GetAvailableVoices();
    return voices.empty() ? wxString() : voices[0];
}

wxArrayString wxTTSCepstralHandler::GetAvailableVoices() const
{
    wxArrayString voices;
    const wxString folder = GetDataLocation();
    if (folder.empty() || !wxDirExists(folder))
        return voices;
    wxLogNull noLog;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        voices.push_back(name);
    voices.Sort();
    return voices;
}

bool wxTTSCepstralHandler::HasCapability(int capability) const
{
    // Covers 1 to 10 except 6, the voice variants, for which DoSpeak has no option.
    return (capability >= 1 && capability <= 10) && capability != wxTTS_CAP_VOICE_VARIANTS;
}

bool wxTTSCepstralHandler::DoSpeak(const wxString& textOrFile, bool isFile, int options,
                                   const wxString& outputWavFile)
{
    int flags = BeginUtterance(options);
    wxTTSCommandLine command;
    command.AddQuoted(GetProgramLocation());
    const wxString voice = GetVoice();
    if (!voice.empty())
    {
        command.Add(wxT("-n"));
        command.Add(voice);
    }
    // A value of -1 leaves the option out, so the program's own setting applies; volume and pitch
    // work the same way.
    if (GetSpeed() != -1)
    {
        command.Add(wxT("-p"));
        command.AddQuoted(wxString::Format(wxT("speech/rate=%d"), GetSpeed()));
    }
    if (GetVolume() != -1)
    {
        command.Add(wxT("-p"));
        command.AddQuoted(wxString::Format(wxT("audio/volume=%d"), GetVolume()));
    }
    if (GetPitch() != -1)
    {
        command.Add(wxT("-p"));
        // The scale of 0 to 100 becomes a factor of 0 to 2: 50 gives 1 and 75 gives 1.5.
        // FromCDouble writes a decimal point in every locale, never a comma.
        command.AddQuoted(wxT("speech/pitch/shift=") + wxString::FromCDouble(GetPitch() * 0.02));
    }
    flags |= GetInputFormatFlags();
    command.Add(wxT("-m"));
    command.Add(wxT("ssml"));
    if (HasProperty(wxTTS_PROP_TEXT_ENCODING))
    {
        command.Add(wxT("-e"));
        command.Add(GetPropertyString(wxTTS_PROP_TEXT_ENCODING));
    }

    if (isFile ? !AddFileInput(command, wxT("-o"), textOrFile, outputWavFile, flags)
               : !AddText(command, textOrFile, flags))
        return false;
    return RunCommand(command, options);
}

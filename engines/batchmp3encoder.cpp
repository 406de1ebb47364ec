/*
 * Turns a list of text files into WAV files and, if asked, into MP3 files, one job at a time.
 * SetFiles comes before Start, which makes the first step itself; after that, repeated calls of
 * Step drive the batch. While the speech object or the encoder is working, a step only services
 * them. Once they stop, the state and the index tell which work has just ended, so its result can
 * be checked before the next begins. A failed job goes through Fail, which ends the whole batch.
 */
#include "engines/batchmp3encoder.h"

#include "engines/ttsutils.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxBatchTextToMP3Encoder, wxEvtHandler);

namespace
{
// Engines and encoders can end well and still have written nothing.
bool HasContent(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    // wxInvalidSize is the largest unsigned value, so it would pass the test for more than 0 and
    // needs its own.
    return size != wxInvalidSize && size > 0;
}

wxString FullName(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

wxString CannotCreateWav(const wxString& wav)
{
    return wxString::Format(_("*** Sorry, could not create WAV file %s"), FullName(wav));
}

wxString CannotCreateMP3(const wxString& mp3)
{
    return wxString::Format(_("*** Sorry, could not create MP3 file %s"), FullName(mp3));
}
} // namespace

wxBatchTextToMP3Encoder::~wxBatchTextToMP3Encoder()
{
    wxBatchTextToMP3Encoder::Stop();
}

bool wxBatchTextToMP3Encoder::SetFiles(const wxArrayString& inputFiles, const wxArrayString& outputNames,
                                       const std::vector<wxMP3TagInfo>& tagInfos)
{
    if (IsBusy())
        return false;
    m_inputFiles = inputFiles;
    m_outputNames = outputNames;
    m_tagInfos = tagInfos;
    return true;
}

bool wxBatchTextToMP3Encoder::Start(int flags, wxString* log)
{
    // One index serves all three lists, so lists of unequal length would be read past their end.
    if (IsBusy() || m_inputFiles.empty() || m_outputNames.size() != m_inputFiles.size() ||
        m_tagInfos.size() != m_inputFiles.size())
        return false;
    m_flags = flags;
    m_state = Starting;
    // NextFile goes on to the index plus one, so -1 makes it begin at job 0 with no earlier job to
    // check.
    m_index = -1;
    // A first job that cannot be started makes Start itself return false, with the reason in the
    // log.
    return Step(log, nullptr);
}

bool wxBatchTextToMP3Encoder::Step(wxString* log, bool* finished)
{
    if (log)
        log->clear();
    if (finished)
        *finished = false;
    // An idle batch leaves finished false, so only the step that completes the last job reports
    // the end.
    if (m_state == Idle)
        return false;
    if (m_speech.IsSpeaking() || m_encoder.IsBusy())
    {
        m_speech.ProcessInput();
        // An encoder whose pipes fill up would wait for ever.
        m_encoder.ProcessInput();
        return true;
    }
    // The work has stopped by now. After the start or an MP3 the next file is due, and so it is
    // after a WAV when no MP3 is wanted; what remains is a WAV waiting to be encoded.
    if (m_state == Starting || m_state == EncodingMP3 || !(m_flags & wxBATCH_MP3_MAKE_MP3))
        return NextFile(log, finished);
    return EncodeCurrent(log);
}

bool wxBatchTextToMP3Encoder::NextFile(wxString* log, bool* finished)
{
    const int previous = m_index;
    // This holds only when no MP3 files are made; otherwise EncodeCurrent has already checked the
    // WAV and moved the state on.
    if (previous >= 0 && m_state == SpeakingWav && !HasContent(GetWavFile(previous)))
        return Fail(CannotCreateWav(GetWavFile(previous)), m_speech.GetLastCommand(), wxArrayString(), log);
    if (previous >= 0 && m_state == EncodingMP3)
    {
        const wxString wav = GetWavFile(previous);
        const wxString mp3 = GetMP3File(previous);
        if (m_encoder.GetExitStatus() != 0 || !HasContent(mp3))
            return Fail(CannotCreateMP3(mp3), m_encoder.GetCommandLine(), m_encoder.GetOutputLines(), log);
        // The WAV is deleted only after the MP3 has passed the checks above, so a failed encoding
        // leaves it in place.
        if ((m_flags & wxBATCH_MP3_MAKE_MP3) && wxFileName::FileExists(wav) && wxFileName::FileExists(mp3))
            wxRemoveFile(wav);
    }

    m_index = previous + 1;
    const int count = static_cast<int>(m_inputFiles.size());
    // With three files, the step after job 2 makes the index 3 and ends here. The return value is
    // false as it is for a failure; finished tells the two apart.
    if (m_index >= count)
    {
        m_state = Idle;
        if (log)
            *log += _("Finished encoding files.");
        if (finished)
            *finished = true;
        return false;
    }

    m_state = SpeakingWav;
    const wxString wav = GetWavFile(m_index);
    ShowStatus(wxString::Format(_("Creating WAV file %s (%d of %d)"), FullName(wav), m_index + 1, count));
    // A WAV left from an earlier run would pass for the new one if the engine wrote nothing.
    if (wxFileName::FileExists(wav))
        wxRemoveFile(wav);
    if (!m_speech.SpeakFile(m_inputFiles[m_index], wxTTS_SPEAK_ASYNC, wav))
        return Fail(CannotCreateWav(wav), m_speech.GetLastCommand(), wxArrayString(), log);
    if (log && AddsCommands())
        *log = m_speech.GetLastCommand();
    return true;
}

bool wxBatchTextToMP3Encoder::EncodeCurrent(wxString* log)
{
    const wxString wav = GetWavFile(m_index);
    const wxString mp3 = GetMP3File(m_index);
    if (!HasContent(wav))
        return Fail(CannotCreateWav(wav), m_speech.GetLastCommand(), wxArrayString(), log);
    m_state = EncodingMP3;
    m_encoder.SetTagInfo(m_tagInfos[m_index]);
    // These flags join the caller's own and stay set for later jobs, so GetEncoderFlags includes
    // them from now on.
    m_encoderFlags |= wxMP3_ENCODE_ID3_TAGS | wxMP3_ENCODE_QUIET;
    ShowStatus(wxString::Format(_("Creating MP3 file %s (%d of %d)"), FullName(mp3), m_index + 1,
                                static_cast<int>(m_inputFiles.size())));
    if (!m_encoder.Encode(wav, mp3, m_encoderFlags))
        return Fail(CannotCreateMP3(mp3), m_encoder.GetCommandLine(), m_encoder.GetOutputLines(), log);
    if (log && AddsCommands())
        *log = m_encoder.GetCommandLine();
    return true;
}

bool wxBatchTextToMP3Encoder::Fail(const wxString& message, const wxString& command,
                                   const wxArrayString& output, wxString* log)
{
    // The index is left alone, so GetIndex still names the job that failed.
    m_state = Idle;
    ShowStatus(message);
    if (log)
    {
        if (AddsCommands())
            *log += command + wxT("\n");
        // What the encoder said tells why.
        for (const wxString& line : output)
            *log += line + wxT("\n");
        *log += message;
    }
    return false;
}

bool wxBatchTextToMP3Encoder::IsBusy() const
{
    // Between two jobs neither object is running, so the state is tested too; without it SetFiles
    // could replace the lists in the middle of a batch.
    return m_speech.IsSpeaking() || m_encoder.IsBusy() || m_state != Idle;
}

bool wxBatchTextToMP3Encoder::Stop()
{
    if (m_speech.IsSpeaking() || m_encoder.IsBusy())
    {
        m_speech.Stop();
        m_encoder.Stop();
    }
    // The next Step now returns false instead of going on to another file. The lists are kept, so
    // Start can run them again from the first.
    m_state = Idle;
    return true;
}

void wxBatchTextToMP3Encoder::SetStatusBar(wxStatusBar* statusBar, int field)
{
    m_statusBar = statusBar;
    m_statusField = field;
}

void wxBatchTextToMP3Encoder::ShowStatus(const wxString& text)
{
    // The weak reference becomes null when the status bar is destroyed, so a batch that outlives
    // it carries on without showing its progress.
    if (wxStatusBar* statusBar = m_statusBar.get())
        statusBar->SetStatusText(text, m_statusField);
}

wxString wxBatchTextToMP3Encoder::GetOutputBase(int index) const
{
    // The extension is stripped in place, so this works on a copy and leaves the stored name as it
    // was given.
    wxString name = m_outputNames[index];
    wxTTSStripExtension(name, wxString());
    return name;
}

wxString wxBatchTextToMP3Encoder::GetWavFile(int index) const
{
    return GetOutputBase(index) + wxT(".wav");
}

wxString wxBatchTextToMP3Encoder::GetMP3File(int index) const
{
    return GetOutputBase(index) + wxT(".mp3");
}

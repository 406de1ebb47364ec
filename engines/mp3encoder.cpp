/*
 * Runs an external MP3 encoder as a child process and keeps its output and exit status. Encode
 * builds the arguments, starts the child with a process object and returns at once; output then
 * comes in through ProcessInput, and what is left is read when the end is reported. The encoder
 * and its process object point at each other, and the process object outlives the encoder if need
 * be, so the link is cut on both sides before either stops caring. One run is tracked at a time: a
 * new Encode kills the one before.
 */
#include "engines/mp3encoder.h"

#include "engines/childprocess.h"
#include "engines/ttshandler_external.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxMP3EncoderProcess, wxProcess);
wxIMPLEMENT_DYNAMIC_CLASS(wxMP3Encoder, wxEvtHandler);

namespace
{
// Rounds of reading per call, so that an encoder writing without pause cannot hold the GUI thread.
constexpr int kMaxInputRounds = 64;

wxString AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

// An empty value drops the option as well; alone, it would take the next argument as its value.
void AddTag(wxTTSCommandLine& command, const wxString& option, const wxString& value)
{
    if (value.empty())
        return;
    command.Add(option);
    command.AddQuoted(value);
}
} // namespace

// The reader's callback looks at m_encoder for each line, so output arriving after ForgetEncoder
// is dropped.
wxMP3EncoderProcess::wxMP3EncoderProcess(wxMP3Encoder* encoder, const wxString& command)
    : m_encoder(encoder), m_command(command), m_reader([this](const wxString& line) {
          if (m_encoder)
              m_encoder->AddOutputLine(line);
      })
{
    // Must come before the start, or there would be no pipes to read from.
    Redirect();
}

bool wxMP3EncoderProcess::HasInput()
{
    return m_reader.ReadAvailable(*this);
}

// The remaining output is read first, so that a last line without a newline is stored before the
// run counts as ended. The base class deletes this object, so nothing may use it afterwards.
void wxMP3EncoderProcess::OnTerminate(int pid, int status)
{
    m_reader.Finish(*this);
    if (m_encoder)
        m_encoder->OnProcessTerminated(this, status);
    wxLogNull noLog;
    wxProcess::OnTerminate(pid, status);
}

// Stop only sends the kill. The process object stays behind to receive the child's end and must
// not call back into a destroyed encoder.
wxMP3Encoder::~wxMP3Encoder()
{
    Stop();
    ForgetProcess();
}

wxString wxMP3Encoder::GetProgram() const
{
    return m_settings.m_programPath.empty() ? wxString(wxT("lame")) : m_settings.m_programPath;
}

wxTTSCommandLine wxMP3Encoder::MakeCommandLine(const wxString& program, const wxString& inputWav,
                                               const wxString& outputMP3, int flags) const
{
    wxTTSCommandLine command;
    command.AddQuoted(program);
    if (flags & wxMP3_ENCODE_QUIET)
        command.Add(wxT("--quiet"));
    if (m_settings.m_bitRate > 0)
    {
        command.Add(wxT("-b"));
        command.Add(wxString::Format(wxT("%d"), m_settings.m_bitRate));
    }
    if (!m_extraOptions.empty())
    {
        // Split by Unix shell rules, so quotes hold words together: -q 2 --tv "a b" gives four
        // arguments.
        for (const wxString& option : wxCmdLineParser::ConvertStringToArgs(m_extraOptions, wxCMD_LINE_SPLIT_UNIX))
            command.Add(option);
    }
    if (flags & wxMP3_ENCODE_ID3_TAGS)
    {
        AddTag(command, wxT("--tt"), m_tagInfo.m_title);
        AddTag(command, wxT("--ta"), m_tagInfo.m_artist);
        AddTag(command, wxT("--tl"), m_tagInfo.m_album);
        AddTag(command, wxT("--ty"), m_tagInfo.m_year);
        AddTag(command, wxT("--tc"), m_tagInfo.m_comment);
        AddTag(command, wxT("--tg"), m_tagInfo.m_genre);
        // Track 3 of 12 becomes "3/12", and just "3" without a total. A total without a track is
        // not written.
        if (m_tagInfo.m_track != -1)
        {
            wxString track = wxString::Format(wxT("%d"), m_tagInfo.m_track);
            if (m_tagInfo.m_totalTracks > 0)
                track += wxString::Format(wxT("/%d"), m_tagInfo.m_totalTracks);
            AddTag(command, wxT("--tn"), track);
        }
    }
    // Absolute, so that no path is taken for an option.
    command.AddQuoted(AbsolutePath(inputWav));
    command.AddQuoted(AbsolutePath(outputMP3));
    return command;
}

bool wxMP3Encoder::Encode(const wxString& inputWav, const wxString& outputMP3, int flags)
{
    if (IsBusy())
    {
        Stop();
        // Only the end of the child is waited for: a yield would run an idle pass, which
        // flushes speech.
        SyWaitChildProcess(m_pid, kStopWaitMs);
        // Does nothing when the wait has reported the end; after a timeout it detaches the old
        // process.
        ForgetProcess();
    }
    // Reset only now, since the old process may have added its last lines during the wait.
    m_flags = flags;
    m_pid = 0;
    m_exitStatus = -1;
    m_outputLines.clear();

    // A program that is not there would still be "started": the child fails after the fork.
    const wxString program = SyFindProgram(GetProgram());
    // Falls back to the configured name, so GetCommandLine shows the attempted command even when
    // the program is not found.
    const wxTTSCommandLine command =
        MakeCommandLine(program.empty() ? GetProgram() : program, inputWav, outputMP3, flags);
    m_commandLine = command.GetDisplay();
    if (program.empty())
        return false;

    auto* process = new wxMP3EncoderProcess(this, m_commandLine);
    // The end can be reported inside the start already, so the process is known before.
    m_process = process;
    const long pid = SyRunChildProcess(command.GetArguments(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process);
    if (pid == 0)
    {
        // If the end was reported during the start, the process has already deleted itself and
        // m_process is null; a second delete would be wrong.
        if (m_process == process)
        {
            m_process = nullptr;
            delete process;
        }
        return false;
    }
    // A child that ended during the start leaves m_pid at 0 and its process pointer unusable. The
    // result is still true, with the exit status already set.
    if (m_process == process)
    {
        m_pid = pid;
        // Closes the child's standard input, so a program reading it sees the end instead of
        // waiting.
        process->CloseOutput();
    }
    return true;
}

// IsBusy stays true after this until the end is reported. True also means there was nothing to
// stop.
bool wxMP3Encoder::Stop()
{
    if (!IsBusy() || m_pid == 0)
        return true;
    return SyKillChildProcess(m_pid);
}

// Each round takes roughly 4 KB at most from each pipe, so 64 rounds come to about 512 KB per
// call.
void wxMP3Encoder::ProcessInput()
{
    int rounds = 0;
    while (rounds++ < kMaxInputRounds && m_process && m_process->HasInput())
        continue;
}

void wxMP3Encoder::AddOutputLine(const wxString& line)
{
    m_outputLines.Add(line);
    if (m_outputLines.size() > kMaxOutputLines)
        m_outputLines.RemoveAt(0, m_outputLines.size() - kMaxOutputLines);
}

void wxMP3Encoder::OnProcessTerminated(wxMP3EncoderProcess* process, int status)
{
    // The end of an earlier process must not clear the state of the current run.
    if (process != m_process)
        return;
    m_process = nullptr;
    m_pid = 0;
    m_exitStatus = status;
}

// The process is not deleted, as its child may still be running; it only loses its way back to
// this encoder.
void wxMP3Encoder::ForgetProcess()
{
    if (m_process)
        m_process->ForgetEncoder();
    m_process = nullptr;
    m_pid = 0;
}

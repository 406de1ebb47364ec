/*
 * Runs an external speech program for each utterance and follows it to its end. A derived DoSpeak
 * calls BeginUtterance, builds the command with AddText or AddFileInput, and passes it to
 * RunCommand. For asynchronous runs a process object sends output lines and the program's end back
 * to the handler, and a non-null m_process is what counts as speaking. Handler and process point
 * at each other and either may go first, so the link must be cut on both sides.
 */
#include "engines/ttshandler_external.h"

#include "engines/childprocess.h"
#include "engines/transformer.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxTTSExternalCommandHandlerProcess, wxProcess);
wxIMPLEMENT_ABSTRACT_CLASS(wxTTSExternalCommandHandler, wxTTSHandler);

void wxTTSCommandLine::Add(const wxString& argument)
{
    m_arguments.push_back(argument);
    if (!m_display.empty())
        m_display += wxT(' ');
    m_display += argument;
}

// The program gets the argument unchanged; only the displayed line is escaped, so a"b$ is shown as
// "a\"b\$".
void wxTTSCommandLine::AddQuoted(const wxString& argument)
{
    m_arguments.push_back(argument);
    if (!m_display.empty())
        m_display += wxT(' ');
    m_display += wxT('"');
    for (wxString::const_iterator it = argument.begin(); it != argument.end(); ++it)
    {
        if (*it == wxT('"') || *it == wxT('\\') || *it == wxT('$') || *it == wxT('`'))
            m_display += wxT('\\');
        m_display += *it;
    }
    m_display += wxT('"');
}

wxTTSExternalCommandHandlerProcess::wxTTSExternalCommandHandlerProcess(
    wxTTSExternalCommandHandler* handler, const wxString& command)
    : m_handler(handler), m_command(command), m_reader([this](const wxString& line) {
          if (m_handler)
              m_handler->AddOutputLine(line);
      })
{
    // Must come before the start, or the program's output would not reach the line reader.
    Redirect();
}

bool wxTTSExternalCommandHandlerProcess::HasInput()
{
    return m_reader.ReadAvailable(*this);
}

void wxTTSExternalCommandHandlerProcess::OnTerminate(int pid, int status)
{
    // The order matters: the last output is delivered while the handler is still linked, then the
    // handler drops its pointer, and the base call comes last because it deletes this object when
    // no one handles the event.
    m_reader.Finish(*this);
    if (m_handler)
        m_handler->OnProcessTerminated(this);
    wxLogNull noLog;
    wxProcess::OnTerminate(pid, status);
}

wxTTSExternalCommandHandler::wxTTSExternalCommandHandler(const wxString& name, const wxString& displayName)
    : wxTTSHandler(name, displayName)
{
}

wxTTSExternalCommandHandler::~wxTTSExternalCommandHandler()
{
    // Stop returns early when no process id is known, so the link is cut separately; otherwise the
    // process would later call a destroyed handler.
    wxTTSExternalCommandHandler::Stop();
    if (m_process)
        ForgetProcess();
}

bool wxTTSExternalCommandHandler::Speak(const wxString& text, int options)
{
    return DoSpeak(text, false, options, wxString());
}

bool wxTTSExternalCommandHandler::SpeakFile(const wxString& inputFile, int options,
                                            const wxString& outputWavFile)
{
    return DoSpeak(inputFile, true, options, outputWavFile);
}

void wxTTSExternalCommandHandler::ForgetProcess()
{
    if (m_process)
        m_process->ForgetHandler();
    m_process = nullptr;
    m_pid = 0;
}

bool wxTTSExternalCommandHandler::Stop()
{
    if (!IsSpeaking() || m_pid == 0)
        return true;
    SyKillChildProcess(m_pid);
    // A killed program ends within a millisecond or two, and its end is taken in here, without
    // the idle pass that would flush speech. The wait is short, so that a burst of utterances
    // never holds the GUI thread; an end that comes later is taken by the process object,
    // which cleans up after itself.
    if (!SyWaitChildProcess(m_pid, m_stopTimeoutMs) && m_process)
        ForgetProcess();
    return true;
}

bool wxTTSExternalCommandHandler::ProcessInput()
{
    // Bounded, so that a program that writes without pause cannot hold the GUI thread.
    int rounds = 0;
    while (rounds++ < 64 && m_process && m_process->HasInput())
        continue;
    return true;
}

void wxTTSExternalCommandHandler::AddOutputLine(const wxString& line)
{
    // Lines stay across utterances; the 201st pushes out the oldest.
    m_outputLines.push_back(line);
    while (m_outputLines.size() > kMaxOutputLines)
        m_outputLines.pop_front();
}

void wxTTSExternalCommandHandler::OnProcessTerminated(wxTTSExternalCommandHandlerProcess* process)
{
    // The end of an older process must not clear the state of a newer utterance.
    if (process != m_process)
        return;
    m_process = nullptr;
    m_pid = 0;
}

bool wxTTSExternalCommandHandler::RunCommand(const wxTTSCommandLine& command, int options)
{
    m_lastCommand = command.GetDisplay();
    // A synchronous run has no process object, so IsSpeaking stays false and no output lines are
    // collected. Any result but -1 counts as success.
    if (options & wxTTS_SPEAK_SYNC)
        return SyRunChildProcess(command.GetArguments(), wxEXEC_SYNC | wxEXEC_NOEVENTS) != -1;

    auto* process = new wxTTSExternalCommandHandlerProcess(this, m_lastCommand);
    // The end can be reported inside the start already, so the process is known before.
    m_process = process;
    m_pid = 0;
    const long pid = SyRunChildProcess(command.GetArguments(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process);
    if (pid == 0)
    {
        // If m_process has changed, the end was already reported and the process object disposes
        // of itself; deleting it here would free it twice.
        if (m_process == process)
        {
            m_process = nullptr;
            delete process;
        }
        return false;
    }
    // A short program may have ended during the start. Then process may be a dangling pointer, so
    // it is compared but not used, and m_pid stays 0. CloseOutput closes the program's standard
    // input.
    if (m_process == process)
    {
        m_pid = pid;
        process->CloseOutput();
    }
    if (options & wxTTS_SPEAK_ASYNC_WAIT)
    {
        // Blocks until the program's end clears m_process, in steps of 10 ms. Reading in between
        // keeps a full output pipe from stalling the program.
        while (m_process)
        {
            ProcessInput();
            SyWaitChildProcess(m_pid, 10);
        }
    }
    return true;
}

int wxTTSExternalCommandHandler::BeginUtterance(int options)
{
    // Stopping comes before the removal, since the running program may still be reading the
    // temporary file. That file therefore outlives its own utterance until the next one begins.
    if (IsSpeaking())
        Stop();
    DeleteSpeechInputFile();
    SetOptions(options);
    m_pid = 0;
    return GetTransformationFlags(wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION);
}

int wxTTSExternalCommandHandler::GetInputFormatFlags() const
{
    const wxString format = GetPropertyString(wxTTS_PROP_INPUT_FORMAT);
    if (format == wxTTS_INPUT_HTML)
        return wxTTS_TRANSFORM_HTML_TO_SSML | wxTTS_TRANSFORM_NUMBER_LISTS;
    if (format == wxTTS_INPUT_SSML || format == wxTTS_INPUT_NATIVE)
        return wxTTS_TRANSFORM_NATIVE;
    // Any other value, an empty one included, is treated as plain text.
    return wxTTS_TRANSFORM_TEXT_TO_SSML;
}

wxString wxTTSExternalCommandHandler::AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

bool wxTTSExternalCommandHandler::AddText(wxTTSCommandLine& command, const wxString& text, int flags)
{
    // The program is always told to read markup, so plain text must not contain any, and the
    // words are replaced in the markup, never in its references.
    wxString spoken = text;
    if (wxTTSWrapsPlainText(flags))
        wxTTSEscapeXmlText(spoken);
    if (wxTTSTransformer* transformer = GetTransformer())
    {
        wxString substituted;
        transformer->SubstituteWordsInMarkup(spoken, substituted, flags);
        spoken = substituted;
    }
    // A text beginning with "-" would be read as options ("-w/some/path" writes a file).
    if (spoken.StartsWith(wxT("-")))
        spoken = wxT(" ") + spoken;

    const wxScopedCharBuffer utf8 = spoken.utf8_str();
    // The limit counts UTF-8 bytes, not characters: 30,000 characters of three bytes each make
    // 90,000 bytes and go through a file, while exactly 65,536 bytes still fit the argument.
    if (utf8.length() <= kMaxTextArgumentBytes)
    {
        command.AddQuoted(spoken);
        return true;
    }
    wxFFile file;
    const wxString path = wxFileName::CreateTempFileName(wxT("speechinputfile"), &file);
    if (path.empty())
        return false;
    // Remembered before writing, so that a file left by a failed write is also removed by the next
    // utterance. The file is closed before the program starts, which flushes the buffered text.
    SetSpeechInputFile(path);
    if (file.Write(utf8.data(), utf8.length()) != utf8.length() || !file.Close())
        return false;
    command.Add(wxT("-f"));
    command.AddQuoted(path);
    return true;
}

bool wxTTSExternalCommandHandler::AddFileInput(wxTTSCommandLine& command, const wxString& outputSwitch,
                                               const wxString& inputFile, const wxString& outputWavFile, int flags)
{
    // Transformed before anything is added, so a failure leaves the command unchanged.
    const wxString input = GetSpeechInputFile(inputFile, flags);
    if (input.empty())
        return false;
    if (!outputWavFile.empty())
    {
        command.Add(outputSwitch);
        command.AddQuoted(AbsolutePath(outputWavFile));
    }
    command.Add(wxT("-f"));
    command.AddQuoted(AbsolutePath(input));
    return true;
}

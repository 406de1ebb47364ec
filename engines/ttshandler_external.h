#pragma once

#include "engines/processlinereader.h"
#include "engines/ttshandler.h"

#include <wx/arrstr.h>
#include <wx/process.h>

#include <deque>
#include <string>

class wxTTSExternalCommandHandler;

// A program's argument vector together with the quoted command line shown for it.
class wxTTSCommandLine
{
public:
    // Shown as it is.
    void Add(const wxString& argument);
    // Shown in double quotation marks, with the shell's escapes inside.
    void AddQuoted(const wxString& argument);

    const wxArrayString& GetArguments() const { return m_arguments; }
    const wxString& GetDisplay() const { return m_display; }

private:
    wxArrayString m_arguments;
    wxString m_display;
};

// The running engine program: its output is collected line by line, and its end is reported to
// the handler. It deletes itself after the end.
class wxTTSExternalCommandHandlerProcess : public wxProcess
{
    wxDECLARE_ABSTRACT_CLASS(wxTTSExternalCommandHandlerProcess);

public:
    wxTTSExternalCommandHandlerProcess(wxTTSExternalCommandHandler* handler, const wxString& command);

    // Takes in what the program has written so far, never waiting for the rest of a line.
    bool HasInput();
    void OnTerminate(int pid, int status) override;
    // After this the process reports to nobody; used when the handler stops waiting for it.
    void ForgetHandler() { m_handler = nullptr; }
    const wxString& GetCommand() const { return m_command; }

private:
    wxTTSExternalCommandHandler* m_handler;
    wxString m_command;
    wxTTSProcessLineReader m_reader;
};

// An engine that runs a program per utterance; stopping ends the program.
class wxTTSExternalCommandHandler : public wxTTSHandler
{
    wxDECLARE_ABSTRACT_CLASS(wxTTSExternalCommandHandler);

public:
    wxTTSExternalCommandHandler(const wxString& name, const wxString& displayName);
    ~wxTTSExternalCommandHandler() override;

    bool Speak(const wxString& text, int options) override;
    bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) override;
    bool IsSpeaking() const override { return m_process != nullptr; }
    bool Stop() override;
    bool VoicesCompatible(const wxString& voice1, const wxString& voice2) const override { return true; }
    bool ProcessInput() override;
    wxString GetLastCommand() const override { return m_lastCommand; }
    wxString GetDefaultVoiceVariant() const override { return wxT("None"); }

    virtual bool RunCommand(const wxTTSCommandLine& command, int options);
    virtual void AddOutputLine(const wxString& line);
    virtual bool DoSpeak(const wxString& textOrFile, bool isFile, int options,
                         const wxString& outputWavFile) = 0;

    // The engine's latest output lines, oldest first; only the last ones are kept.
    const std::deque<wxString>& GetOutputLines() const { return m_outputLines; }
    long GetProcessId() const { return m_pid; }
    // How long a stop waits for the program's end before giving up on it.
    void SetStopTimeout(int milliseconds) { m_stopTimeoutMs = milliseconds; }

    // Called by the process when the program has ended.
    void OnProcessTerminated(wxTTSExternalCommandHandlerProcess* process);

    static constexpr size_t kMaxOutputLines = 200;
    // Longer texts go to the program in a file: Linux refuses single arguments over 128 KiB.
    static constexpr size_t kMaxTextArgumentBytes = 64 * 1024;

protected:
    // Stops what runs, removes the last temporary input, and gives the transformation flags.
    int BeginUtterance(int options);
    // The flags that "Input format" adds.
    int GetInputFormatFlags() const;
    // Adds the text as the program's last argument, or through a temporary file after "-f"
    // when it is long; false when that file cannot be written.
    bool AddText(wxTTSCommandLine& command, const wxString& text, int flags);
    // An absolute path, so that no path is taken for an option.
    static wxString AbsolutePath(const wxString& path);
    // The input of a file utterance: the output switch and WAV file when there is one, then
    // -f and the input transformed for speaking; false when it cannot be transformed.
    bool AddFileInput(wxTTSCommandLine& command, const wxString& outputSwitch, const wxString& inputFile,
                      const wxString& outputWavFile, int flags);

private:
    void ForgetProcess();

    wxString m_lastCommand;
    std::deque<wxString> m_outputLines;
    wxTTSExternalCommandHandlerProcess* m_process = nullptr;
    long m_pid = 0;
    int m_stopTimeoutMs = 10;
};

class wxTTSEspeakHandler : public wxTTSExternalCommandHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSEspeakHandler);

public:
    wxTTSEspeakHandler();

    void SetProgramLocation(const wxString& path) override;
    wxString GetDefaultVoice() const override { return wxT("en-rp"); }
    wxArrayString GetAvailableVoices() const override;
    wxArrayString GetAvailableVoiceVariants() const override;
    bool HasCapability(int capability) const override;
    int GetMinSpeed() const override { return 80; }
    int GetMaxSpeed() const override { return 390; }
    int GetMaxVolume() const override { return 200; }
    int GetMaxPitch() const override { return 99; }
    bool DoSpeak(const wxString& textOrFile, bool isFile, int options,
                 const wxString& outputWavFile) override;

    // The suffix a variant adds to the voice ("+f2"); "" for "None" and unknown names.
    static wxString GetVariantSuffix(const wxString& variant);
};

class wxTTSCepstralHandler : public wxTTSExternalCommandHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSCepstralHandler);

public:
    wxTTSCepstralHandler();

    wxString GetDefaultVoice() const override;
    wxArrayString GetAvailableVoices() const override;
    bool HasCapability(int capability) const override;
    int GetMinSpeed() const override { return 80; }
    int GetMaxSpeed() const override { return 390; }
    int GetMaxVolume() const override { return 100; }
    int GetMaxPitch() const override { return 100; }
    bool DoSpeak(const wxString& textOrFile, bool isFile, int options,
                 const wxString& outputWavFile) override;
};

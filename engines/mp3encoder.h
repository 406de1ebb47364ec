#pragma once

#include "engines/processlinereader.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/process.h>

class wxMP3Encoder;
class wxTTSCommandLine;

// Flags of wxMP3Encoder::Encode.
enum wxMP3EncodeFlags
{
    wxMP3_ENCODE_ID3_TAGS = 4,
    wxMP3_ENCODE_QUIET = 8
};

// The ID3 tags of one MP3 file; empty texts and -1 numbers are left out.
class wxMP3TagInfo
{
public:
    void Copy(const wxMP3TagInfo& info) { *this = info; }

    wxString m_title;
    wxString m_artist;
    wxString m_album;
    wxString m_year;
    wxString m_comment;
    wxString m_genre;
    int m_track = -1;
    int m_totalTracks = -1;
};

class wxMP3EncoderSettings
{
public:
    bool m_makeMP3 = true;
    // 0 or less leaves the bit rate to the encoder.
    int m_bitRate = 128;
    // Empty runs "lame" from PATH.
    wxString m_programPath;
};

// The running encoder: its output goes to the encoder's output lines, and its end is reported
// to the encoder. It deletes itself after the end.
class wxMP3EncoderProcess : public wxProcess
{
    wxDECLARE_ABSTRACT_CLASS(wxMP3EncoderProcess);

public:
    wxMP3EncoderProcess(wxMP3Encoder* encoder, const wxString& command);

    // Takes in what the encoder has written so far, never waiting for the rest of a line.
    bool HasInput();
    void OnTerminate(int pid, int status) override;
    // After this the process reports to nobody; used when the encoder stops waiting for it.
    void ForgetEncoder() { m_encoder = nullptr; }
    const wxString& GetCommand() const { return m_command; }

private:
    wxMP3Encoder* m_encoder;
    wxString m_command;
    wxTTSProcessLineReader m_reader;
};

// Runs an MP3 encoder program with lame's options on one WAV file, asynchronously.
class wxMP3Encoder : public wxEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxMP3Encoder);

public:
    wxMP3Encoder() = default;
    ~wxMP3Encoder() override;

    wxMP3Encoder(const wxMP3Encoder&) = delete;
    wxMP3Encoder& operator=(const wxMP3Encoder&) = delete;

    // Starts encoding input into output (wxMP3EncodeFlags); true when the program was started.
    virtual bool Encode(const wxString& inputWav, const wxString& outputMP3, int flags);
    virtual bool IsBusy() const { return m_process != nullptr; }
    // Kills the running program without waiting for its end.
    virtual bool Stop();

    // The program's arguments for one run, with the command line shown for them.
    wxTTSCommandLine MakeCommandLine(const wxString& program, const wxString& inputWav,
                                     const wxString& outputMP3, int flags) const;
    // The program the settings name, "lame" when they name none.
    wxString GetProgram() const;
    // Takes in the running program's output; bounded, so that it never holds the GUI thread.
    void ProcessInput();

    const wxMP3EncoderSettings& GetSettings() const { return m_settings; }
    void SetSettings(const wxMP3EncoderSettings& settings) { m_settings = settings; }
    const wxString& GetExtraOptions() const { return m_extraOptions; }
    void SetExtraOptions(const wxString& options) { m_extraOptions = options; }
    const wxMP3TagInfo& GetTagInfo() const { return m_tagInfo; }
    void SetTagInfo(const wxMP3TagInfo& info) { m_tagInfo.Copy(info); }
    // The output of the latest run, oldest first; only the last lines are kept.
    const wxArrayString& GetOutputLines() const { return m_outputLines; }
    const wxString& GetCommandLine() const { return m_commandLine; }
    int GetFlags() const { return m_flags; }
    long GetProcessId() const { return m_pid; }
    // The latest run's exit status once it has ended (the signal's number negated when one
    // ended it); -1 until then.
    int GetExitStatus() const { return m_exitStatus; }

    // Called by the process.
    void AddOutputLine(const wxString& line);
    void OnProcessTerminated(wxMP3EncoderProcess* process, int status);

    static constexpr size_t kMaxOutputLines = 200;
    // How long a new encode waits for a killed program's end, which takes a millisecond or two,
    // before giving up on it.
    static constexpr int kStopWaitMs = 1000;

private:
    void ForgetProcess();

    int m_flags = 0;
    wxMP3EncoderSettings m_settings;
    wxString m_commandLine;
    wxString m_extraOptions;
    wxArrayString m_outputLines;
    wxMP3TagInfo m_tagInfo;
    wxMP3EncoderProcess* m_process = nullptr;
    long m_pid = 0;
    int m_exitStatus = -1;
};

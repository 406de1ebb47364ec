#pragma once

#include "engines/mp3encoder.h"
#include "engines/texttospeech.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <vector>

// Flags of wxBatchTextToMP3Encoder::Start.
enum wxBatchMP3Flags
{
    // Without it only the WAV files are made.
    wxBATCH_MP3_MAKE_MP3 = 1
};

// Speaks text files into WAV files one after another and encodes each into a tagged MP3 file,
// deleting the WAV once both exist. Its owner calls Step until it returns false.
class wxBatchTextToMP3Encoder : public wxEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxBatchTextToMP3Encoder);

public:
    enum State
    {
        Idle = 0,
        Starting = 1,
        SpeakingWav = 2,
        EncodingMP3 = 3
    };

    wxBatchTextToMP3Encoder() = default;
    ~wxBatchTextToMP3Encoder() override;

    // Output names count only without their extension: name.wav and name.mp3 are made.
    // Refused while busy, since the running job indexes the lists.
    virtual bool SetFiles(const wxArrayString& inputFiles, const wxArrayString& outputNames,
                          const std::vector<wxMP3TagInfo>& tagInfos);
    // Refused while busy, without inputs, or when the lists differ in length.
    virtual bool Start(int flags, wxString* log = nullptr);
    // One step; true while the batch wants another call. log receives this step's report.
    virtual bool Step(wxString* log = nullptr, bool* finished = nullptr);
    virtual bool IsBusy() const;
    virtual bool Stop();

    // The speech object that reads the texts, with its engines and settings.
    wxTextToSpeech& GetTextToSpeech() { return m_speech; }
    wxMP3Encoder& GetEncoder() { return m_encoder; }
    int GetEncoderFlags() const { return m_encoderFlags; }
    void SetEncoderFlags(int flags) { m_encoderFlags = flags; }
    void SetStatusBar(wxStatusBar* statusBar, int field = 0);
    // 2 adds the engine's and the encoder's command lines to the log.
    void SetLogDetail(int detail) { m_logDetail = detail; }
    int GetState() const { return m_state; }
    int GetIndex() const { return m_index; }

    // The WAV and MP3 file of the job at index.
    wxString GetWavFile(int index) const;
    wxString GetMP3File(int index) const;

private:
    // The job's output name without its extension.
    wxString GetOutputBase(int index) const;
    bool NextFile(wxString* log, bool* finished);
    bool EncodeCurrent(wxString* log);
    // Stops the batch with the message; the command line that failed is logged before it.
    bool Fail(const wxString& message, const wxString& command, const wxArrayString& output,
              wxString* log);
    void ShowStatus(const wxString& text);
    bool AddsCommands() const { return m_logDetail == 2; }

    int m_flags = 0;
    int m_encoderFlags = 0;
    wxTextToSpeech m_speech;
    wxMP3Encoder m_encoder;
    wxArrayString m_inputFiles;
    wxArrayString m_outputNames;
    std::vector<wxMP3TagInfo> m_tagInfos;
    int m_index = -1;
    int m_state = Idle;
    wxWeakRef<wxStatusBar> m_statusBar;
    int m_statusField = 0;
    int m_logDetail = 0;
};

#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

class wxInputStream;
class wxProcess;

// Splits what a redirected child writes on its standard output and standard error into lines
// and hands each to a sink; error lines are marked with "*** ". Reading never waits.
class wxTTSProcessLineReader
{
public:
    using LineSink = std::function<void(const wxString& line)>;

    explicit wxTTSProcessLineReader(LineSink sink) : m_sink(std::move(sink)) {}

    // Takes in what the child has written so far; true when anything came.
    bool ReadAvailable(wxProcess& process);
    // After the child's end: takes in the rest and passes on the lines left unfinished.
    void Finish(wxProcess& process);

private:
    bool Read(wxInputStream* stream, std::string& pending, bool isError);
    void AddLine(const std::string& bytes, bool isError);

    LineSink m_sink;
    std::string m_pendingOutput;
    std::string m_pendingError;
};

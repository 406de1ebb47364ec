#include "engines/processlinereader.h"

#include "engines/textlines.h"

#include <wx/process.h>
#include <wx/stream.h>

namespace
{
// Output taken in per call, so that a chatty program cannot hold the GUI thread.
constexpr size_t kMaxBytesPerRead = 4096;
// A program that never ends its line still has its output split somewhere.
constexpr size_t kMaxLineBytes = 65536;
// Enough rounds to empty both pipes after the end, bounded all the same.
constexpr int kMaxFinishRounds = 256;
} // namespace

bool wxTTSProcessLineReader::ReadAvailable(wxProcess& process)
{
    const bool output = Read(process.GetInputStream(), m_pendingOutput, false);
    const bool error = Read(process.GetErrorStream(), m_pendingError, true);
    return output || error;
}

void wxTTSProcessLineReader::Finish(wxProcess& process)
{
    int rounds = 0;
    while (rounds++ < kMaxFinishRounds && ReadAvailable(process))
        continue;
    if (!m_pendingOutput.empty())
        AddLine(m_pendingOutput, false);
    if (!m_pendingError.empty())
        AddLine(m_pendingError, true);
    m_pendingOutput.clear();
    m_pendingError.clear();
}

bool wxTTSProcessLineReader::Read(wxInputStream* stream, std::string& pending, bool isError)
{
    if (!stream)
        return false;
    bool read = false;
    size_t total = 0;
    // Read gives what the pipe holds once CanRead says something is there; it never waits.
    while (total < kMaxBytesPerRead && stream->CanRead())
    {
        char buffer[512];
        stream->Read(buffer, sizeof buffer);
        const size_t got = stream->LastRead();
        if (got == 0)
            break;
        read = true;
        total += got;
        for (size_t i = 0; i < got; ++i)
        {
            if (buffer[i] == '\n')
            {
                AddLine(pending, isError);
                pending.clear();
                continue;
            }
            pending += buffer[i];
            if (pending.size() >= kMaxLineBytes)
            {
                AddLine(pending, isError);
                pending.clear();
            }
        }
    }
    return read;
}

void wxTTSProcessLineReader::AddLine(const std::string& bytes, bool isError)
{
    if (!m_sink)
        return;
    std::string raw = bytes;
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    wxString line;
    if (!wxTTSDecodeAuto(raw, line))
        line = wxString::From8BitData(raw.data(), raw.size());
    wxString trimmed = line;
    if (isError && !trimmed.Trim(true).empty())
        line = wxT("*** ") + line;
    m_sink(line);
}

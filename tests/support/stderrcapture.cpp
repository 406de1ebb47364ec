/*
 * Redirects file descriptor 2 to a temporary file, which also catches output from C libraries, and
 * replays the text to the real standard error at the end.
 */
#include "tests/support/stderrcapture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

StderrCapture::StderrCapture() : m_saved(-1), m_file(-1)
{
    char path[] = "/tmp/stderr-capture-XXXXXX";
    m_file = mkstemp(path);
    if (m_file < 0)
        return;
    // The open descriptor keeps the nameless file alive, so nothing is left to remove.
    unlink(path);
    // Text buffered earlier still goes to the real standard error.
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(m_file, STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    if (m_file < 0)
        return;
    std::fflush(stderr);
    const std::string text = Text();
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    close(m_file);
    if (!text.empty())
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

std::string StderrCapture::Text() const
{
    std::string text;
    if (m_file < 0)
        return text;
    std::fflush(stderr);
    char buffer[4096];
    off_t offset = 0;
    ssize_t got = 0;
    // pread leaves the file position alone; the redirected descriptor shares it, so later writes
    // still land at the end.
    while ((got = pread(m_file, buffer, sizeof buffer, offset)) > 0)
    {
        text.append(buffer, size_t(got));
        offset += got;
    }
    return text;
}

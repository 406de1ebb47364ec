/*
 * Reads and writes whole files as raw bytes and turns a wxString into UTF-8 bytes, so tests
 * control and compare exact content.
 */
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <string>

// Small file helpers for the engine tests.
inline bool WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    // Close counts towards the result because buffered data may fail only when it is flushed.
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

inline std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return bytes;
    char buffer[4096];
    size_t got;
    while ((got = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

inline std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

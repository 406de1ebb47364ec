#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxMBConv;

// Reading text files the way the engines' inputs need: the whole file decoded at once and split
// into lines at "\n", "\r\n" or "\r"; a line end after the last line gives no empty line.

// The bytes of a file; false when it cannot be read.
bool wxTTSReadFileBytes(const wxString& path, std::string& bytes);
// Decodes by byte-order mark (UTF-8, UTF-16, UTF-32), else as UTF-8, else as Latin-1; false when
// bytes after a byte-order mark do not decode.
bool wxTTSDecodeAuto(const std::string& bytes, wxString& text);
void wxTTSSplitLines(const wxString& text, wxArrayString& lines);
// The lines of text as views, in order, without their ends.
void wxTTSForEachLine(const wxString& text, const std::function<void(const wxChar*, size_t)>& line);
// The whole file decoded with conv (nullptr: by byte-order mark as above), every line end made
// "\n" and the last line's end dropped: the file's lines joined with "\n".
bool wxTTSReadText(const wxString& path, wxString& text, const wxMBConv* conv = nullptr);
// The file's lines decoded with conv (nullptr: by byte-order mark as above).
bool wxTTSReadLines(const wxString& path, wxArrayString& lines, const wxMBConv* conv = nullptr);
// The text as UTF-8, every "\n" as the platform's line end.
void wxTTSToUtf8(const wxString& text, std::string& bytes);
// The same into out, which has room for wxTTS_UTF8_ROOM bytes a character; gives the bytes
// written.
constexpr size_t wxTTS_UTF8_ROOM = 4;
size_t wxTTSEncodeUtf8(const wxChar* text, size_t length, char* out);

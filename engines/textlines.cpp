/*
 * Turns a file's bytes into text, text into lines, and text back into UTF-8. The two file readers
 * load the whole file and pass its bytes to Decode, which chooses between strict UTF-8, a
 * converter and Latin-1; the result is then split into lines or given uniform line ends. The
 * functions keep no state between calls apart from the platform's line end, which the encoder
 * looks up once.
 */
#include "engines/textlines.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

bool wxTTSReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxFFile file;
    {
        // Only the open is silenced: the log is live again before the first read.
        wxLogNull noLog;
        if (!file.Open(path, wxT("rb")))
            return false;
    }
    char buffer[65536];
    for (;;)
    {
        const size_t got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
        // A short read means the end of the file or an error, and Error() below tells them apart.
        // A file of exactly 65536 bytes takes a second read, which gets 0 bytes.
        if (got < sizeof buffer)
            break;
    }
    return !file.Error();
}

namespace
{
// Strict UTF-8 with a quick path for ASCII; large pages are mostly ASCII and wx's converter
// walks its input twice.
bool DecodeUtf8(const std::string& bytes, wxString& text)
{
    text.clear();
    text.reserve(bytes.size());
    wchar_t chunk[4096];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t out = 0;
    for (size_t i = 0; i < size;)
    {
        // Each pass adds one character at most, so one test for a full buffer here is enough.
        if (out == sizeof chunk / sizeof chunk[0])
        {
            text.append(chunk, out);
            out = 0;
        }
        const unsigned char lead = in[i];
        if (lead < 0x80)
        {
            chunk[out++] = lead;
            ++i;
            continue;
        }
        int extra;
        wxUint32 code;
        wxUint32 least;
        // The lead byte gives the count of bytes that follow, its own payload bits and the least
        // code that needs this length. E2 82 AC starts with code 2, becomes 0x82 and then 0x20AC,
        // which is above the least 0x800.
        if ((lead & 0xE0) == 0xC0)
            extra = 1, code = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, code = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, code = lead & 0x07, least = 0x10000;
        else
            return false;
        // The last byte of the sequence is at i + extra and must lie inside the input; a sequence
        // cut off by the end is malformed.
        if (i + extra >= size)
            return false;
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = in[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and codes past the Unicode range. C0 80 decodes to 0,
        // below the least 0x80 for two bytes.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        chunk[out++] = static_cast<wchar_t>(code);
        i += extra + 1;
    }
    text.append(chunk, out);
    return true;
}

// The UTF-32 little-endian mark FF FE 00 00 needs no test of its own, since it begins with the
// UTF-16 mark FF FE.
bool HasByteOrderMark(const std::string& bytes)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    return (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) ||
           (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) ||
           (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF);
}

// Every byte is the character of that number.
void DecodeLatin1(const std::string& bytes, wxString& text)
{
    std::wstring wide(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        wide[i] = static_cast<unsigned char>(bytes[i]);
    text = wide;
}

// UTF-8 is recognised by the address of wxConvUTF8; another converter object takes the general
// path. A caller who asks for UTF-8 gets false for malformed bytes, while without a converter they
// are read again as Latin-1, which cannot fail and replaces what DecodeUtf8 had already appended.
bool Decode(const std::string& bytes, wxString& text, const wxMBConv* conv)
{
    if (bytes.empty())
    {
        text.clear();
        return true;
    }
    if (conv == &wxConvUTF8 || (!conv && !HasByteOrderMark(bytes)))
    {
        if (DecodeUtf8(bytes, text))
            return true;
        if (conv)
            return false;
        DecodeLatin1(bytes, text);
        return true;
    }
    if (conv)
        text = wxString(bytes.data(), *conv, bytes.size());
    else
    {
        wxConvAuto automatic;
        text = wxString(bytes.data(), automatic, bytes.size());
    }
    // The input is not empty here, so an empty result is taken as a failed conversion.
    return !text.empty();
}
} // namespace

bool wxTTSDecodeAuto(const std::string& bytes, wxString& text)
{
    return Decode(bytes, text, nullptr);
}

// The views point into the text's own buffer and have no terminator, so a callback must use the
// length and copy what it keeps. "a\r\nb\n" gives "a" and "b"; "\n\n" gives two empty lines.
void wxTTSForEachLine(const wxString& text, const std::function<void(const wxChar*, size_t)>& line)
{
    const wxChar* data = text.wc_str();
    const size_t length = text.length();
    size_t start = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (data[i] != wxT('\n') && data[i] != wxT('\r'))
            continue;
        line(data + start, i - start);
        if (data[i] == wxT('\r') && i + 1 < length && data[i + 1] == wxT('\n'))
            ++i;
        start = i + 1;
    }
    if (start < length)
        line(data + start, length - start);
}

void wxTTSSplitLines(const wxString& text, wxArrayString& lines)
{
    lines.clear();
    wxTTSForEachLine(text, [&lines](const wxChar* data, size_t length) { lines.push_back(wxString(data, length)); });
}

bool wxTTSReadLines(const wxString& path, wxArrayString& lines, const wxMBConv* conv)
{
    lines.clear();
    std::string bytes;
    if (!wxTTSReadFileBytes(path, bytes))
        return false;
    wxString text;
    if (!Decode(bytes, text, conv))
        return false;
    wxTTSSplitLines(text, lines);
    return true;
}

bool wxTTSReadText(const wxString& path, wxString& text, const wxMBConv* conv)
{
    text.clear();
    std::string bytes;
    if (!wxTTSReadFileBytes(path, bytes))
        return false;
    wxString decoded;
    if (!Decode(bytes, decoded, conv))
        return false;
    if (decoded.find(wxT('\r')) != wxString::npos)
    {
        // The pairs go first: replacing "\r" first would turn "\r\n" into two line ends.
        decoded.Replace(wxT("\r\n"), wxT("\n"));
        decoded.Replace(wxT("\r"), wxT("\n"));
    }
    // One end is dropped, not all: "a\n\n" becomes "a\n", the lines "a" and "" joined.
    if (!decoded.empty() && decoded.Last() == wxT('\n'))
        decoded.RemoveLast();
    text.swap(decoded);
    return true;
}

// Writes no terminator and checks no bounds. Four bytes a character is enough because the longest
// form below has four and a line end has fewer.
size_t wxTTSEncodeUtf8(const wxChar* data, size_t length, char* start)
{
    static const std::string eol(wxString(wxTextFile::GetEOL()).utf8_str());
    char* out = start;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 code = static_cast<wxUint32>(data[i]);
        if (code == '\n')
        {
            for (char ch : eol)
                *out++ = ch;
        }
        else if (code < 0x80)
            *out++ = static_cast<char>(code);
        else if (code < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return size_t(out - start);
}

void wxTTSToUtf8(const wxString& text, std::string& bytes)
{
    // Sized for the worst case first, then cut to the bytes written; empty text writes nothing and
    // leaves bytes empty.
    bytes.resize(text.length() * wxTTS_UTF8_ROOM);
    bytes.resize(wxTTSEncodeUtf8(text.wc_str(), text.length(), &bytes[0]));
}

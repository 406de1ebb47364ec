/*
 * Reads and writes the binary file format: little-endian integers, ten-byte extended floats with
 * the high byte first, and strings as a byte count followed by UTF-8. Nearly all reads go through
 * Take, which checks the bounds, moves the position and makes any failure permanent, so a caller
 * may read several fields and test the outcome afterwards. The writer appends to one growing
 * buffer and mirrors the reader, so a change to one side's layout needs the same change on the
 * other.
 */
#include "core/binarystream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

// The data is not copied: the buffer must outlive the reader and any pointer that ReadInPlace has
// given out.
SyBinaryReader::SyBinaryReader(const void* data, size_t size)
    : m_data(static_cast<const unsigned char*>(data)), m_size(size), m_pos(0), m_failed(false)
{
}

bool SyBinaryReader::Take(size_t count, const unsigned char** bytes)
{
    // The count is compared with what is left rather than added to the position, where a huge
    // count from the file could wrap round. After one failure even a read of zero bytes fails.
    if (m_failed || count > Remaining())
    {
        m_failed = true;
        return false;
    }
    *bytes = m_data + m_pos;
    m_pos += count;
    return true;
}

namespace
{
uint64_t LittleEndian(const unsigned char* bytes, size_t count)
{
    uint64_t value = 0;
    // Runs from the last byte to the first, which makes the result independent of the machine's
    // byte order: 34 12 gives 0x12, then 0x1234.
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

bool SyBinaryReader::ReadU8(uint8_t& value)
{
    const unsigned char* bytes;
    if (!Take(1, &bytes))
        return false;
    value = bytes[0];
    return true;
}

bool SyBinaryReader::ReadU16(uint16_t& value)
{
    const unsigned char* bytes;
    if (!Take(2, &bytes))
        return false;
    value = static_cast<uint16_t>(LittleEndian(bytes, 2));
    return true;
}

bool SyBinaryReader::ReadU32(uint32_t& value)
{
    const unsigned char* bytes;
    if (!Take(4, &bytes))
        return false;
    value = static_cast<uint32_t>(LittleEndian(bytes, 4));
    return true;
}

bool SyBinaryReader::ReadU64(uint64_t& value)
{
    const unsigned char* bytes;
    if (!Take(8, &bytes))
        return false;
    value = LittleEndian(bytes, 8);
    return true;
}

bool SyBinaryReader::ReadI32(int32_t& value)
{
    uint32_t raw;
    if (!ReadU32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool SyBinaryReader::ReadExtended(double& value)
{
    const unsigned char* bytes;
    if (!Take(10, &bytes))
        return false;
    value = SyExtendedToDouble(bytes);
    return true;
}

// Copies the bytes out, so the result stays valid after the reader's buffer is gone.
bool SyBinaryReader::ReadBytes(size_t count, std::string& bytes)
{
    const unsigned char* start;
    if (!Take(count, &start))
        return false;
    bytes.assign(reinterpret_cast<const char*>(start), count);
    return true;
}

// Hands out a pointer into the reader's own buffer; there is no terminating zero, so the caller
// must go by count.
bool SyBinaryReader::ReadInPlace(size_t count, const char** bytes)
{
    const unsigned char* start;
    if (!Take(count, &start))
        return false;
    *bytes = reinterpret_cast<const char*>(start);
    return true;
}

bool SyBinaryReader::SkipIfNext(const char* bytes, size_t count)
{
    // A mismatch or too little data is an ordinary answer here: the position stays and the reader
    // is not marked as failed, so the caller can go on to read something else.
    if (m_failed || count > Remaining() || std::memcmp(m_data + m_pos, bytes, count) != 0)
        return false;
    m_pos += count;
    return true;
}

bool SyBinaryReader::ReadString(wxString& value)
{
    uint32_t length;
    const unsigned char* bytes;
    // The length counts bytes, not characters, and Take checks it against the remaining data
    // before anything is allocated for the text.
    if (!ReadU32(length) || !Take(length, &bytes))
        return false;
    SyDecodeFileString(reinterpret_cast<const char*>(bytes), length, value);
    return true;
}

// Checks a count from the file before a caller loops or reserves memory for it. Dividing avoids
// the overflow that count * minBytesEach could have: with 100 bytes left and 18 per element, 5
// pass and 6 do not.
bool SyBinaryReader::CanHold(uint64_t count, size_t minBytesEach) const
{
    if (m_failed)
        return false;
    // Elements that may take no bytes put no limit on the count, and the division below needs a
    // divisor other than zero.
    if (minBytesEach == 0)
        return true;
    return count <= Remaining() / minBytesEach;
}

namespace
{
void AppendLittleEndian(std::string& bytes, uint64_t value, size_t count)
{
    char buffer[8];
    // The buffer holds eight bytes, so count must not exceed 8; the value's higher bytes are
    // dropped when count is smaller.
    for (size_t i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(value >> (8 * i));
    bytes.append(buffer, count);
}

// A code point that UTF-8 cannot carry (a lone surrogate) becomes U+FFFD.
uint32_t EncodableCodePoint(wchar_t c)
{
    const uint32_t code = static_cast<uint32_t>(c);
    return (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code;
}

size_t Utf8Length(uint32_t c)
{
    // These limits must match the branches in WriteString, which fills exactly the space measured
    // with them.
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}
} // namespace

void SyBinaryWriter::WriteU8(uint8_t value)
{
    m_bytes.push_back(static_cast<char>(value));
}

void SyBinaryWriter::WriteU16(uint16_t value)
{
    AppendLittleEndian(m_bytes, value, 2);
}

void SyBinaryWriter::WriteU32(uint32_t value)
{
    AppendLittleEndian(m_bytes, value, 4);
}

void SyBinaryWriter::WriteU64(uint64_t value)
{
    AppendLittleEndian(m_bytes, value, 8);
}

void SyBinaryWriter::WriteI32(int32_t value)
{
    WriteU32(static_cast<uint32_t>(value));
}

void SyBinaryWriter::WriteExtended(double value)
{
    unsigned char bytes[10];
    SyDoubleToExtended(value, bytes);
    m_bytes.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void SyBinaryWriter::WriteBytes(const std::string& bytes)
{
    m_bytes += bytes;
}

void SyBinaryWriter::WriteString(const wxString& value)
{
    // Large files hold hundreds of thousands of strings, nearly all short and ASCII: those are
    // narrowed on the stack and appended at once; the others are measured first, then encoded
    // straight into the buffer.
    const wchar_t* chars = value.wc_str();
    const size_t count = value.length();
    char narrow[256];
    if (count <= sizeof narrow)
    {
        size_t i = 0;
        for (; i < count && static_cast<uint32_t>(chars[i]) < 0x80; ++i)
            narrow[i] = static_cast<char>(chars[i]);
        // Stopping early means a character outside ASCII; nothing has been appended yet, so the
        // general path starts afresh. An empty string ends here as a bare zero length.
        if (i == count)
        {
            WriteU32(static_cast<uint32_t>(count));
            m_bytes.append(narrow, count);
            return;
        }
    }
    size_t length = 0;
    for (size_t i = 0; i < count; ++i)
        length += Utf8Length(EncodableCodePoint(chars[i]));
    // The prefix is the encoded size: a lone U+20AC is one character but is written with length 3.
    WriteU32(static_cast<uint32_t>(length));
    const size_t start = m_bytes.size();
    m_bytes.resize(start + length);
    // At least one character is left on this path, so start is a valid index. The pointer holds
    // only while the buffer is not resized, so nothing may be appended inside the loop.
    char* out = &m_bytes[start];
    for (size_t i = 0; i < count; ++i)
    {
        // The same substitution as in the measuring pass; a different one would make the bytes
        // written disagree with the length.
        const uint32_t c = EncodableCodePoint(chars[i]);
        if (c < 0x80)
        {
            *out++ = static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Builds the extended form: a sign bit and 15 exponent bits, then a 64-bit mantissa whose leading
// one is stored. For -2.5 the sign gives 0x80, frexp gives 0.625 and 2, the mantissa becomes
// 0xA000000000000000 and the exponent 2 - 1 + 16383 = 0x4000, so the bytes are C0 00 A0 and seven
// zeros.
void SyDoubleToExtended(double value, unsigned char bytes[10])
{
    std::memset(bytes, 0, 10);
    unsigned exponent = 0;
    uint64_t mantissa = 0;
    // Testing the sign bit rather than value < 0 keeps the sign of a negative zero.
    if (std::signbit(value))
    {
        bytes[0] = 0x80;
        value = -value;
    }
    if (std::isinf(value) || std::isnan(value))
    {
        exponent = 0x7FFF;
    }
    else if (value != 0.0)
    {
        int binaryExponent;
        double fraction = std::frexp(value, &binaryExponent); // value = fraction * 2^e, fraction in [0.5, 1)
        // The fraction is below 1, so the product stays below 2^64 and fits; being at least 0.5,
        // it also sets the top bit. A double has 53 significant bits, so nothing is lost.
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        exponent = static_cast<unsigned>(binaryExponent - 1 + 16383);
    }
    bytes[0] |= static_cast<unsigned char>((exponent >> 8) & 0x7F);
    bytes[1] = static_cast<unsigned char>(exponent & 0xFF);
    // The mantissa goes out from its highest byte, unlike the integers of the stream.
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = static_cast<unsigned char>(mantissa >> (8 * (7 - i)));
}

// Reverses SyDoubleToExtended. The mantissa is taken as an integer, hence the further 63 in the
// scaling: 0xA000000000000000 with exponent 0x4000 is 0.625 * 2^64 * 2^-62 = 2.5. Mantissa bits
// beyond a double's precision are rounded away, and a magnitude beyond its range becomes infinity.
double SyExtendedToDouble(const unsigned char bytes[10])
{
    const bool negative = (bytes[0] & 0x80) != 0;
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = (mantissa << 8) | bytes[2 + i];

    double value;
    if (exponent == 0x7FFF)
        value = mantissa == 0 ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
    else if (exponent == 0 && mantissa == 0)
        value = 0.0;
    else
        value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

namespace
{
// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) into out, which
// has room for size characters; the number of characters, or -1 when the bytes are not UTF-8.
long DecodeUtf8(const unsigned char* bytes, size_t size, wchar_t* out)
{
    size_t i = 0;
    long count = 0;
    while (i < size)
    {
        const unsigned char lead = bytes[i];
        if (lead < 0x80)
        {
            out[count++] = lead;
            ++i;
            continue;
        }
        size_t extra;
        uint32_t c;
        uint32_t minimum;
        if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            c = lead & 0x1F;
            // The smallest code point that needs this many bytes; a lower result is an overlong
            // form.
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            c = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            c = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            return -1;
        }
        // The bytes left include the lead byte, so equality is already one too few: E2 82 at the
        // end needs two more bytes, and size - i is 2.
        if (extra >= size - i)
            return -1;
        for (size_t k = 1; k <= extra; ++k)
        {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return -1;
            c = (c << 6) | (next & 0x3F);
        }
        // Can be judged only once all bits are in: C0 80 is well formed byte by byte but yields 0,
        // below the minimum of 0x80.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return -1;
        out[count++] = static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return count;
}
} // namespace

// Accepts any bytes: text that is not valid UTF-8 as a whole is taken byte by byte instead, so
// this cannot fail and reports nothing.
void SyDecodeFileString(const char* bytes, size_t size, wxString& text)
{
    // Decoded on the stack when short, as nearly every string of a library file is, and
    // assigned at once, so that each string costs at most the one allocation of its wxString.
    wchar_t local[256];
    std::unique_ptr<wchar_t[]> heap;
    wchar_t* decoded = local;
    // Both decodings produce at most one character per byte, so size elements are always enough.
    if (size > sizeof local / sizeof local[0])
    {
        heap.reset(new wchar_t[size]);
        decoded = heap.get();
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    long count = DecodeUtf8(data, size, decoded);
    if (count < 0)
    {
        // Starts again from the first byte and overwrites what the failed attempt left. Each byte
        // becomes the code point of the same number, as in Latin-1: a lone E9 turns into U+00E9.
        for (size_t i = 0; i < size; ++i)
            decoded[i] = data[i];
        count = static_cast<long>(size);
    }
    text.assign(decoded, static_cast<size_t>(count));
}

wxString SyDecodeFileString(const char* bytes, size_t size)
{
    wxString text;
    SyDecodeFileString(bytes, size, text);
    return text;
}

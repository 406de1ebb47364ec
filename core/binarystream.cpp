#include "core/binarystream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

SyBinaryReader::SyBinaryReader(const void* data, size_t size)
    : m_data(static_cast<const unsigned char*>(data)), m_size(size), m_pos(0), m_failed(false)
{
}

bool SyBinaryReader::Take(size_t count, const unsigned char** bytes)
{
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

bool SyBinaryReader::ReadBytes(size_t count, std::string& bytes)
{
    const unsigned char* start;
    if (!Take(count, &start))
        return false;
    bytes.assign(reinterpret_cast<const char*>(start), count);
    return true;
}

bool SyBinaryReader::ReadString(wxString& value)
{
    uint32_t length;
    const unsigned char* bytes;
    if (!ReadU32(length) || !Take(length, &bytes))
        return false;
    value = SyDecodeFileString(reinterpret_cast<const char*>(bytes), length);
    return true;
}

bool SyBinaryReader::CanHold(uint64_t count, size_t minBytesEach) const
{
    if (m_failed)
        return false;
    if (minBytesEach == 0)
        return true;
    return count <= Remaining() / minBytesEach;
}

void SyBinaryWriter::WriteU8(uint8_t value)
{
    m_bytes.push_back(static_cast<char>(value));
}

void SyBinaryWriter::WriteU16(uint16_t value)
{
    for (int i = 0; i < 2; ++i)
        WriteU8(static_cast<uint8_t>(value >> (8 * i)));
}

void SyBinaryWriter::WriteU32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        WriteU8(static_cast<uint8_t>(value >> (8 * i)));
}

void SyBinaryWriter::WriteU64(uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        WriteU8(static_cast<uint8_t>(value >> (8 * i)));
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
    // Encoded straight into the buffer: large files hold hundreds of thousands of strings.
    // A code point that UTF-8 cannot carry (a lone surrogate) becomes U+FFFD.
    const size_t lengthAt = m_bytes.size();
    WriteU32(0);
    const size_t start = m_bytes.size();
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
    {
        uint32_t c = static_cast<uint32_t>((*it).GetValue());
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        if (c < 0x80)
        {
            m_bytes.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            m_bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            m_bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            m_bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    const uint32_t length = static_cast<uint32_t>(m_bytes.size() - start);
    for (int i = 0; i < 4; ++i)
        m_bytes[lengthAt + i] = static_cast<char>(length >> (8 * i));
}

void SyDoubleToExtended(double value, unsigned char bytes[10])
{
    std::memset(bytes, 0, 10);
    unsigned exponent = 0;
    uint64_t mantissa = 0;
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
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        exponent = static_cast<unsigned>(binaryExponent - 1 + 16383);
    }
    bytes[0] |= static_cast<unsigned char>((exponent >> 8) & 0x7F);
    bytes[1] = static_cast<unsigned char>(exponent & 0xFF);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = static_cast<unsigned char>(mantissa >> (8 * (7 - i)));
}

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
// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) into out.
bool DecodeUtf8(const unsigned char* bytes, size_t size, std::wstring& out)
{
    out.clear();
    size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = bytes[i];
        if (lead < 0x80)
        {
            out.push_back(lead);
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
            return false;
        }
        if (extra >= size - i)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(static_cast<wchar_t>(c));
        i += extra + 1;
    }
    return true;
}
} // namespace

wxString SyDecodeFileString(const char* bytes, size_t size)
{
    if (size == 0)
        return wxString();
    // One scratch buffer for every string, so each string costs one allocation.
    static thread_local std::wstring decoded;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    if (!DecodeUtf8(data, size, decoded))
    {
        decoded.clear();
        for (size_t i = 0; i < size; ++i)
            decoded.push_back(data[i]);
    }
    wxString text(decoded.data(), decoded.size());
    if (decoded.capacity() > 65536)
        std::wstring().swap(decoded);
    return text;
}

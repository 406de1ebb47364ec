#pragma once

#include <cstdint>
#include <string>

// Builds the bytes of library files by hand, independently of the code under test:
// little-endian integers, strings as a u32 count plus UTF-8, doubles as given raw bytes.
class ByteBuilder
{
public:
    ByteBuilder& U8(uint8_t v)
    {
        m_bytes.push_back(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& U16(uint16_t v) { return Le(v, 2); }
    ByteBuilder& U32(uint32_t v) { return Le(v, 4); }
    ByteBuilder& U64(uint64_t v) { return Le(v, 8); }
    ByteBuilder& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    ByteBuilder& Str(const std::string& utf8)
    {
        U32(static_cast<uint32_t>(utf8.size()));
        return Raw(utf8);
    }
    // 1.0 as 80-bit extended, most significant byte first.
    ByteBuilder& ExtendedOne() { return Raw(std::string("\x3F\xFF\x80\0\0\0\0\0\0\0", 10)); }

    ByteBuilder& Head(const std::string& type, const std::string& name) { return Str(type).Str(name); }
    ByteBuilder& StringRecord(const std::string& name, const std::string& value)
    {
        return Head("string", name).Str(value);
    }
    ByteBuilder& LongRecord(const std::string& name, int64_t value)
    {
        return Head("long", name).U64(static_cast<uint64_t>(value));
    }
    ByteBuilder& BoolRecord(const std::string& name, bool value) { return Head("bool", name).U8(value ? 1 : 0); }
    ByteBuilder& End() { return StringRecord("*END*", "*END*"); }
    ByteBuilder& Magic() { return Str("syresourcelibrary-utf8").ExtendedOne(); }

    const std::string& Bytes() const { return m_bytes; }

private:
    ByteBuilder& Le(uint64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }

    std::string m_bytes;
};

// Spaced upper-case hex, for readable byte comparisons.
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes)
    {
        if (!hex.empty())
            hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The primitives of the program's binary data files (library.dat, changes.dat, commands.dat):
// little-endian integers, strings as a u32 byte count plus UTF-8, doubles as 80-bit extended
// precision, most significant byte first. Each file's own record codec sits on these.

// Reads from a byte buffer through a cursor that never passes its end. A read that does not
// fit fails, leaves the value untouched and marks the reader failed; later reads fail too.
class SyBinaryReader
{
public:
    SyBinaryReader(const void* data, size_t size);
    // The reader keeps a pointer into the bytes: they must outlive it.
    explicit SyBinaryReader(const std::string& bytes) : SyBinaryReader(bytes.data(), bytes.size()) {}
    explicit SyBinaryReader(std::string&&) = delete;

    bool ReadU8(uint8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadU64(uint64_t& value);
    bool ReadI32(int32_t& value);
    bool ReadExtended(double& value);
    bool ReadBytes(size_t count, std::string& bytes);
    // The next count bytes where they lie; valid as long as the reader's bytes are.
    bool ReadInPlace(size_t count, const char** bytes);
    // Steps over the next bytes when they are these, and says whether it did.
    bool SkipIfNext(const char* bytes, size_t count);
    // A u32 byte count and that many bytes, decoded as UTF-8, or as Latin-1 when they are not
    // valid UTF-8 (so one bad string never changes how the next is read).
    bool ReadString(wxString& value);

    // Whether count items of at least minBytesEach bytes can still be there; a count read from
    // a file is checked with this before anything is allocated or looped over.
    bool CanHold(uint64_t count, size_t minBytesEach) const;

    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos == m_size; }
    bool Failed() const { return m_failed; }

private:
    bool Take(size_t count, const unsigned char** bytes);

    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos;
    bool m_failed;
};

// Appends the same primitives to a byte buffer.
class SyBinaryWriter
{
public:
    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteU64(uint64_t value);
    void WriteI32(int32_t value);
    void WriteExtended(double value);
    void WriteBytes(const std::string& bytes);
    void WriteString(const wxString& value);

    const std::string& Bytes() const { return m_bytes; }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// 80-bit extended precision, big-endian: sign and 15-bit exponent, then the 64-bit mantissa
// with its integer bit. Infinities and NaNs are written with the exponent 0x7FFF and no mantissa.
void SyDoubleToExtended(double value, unsigned char bytes[10]);
double SyExtendedToDouble(const unsigned char bytes[10]);

// Decodes bytes as strict UTF-8, else as Latin-1.
wxString SyDecodeFileString(const char* bytes, size_t size);
// The same into text, reusing the room it has.
void SyDecodeFileString(const char* bytes, size_t size, wxString& text);

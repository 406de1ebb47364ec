#pragma once

#include <wx/image.h>
#include <wx/object.h>
#include <wx/string.h>

#include <string>

class SyBinaryReader;
class SyBinaryWriter;

// An image kept as the bytes of an image file and its bitmap type rather than decoded pixels,
// so a picture written to the library file comes back byte for byte.
class wxImageBlock : public wxObject
{
public:
    wxImageBlock() = default;
    wxImageBlock(const wxImageBlock& other) : wxObject() { Copy(other); }
    wxImageBlock& operator=(const wxImageBlock& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const wxImageBlock& other);

    virtual bool MakeImageBlock(const wxImage& image, int type, int quality = 80);
    virtual bool MakeImageBlock(wxImage& image, int type, int quality = 80);
    virtual bool MakeImageBlock(const wxString& filename, wxImage& image, int type, int quality = 80);
    virtual bool MakeImageBlock(const wxString& filename, int type, wxImage& image, bool convertToJPEG);

    // The block: image type (i32, -1 for none), byte count (u32), the bytes. False for a block
    // without data, whose eight header bytes are still written.
    bool WriteBlock(SyBinaryWriter& writer) const;
    // True when the block then holds data; a byte count beyond the input fails without allocating.
    bool ReadBlock(SyBinaryReader& reader);

    bool Ok() const { return !m_data.empty(); }
    const std::string& GetData() const { return m_data; }
    size_t GetDataSize() const { return m_data.size(); }
    int GetImageType() const { return m_imageType; }

    // Decodes the bytes into an image; false when there are none or they do not decode.
    bool Load(wxImage& image) const;

private:
    bool ReadFrom(const wxString& filename);

    std::string m_data;
    int m_imageType = -1;
};

// The bitmap type of an image file by its extension (any letter case); -1 when it is none of them.
int GetImageTypeFromExtension(const wxString& path);

// Reads size bytes of a file; false when it cannot be opened or holds fewer bytes.
bool ReadFileBytes(const wxString& path, size_t size, std::string& bytes);

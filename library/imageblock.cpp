/*
 * Holds a picture as the encoded bytes of an image file plus its bitmap type, and moves it between
 * image objects, files and the library's binary streams. Pixels enter by being saved to a
 * temporary file and read back through ReadFrom, while a file that needs no conversion is taken
 * over byte for byte. Load is the way back to pixels and decodes by the stored type.
 */
#include "library/imageblock.h"

#include "core/binarystream.h"
#include "core/safefile.h"
#include "library/tempfile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <cstdint>

void wxImageBlock::Copy(const wxImageBlock& other)
{
    m_data = other.m_data;
    m_imageType = other.m_imageType;
}

bool wxImageBlock::MakeImageBlock(const wxImage& image, int type, int quality)
{
    // The overload called here sets the quality option on the image it is given, so a copy keeps
    // the caller's image as it was.
    wxImage copy = image.Copy();
    return MakeImageBlock(copy, type, quality);
}

bool wxImageBlock::MakeImageBlock(wxImage& image, int type, int quality)
{
    m_imageType = type;
    image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    if (type == -1 || !image.IsOk())
        return false;
    SyTempFile temp(_("image"));
    if (temp.Path().empty() || !image.SaveFile(temp.Path(), static_cast<wxBitmapType>(type)))
        return false;
    return ReadFrom(temp.Path());
}

bool wxImageBlock::MakeImageBlock(const wxString& filename, wxImage& image, int type, int quality)
{
    if (!image.LoadFile(filename, static_cast<wxBitmapType>(type)))
        return false;
    return MakeImageBlock(image, type, quality);
}

bool wxImageBlock::MakeImageBlock(const wxString& filename, int type, wxImage& image, bool convertToJPEG)
{
    m_imageType = type;
    if (type == -1)
        return false;
    // Without a conversion the file's own bytes are kept and image is not consulted. The
    // conversion sets no quality, so an option already on the image applies.
    if (type != wxBITMAP_TYPE_JPEG && convertToJPEG)
    {
        SyTempFile temp(_("image"));
        if (temp.Path().empty() || !image.IsOk() || !image.SaveFile(temp.Path(), wxBITMAP_TYPE_JPEG))
            return false;
        m_imageType = wxBITMAP_TYPE_JPEG;
        return ReadFrom(temp.Path());
    }
    return ReadFrom(filename);
}

bool wxImageBlock::ReadFrom(const wxString& filename)
{
    m_data.clear();
    wxFileName name(filename);
    // WriteBlock stores the byte count in 32 bits, hence the limit. A larger file fails with
    // m_data already emptied.
    wxULongLong length = name.GetSize();
    if (length == wxInvalidSize || length.GetValue() > UINT32_MAX)
        return false;
    return ReadFileBytes(filename, static_cast<size_t>(length.GetValue()), m_data) && !m_data.empty();
}

bool wxImageBlock::WriteBlock(SyBinaryWriter& writer) const
{
    writer.WriteI32(m_imageType);
    writer.WriteU32(static_cast<uint32_t>(m_data.size()));
    writer.WriteBytes(m_data);
    return !m_data.empty();
}

bool wxImageBlock::ReadBlock(SyBinaryReader& reader)
{
    m_data.clear();
    int32_t type;
    uint32_t size;
    if (!reader.ReadI32(type) || !reader.ReadU32(size))
        return false;
    m_imageType = type;
    // An empty block has had its eight header bytes consumed by now, so the reader stands at
    // whatever follows it.
    if (size == 0)
        return false;
    return reader.ReadBytes(size, m_data);
}

bool wxImageBlock::Load(wxImage& image) const
{
    if (m_data.empty())
        return false;
    wxMemoryInputStream stream(m_data.data(), m_data.size());
    return image.LoadFile(stream, static_cast<wxBitmapType>(m_imageType));
}

int GetImageTypeFromExtension(const wxString& path)
{
    // Only the name is looked at, not the content: "Cover.JPEG" gives "jpeg" and so the JPEG type.
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == wxT("jpg") || ext == wxT("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (ext == wxT("gif"))
        return wxBITMAP_TYPE_GIF;
    if (ext == wxT("bmp"))
        return wxBITMAP_TYPE_BMP;
    if (ext == wxT("png"))
        return wxBITMAP_TYPE_PNG;
    if (ext == wxT("xpm"))
        return wxBITMAP_TYPE_XPM;
    if (ext == wxT("pcx"))
        return wxBITMAP_TYPE_PCX;
    if (ext == wxT("tif") || ext == wxT("tiff"))
        return wxBITMAP_TYPE_TIF;
    if (ext == wxT("ico"))
        return wxBITMAP_TYPE_ICO;
    return -1;
}

bool ReadFileBytes(const wxString& path, size_t size, std::string& bytes)
{
    // If 60 of 100 expected bytes arrive, they are discarded, so a caller never sees a partial
    // file.
    if (!SyReadWholeFile(path, size, bytes) || bytes.size() != size)
    {
        bytes.clear();
        return false;
    }
    return true;
}

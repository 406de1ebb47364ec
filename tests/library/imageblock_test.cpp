/*
 * Tests how encoded image data is kept as bytes in a block, written to and read from a binary
 * stream, and decoded again. A small generated picture feeds the tests: it is encoded in memory or
 * saved to a temporary file, and the resulting bytes are compared instead of pixels wherever
 * possible. Failing input and the mapping from file extension to image type are covered too.
 */
#include "library/imageblock.h"

#include "core/binarystream.h"
#include "library/variantstream.h"
#include "tests/library/bytebuilder.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace
{
wxImage SampleImage()
{
    // wxImage takes ownership of the handler, and the test avoids registering a second one when
    // another test has already done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(4, 3);
    // Red depends on the column alone: column 3 gives 40 * 3 = 120, the value looked for after
    // decoding. PNG is lossless, so it must match exactly.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            image.SetRGB(x, y, 40 * x, 60 * y, 200);
    return image;
}
} // namespace

TEST(ImageBlock, PngKeepsItsBytesThroughTheStream)
{
    const wxImage image = SampleImage();
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(image, wxBITMAP_TYPE_PNG));
    ASSERT_GT(block.GetDataSize(), 8u);
    EXPECT_EQ(block.GetData().substr(1, 3), "PNG");

    SyBinaryWriter writer;
    EXPECT_TRUE(block.WriteBlock(writer));
    // The data is preceded by eight bytes: the type, then the size, 32 bits each.
    EXPECT_EQ(writer.Bytes().substr(0, 8),
              ByteBuilder().U32(wxBITMAP_TYPE_PNG).U32(static_cast<uint32_t>(block.GetDataSize())).Bytes());

    SyBinaryReader reader(writer.Bytes());
    wxImageBlock back;
    ASSERT_TRUE(back.ReadBlock(reader));
    EXPECT_EQ(back.GetData(), block.GetData());
    EXPECT_EQ(back.GetImageType(), wxBITMAP_TYPE_PNG);
    wxImage loaded;
    ASSERT_TRUE(back.Load(loaded));
    EXPECT_EQ(loaded.GetWidth(), 4);
    EXPECT_EQ(loaded.GetRed(3, 0), 120);

    // The same bytes as the value of an "image" record.
    wxVariant picture(new wxPictureVariantData(block), wxT("Cover"));
    SyBinaryWriter recordWriter;
    ASSERT_TRUE(wxWriteVariant(picture, recordWriter));
    SyBinaryReader recordReader(recordWriter.Bytes());
    wxVariant readPicture;
    ASSERT_TRUE(wxReadVariant(readPicture, recordReader));
    ASSERT_EQ(readPicture.GetType(), wxT("image"));
    auto* data = dynamic_cast<wxPictureVariantData*>(readPicture.GetData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetImageBlock().GetData(), block.GetData());
}

TEST(ImageBlock, EmptyBlocks)
{
    wxImageBlock empty;
    SyBinaryWriter writer;
    EXPECT_FALSE(empty.WriteBlock(writer));
    // Even a failed write leaves a complete head, type -1 and size 0, so whatever follows in the
    // stream stays readable.
    EXPECT_EQ(Hex(writer.Bytes()), "FF FF FF FF 00 00 00 00");

    SyBinaryReader reader(writer.Bytes());
    wxImageBlock back;
    EXPECT_FALSE(back.ReadBlock(reader));
    EXPECT_FALSE(back.Ok());
    // The failed read has still consumed the eight bytes.
    EXPECT_TRUE(reader.AtEnd());

    EXPECT_FALSE(back.MakeImageBlock(SampleImage(), -1));
}

TEST(ImageBlock, FromFileAndConvertedToJpeg)
{
    wxImage image = SampleImage();
    const wxString png = wxFileName::CreateTempFileName(wxT("imagetest"));
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));

    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(png, wxBITMAP_TYPE_PNG, image, false));
    // Without conversion the block holds the file as it is, so the sizes agree.
    EXPECT_EQ(static_cast<wxULongLong>(block.GetDataSize()), wxFileName(png).GetSize());

    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    // With conversion the result is JPEG although the type passed in is PNG.
    ASSERT_TRUE(block.MakeImageBlock(png, wxBITMAP_TYPE_PNG, image, true));
    EXPECT_EQ(block.GetImageType(), wxBITMAP_TYPE_JPEG);
    EXPECT_EQ(block.GetData().substr(0, 2), "\xFF\xD8");
    wxRemoveFile(png);

    ScopedLogCapture log;
    EXPECT_FALSE(block.MakeImageBlock(png, image, wxBITMAP_TYPE_PNG));
}

TEST(ImageBlock, TypeFromExtension)
{
    struct Case
    {
        const char* path;
        int type;
    } cases[] = {
        {"/a/cover.JPG", wxBITMAP_TYPE_JPEG}, {"b.jpeg", wxBITMAP_TYPE_JPEG}, {"c.png", wxBITMAP_TYPE_PNG},
        {"d.tiff", wxBITMAP_TYPE_TIF},        {"e.ico", wxBITMAP_TYPE_ICO},   {"f.gif", wxBITMAP_TYPE_GIF},
        {"noextension", -1},                  {"g.webp", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageTypeFromExtension(wxString::FromUTF8(c.path)), c.type) << c.path;
}

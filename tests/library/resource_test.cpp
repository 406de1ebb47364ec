/*
 * Exercises a tree of resources: properties that keep their order and type, children, copying,
 * lookup by file name, and the record stream to which a tree is written and from which it is read.
 * Some tests write a small album tree and read it back, comparing the bytes of a second writing
 * with the first. Others lay out the records by hand, to reach input that writing a tree of known
 * classes would not give. In the stream a resource is its properties and its local file flag up to
 * an end mark, then the child count and another end mark, then each child after a record with its
 * class name.
 */
#include "library/resource.h"

#include "core/binarystream.h"
#include "library/variantstream.h"
#include "tests/library/bytebuilder.h"

#include <gtest/gtest.h>

namespace
{
// A resource class of the tests, created by name like the modules' own.
class TestTrackResource : public SyResource
{
    wxDECLARE_DYNAMIC_CLASS(TestTrackResource);
};
// Registers the class with wxWidgets under its name, by which reading creates a child. Without it
// the tracks would be dropped like the unregistered class in a later test.
wxIMPLEMENT_DYNAMIC_CLASS(TestTrackResource, SyResource);

// The caller owns the album returned. Its properties are a string, a long, a double and a bool, so
// a round trip covers these four value types.
SyResource* MakeAlbum()
{
    auto* album = new SyFileResource;
    album->SetProperty(wxT("Title"), wxT("Album"));
    album->SetProperty(wxT("Tracks"), 2L);
    // Here the name comes from the variant itself.
    album->SetProperty(wxVariant(4.5, wxT("Rating")));
    album->SetProperty(wxT("Favourite"), true);
    album->SetFilename(wxT("/music/album"));
    for (int i = 1; i <= 2; ++i)
    {
        auto* track = new TestTrackResource;
        track->SetProperty(wxT("Title"), wxString::Format(wxT("Track %d"), i));
        track->SetFilename(wxString::Format(wxT("/music/album/Track%d.mp3"), i));
        album->AddChild(track);
    }
    return album;
}

std::string WriteResource(const SyResource& resource)
{
    SyBinaryWriter writer;
    wxVariantRecordStream stream(&writer);
    resource.Write(stream);
    return writer.Bytes();
}
} // namespace

TEST(Resource, CloneCopiesPropertiesNotChildren)
{
    std::unique_ptr<SyResource> album(MakeAlbum());
    // Set so that the test can see the flag carried over to the copy.
    album->SetModified(true);
    std::unique_ptr<SyResource> copy(album->Clone());
    EXPECT_TRUE(copy->IsKindOf(wxCLASSINFO(SyFileResource)));
    EXPECT_EQ(copy->GetPropertyNames(), album->GetPropertyNames());
    EXPECT_EQ(copy->GetChildCount(), 0u);
    EXPECT_TRUE(copy->IsModified());
    // Changing the copy must leave the original as it was, so the two cannot share their
    // properties.
    copy->SetProperty(wxT("Title"), wxT("changed"));
    EXPECT_EQ(album->GetPropertyString(wxT("Title")), wxT("Album"));
}

TEST(Resource, WriteAndReadBack)
{
    std::unique_ptr<SyResource> album(MakeAlbum());
    const std::string bytes = WriteResource(*album);

    SyBinaryReader reader(bytes);
    wxVariantRecordStream stream(&reader);
    SyFileResource back;
    ASSERT_TRUE(back.Read(stream));
    // Bytes left over would mean that reading and writing disagree about the layout.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.GetPropertyNames(), album->GetPropertyNames());
    EXPECT_FALSE(back.HasProperty(wxT("is-local-file")));
    EXPECT_EQ(back.GetPropertyVariant(wxT("Tracks")).GetType(), wxT("long"));
    EXPECT_EQ(back.GetPropertyVariant(wxT("Favourite")).GetType(), wxT("bool"));
    EXPECT_DOUBLE_EQ(back.GetPropertyDouble(wxT("Rating")), 4.5);
    ASSERT_EQ(back.GetChildCount(), 2u);
    EXPECT_TRUE(back.GetChild(1)->IsKindOf(wxCLASSINFO(TestTrackResource)));
    EXPECT_EQ(back.GetChild(1)->GetPropertyString(wxT("Title")), wxT("Track 2"));
    // Equal bytes cover whatever is not checked one by one above, such as the order of the
    // records.
    EXPECT_EQ(WriteResource(back), bytes);
}

TEST(Resource, LocalFileFlagIsStreamedNotAProperty)
{
    // The flag stands among the property records but sets IsLocalFile instead, so one property,
    // the title, is counted below.
    const std::string bytes = ByteBuilder()
                                  .StringRecord("Title", "x")
                                  .BoolRecord("is-local-file", false)
                                  .End()
                                  .LongRecord("child-count", 0)
                                  .End()
                                  .Bytes();
    SyBinaryReader reader(bytes);
    wxVariantRecordStream stream(&reader);
    SyFileResource back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_FALSE(back.IsLocalFile());
    EXPECT_EQ(back.GetPropertyCount(), 1);
    EXPECT_EQ(WriteResource(back), bytes);
}

TEST(Resource, UnknownChildIsSkippedAndLaterRecordsStayAligned)
{
    // Children: a known track, one of a class nobody registered (with a child of its own), a
    // class that is not a resource, then another known track.
    ByteBuilder bytes;
    // The root has no properties. Its four children are "first", "lost", "not a resource" and
    // "last"; "lost child" belongs to "lost", which announces one child of its own.
    bytes.End().LongRecord("child-count", 4).End();
    // Writes what follows a class name: the title, the flag and the number of children, which the
    // caller must then append.
    auto body = [](ByteBuilder& b, const char* title, int grandChildren) {
        b.StringRecord("Title", title).BoolRecord("is-local-file", true).End();
        b.LongRecord("child-count", grandChildren).End();
    };
    bytes.StringRecord("class-name", "TestTrackResource").End();
    body(bytes, "first", 0);
    bytes.StringRecord("class-name", "NoSuchResource").End();
    body(bytes, "lost", 1);
    bytes.StringRecord("class-name", "TestTrackResource").End();
    body(bytes, "lost child", 0);
    bytes.StringRecord("class-name", "wxStandardVariantHandler").End();
    body(bytes, "not a resource", 0);
    bytes.StringRecord("class-name", "TestTrackResource").End();
    body(bytes, "last", 0);
    // A record after the whole tree, to show where reading stopped.
    bytes.StringRecord("after", "aligned");

    SyBinaryReader reader(bytes.Bytes());
    wxVariantRecordStream stream(&reader);
    SyFileResource back;
    // False tells that something was left out, yet the two known tracks are kept and the stream
    // itself has not failed, so the caller can read on.
    EXPECT_FALSE(back.Read(stream));
    EXPECT_FALSE(stream.Failed());
    ASSERT_EQ(back.GetChildCount(), 2u);
    EXPECT_EQ(back.GetChild(0)->GetPropertyString(wxT("Title")), wxT("first"));
    EXPECT_EQ(back.GetChild(1)->GetPropertyString(wxT("Title")), wxT("last"));
    wxVariant after;
    ASSERT_TRUE(stream.ReadVariant(after));
    EXPECT_EQ(after.GetString(), wxT("aligned"));
}

TEST(Resource, ChildrenNestedTooDeepAreRefused)
{
    // Builds a chain, one child in each resource, with the given number of levels below the root.
    // A depth of 2 gives root, child and grandchild.
    auto nested = [](int depth) {
        std::unique_ptr<SyResource> root(new SyFileResource);
        SyResource* parent = root.get();
        for (int i = 0; i < depth; ++i)
        {
            auto* child = new SyFileResource;
            parent->AddChild(child);
            parent = child;
        }
        return root;
    };
    // The greatest depth allowed and the first one refused.
    for (int depth : {SyMAX_CHILD_DEPTH, SyMAX_CHILD_DEPTH + 1})
    {
        const std::string bytes = WriteResource(*nested(depth));
        SyBinaryReader reader(bytes);
        wxVariantRecordStream stream(&reader);
        SyFileResource back;
        EXPECT_EQ(back.Read(stream), depth <= SyMAX_CHILD_DEPTH) << depth;
        // Unlike an unknown class, too deep a tree fails the stream as well, so nothing after it
        // can be read.
        EXPECT_EQ(stream.Failed(), depth > SyMAX_CHILD_DEPTH) << depth;
    }
}

TEST(Resource, FindByFilenameComparesAsTheFileSystem)
{
    std::unique_ptr<SyResource> album(MakeAlbum());
    EXPECT_EQ(album->FindByFilename(wxT("/music/album/Track2.mp3")), album->GetChild(1));
    EXPECT_EQ(album->FindByFilename(wxT("/music/album")), album.get());
    // Names differing in case are different files here.
    EXPECT_EQ(album->FindByFilename(wxT("/music/album/track2.mp3")), nullptr);
    SyFileResource unnamed;
    // An empty name matches a resource that has no file name.
    EXPECT_EQ(unnamed.FindByFilename(wxString()), &unnamed);
    EXPECT_EQ(unnamed.FindByFilename(wxT("/x")), nullptr);
}

TEST(Resource, PropertiesKeepTheirPlace)
{
    SyFileResource resource;
    resource.SetProperty(wxT("Genre"), wxT("Rock"));
    resource.SetProperty(wxT("Title"), wxT("t"));
    wxArrayString choices;
    choices.push_back(wxT("Rock"));
    choices.push_back(wxT("Jazz"));
    // Setting an existing name replaces its value and choices in place; the property stays first,
    // ahead of the title.
    resource.SetProperty(wxT("Genre"), wxT("Jazz"), choices);
    EXPECT_EQ(resource.GetPropertyNames()[0], wxT("Genre"));
    EXPECT_EQ(resource.GetProperty(wxT("Genre")).GetChoices(), choices);
    EXPECT_EQ(resource.GetPropertyString(wxT("Genre")), wxT("Jazz"));
    // An int is stored as a long, the type it also has after a round trip through the stream.
    resource.SetProperty(wxT("Count"), 3);
    EXPECT_EQ(resource.GetPropertyVariant(wxT("Count")).GetType(), wxT("long"));
    // A null string still creates the property.
    resource.SetProperty(wxT("Empty"), static_cast<const wxChar*>(nullptr));
    EXPECT_TRUE(resource.HasProperty(wxT("Empty")));
    // Asking for an unknown name gives a property with a null value, while an index past the end
    // gives a null pointer.
    EXPECT_TRUE(resource.GetProperty(wxT("Missing")).GetValue().IsNull());
    EXPECT_EQ(resource.GetPropertyPtr(resource.GetPropertyCount()), nullptr);
}

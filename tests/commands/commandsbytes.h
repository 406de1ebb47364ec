#pragma once

// Builds commands.dat bytes by hand, field by field, without the code under test, so the
// tests and the fuzz seeds check the file's layout rather than restate the writer.

#include <cstdint>
#include <string>
#include <vector>

class CommandsBytes
{
public:
    CommandsBytes& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    CommandsBytes& Str(const std::string& utf8)
    {
        U32(static_cast<uint32_t>(utf8.size()));
        m_bytes += utf8;
        return *this;
    }
    CommandsBytes& Long(const std::string& name, int32_t value)
    {
        return Str(name).U32(1).U32(static_cast<uint32_t>(value));
    }
    CommandsBytes& Text(const std::string& name, const std::string& value)
    {
        return Str(name).U32(3).Str(value);
    }
    CommandsBytes& Bool(const std::string& name, bool value) { return Str(name).U32(4).U32(value ? 1 : 0); }
    // 80-bit extended, most significant byte first.
    CommandsBytes& Extended(const std::string& name, const std::string& tenBytes)
    {
        Str(name).U32(2);
        m_bytes += tenBytes;
        return *this;
    }
    CommandsBytes& End() { return Text("END", "END"); }

    CommandsBytes& Command(const std::string& title, const std::string& command, bool enabled, int32_t type)
    {
        return Text("command-title", title)
            .Text("command-command", command)
            .Bool("command-enabled", enabled)
            .Long("command-type", type)
            .End();
    }

    struct Type
    {
        std::string name, description, extensions, viewerName, editorName, viewExtension, editExtension;
        int32_t mediaType;
    };
    // The head of a file-type block, up to and including the viewers' count.
    CommandsBytes& TypeHead(const Type& type, int32_t viewers)
    {
        return Text("file-type-name", type.name)
            .Text("file-type-description", type.description)
            .Text("file-type-extensions", type.extensions)
            .Text("file-type-default-viewer-name", type.viewerName)
            .Text("file-type-default-editor-name", type.editorName)
            .Text("file-type-extension-for-default-viewing", type.viewExtension)
            .Text("file-type-extension-for-default-editing", type.editExtension)
            .Long("file-type-media-type", type.mediaType)
            .Long("file-type-viewers-count", viewers);
    }

    // Marks the current length, such as the end of a complete file-type block.
    CommandsBytes& Mark()
    {
        m_marks.push_back(m_bytes.size());
        return *this;
    }

    const std::string& Bytes() const { return m_bytes; }
    const std::vector<size_t>& Marks() const { return m_marks; }

private:
    std::string m_bytes;
    std::vector<size_t> m_marks;
};

// A store with no file types.
inline CommandsBytes EmptyStoreBytes()
{
    CommandsBytes bytes;
    bytes.Long("file-type-count", 0).End();
    return bytes;
}

// Two file types: HTML with a program viewer, a disabled "Internal" and a non-ASCII name;
// images with a disabled program editor. Marks end each complete file-type block.
inline CommandsBytes FullStoreBytes()
{
    CommandsBytes bytes;
    bytes.Long("file-type-count", 2)
        .TypeHead({"HTML files", "Web pages", "html;htm;xhtml", "Browser", "Default", "html", "txt", 1}, 3)
        .Command("Default", "", true, 0)
        .Command("Browser", "\"/opt/my browser/run\" --new-window", true, 2)
        .Command("Internal", "", false, 1)
        .Long("file-type-editors-count", 1)
        .Command("Default", "", true, 0)
        .End()
        .Mark()
        .TypeHead({"Bilder \xC3\xA4", "", "png;jpg", "Default", "Paint", "png", "png", 4}, 1)
        .Command("Default", "", true, 0)
        .Long("file-type-editors-count", 2)
        .Command("Default", "", true, 0)
        .Command("Paint", "paint", false, 2)
        .End()
        .Mark()
        .End();
    return bytes;
}

// Older forms and things a reader must pass over: a "<default>" title without a type record,
// "command-is-default", unknown records of every type, a negative count.
inline CommandsBytes LegacyStoreBytes()
{
    CommandsBytes bytes;
    bytes.Text("file-format-note", "old")
        .Long("file-type-count", 1)
        .Text("file-type-name", "Text files")
        .Extended("file-type-zoom", std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10))
        .Long("file-type-viewers-count", 2)
        .Text("command-title", "<default>")
        .End()
        .Text("command-title", "Old viewer")
        .Bool("command-is-default", true)
        .Bool("command-unknown", true)
        .End()
        .Long("file-type-editors-count", -3)
        .Long("file-type-editors-count", 1)
        .Text("command-title", "Pad")
        .Bool("command-is-default", false)
        .Text("command-command", "pad")
        .End()
        .End()
        .End();
    return bytes;
}

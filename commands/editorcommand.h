#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class SyBinaryReader;
class SyBinaryWriter;

// How a command opens a file.
enum wxEditorCommandType
{
    wxEDITOR_COMMAND_DEFAULT = 0,  // the system's association for the type's extension
    wxEDITOR_COMMAND_INTERNAL = 1, // not implemented: says so
    wxEDITOR_COMMAND_PROGRAM = 2   // a program given the file's path
};

enum wxEditorMediaType
{
    wxEDITOR_MEDIA_UNKNOWN = 0,
    wxEDITOR_MEDIA_EBOOK = 1,
    wxEDITOR_MEDIA_AUDIO = 2,
    wxEDITOR_MEDIA_VIDEO = 3,
    wxEDITOR_MEDIA_IMAGE = 4,
    wxEDITOR_MEDIA_DOCUMENT = 5
};

// An owning list: adding stores a copy, removing and emptying delete, assigning copies entry
// by entry.
template <class T>
class wxEditorOwningArray
{
public:
    wxEditorOwningArray() = default;
    wxEditorOwningArray(const wxEditorOwningArray& other) { *this = other; }
    wxEditorOwningArray& operator=(const wxEditorOwningArray& other)
    {
        if (this != &other)
        {
            Empty();
            for (const auto& item : other.m_items)
                Add(*item);
        }
        return *this;
    }

    void Add(const T& item) { m_items.push_back(std::make_unique<T>(item)); }
    void RemoveAt(size_t index)
    {
        if (index < m_items.size())
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Empty() { m_items.clear(); }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    T& Item(size_t index) const { return *m_items.at(index); }
    T& operator[](size_t index) const { return Item(index); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

// One viewer or editor command of a file type.
class wxEditorCommand : public wxObject
{
public:
    wxEditorCommand() { Init(); }
    wxEditorCommand(const wxEditorCommand& other) : wxObject() { Copy(other); }
    wxEditorCommand& operator=(const wxEditorCommand& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    void Copy(const wxEditorCommand& other);

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetCommand() const { return m_command; }
    void SetCommand(const wxString& command) { m_command = command; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

    void Save(SyBinaryWriter& writer) const;
    // False when the block is cut short or damaged; what was read stays assigned.
    bool Load(SyBinaryReader& reader);

private:
    wxString m_title;
    wxString m_command;
    bool m_enabled;
    int m_type;
};

using wxEditorCommandArray = wxEditorOwningArray<wxEditorCommand>;

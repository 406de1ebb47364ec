#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Hashes of file names with the index of a record holding the file. Open addressing in eight
// bytes a slot keeps a look-up to about one cache miss, which matters when every file of a large
// tree is looked up. Only 32 bits of the hash are kept: a hit is a candidate for its caller to check.
class SyFilenameIndex
{
public:
    static constexpr size_t NotFound = static_cast<size_t>(-1);

    void Clear()
    {
        m_slots.clear();
        m_count = 0;
    }
    void Reserve(size_t count)
    {
        if (count * 2 > m_slots.size())
            Rehash(count * 2);
    }
    // Records from 2^32 - 1 on are not indexed, and so are never found.
    void Add(size_t hash, size_t record)
    {
        if (record >= UINT32_MAX)
            return;
        if ((m_count + 1) * 2 > m_slots.size())
            Rehash(m_slots.size() * 2);
        Place({Tag(hash), static_cast<uint32_t>(record + 1)});
        ++m_count;
    }
    // Calls found(record) for each record under the hash until it returns true; that record, or
    // NotFound when none did.
    template <typename Found>
    size_t Find(size_t hash, Found found) const
    {
        if (m_slots.empty())
            return NotFound;
        const size_t mask = m_slots.size() - 1;
        const uint32_t tag = Tag(hash);
        for (size_t at = tag & mask; m_slots[at].recordPlusOne != 0; at = (at + 1) & mask)
        {
            const Slot& slot = m_slots[at];
            if (slot.tag == tag && found(slot.recordPlusOne - 1))
                return slot.recordPlusOne - 1;
        }
        return NotFound;
    }

private:
    struct Slot
    {
        // The hash's upper half, which also gives the slot.
        uint32_t tag = 0;
        // 0 for an empty slot.
        uint32_t recordPlusOne = 0;
    };

    static uint32_t Tag(size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); }

    void Place(const Slot& slot)
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = slot.tag & mask;
        while (m_slots[at].recordPlusOne != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
    void Rehash(size_t atLeast)
    {
        size_t size = 64;
        while (size < atLeast)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(m_slots);
        for (const Slot& slot : old)
        {
            if (slot.recordPlusOne != 0)
                Place(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// The hash a file name is indexed by: equal for names the file system takes for the same file.
inline size_t SyHashFilename(const wxString& path)
{
    const wxString& key = wxFileName::IsCaseSensitive() ? path : path.Lower();
    return std::hash<std::wstring_view>()(std::wstring_view(key.wc_str(), key.length()));
}

// The entries of a small cache kept in the order of their last use: the one a key finds, or a
// free one, or else the least recently used one, given over to the new key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Entry has a member `uint64_t lastUse`. found(entry) tells the entry of the key; a new entry
// is value-initialised and isFresh is set.
template <class Entry, class Found>
Entry& RecentEntry(std::vector<Entry>& entries, size_t capacity, uint64_t& uses, Found found,
                   bool& isFresh) {
    ++uses;
    for (Entry& entry : entries)
        if (found(entry)) {
            entry.lastUse = uses;
            isFresh = false;
            return entry;
        }
    Entry* slot = nullptr;
    if (entries.size() < std::max<size_t>(capacity, 1)) {
        slot = &entries.emplace_back();
    } else {
        const auto older = [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; };
        slot = &*std::min_element(entries.begin(), entries.end(), older);
        *slot = Entry{};
    }
    slot->lastUse = uses;
    isFresh = true;
    return *slot;
}

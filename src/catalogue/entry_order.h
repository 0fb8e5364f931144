// The catalogue's entries in index order. Walking a map waits on every node's link in turn,
// so find, arrange and the size pass walk this list instead. Unless it is marked stale, the
// list holds every entry of its table, in index order, and nothing else; a stale list is
// remade from the table when next viewed.
#pragma once

#include "FileInfo.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace arcbridge::catalogue {

class EntryOrder {
public:
    using Table = std::map<std::uint32_t, FileInfo>;

    explicit EntryOrder(Table& table) : table_(table) {}
    // The list points into its own table's entries, so it is never copied.
    EntryOrder(const EntryOrder&) = delete;
    EntryOrder& operator=(const EntryOrder&) = delete;

    // Room for a load that knows how many entries come.
    void reserve(std::size_t count) { entries_.reserve(count); }

    // Keeps the list in step after entry was stored in the table: a new last entry is
    // appended, any other new entry makes the list stale. inserted is false for a replaced
    // entry, which keeps its address.
    void append(Table::iterator entry, bool inserted) {
        if (!inserted) {
            return;
        }
        // The last node is the tree's rightmost, known at once; std::next would climb the tree.
        if (stale_.load(std::memory_order_relaxed) || entry != std::prev(table_.end())) {
            markStale();
            return;
        }
        entries_.push_back(&entry->second);
    }

    // For entries that left the table, or a table filled without append.
    void markStale() { stale_.store(true, std::memory_order_relaxed); }

    // The table in index order, remade first when stale. Views may run on several threads at
    // once (concurrent finds); the other members may not run beside anything. A caller may
    // walk the list by position while append adds to it: it grows then, never shrinks.
    const std::vector<FileInfo*>& view() {
        if (stale_.load(std::memory_order_acquire)) {
            const std::lock_guard lock(remaking_);
            if (stale_.load(std::memory_order_relaxed)) {
                entries_.clear();
                entries_.reserve(table_.size());
                for (auto& [index, entry] : table_) {
                    entries_.push_back(&entry);
                }
                stale_.store(false, std::memory_order_release);
            }
        }
        return entries_;
    }

    // Empties the list and frees its block, for a table about to be emptied.
    void clear() {
        entries_.clear();
        entries_.shrink_to_fit();
        stale_.store(false, std::memory_order_relaxed);
    }

private:
    Table& table_;
    std::vector<FileInfo*> entries_;
    std::atomic<bool> stale_{false};
    std::mutex remaking_;
};

}  // namespace arcbridge::catalogue

#include "platform/localserver/PageMemory.h"

#include "platform/lang/LargeArrays.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace localserver {

namespace {

// A slot holds a page of the databases' size (4096 bytes) with the cache's own header beside it; SQLite asks
// for a little more than the page itself, never for more than this.
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kSlotBytes = kPageBytes + 512;
// The range reserved for slots: address space only, which takes memory only where slots are carved. Pages
// asked for beyond it come from the heap.
constexpr std::size_t kReservedBytes = std::size_t(256) << 20;

bool isPageSize(int bytes)
{
    return bytes > int(kPageBytes) && bytes <= int(kSlotBytes);
}

struct FreeSlot {
    FreeSlot* next;
};

struct Slots {
    sqlite3_mem_methods heap{};
    char* start = nullptr;
    char* end = nullptr;
    char* carved = nullptr; // slots below it were handed out once
    FreeSlot* free = nullptr;
    std::size_t inUse = 0;
    std::mutex mutex;

    bool holds(const void* p) const
    {
        return p >= static_cast<const void*>(start) && p < static_cast<const void*>(end);
    }

    void* take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (free) {
            FreeSlot* slot = free;
            free = slot->next;
            ++inUse;
            return slot;
        }
        if (std::size_t(end - carved) < kSlotBytes)
            return nullptr;
        void* slot = carved;
        carved += kSlotBytes;
        ++inUse;
        return slot;
    }

    void give(void* p)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = free;
        free = slot;
        --inUse;
    }
};

Slots& pageSlots()
{
    static Slots* const theSlots = new Slots; // lives as long as SQLite may hand back a page
    return *theSlots;
}

void* slotMalloc(int bytes)
{
    if (isPageSize(bytes))
        if (void* slot = pageSlots().take())
            return slot;
    return pageSlots().heap.xMalloc(bytes);
}

void slotFree(void* p)
{
    if (pageSlots().holds(p))
        pageSlots().give(p);
    else
        pageSlots().heap.xFree(p);
}

int slotSize(void* p)
{
    return pageSlots().holds(p) ? int(kSlotBytes) : pageSlots().heap.xSize(p);
}

void* slotRealloc(void* p, int bytes)
{
    if (!pageSlots().holds(p) && !isPageSize(bytes))
        return pageSlots().heap.xRealloc(p, bytes);
    if (pageSlots().holds(p) && isPageSize(bytes))
        return p;
    void* moved = slotMalloc(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, std::size_t(std::min(slotSize(p), bytes)));
    slotFree(p);
    return moved;
}

int slotRoundup(int bytes)
{
    return isPageSize(bytes) ? int(kSlotBytes) : pageSlots().heap.xRoundup(bytes);
}

int slotInit(void* data)
{
    return pageSlots().heap.xInit(data);
}

void slotShutdown(void* data)
{
    pageSlots().heap.xShutdown(data);
}

} // namespace

void UsePageMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Slots& s = pageSlots();
        // A page cache takes its pages one by one as it needs them, never a first run of twenty at once: a
        // statement with a list of values (a trigger's `IN ('FP', 'WD', ...)`) builds a small table for each list
        // at every row, and each such table's run of pages, freshly taken from the system and given back, was most
        // of the cost of a line saved in a long transaction.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        // What a statement inside a transaction may have to undo stays in memory up to this size. A line's
        // statement keeps a few dozen kilobytes there; once one statement's outgrew the default 64 KiB (a page
        // split), the rest of the transaction wrote every later statement's through a file, two writes to the
        // system a page: a line late in a long transaction cost half as much again as one of the first.
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 16 << 20);
        // No count of the memory in use: with it, every allocation and every release of the library's locked its
        // memory mutex and asked the allocator for the block's size twice over, for a figure nothing here reads (no
        // heap limit is set; one a statement sets is kept and read back, not enforced). A year's aging allocates
        // some two million values on its way (texts of the lines, the sorter's records), and those counts were a
        // tenth of its instructions.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &s.heap) != SQLITE_OK)
            return;
        char* range = lang::MapLargePages(kReservedBytes);
        if (!range)
            return;
        static const sqlite3_mem_methods methods = {slotMalloc,  slotFree, slotRealloc,  slotSize,
                                                    slotRoundup, slotInit, slotShutdown, nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
            // SQLite is in use already: its memory stays as it is.
            lang::UnmapLargePages(range, kReservedBytes);
            return;
        }
        s.start = range;
        s.end = range + kReservedBytes;
        s.carved = range;
    });
}

PageMemoryUse PageMemoryInUse()
{
    Slots& s = pageSlots();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return {s.inUse, std::size_t(s.carved - s.start) / kSlotBytes};
}

} // namespace localserver

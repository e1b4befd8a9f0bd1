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

// The statement journals (and the journals of temporary databases) stay in memory up to the spill size set below,
// in one block of that size, and are copied to a file with one write of the whole block when they outgrow it. The
// system's file layer of SQLite writes at most 128 KiB less a byte at once and answers a longer write with "database
// or disk is full" whatever room the disk has: a statement that changed more than the spill size inside a
// transaction (an index of the billing file made again as a folder is carried over, a year's lines changed at once)
// failed as on a full disk. The files of those journals are written through this layer, which hands the system's
// layer the block in pieces it takes; every other file is the system layer's own, untouched.
constexpr int kJournalPieceBytes = 64 << 10;

struct PiecedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs*& systemFiles()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

sqlite3_file* inner(sqlite3_file* file)
{
    return reinterpret_cast<PiecedFile*>(file)->real;
}

int piecedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    const char* from = static_cast<const char*>(data);
    while (amount > 0) {
        const int piece = std::min(amount, kJournalPieceBytes);
        if (const int rc = inner(file)->pMethods->xWrite(inner(file), from, piece, offset); rc != SQLITE_OK)
            return rc;
        from += piece;
        offset += piece;
        amount -= piece;
    }
    return SQLITE_OK;
}

const sqlite3_io_methods& piecedMethods()
{
    static const sqlite3_io_methods io = [] {
        sqlite3_io_methods m;
        std::memset(&m, 0, sizeof m);
        m.iVersion = 1; // a journal is neither shared nor mapped
        m.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return inner(f)->pMethods->xRead(inner(f), data, amount, offset);
        };
        m.xWrite = &piecedWrite;
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return inner(f)->pMethods->xFileSize(inner(f), size);
        };
        m.xLock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return inner(f)->pMethods->xFileControl(inner(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
        return m;
    }();
    return io;
}

int piecedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* system = systemFiles();
    if (!(flags & (SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL)))
        return system->xOpen(system, name, file, flags, outFlags);
    auto* f = reinterpret_cast<PiecedFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = system->xOpen(system, name, f->real, flags, outFlags);
    f->base.pMethods = rc == SQLITE_OK ? &piecedMethods() : nullptr;
    return rc;
}

// Makes the layer above SQLite's default the new default, once, after SQLite's configuration.
void writeJournalsInPieces()
{
    static sqlite3_vfs layer;
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (!system)
        return;
    systemFiles() = system;
    layer = *system;
    layer.zName = "ar_pieced_journals";
    layer.pNext = nullptr;
    layer.szOsFile = int(sizeof(PiecedFile)) + system->szOsFile;
    layer.xOpen = &piecedOpen;
    sqlite3_vfs_register(&layer, 1);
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
        [&s] {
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
        }();
        // Last: registering a file layer starts SQLite, after which it takes no more configuration.
        writeJournalsInPieces();
    });
}

PageMemoryUse PageMemoryInUse()
{
    Slots& s = pageSlots();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return {s.inUse, std::size_t(s.carved - s.start) / kSlotBytes};
}

} // namespace localserver

#pragma once

#include <cstddef>

namespace localserver {

// The memory of the database pages that the handles keep at hand (each database's page cache). A handle's
// cache fills with thousands of pages the first time a long search reads through a database: taken one by
// one from the heap, each page is a fault of the system's small pages, and those faults were most of a first
// search's time. Pages come instead from slots carved out of a reserved range in the system's large pages,
// a few faults for a whole cache; a page let go returns its slot for the next. Everything else SQLite asks
// for comes from the heap as before.
//
// Installs the slots before SQLite's first use in the process, once (later calls do nothing). When SQLite is
// already in use, or the range cannot be reserved, pages stay on the heap.
void UsePageMemory();

// What the slots hold, for tests and benchmarks: slots handed out now, and slots ever carved.
struct PageMemoryUse {
    std::size_t slotsInUse = 0;
    std::size_t slotsCarved = 0;
};
PageMemoryUse PageMemoryInUse();

} // namespace localserver

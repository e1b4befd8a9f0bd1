#include "platform/lang/LargeArrays.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lang {

namespace {

#if defined(__linux__)
// The size of the system's large pages on the machines the program runs on (x86-64 and arm64 alike).
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t mappedBytes(std::size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}
#endif

} // namespace

char* MapLargePages(std::size_t bytes)
{
#if defined(__linux__)
    // Mapped a large page more than needed, so that the range can start on a large page's boundary, and the
    // rest given back: a large page is only used for a range that covers it whole.
    const std::size_t length = mappedBytes(bytes);
    void* mapped =
        mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + length), start + kLargePage - aligned);
    // Only advice: where the system keeps no large pages, the range is in small ones.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
#else
    return nullptr;
#endif
}

void UnmapLargePages(char* range, std::size_t bytes) noexcept
{
#if defined(__linux__)
    if (range)
        munmap(range, mappedBytes(bytes));
#endif
}

void* AllocateArray(std::size_t bytes)
{
    if (bytes >= kLargeArrayBytes) {
        if (char* range = MapLargePages(bytes))
            return range;
#if defined(__linux__)
        throw std::bad_alloc();
#endif
    }
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes))
        return memory;
    throw std::bad_alloc();
}

void FreeArray(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
#if defined(__linux__)
    if (bytes >= kLargeArrayBytes) {
        UnmapLargePages(static_cast<char*>(memory), bytes);
        return;
    }
#endif
    std::free(memory);
}

} // namespace lang

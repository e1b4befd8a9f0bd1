#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Memory for the large arrays of a long listing (its packed rows, the list's order of them, a sort's keys).
// A listing of every stay fills tens of megabytes at once; taken in the system's small pages, each page is
// one fault the first time it is touched, and faults, not the copying, then make most of a search's time.
// A large array is taken in the system's large pages instead where it offers them (a few faults for
// the whole array), and goes back to the system as soon as it is freed. Small arrays come from the heap.
namespace lang {

// Arrays of at least this many bytes are taken in large pages.
constexpr std::size_t kLargeArrayBytes = std::size_t(1) << 20;

// Memory of `bytes` bytes, uninitialized: from the heap below kLargeArrayBytes, else mapped on its own
// (in large pages where the system has them). Raises std::bad_alloc when there is none.
void* AllocateArray(std::size_t bytes);
// Gives back what AllocateArray gave for the same number of bytes.
void FreeArray(void* memory, std::size_t bytes) noexcept;

// A range of `bytes` bytes (rounded up to whole large pages) that starts on a large page's boundary, in large
// pages where the system has them, taking memory only where it is touched; nullptr where it cannot be had
// (and on systems without them). UnmapLargePages gives it back.
char* MapLargePages(std::size_t bytes);
void UnmapLargePages(char* range, std::size_t bytes) noexcept;

// A standard allocator over AllocateArray, for a vector that may hold hundreds of thousands of elements.
template <typename T>
struct LargeArrayAllocator {
    using value_type = T;

    LargeArrayAllocator() = default;
    template <typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateArray(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeArray(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const LargeArrayAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

// A block of bytes from AllocateArray, given back when the block goes.
class LargeBlock {
public:
    LargeBlock() = default;
    explicit LargeBlock(std::size_t bytes) : bytes_(static_cast<char*>(AllocateArray(bytes))), size_(bytes) {}
    LargeBlock(LargeBlock&& other) noexcept : bytes_(other.bytes_), size_(other.size_)
    {
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    LargeBlock& operator=(LargeBlock&& other) noexcept
    {
        if (this != &other) {
            reset();
            std::swap(bytes_, other.bytes_);
            std::swap(size_, other.size_);
        }
        return *this;
    }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    ~LargeBlock() { reset(); }

    char* get() const { return bytes_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return bytes_ != nullptr; }
    void reset() noexcept
    {
        if (bytes_)
            FreeArray(bytes_, size_);
        bytes_ = nullptr;
        size_ = 0;
    }

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace lang

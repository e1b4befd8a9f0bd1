#include "platform/lang/LargeArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// An array that grows from the heap into large pages keeps its elements, and large arrays of sizes that are no
// multiple of a page hold every byte asked for, each array apart from the others.
TEST(LargeArrays, KeepElementsAcrossTheHeapAndLargePages)
{
    lang::LargeVector<quint32> numbers;
    for (quint32 i = 0; i < 3000000; ++i)
        numbers.push_back(i * 7);
    for (quint32 i = 0; i < 3000000; i += 997)
        ASSERT_EQ(numbers[i], i * 7) << i;

    std::vector<lang::LargeBlock> blocks;
    for (const std::size_t size : {std::size_t(1), lang::kLargeArrayBytes - 1, lang::kLargeArrayBytes,
                                   (std::size_t(2) << 20) + 3, (std::size_t(5) << 20) - 8})
        blocks.emplace_back(size);
    for (std::size_t b = 0; b < blocks.size(); ++b)
        std::memset(blocks[b].get(), int(b + 1), blocks[b].size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(blocks[b].get()[0], char(b + 1));
        EXPECT_EQ(blocks[b].get()[blocks[b].size() - 1], char(b + 1));
    }
    lang::LargeBlock moved = std::move(blocks.back());
    EXPECT_FALSE(blocks.back());
    EXPECT_EQ(moved.size(), (std::size_t(5) << 20) - 8);
    moved.reset();
    EXPECT_FALSE(moved);
}

} // namespace

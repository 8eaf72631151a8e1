// The heap probe's start-up heap: aligned blocks that fit the buffer, and the
// move of a block out of it on realloc, growing or shrinking.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/probes/bootstrapHeap.h"

namespace {

// Zero, as the probe's own is, and last in its buffer when full: reading
// past a block's end reads past the buffer.
BootstrapHeap<64> heap;

// The real allocator's stand-in: fresh blocks filled with a marker byte.
struct MarkedBlocks {
    void* operator()(size_t n) {
        blocks.emplace_back(n, 0xEE);
        return blocks.back().data();
    }
    std::vector<std::vector<unsigned char>> blocks;
};

}  // namespace

TEST(BootstrapHeap, ServesAlignedBlocksUntilFull) {
    BootstrapHeap<64> h{};
    void* a = h.allocate(1);
    void* b = h.allocate(16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    EXPECT_TRUE(h.owns(a));
    EXPECT_TRUE(h.owns(b));
    EXPECT_EQ(h.sizeOf(a), 1u);
    EXPECT_EQ(h.sizeOf(b), 16u);
    EXPECT_EQ(h.allocate(1), nullptr);  // 2 x (16 + 16) bytes used
    EXPECT_EQ(h.allocate(SIZE_MAX), nullptr);
    int elsewhere = 0;
    EXPECT_FALSE(h.owns(&elsewhere));
}

TEST(BootstrapHeap, MoveOutCopiesTheSmallerOfTheTwoSizes) {
    char* first = static_cast<char*>(heap.allocate(8));
    char* last = static_cast<char*>(heap.allocate(16));  // fills the buffer
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    std::memset(first, 'f', 8);
    std::memset(last, 'l', 16);

    const struct {
        const char* block;
        size_t newSize;
        size_t copied;
        char content;
    } cases[] = {{last, 48, 16, 'l'}, {first, 40, 8, 'f'}, {last, 5, 5, 'l'}, {first, 8, 8, 'f'}};
    for (const auto& c : cases) {
        MarkedBlocks alloc;
        const auto* moved = static_cast<const unsigned char*>(heap.moveOut(c.block, c.newSize, std::ref(alloc)));
        ASSERT_EQ(alloc.blocks.size(), 1u);
        ASSERT_EQ(moved, alloc.blocks[0].data());
        for (size_t i = 0; i < c.newSize; i++) {
            EXPECT_EQ(moved[i], i < c.copied ? c.content : 0xEE) << "byte " << i << " of " << c.newSize;
        }
    }
}

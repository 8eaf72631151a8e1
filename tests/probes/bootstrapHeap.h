// The heap probe's start-up heap: a bump allocator over a fixed buffer that
// serves the calls made before the real allocator is known (dlsym allocates).

#pragma once

#include <cstddef>
#include <cstring>

// No constructor and no member initialisers: a static instance is zero
// before any code runs, so it can serve allocations made before the
// program's constructors. Each block carries its size in a 16-byte header.
template <size_t Size>
struct BootstrapHeap {
    static constexpr size_t kHeader = 16;

    alignas(16) char buffer[Size];
    size_t used;

    // 16-byte aligned, or nullptr when the buffer is full. Never freed.
    void* allocate(size_t n) {
        const size_t rounded = (n + 15) & ~size_t(15);
        if (rounded < n || rounded > Size - kHeader || used > Size - kHeader - rounded) return nullptr;
        char* block = buffer + used;
        std::memcpy(block, &n, sizeof(n));
        used += kHeader + rounded;
        return block + kHeader;
    }

    bool owns(const void* p) const {
        const char* c = static_cast<const char*>(p);
        return c >= buffer && c < buffer + Size;
    }

    // The size asked for when the block was allocated.
    size_t sizeOf(const void* p) const {
        size_t n;
        std::memcpy(&n, static_cast<const char*>(p) - kHeader, sizeof(n));
        return n;
    }

    // realloc of a block of this heap: a new block from alloc (the real
    // allocator, by then) holding the old contents, as much of them as fits.
    template <class Alloc>
    void* moveOut(const void* old, size_t n, Alloc alloc) const {
        void* p = alloc(n);
        const size_t had = sizeOf(old);
        if (p != nullptr) std::memcpy(p, old, n < had ? n : had);
        return p;
    }
};

#pragma once

#include <cstddef>

namespace skelvane::test
{

/** Counts heap allocations made by the current thread while an instance is alive. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    std::size_t count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};

} // namespace skelvane::test

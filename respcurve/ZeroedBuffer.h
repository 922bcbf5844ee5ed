#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace respcurve {

// A value-initialised array, or null when the count is too large or memory
// runs out; never throws.
template <typename T>
std::unique_ptr<T[]> make_zeroed_buffer(std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
        return nullptr;
    }
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

} // namespace respcurve

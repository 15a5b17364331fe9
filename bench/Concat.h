#pragma once
// Joins texts into one string. Used in place of `"text" + std::string(...)`, on which GCC 12
// gives a false -Wrestrict warning.

#include <string>

namespace surfplot::bench {

template <typename... TParts>
std::string Concat(const TParts&... parts)
{
    std::string text;
    (text.append(parts), ...);
    return text;
}

}  // namespace surfplot::bench

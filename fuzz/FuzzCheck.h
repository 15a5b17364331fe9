#pragma once
// What a fuzz target does when an outcome is not one it allows: it names the rule that broke and
// aborts, which libFuzzer reports as a finding together with the input that caused it.

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "formula/FormulaMessages.h"

namespace surfplot::fuzzing {

[[noreturn]] inline void Finding(std::string_view rule)
{
    std::fprintf(stderr, "finding: %.*s\n", static_cast<int>(rule.size()), rule.data());
    std::abort();
}

inline void Require(bool holds, std::string_view rule)
{
    if (!holds) Finding(rule);
}

// Runs one input's checks: an exception that escapes them is a finding too.
template <typename TCheck>
int CheckInput(const std::uint8_t* data, std::size_t size, TCheck&& check)
{
    try {
        check(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception& unexpected) {
        Finding(std::string("unexpected exception: ") + unexpected.what());
    } catch (...) {
        Finding("unexpected exception of unknown type");
    }
    return 0;
}

// One of the formula engine's own messages.
inline bool IsFormulaMessage(std::string_view text)
{
    return std::find(std::begin(AllFormulaMessages), std::end(AllFormulaMessages), text) !=
           std::end(AllFormulaMessages);
}

}  // namespace surfplot::fuzzing

#pragma once
// The floating-point faults of the platform arithmetic. Overflow, division by zero and
// invalid operation are found by explicit checks and raised as one exception type whose
// message is the platform's own text; underflow and inexact results stay silent.

#include <stdexcept>
#include <string_view>

namespace surfplot {

enum class TFloatFaultKind { Overflow, DivisionByZero, InvalidOperation };

inline constexpr std::string_view FloatOverflowMessage = "Floating point overflow";
inline constexpr std::string_view FloatDivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view FloatInvalidOperationMessage = "Invalid floating point operation";

class TFloatingPointFault : public std::runtime_error {
public:
    explicit TFloatingPointFault(TFloatFaultKind kind);
    TFloatFaultKind Kind() const { return kind_; }

private:
    TFloatFaultKind kind_;
};

// Kept out of line so that the checks on hot paths stay small.
[[noreturn]] void RaiseFloatFault(TFloatFaultKind kind);

}  // namespace surfplot

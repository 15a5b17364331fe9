/*
 * Throws every floating-point fault as one exception type, whose message is the fixed text for its
 * kind, picked by MessageOf. Falls back to the invalid-operation text for a kind outside the three
 * enumerators.
 */
#include "numeric/FloatingPointFault.h"

#include <string>

namespace surfplot {

namespace {

std::string_view MessageOf(TFloatFaultKind kind)
{
    switch (kind) {
    case TFloatFaultKind::Overflow: return FloatOverflowMessage;
    case TFloatFaultKind::DivisionByZero: return FloatDivisionByZeroMessage;
    case TFloatFaultKind::InvalidOperation: return FloatInvalidOperationMessage;
    }
    return FloatInvalidOperationMessage;
}

}  // namespace

TFloatingPointFault::TFloatingPointFault(TFloatFaultKind kind)
    : std::runtime_error(std::string(MessageOf(kind))), kind_(kind)
{
}

void RaiseFloatFault(TFloatFaultKind kind)
{
    throw TFloatingPointFault(kind);
}

}  // namespace surfplot

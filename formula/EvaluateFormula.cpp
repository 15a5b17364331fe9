#include "formula/EvaluateFormula.h"

#include <atomic>
#include <cmath>
#include <string_view>

#include "formula/FormulaMessages.h"
#include "numeric/Extended.h"
#include "numeric/NearestInteger.h"

namespace surfplot {

namespace {

constexpr long double HalfPiExtended = 1.570796326794896619231321691639751442L;
constexpr double HalfPi = 1.5707963267948966;
// Beyond 2^63 the x87 sine and cosine give up; the platform's answer there is 0.
constexpr long double TrigonometryLimit = 0x1p63L;
constexpr std::int32_t LargestFactorial = 170;

// Each operation gives a message, empty when its result was stored in `result`.
using TMessage = std::string_view;

long double SineOf(long double v) { return std::fabs(v) >= TrigonometryLimit ? 0.0L : std::sin(v); }
long double CosineOf(long double v) { return std::fabs(v) >= TrigonometryLimit ? 0.0L : std::cos(v); }

// l ^ r: a whole exponent multiplies, any other needs a positive base.
TMessage Power(double l, double r, double& result)
{
    const std::int32_t n = RoundToInt32(r);
    if (n == r) {
        result = IntPower(n, l);
        return {};
    }
    if (l <= Epsilon) return PowerBaseMessage;
    result = StoreReal(std::exp(static_cast<long double>(r) * std::log(static_cast<long double>(l))));
    return {};
}

TMessage ApplyOperator(unsigned char op, double l, double r, double& result)
{
    const long double left = l;
    switch (op) {
    case '+': result = StoreReal(left + r); return {};
    case '-': result = StoreReal(left - r); return {};
    case '*': result = StoreReal(left * r); return {};
    case '/':
        if (std::fabs(static_cast<long double>(r)) < Epsilon) return DivisionByZeroMessage;
        result = StoreReal(left / r);
        return {};
    default: return Power(l, r, result);  // '^'
    }
}

// v / sqrt(1 - v*v), the tangent of arcsin v, for |v| < 1.
long double ArcSinInside(long double v) { return std::atan(v / std::sqrt(1.0L - v * v)); }

TMessage ApplyFunction(unsigned char function, double value, double& result)
{
    const long double v = value;
    switch (function) {
    case Code::UnaryMinus: result = -value; return {};
    case Code::Sin: result = StoreReal(SineOf(v)); return {};
    case Code::Cos: result = StoreReal(CosineOf(v)); return {};
    case Code::Exp: result = StoreReal(std::exp(v)); return {};
    case Code::Ln:
        if (v <= Epsilon) return LogarithmMessage;
        result = StoreReal(std::log(v));
        return {};
    case Code::ArcTan: result = StoreReal(std::atan(v)); return {};
    case Code::Tan: {
        const long double cosine = CosineOf(v);
        if (std::fabs(cosine) <= Epsilon) return TangentMessage;
        result = StoreReal(SineOf(v) / cosine);
        return {};
    }
    case Code::Sqr: result = StoreReal(v * v); return {};
    case Code::Sqrt:
        if (v < 0) return SquareRootMessage;
        result = StoreReal(std::sqrt(v));
        return {};
    case Code::Abs: result = std::fabs(value); return {};
    case Code::ArcSin:
        if (std::fabs(v) > 1) return ArcSinMessage;
        result = std::fabs(v) < 1 ? StoreReal(ArcSinInside(v)) : std::copysign(HalfPi, value);
        return {};
    case Code::ArcCos:
        if (std::fabs(v) > 1) return ArcCosMessage;
        result = std::fabs(v) < 1 ? StoreReal(HalfPiExtended - ArcSinInside(v)) : (v < 0 ? PiValue : 0.0);
        return {};
    case Code::Fa: {
        if (v < 0) return FactorialMessage;
        const std::int32_t n = RoundToInt32(v);
        if (n != value) return FactorialMessage;
        result = Factorial(n);
        return {};
    }
    default: return EvaluationFaultyExpressionMessage;  // no compiled code holds another tag
    }
}

TEvaluation Fail(TMessage message)
{
    const TMessageKind kind = message == EvaluationFaultyExpressionMessage ? TMessageKind::Syntax : TMessageKind::Domain;
    return {0.0, {kind, message}};
}

// Each thread counts its own evaluations, so that threads evaluating at once share no counter;
// a thread's count joins the total of ended threads when it ends.
std::atomic<std::uint64_t> evaluationsOfEndedThreads{0};

struct TThreadEvaluations {
    std::uint64_t Count = 0;
    ~TThreadEvaluations() { evaluationsOfEndedThreads.fetch_add(Count, std::memory_order_relaxed); }
};

thread_local TThreadEvaluations evaluationsOfThisThread;

}  // namespace

std::uint64_t EvaluationCount()
{
    return evaluationsOfEndedThreads.load(std::memory_order_relaxed) + evaluationsOfThisThread.Count;
}

TEvaluation EvaluateFormula(const TFormulaVariables& variables, const TPostfixCode& code)
{
    ++evaluationsOfThisThread.Count;

    // The values computed so far, `count` of them: the newest in `top`, which the compiler keeps in
    // a register, and the older ones in under[1] to under[count - 1], the one just below the top
    // last. A push moves the old top into `under`; under[0] receives the meaningless initial top
    // and is never read.
    double under[PostfixCodeSize];
    double top = 0.0;
    int count = 0;
    const auto push = [&](double value) {
        under[count++] = top;
        top = value;
    };
    for (const TPostfixToken& token : code) {
        const unsigned char tag = token.Tag;
        switch (tag) {
        case Code::Number: push(token.Value); continue;
        case 'X': push(variables.CurrentX); continue;
        case 'Y': push(variables.CurrentY); continue;
        case 'K': push(variables.ParamK); continue;
        case 'N': push(variables.ParamN); continue;
        case 'R': push(variables.ParamR); continue;
        case 'S': push(variables.ParamS); continue;
        case 'T': push(variables.ParamT); continue;
        case 'Z': push(variables.ParamZ); continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^': {
            if (count < 2) return Fail(EvaluationFaultyExpressionMessage);
            --count;
            const TMessage message = ApplyOperator(tag, under[count], top, top);
            if (!message.empty()) return Fail(message);
            continue;
        }
        case Code::EndMarker: break;
        default: {
            if (count < 1) return Fail(EvaluationFaultyExpressionMessage);
            const TMessage message = ApplyFunction(tag, top, top);
            if (!message.empty()) return Fail(message);
            continue;
        }
        }
        break;  // the end marker
    }

    if (count != 1) return {count > 1 ? top : 0.0, {TMessageKind::Syntax, EvaluationFaultyExpressionMessage}};
    return {top, {}};
}

double IntPower(std::int32_t n, double x)
{
    double product = 1.0;
    std::int64_t remaining = n < 0 ? -static_cast<std::int64_t>(n) : n;
    while (remaining > 0) {
        const double next = StoreReal(static_cast<long double>(product) * x);
        --remaining;
        if (next == 0.0 || std::fabs(next) == std::fabs(product)) {
            // Every later product has this same magnitude; only its sign may still alternate.
            product = (std::signbit(x) && remaining % 2 == 1) ? -next : next;
            break;
        }
        product = next;
    }
    if (n < 0) {
        if (product == 0.0) RaiseFloatFault(TFloatFaultKind::DivisionByZero);
        product = StoreReal(1.0L / product);
    }
    return product;
}

double Factorial(std::int32_t n)
{
    if (n > LargestFactorial) RaiseFloatFault(TFloatFaultKind::Overflow);
    long double product = 1.0L;
    for (std::int32_t k = 2; k <= n; ++k) product *= k;
    return StoreReal(product);
}

}  // namespace surfplot

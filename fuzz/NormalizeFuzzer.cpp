// The normaliser on text of any bytes: it gives "Chybny vyraz" or a code string over the code
// alphabet with as many '(' as ')', and raises nothing.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "formula/NormalizeFormula.h"
#include "formula/PostfixCode.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

constexpr TCharSet PlainCodes{"0123456789.()+-*/^P"};

bool IsCodeByte(unsigned char c)
{
    return PlainCodes.Contains(c) || VariableLetters.Contains(c) || c == Code::UnaryMinus || Code::IsFunction(c);
}

void CheckNormalized(std::string_view text)
{
    const std::string codeString = NormalizeFormula(text);
    if (codeString == FaultyExpressionMessage) return;
    Require(codeString.size() <= text.size(), "the code string is never longer than the formula");
    int depth = 0;
    for (const char c : codeString) {
        Require(IsCodeByte(static_cast<unsigned char>(c)), "the code string holds only codes of the alphabet");
        if (c == '(') ++depth;
        if (c == ')') --depth;
    }
    Require(depth == 0, "the code string holds as many '(' as ')'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, CheckNormalized);
}

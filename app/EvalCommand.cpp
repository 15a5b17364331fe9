/*
 * Runs --eval: reads the point from --x and --y (0 when absent), compiles the formula from
 * ModeValue, evaluates it there, and prints the value. Compile and evaluation messages share one
 * path, which adds a caret line and a hint for syntax faults. A coordinate that is not a number is
 * thrown as TOptionError and printed by the general exception handler.
 */
#include "app/EvalCommand.h"

#include <new>
#include <ostream>
#include <stdexcept>

#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaHints.h"
#include "formula/SyntaxMark.h"
#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

namespace surfplot {

namespace {

// A value that is not a number is the person's mistake: say which option holds it.
class TOptionError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback "0" puts a missing coordinate at the origin; text that does not read as a number
// throws, and RunEval prints the message and gives ExitMessage.
double ReadCoordinate(const TCommandLine& command, const char* name)
{
    const std::string text = command.ValueOr(name, "0");
    const std::optional<double> value = ReadNumericField(text);
    if (!value) throw TOptionError(std::string("--") + name + ": '" + text + "' is not a number");
    return *value;
}

}  // namespace

int RunEval(const TCommandLine& command, std::ostream& out, std::ostream& error)
{
    try {
        TFormulaVariables variables;
        variables.CurrentX = ReadCoordinate(command, "x");
        variables.CurrentY = ReadCoordinate(command, "y");

        // The code is evaluated only when compiling gave no message; the evaluation's message then
        // takes the compile message's place.
        TPostfixCode code{};
        TFormulaMessage message = CompileFormula(command.ModeValue, code);
        TEvaluation evaluation;
        if (!message) {
            evaluation = EvaluateFormula(variables, code);
            message = evaluation.Message;
        }
        if (message) {
            error << message.Text << '\n';
            // The marked formula is printed only for syntax messages and only when a fault column
            // is found; a hint may follow even without a column.
            const std::optional<std::size_t> column =
                message.Kind == TMessageKind::Syntax ? SyntaxFaultColumn(command.ModeValue) : std::nullopt;
            if (column) error << MarkedFormula(command.ModeValue, *column) << '\n';
            if (message.Kind == TMessageKind::Syntax) {
                if (const std::optional<std::string> hint = FormulaHint(command.ModeValue)) error << *hint << '\n';
            }
            return ExitMessage;
        }
        out << ShortestText(evaluation.Value) << '\n';
        return ExitSuccess;
    } catch (const std::bad_alloc&) {
        throw;  // said by main, never as the formula's message
    } catch (const std::exception& fault) {
        error << fault.what() << '\n';
        return ExitMessage;
    }
}

}  // namespace surfplot

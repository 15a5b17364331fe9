// surfplot: draws the graph of z = f(x, y) as a red wireframe surface.

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EvalCommand.h"
#include "app/RenderCommand.h"
#include "app/StandardStreams.h"
#include "app/WindowModule.h"
#include "app/WriteSignals.h"

using namespace surfplot;

namespace {

// argc is passed on by reference because the window module's entry takes its address.
int RunMode(const TCommandLine& command, int& argc, char** argv)
{
    switch (command.Mode) {
    case TMode::Eval: return RunEval(command, std::cout, std::cerr);
    case TMode::Render: return RunRender(command, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    case TMode::Help: std::cout << UsageText(); return ExitSuccess;
    case TMode::Version: std::cout << VersionText(); return ExitSuccess;
    case TMode::Window: return RunWindowModule(argc, argv);
    }
    // Reached only for a Mode value outside the enumerators handled above.
    return ExitUsage;
}

}  // namespace

int main(int argc, char* argv[])
{
    // This runs first, before anything is written. A write past the size limit or to a closed pipe
    // then fails and is reported instead of ending the process.
    IgnoreWriteSignals();
    ReserveClosedStandardStreams();
    BufferStandardOutput();
    try {
        // argv[0], the program's name, is left out of the parsed arguments.
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        if (!parsed.Command) {
            std::cerr << UsageErrorText(parsed.Error);
            return ExitUsage;
        }
        // Only a mode's code passes through FinishStandardOutput; a usage error returns directly.
        return FinishStandardOutput(RunMode(*parsed.Command, argc, argv));
    } catch (const std::bad_alloc&) {
        // Where no mode says more; --render says what it was drawing.
        std::cerr << "surfplot: out of memory\n";
        // Any std::bad_alloc that escapes parsing or a mode ends here with ExitMessage.
        return ExitMessage;
    }
}

#include "app/CommandLine.h"

#include <algorithm>
#include <array>

#include "app/PanelFields.h"

namespace surfplot {

namespace {

struct TOptionSpec {
    std::string_view Name;
    bool TakesValue;
    std::optional<TMode> SelectsMode;  // a mode option, or an option of the modes listed below
    std::vector<TMode> UsedBy;
};

const std::vector<TOptionSpec>& OptionSpecs()
{
    static const std::vector<TOptionSpec> specs = [] {
        std::vector<TOptionSpec> all = {
            {"eval", true, TMode::Eval, {}},
            {"render", true, TMode::Render, {}},
            {"help", false, TMode::Help, {}},
            {"version", false, TMode::Version, {}},
            {"x", true, std::nullopt, {TMode::Eval}},
            {"y", true, std::nullopt, {TMode::Eval}},
        };
        for (const TPanelFieldInfo& field : PanelFields) all.push_back({field.Option, true, std::nullopt, {TMode::Render}});
        return all;
    }();
    return specs;
}

const TOptionSpec* FindOption(std::string_view name)
{
    const auto& specs = OptionSpecs();
    const auto found = std::find_if(specs.begin(), specs.end(), [name](const TOptionSpec& spec) { return spec.Name == name; });
    return found == specs.end() ? nullptr : &*found;
}

TParsedCommandLine Unusable(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string TCommandLine::ValueOr(std::string_view name, std::string_view fallback) const
{
    const auto found = Values.find(std::string(name));
    return found == Values.end() ? std::string(fallback) : found->second;
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    TCommandLine command;
    std::optional<std::string> modeOption;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
            return Unusable("unexpected argument '" + argument + "'");
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const TOptionSpec* spec = FindOption(name);
        if (spec == nullptr) return Unusable("unknown option '--" + name + "'");
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            return Unusable("option '--" + name + "' given more than once");
        }
        given.push_back(name);

        std::string value;
        if (spec->TakesValue) {
            if (equals != std::string::npos) value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size()) value = arguments[++i];
            else return Unusable("option '--" + name + "' needs a value");
        } else if (equals != std::string::npos) {
            return Unusable("option '--" + name + "' takes no value");
        }

        if (spec->SelectsMode) {
            if (modeOption) return Unusable("'--" + *modeOption + "' and '--" + name + "' cannot be used together");
            modeOption = name;
            command.Mode = *spec->SelectsMode;
            command.ModeValue = value;
        } else {
            command.Values[name] = value;
        }
    }

    for (const auto& [name, value] : command.Values) {
        const auto& usedBy = FindOption(name)->UsedBy;
        if (std::find(usedBy.begin(), usedBy.end(), command.Mode) == usedBy.end()) {
            return Unusable(modeOption ? "option '--" + name + "' does not go with '--" + *modeOption + "'"
                                       : "option '--" + name + "' needs a mode such as '--render' or '--eval'");
        }
    }
    return {command, {}};
}

std::string UsageText()
{
    return "Usage: surfplot --render OUT [--formula=F] [--i1=T] [--i2=T] [--j1=T] [--j2=T] [--k1=T] [--k2=T]\n"
           "                [--x1=T] [--x2=T] [--y1=T] [--y2=T] [--bx1=T] [--bx2=T] [--by1=T] [--by2=T]\n"
           "       surfplot --eval=FORMULA [--x=X] [--y=Y]\n"
           "       surfplot --help\n"
           "\n"
           "Draws the graph of z = f(x, y) as a wireframe surface.\n"
           "\n"
           "  --render OUT     draw the surface headless and write it to OUT (.png or .ppm);\n"
           "                   each option holds the text of a control panel field, and a field\n"
           "                   left out keeps its default:\n"
           "                   --formula  f(x,y)                          exp(-x^2-y^2)\n"
           "                   --i1 --i2  projection: image i' of the x axis  -0.6 -0.6\n"
           "                   --j1 --j2  projection: image j' of the y axis  1 0\n"
           "                   --k1 --k2  projection: image k' of the z axis  0 1\n"
           "                   --x1 --x2  2D scale: left and right x      -5 5\n"
           "                   --y1 --y2  2D scale: bottom and top y      -2.3 2.3\n"
           "                   --bx1 --bx2  surface boundary: lower and upper x  -2.5 2.5\n"
           "                   --by1 --by2  surface boundary: lower and upper y  -2.5 2.5\n"
           "  --eval=FORMULA   print the value of FORMULA at (X, Y), both 0 unless given\n"
           "  --help           print this help and exit\n"
           "\n"
           "Every option also takes its value as the next argument: --eval FORMULA.\n"
           "Exit status: 0 on success, 1 when the formula or a value gives a message,\n"
           "2 when the command line is unusable.\n";
}

}  // namespace surfplot

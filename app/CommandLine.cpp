/*
 * Parses the program's arguments into a TCommandLine against one table of known options, and
 * builds the help, usage-error and version texts. Each argument is checked in turn for its form,
 * name, repetition, value, UTF-8 and listed choices, and a mode option sets the mode instead of
 * being stored. Only after all arguments are read is each option checked against that mode,
 * because a mode option may come after the options it governs. The option groups' own checkers
 * then run in a fixed order, and the first message from any step makes the command line unusable.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "app/AxesOptions.h"
#include "app/HeightRangeOption.h"
#include "app/ColourOptions.h"
#include "app/OptionText.h"
#include "app/RenderTarget.h"
#include "app/SurfaceOptions.h"
#include "app/ContourOptions.h"
#include "app/PanelFields.h"
#include "app/SweepOptions.h"
#include "app/ViewOptions.h"
#include "app/ViewKeys.h"

namespace surfplot {

namespace {

// One known option: how it is written, whether it takes a value, and which modes it selects or
// belongs to.
struct TOptionInfo {
    // Written without the leading "--"; this is also the key it gets in TCommandLine::Values.
    std::string_view Name;
    // When false, the option is a flag: any "=" after its name is refused, and it never consumes
    // the next argument.
    bool TakesValue;
    std::optional<TMode> SelectsMode;  // a mode option, or an option of the modes listed below
    // The modes in which the option may appear; its first entry also names the mode option that
    // the "needs '--...'" message suggests.
    std::vector<TMode> UsedBy;
    // When empty, any value is accepted here and left to the option group's own checker.
    std::vector<std::string_view> Choices = {};  // the values it takes, when it takes only a few
};

// The table is built once, on the first call, as a function-local static; it is never changed
// afterwards, so pointers into it stay valid.
const std::vector<TOptionInfo>& KnownOptions()
{
    static const std::vector<TOptionInfo> options = [] {
        std::vector<TOptionInfo> all = {
            {"eval", true, TMode::Eval, {}},
            {"render", true, TMode::Render, {}},
            {"format", true, std::nullopt, {TMode::Render}, {"png", "ppm", "svg", "pdf"}},
            {"help", false, TMode::Help, {}},
            {"version", false, TMode::Version, {}},
            {"x", true, std::nullopt, {TMode::Eval}},
            {"y", true, std::nullopt, {TMode::Eval}},
            {"hidden-lines", true, std::nullopt, {TMode::Render, TMode::Window}, {"show", "remove"}},
            {"view", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"aspect", true, std::nullopt, {TMode::Render, TMode::Window}, {"equal", "box"}},
            {"z-scale", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"fit", false, std::nullopt, {TMode::Render, TMode::Window}},
            {"size", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"steps", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"undefined", true, std::nullopt, {TMode::Render, TMode::Window}, {"stop", "skip"}},
            {"axes", false, std::nullopt, {TMode::Render, TMode::Window}},
            {"title", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"z-range", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"colour", true, std::nullopt, {TMode::Render, TMode::Window}, {"red", "height"}},
            {"colour-map", true, std::nullopt, {TMode::Render, TMode::Window}, {"viridis", "cool-warm"}},
            {"surface", true, std::nullopt, {TMode::Render, TMode::Window}, {"wire", "filled"}},
            {"mesh", true, std::nullopt, {TMode::Render, TMode::Window}, {"grey", "none"}},
            {"lighting", true, std::nullopt, {TMode::Render, TMode::Window}, {"shoulder", "none"}},
            {"contours", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"contour-levels", true, std::nullopt, {TMode::Render, TMode::Window}},
            {"contours-base", false, std::nullopt, {TMode::Render, TMode::Window}},
        };
        // Each control panel field gets an option of its own that takes a value and goes with
        // Render and Window, the same modes as the drawing options.
        for (const TPanelFieldInfo& field : PanelFields) {
            all.push_back({field.Option, true, std::nullopt, {TMode::Render, TMode::Window}});
        }
        return all;
    }();
    return options;
}

// A linear search by exact name, case included; nullptr means the option is unknown.
const TOptionInfo* FindOption(std::string_view name)
{
    const auto& options = KnownOptions();
    const auto found = std::find_if(options.begin(), options.end(), [name](const TOptionInfo& option) { return option.Name == name; });
    return found == options.end() ? nullptr : &*found;
}

// A command line that cannot be used: no command, only the message.
TParsedCommandLine Unusable(std::string error) { return {std::nullopt, std::move(error)}; }

// The option that selects `mode`: "eval" for TMode::Eval.
std::string_view ModeOptionOf(TMode mode)
{
    // Gives an empty view when no option selects `mode`, as for TMode::Window, which no option
    // selects.
    const auto& options = KnownOptions();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [mode](const TOptionInfo& option) { return option.SelectsMode == mode; });
    return found == options.end() ? std::string_view() : found->Name;
}

// "show or remove"
std::string ChoicesText(const std::vector<std::string_view>& choices)
{
    std::string text;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        // Only the gap before the last choice is " or "; with two choices, k = 1 is already the
        // last, so they read "show or remove".
        if (k > 0) text += k + 1 == choices.size() ? " or " : ", ";
        text += choices[k];
    }
    return text;
}

}  // namespace

// A given but empty value, as from "--title=", is returned as the empty text, not as `fallback`;
// the axes title relies on this to allow no title.
std::string TCommandLine::ValueOr(std::string_view name, std::string_view fallback) const
{
    const auto found = Values.find(std::string(name));
    return found == Values.end() ? std::string(fallback) : found->second;
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    // With no mode option, Mode stays Window, which opens the windows.
    TCommandLine command;
    // The name of the mode option already taken, quoted in the conflict and mismatch messages.
    std::optional<std::string> modeOption;
    // Every name seen so far, mode options included, so "--eval=a --eval=b" is refused as a repeat
    // before any mode conflict is checked.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The argument must start with "--" and have at least one more character: "-x", "--" and
        // plain words such as a bare formula are all refused.
        if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
            return Unusable("unexpected argument '" + argument + "'");
        }
        const std::size_t equals = argument.find('=');
        // The name runs up to the first '=', so "--x=1=2" names x with the value "1=2".
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const TOptionInfo* option = FindOption(name);
        if (option == nullptr) return Unusable("unknown option '--" + name + "'");
        // Repeats are refused even when both give the same value.
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            return Unusable("option '--" + name + "' given more than once");
        }
        given.push_back(name);

        std::string value;
        // Only the "=" form can give an empty value; otherwise the next argument is taken whole,
        // even if it starts with "--", so "--x --y" gives x the text "--y".
        if (option->TakesValue) {
            if (equals != std::string::npos) value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size()) value = arguments[++i];
            else return Unusable("option '--" + name + "' needs a value");
        } else if (equals != std::string::npos) {
            // Even an empty "=", as in "--fit=", is refused for a flag.
            return Unusable("option '--" + name + "' takes no value");
        }
        // A file name is taken byte for byte; every other text must be UTF-8.
        if (name != "render" && !IsValidUtf8(value)) {
            return Unusable("option '--" + name + "' takes UTF-8 text, not '" + value + "'");
        }
        const auto& choices = option->Choices;
        // Choices are compared exactly and case-sensitively, so "--format=PNG" and an empty value
        // are refused.
        if (!choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end()) {
            return Unusable("option '--" + name + "' takes " + ChoicesText(choices) + ", not '" + value + "'");
        }

        // Mode options go to Mode and ModeValue, not to Values, so HasOptions counts only the
        // options beyond the mode; --help and --version leave ModeValue empty.
        if (option->SelectsMode) {
            // Two different mode options conflict; the same mode option twice was already refused
            // as a repeat.
            if (modeOption) return Unusable("'--" + *modeOption + "' and '--" + name + "' cannot be used together");
            modeOption = name;
            command.Mode = *option->SelectsMode;
            command.ModeValue = value;
        } else {
            command.Values[name] = value;
        }
    }

    // Values is a std::map, so when several options do not fit the mode, the first of them by name
    // is the one reported.
    for (const auto& [name, value] : command.Values) {
        // FindOption cannot give nullptr here, because every stored name was found in the loop
        // above.
        const auto& usedBy = FindOption(name)->UsedBy;
        // For example, "--x=1" alone leaves the mode Window, which x's UsedBy {Eval} lacks, so the
        // message is "needs '--eval'"; with "--render=a.png" it is "does not go with '--render'";
        // and "--steps=10 --help" gives "does not go with '--help'".
        if (std::find(usedBy.begin(), usedBy.end(), command.Mode) == usedBy.end()) {
            const std::string needed(ModeOptionOf(usedBy.front()));
            return Unusable(modeOption ? "option '--" + name + "' does not go with '--" + *modeOption + "'"
                                       : "option '--" + name + "' needs '--" + needed + "'");
        }
    }
    // Each checker can assume that every option given belongs to the mode. The checkers run in
    // this order, and only the first message is returned.
    if (const std::optional<std::string> error = ViewOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = SweepOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = AxesOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = HeightRangeError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = ColourOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = ContourOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = SurfaceOptionsError(command)) return Unusable(*error);
    if (const std::optional<std::string> error = RenderTargetError(command)) return Unusable(*error);
    // On success, Error is left empty.
    return {command, {}};
}

// The option list is written in the same order as the options are checked, with the panel fields'
// lines built from PanelFields so that they always match the options the parser accepts.
std::string UsageText()
{
    std::ostringstream text;
    text << "Usage: surfplot [OPTION]...\n"
            "Draw the graph of z = f(x, y) as a red wireframe surface, 600 x 500 pixels\n"
            "unless --size asks for another size.\n"
            "With no option, open the control panel and the view window; with the field\n"
            "and drawing options below but no --render, open them with those texts in\n"
            "the fields and those modes set, and draw.\n"
            "\n"
            "  --render=FILE     draw the surface without any window and write it to FILE,\n"
            "                    a .png or .ppm picture or a .svg or .pdf vector picture\n"
            "                    (a device or a FIFO is never replaced); - for FILE\n"
            "                    writes to standard output, in the format of\n"
            "      --format=png|ppm|svg|pdf  (only with --render=-);\n"
            "                    these options hold the texts of the control panel's\n"
            "                    fields, each default in brackets:\n";
    for (const TPanelFieldInfo& field : PanelFields) {
        std::string option = "      --" + std::string(field.Option) + "=TEXT";
        // resize makes the option column exactly 22 characters wide, padding it with blanks, so
        // each meaning starts in the same column as the descriptions of the hand-written entries.
        option.resize(22, ' ');
        text << option << field.Meaning << " [" << field.DefaultText << "]\n";
    }
    text << "      --hidden-lines=show|remove\n"
            "                      show: every curve, as the window draws them [show];\n"
            "                      remove: the surface as a solid, the lines it hides\n"
            "                      left out, its top side red and its underside blue\n"
            "      --view=AZ,EL    the projection seen from azimuth AZ and elevation EL\n"
            "                      (degrees, EL from -90 to 90; not with --i1 ... --k2)\n"
            "      --aspect=equal|box\n"
            "                      equal: one unit on every axis [equal]; box: x and y\n"
            "                      scaled so that the surface's rectangle is square, z\n"
            "                      so that its heights span 3/4 of its side (4:4:3)\n"
            "      --z-scale=auto|S  heights times S, or auto: scaled so that they span\n"
            "                      3/4 of the larger of the x and y ranges\n"
            "      --fit           the 2D Scale fitted to the picture, a unit as long\n"
            "                      across as up, room kept for a colour bar (not with\n"
            "                      --x1 ... --y2)\n"
            "      --size=WxH      a picture W x H pixels, each from 16 to 8192 [600x500]\n"
            "      --steps=N       the grid's steps along each axis, 1 to 800 [40]; 40 is\n"
            "                      a step of 1/40 of the range added up (the upper bound\n"
            "                      taken last where rounding alone passed it), any other\n"
            "                      N puts N + 1 values from the lower bound to the upper\n"
            "                      bound\n"
            "      --undefined=stop|skip\n"
            "                      stop: a point where the formula has no value ends the\n"
            "                      run with its message [stop]; skip: it is left out with\n"
            "                      the segments to it, and a line on standard error (in\n"
            "                      the window, a note below the picture) counts them; a\n"
            "                      cell with an undefined corner hides nothing\n"
            "      --axes          the box of the surface, ticks and their values on three\n"
            "                      of its edges, the axes' names and the formula as a title;\n"
            "                      without --x1 ... --y2, fitted as --fit fits it\n"
            "      --title=TEXT    the title with --axes instead of the formula [the\n"
            "                      formula as typed]; --title= gives none\n"

            "      --z-range=LO:HI the surface drawn only where its height is from LO to\n"
            "                      HI, each segment cut where it crosses them; either\n"
            "                      side may be empty (--z-range=:5); --z-scale=auto and\n"
            "                      --fit measure the heights kept\n"

            "      --colour=red|height\n"
            "                      red: the lines red [red]; height: each segment in the\n"
            "                      colour map's colour at its mean height, from the lowest\n"
            "                      height drawn to the highest (the underside darker with\n"
            "                      hidden lines removed)\n"
            "      --colour-map=viridis|cool-warm\n"
            "                      the map with --colour=height or --surface=filled\n"
            "                      [viridis]; cool-warm runs from blue through grey to\n"
            "                      red, 0 at its middle when the heights have both signs\n"
            "      --surface=wire|filled\n"
            "                      wire: the lines alone [wire]; filled: each cell filled\n"
            "                      with the colour map's colour at its mean height, lit\n"
            "                      from above the viewer's left shoulder, the underside\n"
            "                      darker, with the lines over it in dark grey, hidden\n"
            "                      lines removed\n"
            "      --mesh=grey|none\n"
            "                      the lines over a filled surface, or none [grey]\n"
            "      --lighting=shoulder|none\n"
            "                      shoulder: every colour keeps at least 62 % of its\n"
            "                      lightness [shoulder]; none: the map's colours unlit\n"

            "      --contours=N    black level curves at about N (1 to 100) nice heights\n"
            "      --contour-levels=V1,V2,...  or at these (up to 100; '.' decimal point)\n"
            "      --contours-base the curves on the plane of the lowest height too\n";
    // The eval options are listed after every option that goes with --render or the windows, and
    // the key list of the view window comes last.
    text << "  --eval=FORMULA    print the value of FORMULA at the point (X, Y)\n"
            "      --x=X         the point's x [0]\n"
            "      --y=Y         the point's y [0]\n"
            "      --help        display this help and exit\n"
            "      --version     output version information and exit\n"
            "\n"
            "Every option also takes its value as the next argument: --eval FORMULA.\n"
            "Numbers may use ',' as the decimal point; blanks around them are ignored.\n"
            "\n"
            "Exit status:\n"
            " 0  if OK,\n"
            " 1  if the formula or a value gives a message (written to standard error), or\n"
            "    the picture file or standard output cannot be written,\n"
            " 2  if the command line is unusable.\n"
            "\n"
            "The formula language is described in surfplot(1).\n"
            "\n"
            "Keys and mouse in the view window (F1 there lists them too):\n"
         << ViewKeysText();
    return text.str();
}

std::string UsageErrorText(std::string_view error)
{
    // PrintableText escapes the message because it can quote any argument given on the command
    // line, unreadable bytes included.
    return "surfplot: " + PrintableText(error) + "\nTry 'surfplot --help' for more information.\n";
}

std::string VersionText()
{
    // SURFPLOT_VERSION is joined to its neighbours by adjacent string-literal concatenation, so it
    // must be a string literal macro.
    return "surfplot " SURFPLOT_VERSION "\n"
           "Written by the surfplot developers.\n";
}

}  // namespace surfplot

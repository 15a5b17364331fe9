#include "app/RenderCommand.h"

#include <unistd.h>

#include <new>
#include <ostream>

#include "app/AxesOptions.h"
#include "app/ColourOptions.h"
#include "app/SurfaceOptions.h"
#include "app/ContourOptions.h"
#include "app/HeadlessHost.h"
#include "app/HeightRangeOption.h"
#include "app/PanelFields.h"
#include "app/ProgressBar.h"
#include "app/RenderTarget.h"
#include "files/PictureFile.h"
#include "app/SurfaceSweep.h"
#include "app/SweepOptions.h"
#include "app/ViewOptions.h"
#include "formula/SyntaxMark.h"
#include "numeric/FloatingPointFault.h"
#include "files/ImageFile.h"
#include "files/PictureFormat.h"
#include "files/TextEngine.h"
#include "view/PictureAxes.h"
#include "view/SurfacePicture.h"

namespace surfplot {

namespace {

// The message on one line and, for a value the formula could not give, its point on the next; for
// a syntax message blamed on one character, the formula and a mark under it on the next two; then
// the hint, if there is one.
void PrintMessage(const TSweepMessage& message, const std::string& formula, std::ostream& error)
{
    error << message.Text << '\n';
    if (message.Where) error << WhereText(*message.Where) << '\n';
    if (message.SyntaxColumn) error << MarkedFormula(formula, *message.SyntaxColumn) << '\n';
    if (const std::optional<std::string> hint = MessageHint(message, formula)) error << *hint << '\n';
}

// Turns the sweep's picture, drawn with the renderer's wireframe, into the one asked for: with the
// lines the surface hides left out, coloured by height. A fault there gives the sweep's picture,
// every line shown in red, and a vector file then shows it so too.
void FinishPicture(TSurfaceRenderer& renderer, TSurfacePicture& picture, TView3D& view)
{
    try {
        renderer.FinishSweptPicture(picture, view);
        // The level curves over the sweep's picture, from its grid.
        renderer.DrawContours(picture, view);
    } catch (const TFloatingPointFault&) {
        const bool redrawn = UsesColourMap(picture);
        picture.HiddenLines = THiddenLines::Show;
        picture.Colouring = {};
        picture.Surface = {};
        // Coloured, the raster was cleared: the sweep's picture is drawn again from its grid.
        if (redrawn) renderer.Draw(picture, view);
    }
}

// The sweep without a window, with a progress bar on standard error while it samples and draws
// when that is a terminal.
class TRenderHost : public THeadlessHost {
public:
    TRenderHost(std::ostream& error, bool errorIsTerminal) : bar_(error, errorIsTerminal) {}
    void ShowProgress(int done, int all) override { bar_.Show(done, all); }
    TProgressBar& Bar() { return bar_; }

private:
    TProgressBar bar_;
};

}  // namespace

THiddenLines HiddenLinesFromOption(const TCommandLine& command)
{
    return command.ValueOr("hidden-lines", "show") == "remove" ? THiddenLines::Remove : THiddenLines::Show;
}

TPanelTexts PanelTextsFromOptions(const TCommandLine& command)
{
    TPanelTexts texts;
    for (int i = 0; i < PanelFieldCount; ++i) {
        const auto field = static_cast<TPanelField>(i);
        texts[field] = command.ValueOr(InfoOf(field).Option, texts[field]);
    }
    SetViewAngleTexts(ViewOptionsOf(command), texts);
    return texts;
}

namespace {

// The picture drawn and written as the command asks: what RunRender does once the target is known
// to be usable. Memory running out anywhere raises std::bad_alloc, nothing then written.
int DrawAndWrite(const TCommandLine& command, std::ostream& out, std::ostream& error, bool errorIsTerminal)
{
    const std::string& path = command.ModeValue;
    const TPanelTexts texts = PanelTextsFromOptions(command);
    TSweepParameters parameters;
    try {
        parameters = ReadParameters(texts, GridStepsOf(command));
        parameters.Undefined = UndefinedPointsOf(command);
        parameters.Heights = HeightRangeOf(command);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& refused) {
        error << refused.what() << '\n';
        return ExitMessage;
    }

    const TViewOptions options = ViewOptionsOf(command);
    parameters.ProvisionalPicture = options.ChangeAfterSampling();
    TView3D view;
    view.SetImageSize(options.Size.Width, options.Size.Height);
    // The sampled surface with its projection and window: a vector file, and the picture without
    // hidden lines, are drawn again from it.
    TSurfacePicture picture{.Grid = {},
                            .Setting = parameters.Setting,
                            .HiddenLines = HiddenLinesFromOption(command),
                            .Axes = AxesOptionsOf(command, texts[TPanelField::Formula]),
                            .Heights = parameters.Heights,
                            .Colouring = ColouringOf(command),
                            .Contours = ContourOptionsOf(command),
                            .Surface = SurfaceStyleOf(command)};
    // Axes need the text engine, and only they load it.
    const TTextEngine* text = nullptr;
    if (picture.Axes.Show) {
        try {
            text = &LoadTextEngine();
        } catch (const TTextEngineError& failure) {
            error << "Cannot draw the axes: " << failure.what() << '\n';
            return ExitMessage;
        }
    }
    TRenderHost host(error, errorIsTerminal);
    TSurfaceRenderer renderer;
    bool barLeftOut = false;
    try {
        const TSweepOutcome outcome = DrawSurface(parameters, view, picture.Grid, host, renderer.Wireframe());
        // The sweep draws every curve; a view chosen from the samples is drawn from its grid once
        // the sweep has sampled all it could, whether or not it changed: the sweep's picture was
        // provisional and may have stopped part way.
        if (outcome != TSweepOutcome::Superseded && parameters.ProvisionalPicture) {
            ChangeViewAfterSampling(options, picture, options.Size, text);
            renderer.Draw(picture, view);
        } else if (outcome != TSweepOutcome::Superseded) {
            FinishPicture(renderer, picture, view);
        }
        // The axes over the picture that stands; the box needs the heights drawn.
        if (text != nullptr && outcome != TSweepOutcome::Superseded) {
            barLeftOut = DrawPictureAxes(picture, view.Image, *text);
        }
    } catch (const std::bad_alloc&) {
        throw;  // never a picture with parts left out
    } catch (const std::exception& fault) {
        // The picture stays as the sweep's curves left it.
        picture.HiddenLines = THiddenLines::Show;
        picture.Axes.Show = false;
        host.Message = TSweepMessage{fault.what(), std::nullopt, std::nullopt};
    }
    host.Bar().Erase();
    // Said once the picture is written or has failed to be, so that memory running out on the
    // way says that alone.
    const auto sayHowTheRunEnded = [&] {
        if (host.Message) PrintMessage(*host.Message, parameters.Formula, error);
        else if (host.Note) error << *host.Note << '\n';
        if (barLeftOut && !host.Message) error << ColourBarLeftOutNote << '\n';
    };
    try {
        if (WritesToStandardOutput(command)) {
            const std::string bytes = PictureBytes(view.Image, picture, RenderFormatOf(command), path);
            // Reported with the messages below; main's last flush tells whether the bytes arrived.
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        } else {
            WritePictureFile(view.Image, picture, path);
        }
    } catch (const TImageFileError& failure) {
        sayHowTheRunEnded();
        error << failure.what() << '\n';
        return ExitMessage;
    }
    sayHowTheRunEnded();
    return host.Message ? ExitMessage : ExitSuccess;
}

}  // namespace

int RunRender(const TCommandLine& command, std::ostream& out, std::ostream& error, bool errorIsTerminal)
{
    const std::string& path = command.ModeValue;
    const bool toStandardOutput = WritesToStandardOutput(command);
    if (!toStandardOutput && !IsPictureFileName(path)) {
        error << UsageErrorText("the picture file '" + path + "' must end in " + PictureFileEndings);
        return ExitUsage;
    }
    if (toStandardOutput && isatty(STDOUT_FILENO)) {
        error << UsageErrorText("'--render=-' writes no picture to a terminal");
        return ExitUsage;
    }
    if (!toStandardOutput && IsExistingNonRegularFile(path)) {
        error << "surfplot: " << NotRegularFileText(path) << '\n';
        return ExitMessage;
    }
    const TPictureSize size = ViewOptionsOf(command).Size;
    try {
        return DrawAndWrite(command, out, error, errorIsTerminal);
    } catch (const std::bad_alloc&) {
        error << "surfplot: " << OutOfMemoryText(path, size) << '\n';
        return ExitMessage;
    }
}

}  // namespace surfplot

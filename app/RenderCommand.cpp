#include "app/RenderCommand.h"

#include <ostream>

#include "app/HeadlessHost.h"
#include "app/PanelFields.h"
#include "files/PictureFile.h"
#include "app/SurfaceSweep.h"
#include "numeric/FloatingPointFault.h"
#include "files/ImageFile.h"
#include "files/PictureFormat.h"
#include "view/SurfacePicture.h"

namespace surfplot {

namespace {

// The message on one line and, for a value the formula could not give, its point on the next.
void PrintMessage(const TSweepMessage& message, std::ostream& error)
{
    error << message.Text << '\n';
    if (message.Where) error << WhereText(*message.Where) << '\n';
}

// Turns the sweep's picture, drawn with the renderer's wireframe, into the one with the lines the
// surface hides left out: a fault there keeps the sweep's picture as it stood, every line shown,
// and a vector file then shows it so too.
void RemoveHiddenLines(TSurfaceRenderer& renderer, TSurfacePicture& picture, TView3D& view)
{
    try {
        renderer.RemoveHiddenLinesFromPlain(picture, view);
    } catch (const TFloatingPointFault&) {
        picture.HiddenLines = THiddenLines::Show;
    }
}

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
    return texts;
}

int RunRender(const TCommandLine& command, std::ostream& error)
{
    const std::string& path = command.ModeValue;
    if (!IsPictureFileName(path)) {
        error << "surfplot: the picture file '" << path << "' must end in " << PictureFileEndings << "\n\n" << UsageText();
        return ExitUsage;
    }

    TSweepParameters parameters;
    try {
        parameters = ReadParameters(PanelTextsFromOptions(command));
    } catch (const std::exception& refused) {
        error << refused.what() << '\n';
        return ExitMessage;
    }

    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    // The sampled surface with its projection and window: a vector file, and the picture without
    // hidden lines, are drawn again from it.
    TSurfacePicture picture{{}, parameters.Setting, HiddenLinesFromOption(command)};
    THeadlessHost host;
    TSurfaceRenderer renderer;
    try {
        const TSweepOutcome outcome = DrawSurface(parameters, view, picture.Grid, host, renderer.Wireframe());
        // The sweep draws every curve; the picture without hidden lines is drawn from its grid
        // once the sweep has sampled all it could.
        if (picture.HiddenLines == THiddenLines::Remove && outcome != TSweepOutcome::Superseded) {
            RemoveHiddenLines(renderer, picture, view);
        }
    } catch (const std::exception& fault) {
        // The picture stays as the sweep's curves left it.
        picture.HiddenLines = THiddenLines::Show;
        host.Message = TSweepMessage{fault.what(), std::nullopt};
    }
    if (host.Message) PrintMessage(*host.Message, error);
    try {
        WritePictureFile(view.Image, picture, path);
    } catch (const TImageFileError& failure) {
        error << failure.what() << '\n';
        return ExitMessage;
    }
    return host.Message ? ExitMessage : ExitSuccess;
}

}  // namespace surfplot

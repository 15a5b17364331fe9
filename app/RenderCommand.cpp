#include "app/RenderCommand.h"

#include <ostream>

#include "app/HeadlessHost.h"
#include "app/PanelFields.h"
#include "app/PictureFile.h"
#include "app/SurfaceSweep.h"
#include "view/ImageFile.h"

namespace surfplot {

namespace {

// The message on one line and, for a value the formula could not give, its point on the next.
void PrintMessage(const TSweepMessage& message, std::ostream& error)
{
    error << message.Text << '\n';
    if (message.Where) error << WhereText(*message.Where) << '\n';
}

}  // namespace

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
        error << "surfplot: the picture file '" << path << "' must end in .png, .ppm, .svg or .pdf\n\n" << UsageText();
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
    // The sampled surface with its projection and window: a vector file is drawn again from it.
    TSurfacePicture picture;
    picture.Projection = parameters.Projection;
    picture.Window = parameters.Window;
    THeadlessHost host;
    try {
        DrawSurface(parameters, view, picture.Grid, host);
    } catch (const std::exception& fault) {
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

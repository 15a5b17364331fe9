#include "app/RenderCommand.h"

#include <ostream>

#include "app/HeadlessHost.h"
#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "view/ImageFile.h"

namespace surfplot {

namespace {

constexpr int ImageWidth = 600;
constexpr int ImageHeight = 500;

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
    if (!IsImageFileName(path)) {
        error << "surfplot: the picture file '" << path << "' must end in .png or .ppm\n\n" << UsageText();
        return ExitUsage;
    }

    TView3D view;
    view.SetImageSize(ImageWidth, ImageHeight);
    view.FillImage(255, 255, 255);
    TSurfaceBoundary boundary;
    std::string formula;
    try {
        formula = ReadParameters(PanelTextsFromOptions(command), view, boundary);
    } catch (const std::exception& refused) {
        error << refused.what() << '\n';
        return ExitMessage;
    }

    THeadlessHost host;
    try {
        DrawSurface(formula, view, boundary, host);
    } catch (const std::exception& fault) {
        host.Messages.push_back(fault.what());
    }
    for (const std::string& message : host.Messages) error << message << '\n';
    try {
        WriteImageFile(view.Image, path);
    } catch (const TImageFileError& failure) {
        error << failure.what() << '\n';
        return ExitMessage;
    }
    return host.Messages.empty() ? ExitSuccess : ExitMessage;
}

}  // namespace surfplot

/*
 * Checks and reads the view options, then applies them to the view. ViewOptionsError uses the same
 * parsers that ViewOptionsOf uses, which lets ViewOptionsOf take their results without checking
 * again. The angles become projection field texts before sampling. Once the grid exists,
 * ChangeViewAfterSampling scales a copy of the projection and fits the window to that scaled copy.
 * Its picture overload then refits the window with the axes and the colour bar's room.
 */
#include "app/ViewOptions.h"

#include <charconv>
#include <cmath>

#include "app/HeightRangeOption.h"
#include "numeric/FieldText.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"
#include "view/AxesFitting.h"
#include "view/ChosenView.h"
#include "view/PictureAxes.h"

namespace surfplot {

namespace {

// A number as the view options write it: the panel's fields' form, within the doubles.
std::optional<long double> FiniteNumber(const std::string& text)
{
    // Text that is not a number gives none. A value beyond the doubles raises the fault caught
    // below. std::isfinite also turns away infinities and NaN.
    try {
        const std::optional<double> value = ReadNumericField(text);
        if (!value || !std::isfinite(*value)) return std::nullopt;
        return *value;
    } catch (const TFloatingPointFault&) {
        return std::nullopt;  // beyond the doubles
    }
}

std::optional<TViewOptions::TAngles> AnglesOf(const std::string& text)
{
    const std::size_t comma = text.find(',');
    // Exactly one comma: "30,20" is read, while "30" and "1,2,3" are refused.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return std::nullopt;
    const std::optional<long double> azimuth = FiniteNumber(text.substr(0, comma));
    const std::optional<long double> elevation = FiniteNumber(text.substr(comma + 1));
    // The azimuth may be any finite number; the elevation must lie from -90 to 90, both ends
    // included.
    if (!azimuth || !elevation || *elevation < -90.0L || *elevation > 90.0L) return std::nullopt;
    return TViewOptions::TAngles{*azimuth, *elevation};
}

std::optional<long double> HeightFactorOf(const std::string& text)
{
    const std::optional<long double> factor = FiniteNumber(text);
    // Zero and negative factors are refused.
    if (!factor || !(*factor > 0.0L)) return std::nullopt;
    return factor;
}

// A side of --size: decimal digits only, from 16 to 8192.
std::optional<int> PictureSideOf(const std::string& text)
{
    int side = 0;
    // from_chars alone would take "-5" and stop at the first non-digit. digitsOnly refuses signs
    // and other characters, and the error check refuses sides too large for an int. Leading zeros
    // are accepted, so "0600" reads as 600.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (side < SmallestPictureSide || side > LargestPictureSide) return std::nullopt;
    return side;
}

// "WxH", each side as PictureSideOf reads it.
std::optional<TPictureSize> PictureSizeOf(const std::string& text)
{
    // The text is split at the first lowercase 'x'. For "600x500x2" the height text is "500x2",
    // which PictureSideOf refuses; "600X500" has no split and is refused.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<int> width = PictureSideOf(text.substr(0, x));
    const std::optional<int> height = PictureSideOf(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return TPictureSize{*width, *height};
}

// Whether any of the fields from `first` to `last` has its option on the command line.
bool AnyFieldGiven(const TCommandLine& command, TPanelField first, TPanelField last)
{
    // The fields are walked by their enumerator values, so every field from `first` to `last` must
    // lie between them in the enum's order.
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        if (command.Values.count(std::string(InfoOf(static_cast<TPanelField>(i)).Option))) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ViewOptionsError(const TCommandLine& command)
{
    // The checks run in a fixed order and only the first failure is reported. Value errors
    // therefore come before conflicts between options.
    const bool view = command.Values.count("view") > 0;
    if (view && !AnglesOf(command.ValueOr("view", ""))) {
        return "option '--view' takes AZ,EL in degrees, EL from -90 to 90, not '" + command.ValueOr("view", "") + "'";
    }
    // A missing --z-scale counts as auto and passes.
    const std::string scale = command.ValueOr("z-scale", "auto");
    if (scale != "auto" && !HeightFactorOf(scale)) {
        return "option '--z-scale' takes auto or a positive number, not '" + scale + "'";
    }
    if (command.Values.count("size") && !PictureSizeOf(command.ValueOr("size", ""))) {
        return "option '--size' takes WxH, each from " + std::to_string(SmallestPictureSide) + " to " +
               std::to_string(LargestPictureSide) + ", not '" + command.ValueOr("size", "") + "'";
    }
    if (view && AnyFieldGiven(command, TPanelField::I1, TPanelField::K2)) {
        return "'--view' and the projection's options cannot be used together";
    }
    if (command.Values.count("fit") && AnyFieldGiven(command, TPanelField::X1, TPanelField::Y2)) {
        return "'--fit' and the 2D Scale's options cannot be used together";
    }
    return std::nullopt;
}

TViewOptions ViewOptionsOf(const TCommandLine& command)
{
    TViewOptions options;
    // ViewOptionsError has accepted the angles already, so this always holds a value.
    if (command.Values.count("view")) options.Angles = AnglesOf(command.ValueOr("view", ""));
    if (command.Values.count("z-scale")) {
        const std::string scale = command.ValueOr("z-scale", "");
        // "auto" sets HeightToFit and a number sets HeightFactor, so the two never come from the
        // same option. Without --z-scale both stay off.
        options.HeightToFit = scale == "auto";
        if (!options.HeightToFit) options.HeightFactor = HeightFactorOf(scale);
    }
    options.BoxAspect = command.ValueOr("aspect", "equal") == "box";
    // The box already gives the heights three quarters of its side.
    if (options.BoxAspect) options.HeightToFit = false;
    // Axes over a 2D Scale nobody chose are fitted: they would run off the picture and through
    // the title.
    const bool axesOverDefaultScale =
        command.Values.count("axes") > 0 && !AnyFieldGiven(command, TPanelField::X1, TPanelField::Y2);
    options.Fit = command.Values.count("fit") > 0 || axesOverDefaultScale;
    // Dereferenced without a check, which holds only for a command line that ViewOptionsError
    // accepted.
    if (command.Values.count("size")) options.Size = *PictureSizeOf(command.ValueOr("size", ""));
    options.Heights = HeightRangeOf(command);
    return options;
}

void SetViewAngleTexts(const TViewOptions& options, TPanelTexts& texts)
{
    if (!options.Angles) return;
    // The six projection coefficients for the angles become field texts, so the sweep reads them
    // as if typed into the panel.
    const TProjection p = ProjectionSeenFrom(options.Angles->Azimuth, options.Angles->Elevation);
    const std::pair<TPanelField, double> fields[] = {
        {TPanelField::I1, p.ProjI1}, {TPanelField::I2, p.ProjI2}, {TPanelField::J1, p.ProjJ1},
        {TPanelField::J2, p.ProjJ2}, {TPanelField::K1, p.ProjK1}, {TPanelField::K2, p.ProjK2},
    };
    for (const auto& [field, value] : fields) texts[field] = FieldText(value);
}

TAxisScales AxisScalesChosen(const TViewOptions& options, const TSurfaceGrid& grid)
{
    // Box scales, or unit ones. HeightToFit replaces the z scale, and a factor multiplies
    // whichever z scale results, so --aspect=box --z-scale=2 doubles the box's z.
    TAxisScales scales = options.BoxAspect ? BoxAspectScales(grid, options.Heights) : UnitAxisScales;
    if (options.HeightToFit) scales[2] = HeightScaleToFit(grid, options.Heights);
    if (options.HeightFactor) scales[2] *= *options.HeightFactor;
    return scales;
}

std::optional<TTurnedView> ViewMadeBy(const TViewOptions& options, const TAxisScales& scales)
{
    if (!options.Angles) return std::nullopt;
    return TTurnedView{options.Angles->Azimuth, options.Angles->Elevation, scales};
}

bool ChangeViewAfterSampling(const TViewOptions& options, const TSurfaceGrid& grid, TProjection& projection,
                             TWorldWindow& window, int width, int height)
{
    // The work is done on a copy so that the result can be compared with the projection the caller
    // passed in.
    TProjection scaled = projection;
    // Each axis at the box's scale, z times --z-scale's number, rounded once.
    if (options.BoxAspect) scaled = ScaledAxes(projection, AxisScalesChosen(options, grid));
    // Each of these lines starts from the unscaled projection, so a later one replaces an earlier
    // one rather than compounding it. For options from ViewOptionsOf at most one of the three
    // applies.
    if (options.HeightToFit) scaled = ScaledHeights(projection, HeightScaleToFit(grid, options.Heights));
    if (options.HeightFactor && !options.BoxAspect) scaled = ScaledHeights(projection, *options.HeightFactor);
    std::optional<TWorldWindow> fitted;
    // The fit measures the scaled projection, so the window fits the surface as it will be drawn.
    if (options.Fit) fitted = WindowFitting(grid, scaled, width, height, options.Heights);
    // A fit that gives back the current window counts as no change.
    const bool changed = !(scaled == projection) || (fitted && !(*fitted == window));
    projection = scaled;
    if (fitted) window = *fitted;
    return changed;
}

bool ChangeViewAfterSampling(const TViewOptions& options, TSurfacePicture& picture, TPictureSize size,
                             const TTextEngine* text)
{
    TViewSetting& setting = picture.Setting;
    bool changed = ChangeViewAfterSampling(options, picture.Grid, setting.Projection, setting.Window, size.Width,
                                           size.Height);
    // Without a fit, shown axes or a text engine, the plain scaling and fit stand.
    if (!options.Fit || !picture.Axes.Show || text == nullptr) return changed;
    // Room kept at the right for the colour bar or key, so that it always stands.
    const std::optional<TWorldWindow> fitted =
        WindowFittingWithAxes(picture, size, *text, ColourBarRoom(picture, size, *text));
    // The window is replaced only when the fit with axes differs from it.
    if (fitted && !(*fitted == setting.Window)) {
        setting.Window = *fitted;
        changed = true;
    }
    return changed;
}

}  // namespace surfplot

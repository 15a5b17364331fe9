#pragma once
// A short sequence of view changes decoded from bytes, and each applied to a picture's fields as
// the view window applies the mouse and the keys (window/Draw3DInteraction.cpp): the new projection
// and window come from ViewNavigation.h's and TurnedView.h's calls, in the window's order and with
// its arguments; the view behind a projection is read from its numbers each time (the window may
// also know it from an earlier change, which gives the same view within rounding).
// Each change is five bytes: a byte k, whose k % 5 is the kind, (k / 5) % 2 the window's mode (0
// every line shown, 1 hidden lines removed) and k / 10 the parameter, then two little-endian
// 16-bit signed numbers a and b.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "view/SurfacePicture.h"
#include "view/TurnedView.h"
#include "view/ViewNavigation.h"

namespace surfplot::fuzzing {

enum class TViewChangeKind {
    Key,      // parameter % 6: Left, Right, Up, Down, Plus, Minus
    DragTurn, // a drag from the press by (a, b) pixels: turn and tilt
    DragPan,  // a drag with Shift or the middle button from the press by (a, b) pixels
    Wheel,    // parameter % 32 - 16 notches about the raster pixel (a, b)
    Reset,    // the Home key: a fresh panel's projection and window
};
inline constexpr int ViewChangeKindCount = 5;
inline constexpr std::size_t ViewChangeBytes = 5;
// Enough to reach views that no single change reaches, few enough to keep every run short.
inline constexpr std::size_t MaxViewChanges = 4;

struct TViewChange {
    TViewChangeKind Kind = TViewChangeKind::Key;
    int Parameter = 0;
    THiddenLines Mode = THiddenLines::Show;
    int A = 0;
    int B = 0;
};

// The changes that `bytes` hold, at most MaxViewChanges; a last incomplete change is dropped.
inline std::vector<TViewChange> ViewChangesOf(std::string_view bytes)
{
    std::vector<TViewChange> changes;
    const auto number = [](unsigned char low, unsigned char high) {
        return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8)));
    };
    for (std::size_t at = 0; at + ViewChangeBytes <= bytes.size() && changes.size() < MaxViewChanges;
         at += ViewChangeBytes) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        TViewChange change;
        change.Kind = static_cast<TViewChangeKind>(b[0] % ViewChangeKindCount);
        change.Mode = (b[0] / ViewChangeKindCount) % 2 == 0 ? THiddenLines::Show : THiddenLines::Remove;
        change.Parameter = b[0] / (2 * ViewChangeKindCount);
        change.A = number(b[1], b[2]);
        change.B = number(b[3], b[4]);
        changes.push_back(change);
    }
    return changes;
}

// The projection and window that `change` makes of the picture's, on a width x height raster,
// as the window computes them. Raises the floating-point fault where the window drops the change.
// A wheel change of no whole notch changes nothing.
inline void ApplyViewChange(const TViewChange& change, int width, int height, TProjection& projection,
                            TWorldWindow& window)
{
    const auto zoomAbout = [&](int column, int row, long double factor) {
        window = ZoomWindowAbout(window, WorldPointAt(window, width, height, column, row), factor);
    };
    const auto turnBy = [&](TTurnAngle turn, TTurnAngle tilt) {
        projection = TurnAndTilt(projection, TurnedViewOf(projection), turn, tilt).Projection;
    };
    constexpr TTurnAngle none{};
    switch (change.Kind) {
    case TViewChangeKind::Key:
        switch (change.Parameter % 6) {
        case 0: turnBy(-KeyStep, none); break;
        case 1: turnBy(KeyStep, none); break;
        case 2: turnBy(none, KeyStep); break;
        case 3: turnBy(none, -KeyStep); break;
        case 4: zoomAbout(width / 2, height / 2, WheelZoomFactor); break;
        default: zoomAbout(width / 2, height / 2, 1.0L / WheelZoomFactor); break;
        }
        break;
    case TViewChangeKind::DragTurn:
        turnBy(DragTurn(change.A, width), DragTilt(change.B, height));
        break;
    case TViewChangeKind::DragPan: window = PanWindow(window, width, height, change.A, change.B); break;
    case TViewChangeKind::Wheel:
        if (const int notches = change.Parameter % 32 - 16; notches != 0) {
            zoomAbout(change.A, change.B, ZoomFactorForNotches(notches));
        }
        break;
    case TViewChangeKind::Reset: {
        const TSweepParameters defaults = ReadParameters(TPanelTexts());
        projection = defaults.Setting.Projection;
        window = defaults.Setting.Window;
        break;
    }
    }
}

}  // namespace surfplot::fuzzing

#pragma once
// A fixture for tests of the windows on Qt's offscreen platform: the control panel shown, with its
// view window, the picture it holds, and what --render draws for its fields.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "window/ControlPanel.h"

namespace surfplot::testing_gui {

class TShownPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel_.show();
        QApplication::processEvents();
    }

    TDraw3D& View() { return *panel_.Draw3D; }
    const TRaster& Raster() { return View().View.Image; }
    void Type(TPanelField field, const std::string& text) { panel_.Edit(field)->setText(QString::fromStdString(text)); }

    // How many pixels of the window's picture differ from what `program --render` draws for the
    // fields as they stand with the options, in the window's hidden-line mode and at its size.
    int DifferingFromRenderBy(const std::string& program, std::vector<std::string> options)
    {
        options.push_back(View().Picture.HiddenLines == THiddenLines::Remove ? "--hidden-lines=remove"
                                                                             : "--hidden-lines=show");
        options.push_back("--size=" + std::to_string(Raster().Width()) + "x" + std::to_string(Raster().Height()));
        return DifferingPixels(RenderedPicture(program, panel_.FieldTexts(), options), Raster());
    }

    // Presses at `from`, moves in `steps` even steps to `to` with the events of each step
    // handled, and releases there.
    void Drag(QPoint from, QPoint to, int steps = 10, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&View(), button, modifiers, from);
        for (int k = 1; k <= steps; ++k) {
            QTest::mouseMove(&View(), from + (to - from) * k / steps);
            QApplication::processEvents();
        }
        QTest::mouseRelease(&View(), button, modifiers, to);
        QApplication::processEvents();
    }

    // Turns the wheel by `angleDelta` eighths of a degree with the pointer at `at`.
    void Wheel(QPoint at, int angleDelta)
    {
        QWheelEvent event(at, View().mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
        QApplication::processEvents();
    }

    TControl_Panel panel_;
};

}  // namespace surfplot::testing_gui

// A seeded random session at the view window: drags with each button (some with wheel turns and
// keys while the button is held), wheel bursts, the keys, the hidden-line toggle, Start between a
// drag's press and release (with motion, a wheel turn or a key arriving while its sweep runs), and
// Starts with newly typed fields. After every step the raster is what --render draws for the
// fields' texts in the window's hidden-line mode, and no box opened because of a drag.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

// Whether a box is open: a modal window, or any message box on the screen.
bool BoxIsOpen()
{
    if (QApplication::activeModalWidget() != nullptr) return true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) return true;
    }
    return false;
}

// What the session did, for the closing summary and for checking that it did turn the picture.
struct TSessionCounts {
    int Drags = 0, WheelBursts = 0, Keys = 0, Toggles = 0, StartsInDrags = 0, Starts = 0, Refused = 0;
    int ViewChanges = 0;  // steps after which the projection or window fields read differently
};

class TInteractionSession {
public:
    TInteractionSession(TControl_Panel& panel, const TBoxAnswerer& answerer, unsigned seed)
        : panel_(panel), answerer_(answerer), random_(seed)
    {
    }

    // One step, picked at random, with the checks that belong inside it.
    void Act()
    {
        switch (Pick(10)) {
        case 0: Drag(Qt::LeftButton, Qt::NoModifier); break;
        case 1: Drag(Qt::MiddleButton, Qt::NoModifier); break;
        case 2: Drag(Qt::LeftButton, Qt::ShiftModifier); break;
        case 3: WheelBurst(); break;
        case 4:
        case 5: Keys(); break;
        case 6: ToggleHiddenLines(); break;
        case 7: StartDuringDrag(); break;
        default: TypeAndStart(); break;
        }
    }

    TSessionCounts Counts;

private:
    TDraw3D& View() { return *panel_.Draw3D; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    // Anywhere on the window, and sometimes a little beyond its edges.
    QPoint AnyPoint() { return {Pick(680) - 40, Pick(580) - 40}; }

    // The events already sent are handled, and no box is open after them.
    void Settle(const char* where)
    {
        QApplication::processEvents();
        EXPECT_FALSE(BoxIsOpen()) << where;
    }

    // Motion from `from` to `to` in a few steps, handled after each or all at once.
    void Move(QPoint from, QPoint to)
    {
        const int steps = 1 + Pick(6);
        const bool burst = Pick(3) == 0;
        for (int k = 1; k <= steps; ++k) {
            QTest::mouseMove(&View(), from + (to - from) * k / steps);
            if (!burst) Settle("during a drag");
        }
        Settle("during a drag");
    }

    // What a held button may meet: a wheel turn, a key (H among them), or nothing.
    void WhileHeld()
    {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Plus, Qt::Key_Home, Qt::Key_H};
        switch (Pick(6)) {
        case 0: PostWheel(AnyPoint(), 120 * (Pick(5) - 2)); break;
        case 1: QTest::keyClick(&View(), keys[Pick(static_cast<int>(std::size(keys)))]); break;
        default: return;
        }
        Settle("during a drag");
    }

    void Drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        ++Counts.Drags;
        const std::size_t boxes = answerer_.Boxes.size();
        const QPoint from = AnyPoint(), via = AnyPoint(), to = AnyPoint();
        QTest::mousePress(&View(), button, modifiers, from);
        Settle("after a press");
        Move(from, via);
        WhileHeld();
        Move(via, to);
        QTest::mouseRelease(&View(), button, modifiers, to);
        Settle("after a release");
        EXPECT_EQ(answerer_.Boxes.size(), boxes) << "a box opened during a drag";
    }

    void PostWheel(QPoint at, int angleDelta)
    {
        QApplication::postEvent(&View(), new QWheelEvent(at, View().mapToGlobal(at), QPoint(), QPoint(0, angleDelta),
                                                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    }

    // Several wheel events queued together, whole notches and a touchpad's partial ones.
    void WheelBurst()
    {
        static const int deltas[] = {120, -120, 240, -360, 40, -40, 120 * 30, -120 * 30};
        ++Counts.WheelBursts;
        const QPoint at = AnyPoint();
        for (int k = 1 + Pick(6); k > 0; --k) PostWheel(at, deltas[Pick(static_cast<int>(std::size(deltas)))]);
        Settle("after a wheel burst");
    }

    void Keys()
    {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                                       Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Equal, Qt::Key_Home};
        for (int k = 1 + Pick(4); k > 0; --k) {
            ++Counts.Keys;
            QTest::keyClick(&View(), keys[Pick(static_cast<int>(std::size(keys)))]);
        }
        Settle("after keys");
    }

    void ToggleHiddenLines()
    {
        ++Counts.Toggles;
        QTest::keyClick(&View(), Qt::Key_H);
        Settle("after H");
    }

    // Start between a press and its release: the motion, wheel turn or key that arrives while the
    // sweep runs, and the motion after it, turn nothing; only Start's own box may open.
    void StartDuringDrag()
    {
        ++Counts.StartsInDrags;
        const Qt::MouseButton button = Pick(2) == 0 ? Qt::LeftButton : Qt::MiddleButton;
        const QPoint from = AnyPoint(), to = AnyPoint();
        std::size_t boxes = answerer_.Boxes.size();
        QTest::mousePress(&View(), button, Qt::NoModifier, from);
        Move(from, (from + to) / 2);
        EXPECT_EQ(answerer_.Boxes.size(), boxes) << "a box opened during a drag";
        QTimer::singleShot(0, &View(), [this, from, to] {
            if (BoxIsOpen()) return;  // the box of Start's own message takes all input
            QTest::mouseMove(&View(), to + (to - from) / 3);
            WhileHeld();
        });
        PressStart();
        boxes = answerer_.Boxes.size();
        Move((from + to) / 2, to);
        QTest::mouseRelease(&View(), button, Qt::NoModifier, to);
        Settle("after a release");
        EXPECT_EQ(answerer_.Boxes.size(), boxes) << "a box opened during a drag";
    }

    void PressStart()
    {
        if (Pick(2) == 0) QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
        else panel_.Start_Button->click();
    }

    // Types new texts into a field or two, at times over the fresh panel's texts, and presses
    // Start. When --render refuses the texts the window refused them too and kept its picture;
    // the user then puts the texts back.
    void TypeAndStart()
    {
        ++Counts.Starts;
        const TPanelTexts standing = panel_.FieldTexts();
        const TRaster before = View().View.Image;
        if (Pick(3) == 0) SetTexts(TPanelTexts());
        if (Pick(4) == 0) TypeEdgeOfRange();
        for (int k = Pick(3); k > 0; --k) TypeSomething();
        PressStart();
        if (!RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts()).isNull()) return;
        ++Counts.Refused;
        EXPECT_EQ(DifferingPixels(before, View().View.Image), 0) << "a refused Start changed the picture";
        SetTexts(standing);
    }

    void SetTexts(const TPanelTexts& texts)
    {
        for (int i = 0; i < PanelFieldCount; ++i) {
            const auto field = static_cast<TPanelField>(i);
            panel_.Edit(field)->setText(QString::fromStdString(texts[field]));
        }
    }

    // Fields that draw, but whose turned, zoomed or panned frames soon fault: z huge but drawn
    // flat until tilted, or a window near the end of the double range.
    void TypeEdgeOfRange()
    {
        if (Pick(2) == 0) {
            panel_.Edit(TPanelField::Formula)->setText(QStringLiteral("1000000000000*y"));
            panel_.Edit(TPanelField::K2)->setText(QStringLiteral("0"));
        } else {
            panel_.Edit(TPanelField::X1)->setText(QStringLiteral("-1e307"));
            panel_.Edit(TPanelField::X2)->setText(QStringLiteral("1e307"));
        }
    }

    // One field gets a text a person might type, from sensible to refused.
    void TypeSomething()
    {
        static const char* const formulas[] = {"exp(-x^2-y^2)", "sin(x)*cos(y)*2", "x^3-3*x*y^2", "abs(x)-abs(y)",
                                               "x*y",           "1/x",             "ln(x)",       "sqrt(x)",
                                               "exp(x*300)",    "1000000000000*y", "tan(x*y)",    "sin("};
        static const char* const numbers[] = {"-2.5", "2.5",  "0", "1",  "-1",    "0,5",
                                              "-0.6", "0.6", "3", "-3", "1e300", "junk"};
        const auto field = static_cast<TPanelField>(Pick(PanelFieldCount));
        const char* text = field == TPanelField::Formula ? formulas[Pick(static_cast<int>(std::size(formulas)))]
                                                         : numbers[Pick(static_cast<int>(std::size(numbers)))];
        panel_.Edit(field)->setText(QString::fromUtf8(text));
    }

    TControl_Panel& panel_;
    const TBoxAnswerer& answerer_;
    std::mt19937 random_;
};

// The projection and 2D Scale fields' texts.
std::vector<std::string> ViewTexts(const TControl_Panel& panel)
{
    std::vector<std::string> texts;
    for (int i = static_cast<int>(TPanelField::I1); i <= static_cast<int>(TPanelField::Y2); ++i) {
        texts.push_back(panel.Edit(static_cast<TPanelField>(i))->text().toStdString());
    }
    return texts;
}

// The raster against what --render draws for the fields' texts in the window's hidden-line mode.
int DifferingFromRender(const TControl_Panel& panel)
{
    const bool removed = panel.Draw3D->Picture.HiddenLines == THiddenLines::Remove;
    const QImage rendered = RenderedPicture(SURFPLOT_BINARY, panel.FieldTexts(),
                                            {removed ? "--hidden-lines=remove" : "--hidden-lines=show"});
    return DifferingPixels(rendered, panel.Draw3D->View.Image);
}

TEST(GuiStress, SeededInteractionAlwaysShowsWhatTheFieldsSay)
{
    constexpr unsigned Seed = 20261215;
    constexpr int Steps = 150;

    TControl_Panel panel;
    panel.show();
    QApplication::processEvents();
    TBoxAnswerer answerer(Qt::Key_Escape);
    panel.Start_Button->click();
    TInteractionSession session(panel, answerer, Seed);
    for (int step = 1; step <= Steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::vector<std::string> before = ViewTexts(panel);
        session.Act();
        session.Counts.ViewChanges += ViewTexts(panel) != before;
        ASSERT_EQ(DifferingFromRender(panel), 0);
    }

    const TSessionCounts& counts = session.Counts;
    std::printf("%d drags, %d wheel bursts, %d keys, %d toggles, %d Starts in drags, %d Starts (%d refused), "
                "%zu boxes, %d steps changed the view\n",
                counts.Drags, counts.WheelBursts, counts.Keys, counts.Toggles, counts.StartsInDrags, counts.Starts,
                counts.Refused, answerer.Boxes.size(), counts.ViewChanges);
    // The session turned the picture often, not only faulted or stood still.
    EXPECT_GT(counts.ViewChanges, Steps / 4);
    for (const TSeenBox& box : answerer.Boxes) EXPECT_EQ(box.Title, "Error");
}

}  // namespace

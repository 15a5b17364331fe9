// A seeded random session at the view window: drags with each button (some with wheel turns and
// keys while the button is held), wheel bursts, the keys (letters with and without modifiers),
// every entry of the context menu and of its submenus, the Clip Height dialog (bounds refused and
// accepted, Cancel), the panel closed and shown again, the window resized, Start between a drag's
// press and release (with motion, a wheel turn or a key arriving while its sweep runs), modes and
// ranges changed while a sweep draws, and Starts with newly typed fields. After every step the
// raster is what the window's Copy View as Command draws (or, when no picture can be turned, what
// --render draws for the fields of the Start that left it so), and no box opened because of a drag.
// The test program lies beside the modules, where the window finds the text engine for the axes.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "ViewMenu.h"
#include "app/CommandLine.h"
#include "window/ControlPanel.h"
#include "window/HeightRangeDialog.h"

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
    int MenuChoices = 0, Dialogs = 0, ChangesInSweeps = 0, PanelClosed = 0, PanelShown = 0, Resizes = 0;
    int Restarts = 0;  // the windows given start-up options
    int ViewChanges = 0;  // steps after which the projection or window fields read differently
    int Unturnable = 0;   // checks made while no picture could be turned
};

// The context menu's checkable entries and the choices of its submenus ({entry, submenu}). The
// Grid offers only the coarser steps, which keep the session quick.
const std::pair<const char*, const char*> MenuChoices[] = {
    {"Hide Hidden Lines", ""}, {"Show Axes", ""},      {"Colour by Height", ""},       {"Filled Surface", ""},
    {"Contour Lines", ""},     {"Picture Follows Window", ""}, {"Skip Undefined Points", ""},
    {"Viridis", "Colour Map"}, {"Cool-Warm", "Colour Map"},    {"20", "Grid"}, {"40", "Grid"}, {"80", "Grid"},
    {"Reset View", ""},        {"Scale Height to Fit", ""},    {"Fit to Window", ""}, {"Copy Picture", ""},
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
        switch (Pick(18)) {
        case 0: Drag(Qt::LeftButton, Qt::NoModifier); break;
        case 1: Drag(Qt::MiddleButton, Qt::NoModifier); break;
        case 2: Drag(Qt::LeftButton, Qt::ShiftModifier); break;
        case 3: WheelBurst(); break;
        case 4:
        case 5: Keys(); break;
        case 6: ToggleHiddenLines(); break;
        case 7: StartDuringDrag(); break;
        case 8:
        case 9: ChooseFromMenu(); break;
        case 10: ClipHeight(); break;
        case 11: ChangeDuringSweep(); break;
        case 12: ClosePanelOrShowIt(); break;
        case 13: Resize(); break;
        case 14: StartWithOptions(); break;
        default: TypeAndStart(); break;
        }
    }

    // The picture the window shows against what it should be: the picture of its copied command
    // while the picture can be turned; otherwise (the last Start ended by a fault) what --render
    // draws for the fields of that Start with the grid, the undefined points and the heights it
    // was pressed with, which nothing since can have changed.
    int DifferingFromWhatItShouldShow()
    {
        if (View().Turnable()) {
            const std::string command = CopiedCommand(View());
            return DifferingPixels(PictureOfCommand(command), View().View.Image);
        }
        ++Counts.Unturnable;
        std::vector<std::string> options = {"--steps=" + std::to_string(pressed_.GridSteps),
                                            "--size=" + std::to_string(View().View.Image.Width()) + "x" +
                                                std::to_string(View().View.Image.Height())};
        if (pressed_.UndefinedPoints == TUndefinedPoints::Skip) options.push_back("--undefined=skip");
        if (pressed_.Heights.Low || pressed_.Heights.High) {
            options.push_back("--z-range=" + (pressed_.Heights.Low ? Shortest(*pressed_.Heights.Low) : "") + ":" +
                              (pressed_.Heights.High ? Shortest(*pressed_.Heights.High) : ""));
        }
        return DifferingPixels(RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(), options), View().View.Image);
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

    // Keys, the letters among them sometimes with a modifier, which leaves them without effect.
    void Keys()
    {
        static const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Plus,
                                       Qt::Key_Minus, Qt::Key_Equal, Qt::Key_Home, Qt::Key_Z,    Qt::Key_F,
                                       Qt::Key_A,     Qt::Key_Z,     Qt::Key_F};
        static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier,
                                                          Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};
        for (int k = 1 + Pick(4); k > 0; --k) {
            ++Counts.Keys;
            const Qt::Key key = keys[Pick(static_cast<int>(std::size(keys)))];
            const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
            QTest::keyClick(&View(), key, letter ? modifiers[Pick(static_cast<int>(std::size(modifiers)))] : Qt::NoModifier);
        }
        Settle("after keys");
    }

    // One entry of the context menu or of its submenus.
    void ChooseFromMenu()
    {
        ++Counts.MenuChoices;
        const auto& [entry, submenu] = MenuChoices[Pick(static_cast<int>(std::size(MenuChoices)))];
        testing_gui::ChooseFromMenu(View(), QString::fromUtf8(entry), QString::fromUtf8(submenu));
        Settle("after a menu entry");
    }

    // Answers the next Clip Height dialog, once it opens: bounds typed, then OK, or Cancel; bounds
    // the dialog refuses show a box (answered) and are then cancelled.
    void ArmClipHeightAnswer()
    {
        static const char* const bounds[] = {"", "", "-0.5", "0.25", "0", "1", "-1", "0,3", "abc", "1e400", "-1e300"};
        const std::string lowest = bounds[Pick(static_cast<int>(std::size(bounds)))];
        const std::string highest = bounds[Pick(static_cast<int>(std::size(bounds)))];
        const bool cancel = Pick(6) == 0;
        const std::function<void()> answer = [lowest, highest, cancel] {
            auto* dialog = dynamic_cast<THeightRangeDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!cancel) {
                for (const auto& [edit, text] : {std::pair{dialog->LowestEdit(), lowest}, std::pair{dialog->HighestEdit(), highest}}) {
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                    QTest::keyClicks(edit, QString::fromStdString(text));
                }
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            if (dialog->isVisible()) QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        };
        WhenDialogOpens(answer, 500);
    }
    static void WhenDialogOpens(std::function<void()> answer, int triesLeft)
    {
        QTimer::singleShot(20, [answer, triesLeft] {
            if (dynamic_cast<THeightRangeDialog*>(QApplication::activeModalWidget()) != nullptr) return answer();
            if (triesLeft > 0) WhenDialogOpens(answer, triesLeft - 1);
        });
    }

    void ClipHeight()
    {
        ++Counts.Dialogs;
        ArmClipHeightAnswer();
        testing_gui::ChooseFromMenu(View(), QStringLiteral("Clip Height..."));
        Settle("after Clip Height");
    }

    // Start, and as soon as its sweep lets the user act, a mode or range changed: a menu entry,
    // Clip Height, A or H. The change shows on the picture once the sweep ends.
    void ChangeDuringSweep()
    {
        ++Counts.ChangesInSweeps;
        if (Pick(3) == 0) TypeSomething();
        const int change = Pick(4);
        const auto& [entry, submenu] = MenuChoices[Pick(7)];  // the modes, not the grid or the view
        QTimer::singleShot(0, &View(), [this, change, entry, submenu] {
            if (BoxIsOpen()) return;  // the box of Start's own message takes all input
            switch (change) {
            case 0:
                ArmClipHeightAnswer();
                testing_gui::ChooseFromMenu(View(), QStringLiteral("Clip Height..."));
                break;
            case 1: QTest::keyClick(&View(), Pick(2) == 0 ? Qt::Key_A : Qt::Key_H); break;
            default: testing_gui::ChooseFromMenu(View(), QString::fromUtf8(entry), QString::fromUtf8(submenu)); break;
            }
        });
        PressStart();
        Settle("after a Start changed while it drew");
    }

    // Closing the panel only hides it; F2 or "Show Control Panel" shows it again.
    void ClosePanelOrShowIt()
    {
        if (panel_.isVisible()) {
            ++Counts.PanelClosed;
            panel_.close();
        } else {
            ++Counts.PanelShown;
            if (Pick(2) == 0) QTest::keyClick(&View(), Qt::Key_F2);
            else testing_gui::ChooseFromMenu(View(), QStringLiteral("Show Control Panel"));
            EXPECT_TRUE(panel_.isVisible());
        }
        Settle("after the panel closed or shown");
    }

    // The windows given start-up options, as the program is started with them: the fields and the
    // modes set, the view window sized, and Start pressed.
    void StartWithOptions()
    {
        ++Counts.Restarts;
        // Each kind of option at most once, in one of its forms, each form a valid command line.
        static const std::vector<std::vector<std::string>> kinds[] = {
            {{"--colour=height"}, {"--colour=height", "--colour-map=cool-warm"}},
            {{"--axes"}, {"--axes", "--title=Saddle"}},
            {{"--contours=5"}},
            {{"--surface=filled"}, {"--surface=filled", "--mesh=none"}},
            {{"--hidden-lines=remove"}},
            {{"--z-range=-0.5:0.5"}, {"--z-range=:0.2"}},
            {{"--steps=20"}},
            {{"--undefined=skip"}},
            {{"--size=400x300"}},
            {{"--formula=1/x"}, {"--formula=x*y"}, {"--formula=sin(x)*cos(y)"}},
            {{"--view=30,20"}},
        };
        std::vector<std::string> arguments{"--bx2=2.5"};  // at least one option, which presses Start
        for (const auto& forms : kinds) {
            if (Pick(4) != 0) continue;
            const std::vector<std::string>& form = forms[Pick(static_cast<int>(forms.size()))];
            arguments.insert(arguments.end(), form.begin(), form.end());
        }
        const TParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        panel_.StartWith(*parsed.Command);
        pressed_ = {View().Picture.Heights, View().GridSteps, View().UndefinedPoints};
        Settle("after a start with options");
    }

    // The view window resized: the picture follows it when "Picture Follows Window" is on.
    void Resize()
    {
        ++Counts.Resizes;
        View().resize(300 + Pick(400), 250 + Pick(300));
        Settle("after a resize");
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

    // A click on Start, or, while the panel is closed, its button pressed as a script would.
    void PressStart()
    {
        pressed_ = {View().Picture.Heights, View().GridSteps, View().UndefinedPoints};
        if (Pick(2) == 0 && panel_.isVisible()) QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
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
        const std::string steps = "--steps=" + std::to_string(pressed_.GridSteps);
        if (!RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(), {steps}).isNull()) return;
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

    // The picture of the command, which ends with 0, or 1 when a message ends its run.
    static QImage PictureOfCommand(const std::string& command)
    {
        const testing_files::TTempFolder folder("surfplot-stress-command");
        const std::string programFolder = std::filesystem::path(SURFPLOT_BINARY).parent_path().string();
        const testing_process::TProgramRun run = testing_process::RunProgram(
            "/bin/sh", {"-c", "cd '" + folder.Path().string() + "' && PATH='" + programFolder + "':$PATH " + command});
        EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 1) << command << "\n" << run.Error;
        return QImage(QString::fromStdString(folder.PathOf("surfplot.png")));
    }
    static std::string Shortest(double value)
    {
        std::ostringstream text;
        text << std::setprecision(17) << value;
        return text.str();
    }

    // What the last Start was pressed with, beside the fields.
    struct TPressed {
        THeightRange Heights;
        int GridSteps = DefaultGridSteps;
        TUndefinedPoints UndefinedPoints = TUndefinedPoints::Stop;
    };

    TControl_Panel& panel_;
    const TBoxAnswerer& answerer_;
    std::mt19937 random_;
    TPressed pressed_;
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

// A number from the environment, for a longer session or another seed run by hand; `otherwise`
// when it is not set.
int FromEnvironment(const char* name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

TEST(GuiStress, SeededInteractionAlwaysShowsWhatItsCommandDraws)
{
    const auto Seed = static_cast<unsigned>(FromEnvironment("SURFPLOT_STRESS_SEED", 20261215));
    const int Steps = FromEnvironment("SURFPLOT_STRESS_STEPS", 150);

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
        ASSERT_EQ(session.DifferingFromWhatItShouldShow(), 0);
    }

    const TSessionCounts& counts = session.Counts;
    std::printf("%d drags, %d wheel bursts, %d keys, %d toggles, %d Starts in drags, %d Starts (%d refused), "
                "%d menu choices, %d dialogs, %d changes in sweeps, panel closed %d and shown %d times, "
                "%d resizes, %d starts with options, %zu boxes, %d steps changed the view, "
                "%d checks without a picture to turn\n",
                counts.Drags, counts.WheelBursts, counts.Keys, counts.Toggles, counts.StartsInDrags, counts.Starts,
                counts.Refused, counts.MenuChoices, counts.Dialogs, counts.ChangesInSweeps, counts.PanelClosed,
                counts.PanelShown, counts.Resizes, counts.Restarts, answerer.Boxes.size(), counts.ViewChanges,
                counts.Unturnable);
    // The session turned the picture often, not only faulted or stood still.
    EXPECT_GT(counts.ViewChanges, Steps / 4);
    for (const TSeenBox& box : answerer.Boxes) EXPECT_EQ(box.Title, "Error");
}

}  // namespace

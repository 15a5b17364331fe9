// The control panel and the view window on Qt's offscreen platform, driven as a person would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "app/CommandLine.h"
#include "app/RenderCommand.h"
#include "app/SweepOptions.h"
#include "RasterPixels.h"
#include "window/ControlPanel.h"
#include "window/WindowApplication.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

// The view window's default raster is 600 by 500 pixels, as the first test checks. Comparing
// WhitePixels with this count tells a blank raster (equal) from one that has anything drawn on it
// (less).
constexpr int AllPixels = 600 * 500;

// The picture that surfplot --render writes for the panel's present fields.
QImage RenderedPictureOf(const TControl_Panel& panel)
{
    // Only the field texts are passed, so --render uses its default modes. The resulting image is
    // compared pixel for pixel with the view's raster, which therefore has to be drawn in those
    // same modes.
    return testing_gui::RenderedPicture(SURFPLOT_BINARY, panel.FieldTexts());
}

// The text is set without key events. Nothing is evaluated until a later Start, Return or Enter
// reads the fields.
void Type(TControl_Panel& panel, TPanelField field, const std::string& text)
{
    panel.Edit(field)->setText(QString::fromStdString(text));
}

// Each test gets a fresh panel, shown in SetUp. The view window it compares against is the panel's
// own Draw3D, so the two windows always start as a pair.
class ControlPanel : public testing::Test {
protected:
    void SetUp() override { panel_.show(); }

    // This is the raster the view draws into, read directly rather than grabbed from the screen.
    // DifferingOnScreen below is what checks the screen.
    const TRaster& Raster() const { return panel_.Draw3D->View.Image; }
    int WhitePixels() const { return testing_raster::PixelsOfColour(Raster(), White); }

    TControl_Panel panel_;
};

// The places and sizes are exact numbers, so any change to the layout must change them here too.
// The last check of this test needs both windows' frames to be known, which is why both are shown.
TEST_F(ControlPanel, FreshStartShowsTheWindowsAsLaidOut)
{
    EXPECT_EQ(panel_.windowTitle(), "Control Panel");
    EXPECT_EQ(panel_.pos(), QPoint(206, 8));
    EXPECT_EQ(panel_.size(), QSize(513, 117));
    EXPECT_EQ(panel_.font().pixelSize(), 10);

    const TDraw3D& view = *panel_.Draw3D;
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), "Function of two Variables");
    EXPECT_EQ(view.pos(), QPoint(200, 155));
    EXPECT_EQ(view.size(), QSize(600, 500));
    EXPECT_EQ(Raster().Width(), 600);
    EXPECT_EQ(Raster().Height(), 500);
    EXPECT_EQ(WhitePixels(), AllPixels);
    // The panel lies above the view window.
    EXPECT_LT(panel_.frameGeometry().bottom(), view.frameGeometry().top());
}

// One row per edit field: its enum value, the object name findChild looks for, its geometry in the
// panel, and its default text.
struct TEditCase {
    TPanelField Field;
    const char* Name;
    QRect Place;
    const char* Text;
};

TEST_F(ControlPanel, FieldsHoldTheirDefaultsInTheirPlaces)
{
    const TEditCase rows[] = {
        {TPanelField::I1, "EditI1", {46, 33, 39, 21}, "-0.6"},
        {TPanelField::I2, "EditI2", {98, 33, 39, 21}, "-0.6"},
        {TPanelField::X1, "EditX1", {189, 33, 39, 21}, "-5"},
        {TPanelField::X2, "EditX2", {241, 33, 39, 21}, "5"},
        {TPanelField::BoundX1, "EditBoundX1", {319, 33, 39, 21}, "-2.5"},
        {TPanelField::BoundX2, "EditBoundX2", {371, 33, 39, 21}, "2.5"},
        {TPanelField::J1, "EditJ1", {46, 59, 39, 21}, "1"},
        {TPanelField::J2, "EditJ2", {98, 59, 39, 21}, "0"},
        {TPanelField::Y1, "EditY1", {189, 59, 39, 21}, "-2.3"},
        {TPanelField::Y2, "EditY2", {241, 59, 39, 21}, "2.3"},
        {TPanelField::BoundY1, "EditBoundY1", {319, 59, 39, 21}, "-2.5"},
        {TPanelField::BoundY2, "EditBoundY2", {371, 59, 39, 21}, "2.5"},
        {TPanelField::K1, "EditK1", {46, 85, 39, 21}, "0"},
        {TPanelField::K2, "EditK2", {98, 85, 39, 21}, "1"},
        {TPanelField::Formula, "EditRov", {189, 85, 273, 21}, "exp(-x^2-y^2)"},
    };
    for (const TEditCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const QLineEdit* edit = panel_.findChild<QLineEdit*>(row.Name);
        ASSERT_NE(edit, nullptr);
        // Finding the widget both by object name and through Edit(field) keeps the enum and the
        // widget names in step. A field renamed on one side alone fails here.
        EXPECT_EQ(edit, panel_.Edit(row.Field));
        EXPECT_EQ(edit->geometry(), row.Place);
        EXPECT_EQ(edit->text().toStdString(), row.Text);
        EXPECT_EQ(edit->font().pixelSize(), 10);
        EXPECT_FALSE(edit->toolTip().isEmpty());
    }
    EXPECT_TRUE(panel_.Edit(TPanelField::Formula)->toolTip().contains("arcsin"));
    EXPECT_TRUE(panel_.Edit(TPanelField::I1)->toolTip().contains("i'"));
    EXPECT_EQ(panel_.Start_Button->text(), "Start");
    EXPECT_EQ(panel_.Start_Button->geometry(), QRect(423, 33, 39, 20));
    EXPECT_EQ(panel_.Exit_Button->text(), "Exit");
    EXPECT_EQ(panel_.Exit_Button->geometry(), QRect(423, 59, 39, 20));
}

struct TLabelCase {
    const char* Name;
    QPoint Place;
    const char* Caption;
};

TEST_F(ControlPanel, LabelsShowTheirCaptions)
{
    const TLabelCase rows[] = {
        {"StaticText10", {33, 7}, "Projection"}, {"StaticText14", {208, 7}, "2D Scale"},
        {"StaticText1", {288, 7}, "Surface Boundary"}, {"StaticText11", {13, 33}, "i'  ="},
        {"StaticText15", {156, 33}, "x ="}, {"StaticText2", {293, 33}, "x ="},
        {"StaticText12", {13, 59}, "j'  ="}, {"StaticText16", {156, 59}, "y ="},
        {"StaticText3", {293, 59}, "y ="}, {"StaticText13", {13, 85}, "k' ="},
        {"StaticText4", {143, 85}, "f(x,y)="},
    };
    for (const TLabelCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const QLabel* label = panel_.findChild<QLabel*>(row.Name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), row.Place);
        EXPECT_EQ(label->text().toStdString(), row.Caption);
        EXPECT_EQ(label->font().pixelSize(), 15);
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
}

// Focus starts on Start, and the listed order ends on Start again. The Tab chain is therefore a
// closed loop of these 17 widgets: Exit sits between the 2D Scale fields and the boundary fields.
TEST_F(ControlPanel, TabWalksTheFieldsInTheirOrderFromStart)
{
    panel_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel_));
    EXPECT_EQ(QApplication::focusWidget(), panel_.Start_Button);

    const std::vector<QWidget*> order = {
        panel_.Edit(TPanelField::I1), panel_.Edit(TPanelField::I2), panel_.Edit(TPanelField::J1),
        panel_.Edit(TPanelField::J2), panel_.Edit(TPanelField::K1), panel_.Edit(TPanelField::K2),
        panel_.Edit(TPanelField::X1), panel_.Edit(TPanelField::X2), panel_.Edit(TPanelField::Y1),
        panel_.Edit(TPanelField::Y2), panel_.Exit_Button, panel_.Edit(TPanelField::BoundX1),
        panel_.Edit(TPanelField::BoundX2), panel_.Edit(TPanelField::BoundY1), panel_.Edit(TPanelField::BoundY2),
        panel_.Edit(TPanelField::Formula), panel_.Start_Button,
    };
    for (QWidget* expected : order) {
        // Tab goes to whichever widget holds focus, so each step starts from the widget the
        // previous step expected. One wrong link fails every row after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

// Return or Enter in any field does what Start does; Esc does nothing.
TEST_F(ControlPanel, EnterInAFieldStartsAndEscDoesNothing)
{
    // The panel must still be visible and the raster wholly white afterwards. This shows that Esc
    // neither closes anything nor starts a sweep.
    QTest::keyClick(panel_.Edit(TPanelField::Formula), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(panel_.isVisible());
    EXPECT_EQ(WhitePixels(), AllPixels);

    // The divisor is the field's enum value plus 2, so each row draws a different formula. A
    // picture left over from the previous row would then not match the render.
    const std::pair<TPanelField, Qt::Key> rows[] = {
        {TPanelField::Formula, Qt::Key_Return}, {TPanelField::I1, Qt::Key_Enter}, {TPanelField::BoundY2, Qt::Key_Return}};
    for (const auto& [field, key] : rows) {
        SCOPED_TRACE(InfoOf(field).Option);
        Type(panel_, TPanelField::Formula, "sin(x)*y/" + std::to_string(static_cast<int>(field) + 2));
        // The answerer lives for one row only. A box shown by that row's key press is recorded
        // there and must not appear.
        TBoxAnswerer answerer;
        QTest::keyClick(panel_.Edit(field), key);
        EXPECT_TRUE(answerer.Boxes.empty());
        EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
        EXPECT_LT(WhitePixels(), AllPixels);
    }
}

// One window-mode command line with its expected outcome: whether anything is drawn, the text of a
// box and the text of the note line. An empty string means none.
struct TStartOptionsCase {
    std::vector<std::string> Arguments;
    bool Draws;
    std::string Box;   // the message of the box it shows, if any
    std::string Note;  // the note over the picture, if any
};

// Field and drawing mode options given without --render fill the fields, set the modes and press
// Start once the windows are up, the view window as large as --size; a field text that is refused
// gets the usual box. With no option nothing is drawn.
TEST(StartOptions, FillTheFieldsSetTheModesAndStart)
{
    // The 1/x rows show two outcomes. Stopping gives a box, yet some pixels are drawn: the curves
    // sampled before the fault. Skipping finishes with a note. In that note, 1681 is 41 × 41 grid
    // points, and the 41 undefined points are one grid line, the one at x = 0.
    const TStartOptionsCase rows[] = {
        {{}, false, "", ""},
        {{"--formula=sin(x)*y", "--bx1=-3", "--i2", "0.4"}, true, "", ""},
        {{"--formula=(x^2-y^2)/5", "--x1=-6", "--x2=6", "--hidden-lines=remove"}, true, "", ""},
        {{"--bx1=abc"}, false, "Surface Boundary, lower x: 'abc' is not a number", ""},
        {{"--size=300x420", "--formula=x*y"}, true, "", ""},
        {{"--formula=1/x"}, true, "Dělení nulou", ""},
        {{"--formula=1/x", "--undefined=skip"},
         true,
         "",
         "41 of 1681 points undefined; first: Dělení nulou at x = 0, y = -2.5"},
        {{"--undefined=skip"}, true, "", ""},
        {{"--formula=1/x", "--undefined=stop"}, true, "Dělení nulou", ""},
    };
    // Each row builds its own panel rather than using the fixture's. This way every command line
    // starts from default fields and a blank raster.
    for (const TStartOptionsCase& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Arguments));
        const TParsedCommandLine parsed = ParseCommandLine(row.Arguments);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        ASSERT_EQ(parsed.Command->Mode, TMode::Window);
        TControl_Panel panel;
        panel.show();
        TBoxAnswerer answerer;
        panel.StartWith(*parsed.Command);
        QApplication::processEvents();

        // The expected texts come from PanelTextsFromOptions, so the check holds whatever the
        // defaults are. Every one of the PanelFieldCount fields is compared.
        const TPanelTexts expected = PanelTextsFromOptions(*parsed.Command);
        for (int i = 0; i < PanelFieldCount; ++i) {
            EXPECT_EQ(panel.Edit(static_cast<TPanelField>(i))->text().toStdString(), expected[static_cast<TPanelField>(i)]);
        }
        ASSERT_EQ(answerer.Boxes.size(), row.Box.empty() ? 0u : 1u);
        if (!row.Box.empty()) {
            EXPECT_EQ(answerer.Boxes[0].Text, row.Box);
        }
        // The window is as large as the picture.
        const std::string size = parsed.Command->ValueOr("size", "600x500");
        const TRaster& raster = panel.Draw3D->View.Image;
        EXPECT_EQ(std::to_string(raster.Width()) + "x" + std::to_string(raster.Height()), size);
        // With a note, the window is as much taller as the note's strip below the picture.
        EXPECT_EQ(panel.Draw3D->width(), raster.Width());
        if (row.Note.empty()) EXPECT_EQ(panel.Draw3D->height(), raster.Height());
        else EXPECT_GT(panel.Draw3D->height(), raster.Height());
        // Draws is compared as a bool against "fewer white pixels than the whole raster", so a
        // single drawn pixel counts as drawn.
        EXPECT_EQ(testing_raster::PixelsOfColour(raster, White) < raster.Width() * raster.Height(), row.Draws);
        EXPECT_EQ(panel.Draw3D->UndefinedPoints, UndefinedPointsOf(*parsed.Command));
        EXPECT_EQ(panel.Draw3D->NoteShown(), row.Note);
        if (row.Draws) {
            // The render gets the same modes the command gave, with "show" and "stop" as the
            // defaults when they were not given. Only then is a pixel-exact match expected.
            const std::string mode = "--hidden-lines=" + parsed.Command->ValueOr("hidden-lines", "show");
            const std::string undefined = "--undefined=" + parsed.Command->ValueOr("undefined", "stop");
            EXPECT_EQ(DifferingPixels(RenderedPicture(SURFPLOT_BINARY, panel.FieldTexts(),
                                                      {mode, undefined, "--size=" + size}),
                                      raster),
                      0);
        }
    }
}

// The second Start passes the comma decimal and the padded number through FieldTexts to --render
// unchanged. The pictures match only if the window and the command line read such texts alike.
TEST_F(ControlPanel, StartDrawsWhatRenderWrites)
{
    TBoxAnswerer answerer;
    QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
    EXPECT_TRUE(answerer.Boxes.empty());
    EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
    EXPECT_LT(WhitePixels(), AllPixels);

    Type(panel_, TPanelField::Formula, "sin(x)*cos(y)");
    Type(panel_, TPanelField::I1, "-0,5");
    Type(panel_, TPanelField::BoundY2, " 3 ");
    panel_.Start_Button->click();
    EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
}

// One faulty formula with its box: the message, the key TBoxAnswerer presses to close it, the
// number of buttons, and the informative text.
struct TMessageCase {
    std::string Formula;
    std::string Message;
    Qt::Key Answer;
    int Buttons;
    std::string Informative;
};

TEST_F(ControlPanel, FormulaMessagesShowInTheErrorBox)
{
    // Boxes with two buttons are the ones for a point without a value, which also offer to skip
    // such points. Formula faults have only OK. Rows answered with Escape check that Esc does not
    // choose the skip button.
    const TMessageCase rows[] = {
        {"x+*y", "Chybny vyraz", Qt::Key_Return, 1, "x+*y\n ^"},
        {"", "Chybny vyraz", Qt::Key_Escape, 1, ""},
        {"2x", "Chybný výraz", Qt::Key_Return, 1, "2x\n ^\nhint: write 2*x, not 2x (a product needs its *)"},
        // a point without a value: the box offers to draw again skipping such points
        {"1/x", "Dělení nulou", Qt::Key_Return, 2, "at x = 0, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"10^308*x", "Floating point overflow", Qt::Key_Escape, 2,
         "at x = -2.5, y = -2.5\nhint: --undefined=skip leaves such points out"},
    };
    for (const TMessageCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        Type(panel_, TPanelField::Formula, row.Formula);
        TBoxAnswerer answerer(row.Answer);
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Title, "Error");
        EXPECT_EQ(answerer.Boxes[0].Icon, QMessageBox::Critical);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        EXPECT_EQ(answerer.Boxes[0].Buttons, row.Buttons);
        EXPECT_EQ(answerer.Boxes[0].InformativeText, row.Informative);
        // OK and Esc draw nothing more: the mode stays.
        EXPECT_EQ(panel_.Draw3D->UndefinedPoints, TUndefinedPoints::Stop);
        // Nothing drawn for a faulty formula; the first family's 20 curves for 1/x.
        EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
    }
}

// The box of a run ended at a point without a value offers to draw again skipping such points: its
// button checks Skip Undefined Points and starts again, which ends complete with its note.
TEST_F(ControlPanel, SkipButtonOfTheErrorBoxDrawsAgainSkipping)
{
    // The box runs its own modal loop inside click(), so a timer has to act on it from within that
    // loop. Every 5 ms it looks for a visible modal message box, records its text and presses the
    // skip button.
    Type(panel_, TPanelField::Formula, "1/x");
    std::vector<std::string> boxes;
    QTimer clicker;
    clicker.setInterval(5);
    QObject::connect(&clicker, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // This runs before the box appears and after it has gone; those ticks do nothing.
        if (box == nullptr || !box->isVisible()) return;
        boxes.push_back(box->text().toStdString());
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Skip Undefined Points and Draw")) button->click();
        }
    });
    clicker.start();
    panel_.Start_Button->click();
    // click() returns only after the restarted, skipping run has ended. The timer is stopped here,
    // so any second box would have been recorded first.
    clicker.stop();

    // Exactly one box: the restarted run ends complete, so no other box is expected.
    EXPECT_EQ(boxes, std::vector<std::string>{"Dělení nulou"});
    EXPECT_EQ(panel_.Draw3D->UndefinedPoints, TUndefinedPoints::Skip);
    // The note names the first undefined point, as the window-mode --undefined=skip row does.
    EXPECT_EQ(panel_.Draw3D->NoteShown(), "41 of 1681 points undefined; first: Dělení nulou at x = 0, y = -2.5");
    const QImage skipped = RenderedPicture(SURFPLOT_BINARY, panel_.FieldTexts(), {"--undefined=skip"});
    EXPECT_EQ(DifferingPixels(skipped, Raster()), 0);
}

// The pixels in which the view window's picture on the screen differs from the raster: the raster
// is shown one pixel in from the window's corner, its last column and row cut off.
int DifferingOnScreen(const QImage& shown, const TRaster& raster)
{
    // Returns -1 when the grab is smaller than the raster, so a grab that is too small can never
    // pass as zero differing pixels.
    if (shown.width() < raster.Width() || shown.height() < raster.Height()) return -1;
    int differing = 0;
    // The last raster row and column are left out, and the screen is read one pixel in. For the
    // default 600x500 this compares 599 × 499 = 298,901 pixels.
    for (int r = 0; r + 1 < raster.Height(); ++r) {
        for (int c = 0; c + 1 < raster.Width(); ++c) {
            const QRgb pixel = shown.pixel(c + 1, r + 1);
            // Each raster row is read as 3 bytes per pixel, taken as blue, green, red in that
            // order. A mismatch in any channel adds 1 to the count.
            const std::uint8_t* bytes = raster.Row(r) + 3 * c;
            differing += qBlue(pixel) != bytes[0] || qGreen(pixel) != bytes[1] || qRed(pixel) != bytes[2];
        }
    }
    return differing;
}

// One failing Start shown behind its box: the formula, the 2D Scale's right x, the box's message
// and its informative text.
struct TShownCase {
    std::string Formula;
    std::string WindowRight;  // the 2D Scale's right x
    std::string Message;
    std::string Where;        // the box's informative text, the hint included
};

// Behind the error box, and after it, the window shows the raster as the run left it: white for a
// faulty formula after a whole picture, the curves so far for a message part way.
TEST_F(ControlPanel, TheViewShowsItsRasterBehindEveryBoxThatNamesItsPoint)
{
    // In the row with right x -5, the window's x edges are equal: the left x field is at its
    // default, as the EqualWindowEdges test also uses. That row, like the two other rows with no
    // informative text, names no point.
    const TShownCase rows[] = {
        {"x+*y", "5", "Chybny vyraz", "x+*y\n ^"},
        {"1/x", "5", "Dělení nulou", "at x = 0, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"exp(1000*x*x)", "5", "Floating point overflow", "at x = -2.5, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"exp(-x^2-y^2)", "-5", "Floating point division by zero", ""},
        {"exp(x*300)", "5", "Invalid floating point operation", ""},
    };
    for (const TShownCase& row : rows) {
        SCOPED_TRACE(row.Formula + " " + row.WindowRight);
        // Each row first draws a whole picture, so the failing run acts on a raster that is not
        // blank. What it leaves behind can then be checked.
        Type(panel_, TPanelField::Formula, "exp(-x^2-y^2)");
        Type(panel_, TPanelField::X2, "5");
        panel_.Start_Button->click();
        ASSERT_LT(WhitePixels(), AllPixels);

        Type(panel_, TPanelField::Formula, row.Formula);
        Type(panel_, TPanelField::X2, row.WindowRight);
        // The view window is passed to the answerer. Its WatchedOnScreen is compared as the window
        // shown while the box is up, and OnScreen as the window after it.
        TBoxAnswerer answerer(Qt::Key_Return, panel_.Draw3D.get());
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        EXPECT_EQ(answerer.Boxes[0].InformativeText, row.Where);
        EXPECT_EQ(DifferingOnScreen(answerer.Boxes[0].WatchedOnScreen, Raster()), 0);
        EXPECT_EQ(DifferingOnScreen(OnScreen(panel_.Draw3D.get()), Raster()), 0);
    }
}

struct TRefusalCase {
    TPanelField Field;
    std::string Text;
    std::string Message;
};

// Each refusal must leave the raster of the first Start untouched. The field's text is put back
// after each row, so only one field is faulty at a time.
TEST_F(ControlPanel, RefusedFieldsLeaveThePreviousPicture)
{
    panel_.Start_Button->click();
    const TRaster previous = Raster();
    const TRefusalCase rows[] = {
        {TPanelField::BoundX1, "2.5x", "Surface Boundary, lower x: '2.5x' is not a number"},
        {TPanelField::BoundX2, "-2.5", "Surface Boundary, x from -2.5 to -2.5: a curve over this range would need more than 801 points"},
        {TPanelField::K1, "1e400", "Floating point overflow"},
    };
    for (const TRefusalCase& row : rows) {
        SCOPED_TRACE(row.Text);
        const QString before = panel_.Edit(row.Field)->text();
        Type(panel_, row.Field, row.Text);
        TBoxAnswerer answerer;
        panel_.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        EXPECT_EQ(DifferingPixels(previous, Raster()), 0);
        panel_.Edit(row.Field)->setText(before);
    }
}

// Unlike a refused field, equal x edges of the 2D Scale fault after the raster has been cleared,
// so the whole raster is white.
TEST_F(ControlPanel, EqualWindowEdgesFaultOnAClearedRaster)
{
    panel_.Start_Button->click();
    Type(panel_, TPanelField::X2, "-5");
    TBoxAnswerer answerer;
    panel_.Start_Button->click();
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_EQ(answerer.Boxes[0].Text, "Floating point division by zero");
    EXPECT_EQ(WhitePixels(), AllPixels);
}

// Changes the fields and presses Start as soon as the running sweep lets the user act.
void DuringTheSweep(TControl_Panel& panel, std::function<void()> act)
{
    // The act is queued on the event loop. It can therefore run only once the running sweep lets
    // events through, that is, during the Start that the caller presses after queuing it.
    QTimer::singleShot(0, &panel, std::move(act));
}

TEST_F(ControlPanel, StartDuringASweepLeavesTheNewFormulasPicture)
{
    // Queued before the outer click, this restart runs during the first sweep. Afterwards the
    // raster must hold the new formula's picture alone.
    DuringTheSweep(panel_, [this] {
        Type(panel_, TPanelField::Formula, "sin(x)*cos(y)");
        panel_.Start_Button->click();
    });
    TBoxAnswerer answerer;
    panel_.Start_Button->click();
    EXPECT_TRUE(answerer.Boxes.empty());
    EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
}

TEST_F(ControlPanel, ManyStartsDuringASweepLeaveOnePicture)
{
    int interrupted = 0;
    // interrupted reaches 1 only if this lambda returned before the outer click did. That shows
    // the thousand nested Starts all came back within it, leaving one finished picture.
    DuringTheSweep(panel_, [this, &interrupted] {
        Type(panel_, TPanelField::Formula, "x*y");
        for (int i = 0; i < 1000; ++i) panel_.Start_Button->click();
        ++interrupted;
    });
    panel_.Start_Button->click();
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel_), Raster()), 0);
}

// A Start, made during a sweep, that fails. Cleared says whether the whole raster is white
// afterwards.
struct TFailingRestartCase {
    TPanelField Field;
    std::string Text;
    std::string Message;
    bool Cleared;  // the new run cleared the raster before it failed
};

TEST_F(ControlPanel, RestartThatFailsStopsTheInterruptedRunToo)
{
    const TFailingRestartCase rows[] = {
        {TPanelField::X2, "-5", "Floating point division by zero", true},
        {TPanelField::Formula, "x+*y", "Chybny vyraz", true},
        {TPanelField::BoundX1, "junk", "Surface Boundary, lower x: 'junk' is not a number", false},
    };
    for (const TFailingRestartCase& row : rows) {
        SCOPED_TRACE(row.Text);
        // Each row uses a fresh panel, so every interrupted sweep starts on a blank raster.
        TControl_Panel panel;
        panel.show();
        DuringTheSweep(panel, [&panel, &row] {
            Type(panel, row.Field, row.Text);
            panel.Start_Button->click();
        });
        TBoxAnswerer answerer;
        panel.Start_Button->click();
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, row.Message);
        const int white = testing_raster::PixelsOfColour(panel.Draw3D->View.Image, White);
        if (row.Cleared) {
            EXPECT_EQ(white, AllPixels);
        } else {
            // The interrupted run drew its first curve and nothing after it.
            EXPECT_LT(white, AllPixels);
            // Fewer than 1000 drawn pixels stand for the first curve alone. A sweep that went on
            // after the refusal would draw many more.
            EXPECT_GT(white, AllPixels - 1000);
        }
    }
}

// The handler's exception becomes an Error box carrying its message, and sendEvent reports false.
// The Start afterwards still draws, so the program carries on.
TEST_F(ControlPanel, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    class TThrowing : public QObject {
    public:
        bool event(QEvent*) override { throw std::runtime_error("thrown by a handler"); }
    };
    TThrowing throwing;
    QEvent event(QEvent::User);
    TBoxAnswerer answerer;
    EXPECT_FALSE(QCoreApplication::sendEvent(&throwing, &event));
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_EQ(answerer.Boxes[0].Title, "Error");
    EXPECT_EQ(answerer.Boxes[0].Text, "thrown by a handler");
    panel_.Start_Button->click();
    EXPECT_LT(WhitePixels(), AllPixels);
}

// The program's ending runs in a child process: each of these ends the event loop.
class ProgramEnd : public testing::Test {
protected:
    // The "threadsafe" death-test style runs each death test in a child that executes the test
    // program again, rather than in a plain forked copy.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgramEnd, ExitDuringASweepEndsWithCodeZero)
{
    EXPECT_EXIT(
        {
            TControl_Panel panel;
            panel.show();
            QTimer::singleShot(0, &panel, [&panel] {
                // Exit is queued inside the same lambda as the Start, so it fires during the
                // sweep. The child exits 0 only if exec returned 0, fewer than 1000 pixels were
                // drawn and the view window is hidden.
                QTimer::singleShot(0, &panel, [&panel] { panel.Exit_Button->click(); });
                panel.Start_Button->click();
            });
            const int code = QApplication::exec();
            const TRaster& raster = panel.Draw3D->View.Image;
            const bool stoppedEarly = testing_raster::PixelsOfColour(raster, White) > AllPixels - 1000;
            std::exit(code == 0 && stoppedEarly && !panel.Draw3D->isVisible() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

// A formula of twelve terms: an 800-step grid of it takes a second or two to sample.
std::string SlowFormula()
{
    // The same term joined twelve times with +.
    std::string formula = "sin(x*y)*cos(x-y)/(1+x^2)";
    for (int term = 1; term < 12; ++term) formula += "+sin(x*y)*cos(x-y)/(1+x^2)";
    return formula;
}

// A named way of ending the program, applied to a running panel.
struct TEndingWay {
    std::string Name;
    std::function<void(TControl_Panel&)> End;
};

// During an 800-step Start of a slow formula, the note line says how many curves are drawn once it has run a quarter
// of a second, and Exit, closing the view window or Ctrl+Q end the event loop within 100 ms. The
// child exits 0 when all holds, 3 when the end came late, 4 when no progress was shown, 5 when the
// sweep had ended before the test could end it, 6 when nothing ended the program.
TEST_F(ProgramEnd, ExitClosingOrCtrlQEndAFineSweepAtOnce)
{
    const TEndingWay ways[] = {
        {"Exit", [](TControl_Panel& panel) { panel.Exit_Button->click(); }},
        {"closing the view window", [](TControl_Panel& panel) { panel.Draw3D->close(); }},
        {"Ctrl+Q", [](TControl_Panel& panel) {
             panel.Draw3D->activateWindow();
             QTest::keyClick(panel.Draw3D.get(), Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    for (const TEndingWay& way : ways) {
        SCOPED_TRACE(way.Name);
        // With GridSteps 800, the note must count toward 1602 curves, which is 2 × 801. The
        // 10-second timer makes a way that ends nothing exit with code 6, instead of hanging.
        EXPECT_EXIT(
            {
                TControl_Panel panel;
                panel.show();
                panel.Draw3D->GridSteps = 800;
                Type(panel, TPanelField::Formula, SlowFormula());
                QElapsedTimer sinceEnd;
                std::string progress;
                bool ended = false;
                // A way that does not end the program at all fails at once instead of hanging.
                QTimer::singleShot(10000, &panel, [] { std::exit(6); });
                QTimer::singleShot(0, &panel, [&] {
                    // This timer is armed before the click, so its 400 ms count from the sweep's
                    // start. If Turnable is already true, the sweep had finished and the child
                    // exits 5. sinceEnd times from the ending action to the return of exec.
                    QTimer::singleShot(400, &panel, [&] {
                        progress = panel.Draw3D->NoteShown();
                        ended = panel.Draw3D->Turnable();
                        sinceEnd.start();
                        way.End(panel);
                    });
                    panel.Start_Button->click();
                });
                const int code = QApplication::exec();
                const qint64 took = sinceEnd.elapsed();
                if (ended) std::exit(5);
                if (progress.rfind("Drawing: ", 0) != 0 || progress.find(" of 1602 curves") == std::string::npos) std::exit(4);
                std::exit(code == 0 && took < 100 ? 0 : 3);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(ProgramEnd, ClosingThePanelLeavesTheViewAndClosingTheViewEnds)
{
    EXPECT_EXIT(
        {
            TControl_Panel panel;
            panel.show();
            bool viewStayed = false;
            QTimer::singleShot(0, &panel, [&] {
                // Closing the panel must leave the view open. After 20 ms the check is made, and
                // closing the view then has to end the event loop with code 0.
                panel.close();
                QTimer::singleShot(20, &panel, [&] {
                    viewStayed = !panel.isVisible() && panel.Draw3D->isVisible();
                    panel.Draw3D->close();
                });
            });
            const int code = QApplication::exec();
            std::exit(code == 0 && viewStayed ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

// The child exits with exec's own code, so closing the view must end the loop with 0 even though
// the panel is still open.
TEST_F(ProgramEnd, ClosingTheViewWithThePanelOpenEnds)
{
    EXPECT_EXIT(
        {
            TControl_Panel panel;
            panel.show();
            QTimer::singleShot(0, &panel, [&panel] { panel.Draw3D->close(); });
            std::exit(QApplication::exec());
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

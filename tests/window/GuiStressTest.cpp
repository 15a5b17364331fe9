// A long, seeded random session at the control panel: typing into any field, Start again and
// again, also while a sweep runs, closing the panel, answering every box. The program must stay
// alive and consistent, and the last picture must be what --render draws for the same fields.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "window/ControlPanel.h"

using namespace surfplot;
using namespace surfplot::testing_gui;

namespace {

// Texts a person might type, from sensible to hostile.
class TTextSource {
public:
    explicit TTextSource(std::mt19937& random) : random_(random) {}

    // Mostly what the field expects, sometimes anything at all.
    std::string For(TPanelField field)
    {
        switch (Pick(10)) {
        case 0: return Junk(Pick(12));
        case 1: return Junk(Pick(10000));
        case 2: return Pick(2) ? "" : "   ";
        case 3: return Pick(2) ? Number() : Formula();
        default: return field == TPanelField::Formula ? Formula() : Number();
        }
    }
    std::string Number()
    {
        static const char* const numbers[] = {"-2.5", "2.5", "0", "1", "-1", "0,5", " 3 ", "-3", "-5", "5", "1e400",
                                              "-0.6", "2.3", "-2.3", "1e-300", "100", "0.001", "-2", "2", "0.6"};
        return numbers[Pick(std::size(numbers))];
    }
    std::string Formula()
    {
        static const char* const formulas[] = {
            "exp(-x^2-y^2)", "sin(x)*cos(y)", "x^3-3*x*y^2", "1/x", "x+*y", "ln(x)", "sqrt(x)", "fa(x)",
            "tan(x*y)", "arcsin(x)", "10^308*x", "2^3^2", "x", "", "(((x)))", "sin(", "exp(x*300)", "k*x+t",
            "1..2", "abs(x)-abs(y)", "x/(y-0,5)", "pi*x"};
        return formulas[Pick(std::size(formulas))];
    }
    std::string Junk(std::size_t length)
    {
        static const std::string alphabet = "0123456789.,+-*/^()eExyzSINCOSpi \t#%$\xC4\x9B\xC3\xA1";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[Pick(alphabet.size())];
        return text;
    }
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

private:
    std::mt19937& random_;
};

class TRandomSession {
public:
    TRandomSession(TControl_Panel& panel, unsigned seed) : panel_(panel), random_(seed), texts_(random_) {}

    // One step outside a sweep.
    void Act()
    {
        switch (texts_.Pick(12)) {
        case 0:
        case 1:
        case 2: Type(); break;
        case 10: MendField(); break;
        case 11:
            for (int i = 0; i < PanelFieldCount; ++i) MendField(static_cast<TPanelField>(i));
            break;
        case 3:
            // Closing only hides the panel; a script still reaches its buttons, as a person
            // reaches the view window.
            panel_.close();
            break;
        case 4: panel_.show(); break;
        default: Start(); break;
        }
    }

    // One step while a sweep lets the user act between its curves.
    void ActDuringSweep()
    {
        if (QApplication::activeModalWidget() != nullptr) return;  // a box takes all input
        switch (texts_.Pick(6)) {
        case 0: Type(); break;
        case 1: panel_.close(); break;
        case 2:
            Type();
            Start();
            break;
        case 3: break;
        default: Start(); break;
        }
    }

    int Starts = 0;

private:
    void Type()
    {
        const auto field = static_cast<TPanelField>(texts_.Pick(PanelFieldCount));
        QLineEdit* edit = panel_.Edit(field);
        const std::string text = texts_.For(field);
        const bool typeable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
        if (typeable && text.size() < 20 && texts_.Pick(2) == 0) {
            edit->clear();
            QTest::keyClicks(edit, QString::fromStdString(text));
        } else {
            edit->setText(QString::fromStdString(text));
        }
    }
    // The user puts a field back the way it was.
    void MendField() { MendField(static_cast<TPanelField>(texts_.Pick(PanelFieldCount))); }
    void MendField(TPanelField field) { panel_.Edit(field)->setText(QString::fromStdString(defaults_[field])); }

    void Start()
    {
        ++Starts;
        if (texts_.Pick(2) == 0) QTest::mouseClick(panel_.Start_Button, Qt::LeftButton);
        else panel_.Start_Button->click();
    }

    TControl_Panel& panel_;
    std::mt19937 random_;
    TTextSource texts_;
    const TPanelTexts defaults_;
};

// The picture that surfplot --render writes for the panel's present fields.
QImage RenderedPictureOf(const TControl_Panel& panel)
{
    return testing_gui::RenderedPicture(SURFPLOT_BINARY, panel.FieldTexts());
}

TEST(GuiStress, LongRandomSessionLeavesTheProgramConsistent)
{
    constexpr unsigned Seed = 20261214;
    constexpr int Steps = 1000;

    TControl_Panel panel;
    panel.show();
    TRandomSession session(panel, Seed);
    TBoxAnswerer answerer(Qt::Key_Escape);

    QTimer duringSweep;
    duringSweep.setInterval(0);
    QObject::connect(&duringSweep, &QTimer::timeout, [&] { session.ActDuringSweep(); });

    QEventLoop loop;
    int step = 0;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != nullptr) return;
        if (++step > Steps) {
            driver.stop();
            loop.quit();
            return;
        }
        // Every few steps the user acts during the sweeps too.
        if (step % 3 == 0) duringSweep.start();
        else duringSweep.stop();
        session.Act();
    });
    driver.start();
    loop.exec();
    duringSweep.stop();

    RecordProperty("starts", session.Starts);
    RecordProperty("boxes", static_cast<int>(answerer.Boxes.size()));
    std::printf("%d starts, %zu boxes\n", session.Starts, answerer.Boxes.size());
    EXPECT_GT(session.Starts, Steps / 3);
    EXPECT_GT(answerer.Boxes.size(), 10u);
    for (const TSeenBox& box : answerer.Boxes) EXPECT_EQ(box.Title, "Error");
    ASSERT_TRUE(panel.Draw3D->isVisible());
    EXPECT_EQ(panel.Draw3D->View.Image.Width(), 600);
    EXPECT_EQ(panel.Draw3D->View.Image.Height(), 500);

    // One more Start, undisturbed: its picture is what --render draws for the same fields, and
    // when the fields are refused the picture before it stays.
    const TRaster before = panel.Draw3D->View.Image;
    panel.Start_Button->click();
    const QImage rendered = RenderedPictureOf(panel);
    if (rendered.isNull()) {
        EXPECT_EQ(DifferingPixels(before, panel.Draw3D->View.Image), 0);
    } else {
        EXPECT_EQ(DifferingPixels(rendered, panel.Draw3D->View.Image), 0);
    }

    // And with sensible fields the panel still draws the default surface.
    const TPanelTexts defaults;
    for (int i = 0; i < PanelFieldCount; ++i) {
        panel.Edit(static_cast<TPanelField>(i))->setText(QString::fromStdString(defaults[static_cast<TPanelField>(i)]));
    }
    panel.Start_Button->click();
    EXPECT_EQ(DifferingPixels(RenderedPictureOf(panel), panel.Draw3D->View.Image), 0);
}

}  // namespace

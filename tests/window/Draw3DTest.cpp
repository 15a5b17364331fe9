// The view window on Qt's offscreen platform: what of the raster it shows, and where.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <new>

#include "GuiTestSupport.h"
#include "TestFiles.h"
#include "window/Draw3D.h"

using namespace surfplot;
using namespace surfplot::testing_gui;
namespace fs = std::filesystem;
using namespace surfplot::testing_files;

namespace {

class Draw3D : public testing::Test {
protected:
    void SetUp() override
    {
        view_.resize(600, 500);
        view_.View.SetImageSize(600, 500);
        view_.View.FillImage(255, 0, 0);
        view_.show();
    }

    // The window's client area as it is painted.
    QImage Shown() { return view_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TDraw3D view_;
};

// Raster pixel (x, y) is expected at window pixel (x + 1, y + 1). So window column 0 and row 0
// stay white, window (599, 499) shows raster (598, 498), and raster column 599 and row 499 fall
// outside the 600 x 500 client area.
TEST_F(Draw3D, ShowsTheRasterOnePixelInWithoutItsLastColumnAndRow)
{
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(600, 500));
    const struct {
        QPoint Pixel;
        QRgb Colour;
    } rows[] = {
        {{0, 0}, qRgb(255, 255, 255)},   {{0, 250}, qRgb(255, 255, 255)}, {{300, 0}, qRgb(255, 255, 255)},
        {{1, 1}, qRgb(255, 0, 0)},       {{599, 499}, qRgb(255, 0, 0)},  {{599, 1}, qRgb(255, 0, 0)},
        {{1, 499}, qRgb(255, 0, 0)},
    };
    for (const auto& row : rows) {
        // The whole table shares one EXPECT, so the streamed coordinates name the pixel that
        // failed.
        EXPECT_EQ(shown.pixel(row.Pixel), row.Colour) << row.Pixel.x() << ", " << row.Pixel.y();
    }
}

TEST_F(Draw3D, ShowsTheRastersOwnBytesAfterARepaint)
{
    // Row(10) + 3 * 20 is raster pixel (20, 10), stored as three bytes in blue, green, red order.
    // With the one-pixel offset it shows at window (21, 11), and the bytes 1, 2, 3 read back as
    // qRgb(3, 2, 1).
    std::uint8_t* pixel = view_.View.Image.Row(10) + 3 * 20;
    pixel[0] = 1;  // blue
    pixel[1] = 2;  // green
    pixel[2] = 3;  // red
    // The bytes are changed without any drawing call on the view, so it is RepaintImage that must
    // carry them to the window.
    view_.RepaintImage();
    EXPECT_EQ(Shown().pixel(21, 11), qRgb(3, 2, 1));
}

TEST_F(Draw3D, ResizingLeavesTheRasterAsItIs)
{
    // Growing the window by 300 x 200 must not resize the raster. The new area, like the unshown
    // last column and row, stays white.
    view_.resize(900, 700);
    EXPECT_EQ(view_.View.Image.Width(), 600);
    EXPECT_EQ(view_.View.Image.Height(), 500);
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(900, 700));
    // However large the window, columns 0 to 598 and rows 0 to 498 are all that is shown.
    EXPECT_EQ(shown.pixel(599, 499), qRgb(255, 0, 0));
    // Window column 600 would hold raster column 599, which stays hidden even when there is room
    // for it.
    EXPECT_EQ(shown.pixel(600, 250), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(300, 500), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(899, 699), qRgb(255, 255, 255));
}

// The white raster gets two lines. The second runs from corner (599, 0) to (0, 499), so it touches
// the last column and row that the window hides, and a saved file missing them would differ.
class SavePicture : public Draw3D {
protected:
    void SetUp() override
    {
        Draw3D::SetUp();
        view_.View.FillImage(255, 255, 255);
        view_.View.DrawLine({10, 20}, {500, 400}, 255, 0, 0);
        view_.View.DrawLine({599, 0}, {0, 499}, 0, 0, 255);
    }

    QString PathOf(const std::string& name) const { return QString::fromStdString(folder_.PathOf(name)); }

    TTempFolder folder_{"surfplot-save"};
};

TEST_F(SavePicture, WritesTheWholeRasterAsPngOrPpm)
{
    // The upper-case name checks that the extension is matched without regard to case.
    // SCOPED_TRACE tags each failure with the name being tried.
    for (const std::string name : {"picture.png", "picture.ppm", "PICTURE.PNG"}) {
        SCOPED_TRACE(name);
        // Each save gets a fresh answerer, so a box from one name is not counted against another,
        // and a successful save must show none.
        TBoxAnswerer answerer;
        EXPECT_TRUE(view_.SavePicture(PathOf(name)));
        EXPECT_TRUE(answerer.Boxes.empty());
        // The file is compared with the whole 600 x 500 raster, including the column and row the
        // window leaves out.
        EXPECT_EQ(DifferingPixels(QImage(PathOf(name)), view_.View.Image), 0);
    }
}

TEST_F(SavePicture, FailureShowsTheFileAndChangesNothing)
{
    const QString existing = PathOf("existing.jpg");
    WriteBytes(existing.toStdString(), "earlier content");
    // Both paths must fail: one has an extension the save refuses, the other has a folder that
    // does not exist. Each must show one "Error" box naming the path, leave earlier content alone
    // and create no folder.
    for (const QString& path : {existing, PathOf("no-such-folder/picture.png")}) {
        SCOPED_TRACE(path.toStdString());
        TBoxAnswerer answerer;
        EXPECT_FALSE(view_.SavePicture(path));
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Title, "Error");
        EXPECT_NE(answerer.Boxes[0].Text.find(path.toStdString()), std::string::npos) << answerer.Boxes[0].Text;
    }
    EXPECT_EQ(ReadBytes(existing.toStdString()), "earlier content");
    EXPECT_FALSE(fs::exists(folder_.Path() / "no-such-folder"));
}

// Memory that runs out while the picture is written is said so in the error box, naming the file
// and the picture's size; the picture stays, and a later save works.
TEST_F(SavePicture, OutOfMemoryShowsTheFileAndTheSessionGoesOn)
{
    const QString path = PathOf("picture.png");
    WriteBytes(path.toStdString(), "earlier content");
    const auto write = view_.WritePicture;
    view_.WritePicture = [](const TRaster&, const TSurfacePicture&, const std::string&) { throw std::bad_alloc(); };
    {
        TBoxAnswerer answerer;
        EXPECT_FALSE(view_.SavePicture(path));
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        // The exact text carries both the path and the raster's 600 x 500 size.
        EXPECT_EQ(answerer.Boxes[0].Text, "out of memory while drawing '" + path.toStdString() + "' (600 x 500)");
    }
    // The writer threw before touching the file, so this checks that SavePicture itself does not
    // empty or replace the file before calling it.
    EXPECT_EQ(ReadBytes(path.toStdString()), "earlier content");
    // With the writer restored, the same path saves and overwrites the earlier content, showing
    // the failure left the view usable.
    view_.WritePicture = write;
    EXPECT_TRUE(view_.SavePicture(path));
    EXPECT_EQ(DifferingPixels(QImage(path), view_.View.Image), 0);
}

// Answers the file dialog with a name, and the context menu with its entry.
class TSaveDialogAnswerer {
public:
    // The timer fires every 5 ms, including inside the nested loops of an open menu or modal
    // dialog, and the lambda keeps its own copy of the path.
    explicit TSaveDialogAnswerer(const QString& path)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, path] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions()) MenuEntries.push_back(action->text().toStdString());
                // Down then Return choose the first entry, which the context menu test expects to
                // be "Save Picture...".
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(path);
                // accept is called through the meta-object by slot name, which ends the dialog's
                // exec as if the user pressed Save.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer_.start();
    }
    std::vector<std::string> MenuEntries;  // a separator is an empty entry

private:
    QTimer timer_;
};

TEST_F(SavePicture, CtrlSAsksForTheFileAndSavesThere)
{
    // The name has no extension. The test expects ".png", the type the dialog first offers, to be
    // added.
    const QString path = PathOf("chosen");  // the dialog adds the extension
    TSaveDialogAnswerer answerer(path);
    view_.activateWindow();
    // The save shortcut reaches the view only once its window is active, so the key sequence waits
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
    QTest::keySequence(&view_, QKeySequence::Save);
    EXPECT_EQ(DifferingPixels(QImage(path + ".png"), view_.View.Image), 0);
}

TEST_F(SavePicture, ContextMenuEntryAsksForTheFileAndSavesThere)
{
    const QString path = PathOf("from-menu.ppm");
    TSaveDialogAnswerer answerer(path);
    // The event is sent directly at (50, 50) instead of clicking. The answerer reads the entries
    // while the menu is open.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), view_.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&view_, &event);
    EXPECT_EQ(answerer.MenuEntries, (std::vector<std::string>{"Save Picture...", "Copy Picture", "", "Reset View",
                                                                "Scale Height to Fit", "Fit to Window", "Box Aspect",
                                                                "Hide Hidden Lines", "Show Axes", "Colour by Height", "Colour Map", "Filled Surface", "Contour Lines",
                                                                "Picture Follows Window", "Grid",
                                                                "Clip Height...", "Skip Undefined Points", "",
                                                                "Copy View as Command",
                                                                "Show Control Panel", "Keys and Mouse"}));
    EXPECT_EQ(DifferingPixels(QImage(path), view_.View.Image), 0);
}

// Answers each save dialog in turn with the next name (an empty one cancels) and each message box
// with Return, recording what each dialog offered when it opened and what each box said.
class TScriptedSaveDialogs {
public:
    struct TOffer {
        std::string Folder;
        std::string FileType;
        std::string Name;  // the file name the dialog holds
    };

    // Answers are used in the order dialogs open. A message box is never matched against an
    // answer.
    explicit TScriptedSaveDialogs(std::vector<QString> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerWhatIsOpen(); });
        timer_.start();
    }
    std::vector<TOffer> Offers;
    std::vector<std::string> Boxes;

private:
    void AnswerWhatIsOpen()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Boxes.push_back(box->text().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // What the dialog offers is recorded before selectFile, which would replace the
            // selected file name.
            Offers.push_back({dialog->directory().absolutePath().toStdString(),
                              dialog->selectedNameFilter().toStdString(),
                              QFileInfo(dialog->selectedFiles().value(0)).fileName().toStdString()});
            // Offers.size() - 1 is this dialog's index. With two answers, dialogs 1 and 2 get
            // answers_[0] and answers_[1], and any third gets an empty name and is rejected, so a
            // dialog that keeps reopening cannot loop forever.
            const QString answer = Offers.size() <= answers_.size() ? answers_[Offers.size() - 1] : QString();
            if (answer.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject");
            } else {
                dialog->selectFile(answer);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        }
    }

    std::vector<QString> answers_;
    QTimer timer_;
};

// The dialog opens in the folder and with the file type of the last save in this run.
TEST_F(SavePicture, TheDialogOpensWhereTheLastSaveWent)
{
    fs::create_directory(folder_.Path() / "chosen");
    const QString chosen = PathOf("chosen/picture.ppm");
    // The first dialog saves into the new subfolder as PPM and the second is cancelled. Only what
    // the second dialog offered shows whether the folder and type were remembered.
    TScriptedSaveDialogs dialogs({chosen, QString()});
    view_.SavePictureAs();
    view_.SavePictureAs();
    ASSERT_EQ(dialogs.Offers.size(), 2u);
    EXPECT_EQ(dialogs.Offers[0].FileType, "PNG image (*.png)");
    EXPECT_EQ(dialogs.Offers[0].Name, "surfplot.png");
    // The folder is compared in canonical form, the form the test expects the dialog's absolute
    // path to take.
    EXPECT_EQ(dialogs.Offers[1].Folder, fs::canonical(folder_.Path() / "chosen").string());
    EXPECT_EQ(dialogs.Offers[1].FileType, "PPM image (*.ppm)");
    EXPECT_EQ(dialogs.Offers[1].Name, "surfplot.ppm");
    EXPECT_TRUE(fs::exists(chosen.toStdString()));
}

// A name with another extension gets the message and the dialog again, the name kept in it.
TEST_F(SavePicture, AnUnknownExtensionAsksAgainWithTheNameKept)
{
    const QString wrong = PathOf("picture.jpg");
    const QString right = PathOf("picture.ppm");
    // "picture.jpg" gets the box. The second dialog must hold that name and is then answered with
    // the PPM name.
    TScriptedSaveDialogs dialogs({wrong, right});
    view_.SavePictureAs();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0], "Cannot write '" + wrong.toStdString() + "': the file name must end in .png, .ppm, .svg or .pdf");
    ASSERT_EQ(dialogs.Offers.size(), 2u);
    EXPECT_EQ(dialogs.Offers[1].Name, "picture.jpg");
    EXPECT_FALSE(fs::exists(wrong.toStdString()));
    EXPECT_EQ(DifferingPixels(QImage(right), view_.View.Image), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The offscreen platform is the default only when none is set, and it must be set before
    // QApplication is built, because the platform is chosen then. InitGoogleTest runs first and
    // removes its own flags from argv.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Handles the view window's painting, context menu, clipboard and file output. The constructor
 * binds Ctrl+S and Ctrl+C to SavePictureAs and CopyPicture, and paintEvent shows the view's raster
 * over white. The context menu builds its actions from the current modes and, once closed,
 * dispatches the chosen one to a setter or to a callback the panel installs. Saving runs
 * AskForPictureFile, which repeats the dialog until the name has a picture extension, then
 * SavePicture, which hands the raster and Picture to WritePicture and shows any failure in the
 * error box.
 */
#include "window/Draw3D.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <new>
#include <utility>
#include <QPainter>
#include <QShortcut>

#include "window/ErrorBox.h"
#include "window/KeysWindow.h"
#include "window/HeightRangeDialog.h"
#include "files/ImageFile.h"
#include "files/PictureFile.h"
#include "files/PictureFormat.h"

namespace surfplot {

namespace {

// The steps the "Grid" submenu offers.
constexpr int GridMenuSteps[] = {20, 40, 80, 160, 320, 800};

}  // namespace

TDraw3D::TDraw3D(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("3-D View Window "));
    setAutoFillBackground(false);
    // paintEvent fills the whole rectangle itself, so Qt need not erase the window before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets the window take keys after a click or Tab, so its key handler receives
    // them.
    setFocusPolicy(Qt::StrongFocus);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TDraw3D::SavePictureAs);
    // The view window's own: Ctrl+C in a field of the panel still copies the field's text.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TDraw3D::CopyPicture);
}

QImage TDraw3D::RasterImage() const
{
    const TRaster& raster = View.Image;
    // An empty raster gives a null image: paintEvent then leaves the window white.
    if (raster.Width() == 0 || raster.Height() == 0) return {};
    // The image wraps the raster's rows in place, so it is valid only while View.Image keeps its
    // buffer; Format_BGR888 reads each pixel as three bytes, blue, green, red.
    return QImage(raster.Row(0), raster.Width(), raster.Height(), raster.BytesPerRow(), QImage::Format_BGR888);
}

void TDraw3D::RepaintImage() { repaint(); }

void TDraw3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QImage image = RasterImage();
    if (image.isNull()) return;
    // QRect(0, 0, w - 1, h - 1) is w - 1 wide and h - 1 high, so the last column and row are
    // dropped: a 600 x 500 raster shows 599 x 499 pixels from (1, 1), as RasterCorner describes.
    const QRect shown(0, 0, image.width() - 1, image.height() - 1);
    painter.drawImage(RasterCorner, image, shown);
}

void TDraw3D::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("Save Picture..."));
    save->setShortcut(QKeySequence::Save);
    QAction* copy = menu.addAction(QStringLiteral("Copy Picture"));
    copy->setShortcut(QKeySequence::Copy);
    menu.addSeparator();
    QAction* reset = menu.addAction(QStringLiteral("Reset View"));
    reset->setShortcut(Qt::Key_Home);
    // Actions that need the raster to be a drawing of Picture stay disabled until it can be
    // turned.
    reset->setEnabled(turnable_);
    QAction* heights = menu.addAction(QStringLiteral("Scale Height to Fit"));
    heights->setShortcut(Qt::Key_Z);
    heights->setEnabled(turnable_);
    QAction* fit = menu.addAction(QStringLiteral("Fit to Window"));
    fit->setShortcut(Qt::Key_F);
    fit->setEnabled(turnable_);
    QAction* box = menu.addAction(QStringLiteral("Box Aspect"));
    box->setCheckable(true);
    box->setChecked(boxAspect_);
    QAction* hidden = menu.addAction(QStringLiteral("Hide Hidden Lines"));
    hidden->setShortcut(Qt::Key_H);
    hidden->setCheckable(true);
    hidden->setChecked(Picture.HiddenLines == THiddenLines::Remove);
    QAction* axes = menu.addAction(QStringLiteral("Show Axes"));
    axes->setShortcut(Qt::Key_A);
    axes->setCheckable(true);
    axes->setChecked(Picture.Axes.Show);
    QAction* colour = menu.addAction(QStringLiteral("Colour by Height"));
    colour->setCheckable(true);
    colour->setChecked(Picture.Colouring.ByHeight());
    QMenu* maps = menu.addMenu(QStringLiteral("Colour Map"));
    // Each choice's lambda captures its map by value, so every action sets its own map.
    for (const auto& [name, map] : {std::pair{"Viridis", TColourMapName::Viridis}, std::pair{"Cool-Warm", TColourMapName::CoolWarm}}) {
        QAction* choice = maps->addAction(QString::fromLatin1(name));
        choice->setCheckable(true);
        choice->setChecked(Picture.Colouring.Map == map);
        connect(choice, &QAction::triggered, this, [this, map] { SetColourMap(map); });
    }
    QAction* filled = menu.addAction(QStringLiteral("Filled Surface"));
    filled->setCheckable(true);
    filled->setChecked(Picture.Surface.Filled());
    QAction* contours = menu.addAction(QStringLiteral("Contour Lines"));
    contours->setCheckable(true);
    contours->setChecked(Picture.Contours.Any());
    QAction* follows = menu.addAction(QStringLiteral("Picture Follows Window"));
    follows->setCheckable(true);
    follows->setChecked(followsWindow_);
    QMenu* grid = menu.addMenu(QStringLiteral("Grid"));
    for (const int steps : GridMenuSteps) {
        QAction* choice = grid->addAction(QString::number(steps));
        choice->setCheckable(true);
        choice->setChecked(steps == GridSteps);
        // Only GridSteps changes; the picture shown is not sampled again until the next Start.
        connect(choice, &QAction::triggered, this, [this, steps] { GridSteps = steps; });
    }
    QAction* clip = menu.addAction(QStringLiteral("Clip Height..."));
    QAction* skip = menu.addAction(QStringLiteral("Skip Undefined Points"));
    skip->setCheckable(true);
    skip->setChecked(UndefinedPoints == TUndefinedPoints::Skip);
    // The flag follows the check mark directly and takes effect at the next Start.
    connect(skip, &QAction::toggled, this, [this](bool checked) {
        UndefinedPoints = checked ? TUndefinedPoints::Skip : TUndefinedPoints::Stop;
    });
    menu.addSeparator();
    QAction* command = menu.addAction(QStringLiteral("Copy View as Command"));
    command->setEnabled(turnable_);
    QAction* panel = menu.addAction(QStringLiteral("Show Control Panel"));
    panel->setShortcut(Qt::Key_F2);
    QAction* keys = menu.addAction(QStringLiteral("Keys and Mouse"));
    keys->setShortcut(Qt::Key_F1);

    // exec blocks until an item is chosen or the menu is dismissed; dismissal returns null, which
    // matches no action below. Checkable actions have already toggled by then, so isChecked gives
    // the state just asked for.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == save) SavePictureAs();
    if (chosen == copy) CopyPicture();
    if (chosen == command) CopyViewAsCommand();
    if (chosen == heights) ScaleHeightToFit();
    if (chosen == fit) FitToWindow();
    if (chosen == box) SetBoxAspect(box->isChecked());
    if (chosen == clip) AskHeightRange();
    // The panel's callbacks are called only when set; the window also works without a panel.
    if (chosen == panel && ShowPanelRequested) ShowPanelRequested();
    if (chosen == keys) ShowKeys();
    if (chosen == reset && ResetViewRequested) ResetViewRequested();
    if (chosen == hidden) SetHiddenLinesRemoved(hidden->isChecked());
    if (chosen == axes) SetAxesShown(axes->isChecked());
    if (chosen == colour) SetColourByHeight(colour->isChecked());
    if (chosen == filled) SetSurfaceFilled(filled->isChecked());
    if (chosen == contours) SetContoursShown(contours->isChecked());
    if (chosen == follows) SetPictureFollowsWindow(follows->isChecked());
}

void TDraw3D::AskHeightRange()
{
    THeightRangeDialog dialog(Picture.Heights, this);
    if (dialog.exec() == QDialog::Accepted) SetHeightRange(dialog.Range());
}

void TDraw3D::SetHeightRange(const THeightRange& heights)
{
    Picture.Heights = heights;
    Redraw();
}

// copy() gives the clipboard its own pixels, detached from the raster that the next drawing
// overwrites.
void TDraw3D::CopyPicture() { QGuiApplication::clipboard()->setImage(RasterImage().copy()); }

void TDraw3D::CopyViewAsCommand()
{
    // With no ViewAsCommand set, the clipboard is left as it was.
    if (ViewAsCommand) QGuiApplication::clipboard()->setText(QString::fromStdString(ViewAsCommand()));
}

void TDraw3D::SavePictureAs()
{
    const QString path = AskForPictureFile();
    if (!path.isEmpty()) SavePicture(path);
}

namespace {

// The extension of a file type of the save dialog: "svg" for "SVG image (*.svg)".
QString SuffixOf(const QString& filter) { return filter.section(QStringLiteral("*."), 1).chopped(1); }

// The save dialog's file types, in the order it offers them.
const QStringList& PictureFilters()
{
    // Built once; this order is the order the dialog lists the types in, with PNG first as the
    // default.
    static const QStringList filters{QStringLiteral("PNG image (*.png)"), QStringLiteral("PPM image (*.ppm)"),
                                     QStringLiteral("SVG image (*.svg)"), QStringLiteral("PDF document (*.pdf)")};
    return filters;
}

// The file type of an extension, in any case.
QString FilterOf(const QString& suffix)
{
    for (const QString& filter : PictureFilters()) {
        // For example, "PDF" matches "PDF document (*.pdf)": section after "*." gives "pdf)", and
        // chopped(1) drops the ")".
        if (SuffixOf(filter).compare(suffix, Qt::CaseInsensitive) == 0) return filter;
    }
    // An extension that no type has falls back to PNG.
    return PictureFilters().constFirst();
}

// Asks for a file name in a save dialog that opens in `folder` with `name`, offering `filter`
// first; none when the user cancels.
QString AskInSaveDialog(QWidget* parent, const QString& folder, const QString& name, const QString& filter)
{
    QFileDialog dialog(parent, QStringLiteral("Save Picture"), folder, PictureFilters().join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectNameFilter(filter);
    // A name typed without an extension gets the one of the chosen type.
    dialog.setDefaultSuffix(SuffixOf(filter));
    // Keeps the default suffix in step with the type the user switches to; the connection belongs
    // to the dialog and ends with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(SuffixOf(chosen)); });
    dialog.selectFile(name);
    // Cancelling, or accepting with no file, gives an empty string, which the caller takes as
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString TDraw3D::AskForPictureFile()
{
    // The first save of the run offers PNG; later saves offer the type of the last save.
    const QString filter = saveFilter_.isEmpty() ? PictureFilters().constFirst() : saveFilter_;
    QString folder = saveFolder_;
    QString name = QStringLiteral("surfplot.") + SuffixOf(filter);
    // The loop ends only on cancel or on a name with a picture extension.
    for (;;) {
        const QString path = AskInSaveDialog(this, folder, name, filter);
        if (path.isEmpty()) return {};
        const QFileInfo file(path);
        if (IsPictureFileName(path.toStdString())) {
            // The folder and type are remembered only for a name that is accepted.
            saveFolder_ = file.absolutePath();
            saveFilter_ = FilterOf(file.suffix());
            return path;
        }
        // A refused name is offered again in its own folder, so the user can correct the extension
        // rather than retype it.
        ShowErrorBox(this, "Cannot write '" + path.toStdString() + "': the file name must end in " + PictureFileEndings);
        folder = file.absolutePath();
        name = file.fileName();
    }
}

bool TDraw3D::SavePicture(const QString& path)
{
    try {
        // Only TImageFileError and std::bad_alloc are caught here; any other exception passes to
        // the caller.
        WritePicture(View.Image, Picture, path.toStdString());
        return true;
    } catch (const TImageFileError& failure) {
        ShowErrorBox(this, failure.what());
        return false;
    } catch (const std::bad_alloc&) {
        // The message names the file and the raster's width and height.
        ShowErrorBox(this, OutOfMemoryText(path.toStdString(), {View.Image.Width(), View.Image.Height()}));
        return false;
    }
}

void TDraw3D::ShowKeys()
{
    // One list, made once and shown again; it leaves this window free to use while it is open.
    QDialog* keys = findChild<QDialog*>(QStringLiteral("KeysWindow"));
    // Created with this window as its parent, so it is looked up among the children by the name
    // "KeysWindow" next time rather than made again.
    if (keys == nullptr) keys = new TKeysWindow(this);
    keys->show();
    keys->raise();
    keys->activateWindow();
}

void TDraw3D::closeEvent(QCloseEvent* event)
{
    // The close is accepted before ending; ExitRequested lets the panel end the program even while
    // a sweep runs, and without it exit(0) ends the event loop alone.
    event->accept();
    if (ExitRequested) ExitRequested();
    else QCoreApplication::exit(0);
}

}  // namespace surfplot

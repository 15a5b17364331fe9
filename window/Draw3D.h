#pragma once
// The view window: shows the view's raster, one pixel in from its corner, and lets the user turn,
// tilt, zoom and pan the picture it shows, drawing it again from its sampled surface.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "files/ImageFile.h"
#include "surface/SampleCurve.h"
#include "surface/SurfaceGrid.h"
#include "view/SurfacePicture.h"
#include "view/TextLabels.h"
#include "view/BoxAspect.h"
#include "view/TurnedView.h"
#include "view/View3D.h"

class QLabel;

namespace surfplot {

class TDraw3D : public QWidget {
public:
    explicit TDraw3D(QWidget* parent = nullptr);

    // The raster, its mapping and projection. The window holds the only copy and shows its pixels
    // as they are.
    TView3D View;
    // The sampled surface the raster shows, with the projection and window it was drawn with:
    // enough to draw it again, or into a vector file, without evaluating.
    TSurfacePicture Picture;
    // The steps of each axis of the grid the next Start samples: the "Grid" submenu sets it.
    int GridSteps = DefaultGridSteps;
    // What a point without a value does to the next Start: "Skip Undefined Points" sets it.
    TUndefinedPoints UndefinedPoints = TUndefinedPoints::Stop;

    // Told after the user turned, tilted, zoomed or panned the picture: the panel's fields follow.
    std::function<void()> ViewChanged;
    // Asked for by Home and "Reset View": the panel knows the view of the last Start.
    std::function<void()> ResetViewRequested;
    // Asked for by F2 and "Show Control Panel": the panel shows and raises itself.
    std::function<void()> ShowPanelRequested;
    // Asked for by closing this window and Ctrl+Q: the program ends, a sweep under way included.
    // Unset, closing ends the application's event loop alone.
    std::function<void()> ExitRequested;
    // The command line that draws the picture shown, for "Copy View as Command".
    std::function<std::string()> ViewAsCommand;
    // Writes the picture to a file of the format its name asks for, raising TImageFileError when
    // it cannot, std::bad_alloc when memory runs out (shown in the error box). Raster formats
    // only, until the program gives the window its writer of every format (the vector formats come
    // from a module the program loads).
    std::function<void(const TRaster&, const TSurfacePicture&, const std::string&)> WritePicture =
        [](const TRaster& raster, const TSurfacePicture&, const std::string& path) { WriteImageFile(raster, path); };

    // Shows the pixels drawn so far, at once.
    void RepaintImage();

    // While a sweep runs, or before any picture stands, the picture cannot be turned: the raster
    // is not a drawing of Picture.
    void SetTurnable(bool turnable);
    // Called before a sweep draws: the picture cannot be turned, its note goes, and the raster
    // takes the size the picture should have (WantedPictureSize), to be cleared and drawn by the
    // sweep. The sweep cuts its curves at Picture's heights as they stand now.
    void StartSweep();
    // Draws Picture again under the projection and window at the size the picture should have,
    // and shows it. A drawing that faults is dropped: the last good picture, projection, window
    // and size stay. True when it was drawn.
    bool ShowView(const TViewSetting& setting);
    // Draws Picture again as it is (after its hidden-line mode changed).
    bool Redraw() { return ShowView(Picture.Setting); }
    // Called when a sweep has drawn the plain picture of Picture's grid as far as it got (complete,
    // or up to a formula message): the picture can be turned now, and the raster becomes the
    // picture in every mode Picture has now, hidden lines, colours, level curves and axes, as
    // --render draws it. When the window was resized meanwhile and the picture follows it, or the
    // heights were clipped otherwise than the sweep cut them, it is drawn again from the grid.
    void FinishSweep();
    // The wireframe a sweep draws Picture's curves with, so that FinishSweep finds where their
    // points landed.
    TWireframe& SweepWireframe() { return renderer_.Wireframe(); }

    // Asks for a file name and saves the whole picture there (Ctrl+S, or "Save Picture..." on the
    // window's context menu).
    void SavePictureAs();
    // Writes the whole picture to the file by its extension: the raster as PNG or PPM, or Picture
    // drawn as SVG or PDF. A failure is shown in the error box, naming the file, and changes
    // nothing. True when the file was written.
    bool SavePicture(const QString& path);
    // Puts the picture on the clipboard (Ctrl+C in this window, or "Copy Picture").
    void CopyPicture();
    // Puts ViewAsCommand's text on the clipboard ("Copy View as Command").
    void CopyViewAsCommand();
    // F1 and "Keys and Mouse": shows the window that lists every key and gesture of this one.
    void ShowKeys();
    // "Clip Height..." on the context menu: asks for the heights kept (THeightRangeDialog) and, on
    // OK, applies them with SetHeightRange.
    void AskHeightRange();
    // The picture cut to the heights from now on: the picture shown is drawn again at once from
    // its grid, without evaluating, and later Starts keep them.
    void SetHeightRange(const THeightRange& heights);
    // Switches hidden-line removal on or off (H, or "Hide Hidden Lines"); the picture is drawn
    // again at once, and the mode stays for later Starts.
    void SetHiddenLinesRemoved(bool removed);
    // Switches the axes on or off (A, or "Show Axes"); the picture is drawn again at once from its
    // grid, and the mode stays for later Starts. Switching them on loads the text engine the first
    // time: when it cannot be loaded, the error box says why and the axes stay off. Switched on
    // while the 2D Scale is the one the last Start drew with, the view is fitted as F fits it.
    void SetAxesShown(bool shown);
    // Switches colouring by height on or off ("Colour by Height"), and chooses the colour map
    // ("Colour Map"); the picture is drawn again at once from its grid, and the choice stays for
    // later Starts.
    void SetColourByHeight(bool coloured);
    void SetColourMap(TColourMapName map);
    // Switches the filled surface on or off ("Filled Surface"); the picture is drawn again at once
    // from its grid, and the choice stays for later Starts. The mesh stays as it was asked for.
    void SetSurfaceFilled(bool filled);
    // Switches the level curves on ("Contour Lines": WindowContourLevels nice levels) or off; the
    // picture is drawn again at once from its grid, and the curves stay for later Starts.
    void SetContoursShown(bool shown);
    // The engine that lays out and draws the axes: none until they were first switched on.
    const TTextEngine* AxesText() const { return axesText_; }
    // Z, or "Scale Height to Fit": k' scaled so that the sampled heights span three quarters of the
    // larger of the x and y ranges, relative to the heights the view was started with, so that a
    // second press changes nothing. The panel's fields follow. In box aspect the heights already
    // span that much: nothing changes.
    void ScaleHeightToFit();
    // "Box Aspect" on the context menu, off at first (--aspect=box turns it on) and kept for later
    // Starts: on, each axis of the picture shown scaled to BoxAspectScales of its grid, measured
    // from the scales it carries now; off, back to one unit on every axis. The 2D Scale stays, as
    // with Z; the panel's fields follow. Before a picture can be turned only the mode is set.
    void SetBoxAspect(bool on);
    bool BoxAspect() const { return boxAspect_; }
    // The box scales the picture shown carries, relative to one unit on every axis.
    const TAxisScales& BoxScales() const { return boxScales_; }
    // Tells the window that the view a Start ended with carries the box aspect's `scales`
    // (--aspect=box): the mode is on, and the next ShowStartView shows a view that carries them.
    void KnowBoxAspect(const TAxisScales& scales);
    // After a Start in box aspect: the box scaled to the new grid from the scales the fields carried,
    // and that view taken as the Start's. True when the view changed.
    bool ShowBoxAspectOfStart();
    // F, or "Fit to Window": the 2D Scale fitted to the sampled points under the projection shown,
    // and to the axes when shown, a unit as long across as up. The panel's fields follow. True
    // when the fitted view is shown.
    bool FitToWindow();
    // "Picture Follows Window" on the context menu, off at first and kept for later Starts: while
    // on, the raster takes the window's client size, at once and on every resize, drawn again
    // from Picture without evaluating (when the picture cannot be turned yet, from the next Start
    // on). Off, the raster keeps its size whatever the window's.
    void SetPictureFollowsWindow(bool follows);
    bool PictureFollowsWindow() const { return followsWindow_; }
    // The size the raster should have: the client size, each side kept within 16 to 8192, while
    // the picture follows the window; otherwise the raster's own.
    TPictureSize WantedPictureSize() const;
    // Shows the view a Start ended with, its heights scaled by `heightFactor` from those the
    // sweep drew: what ScaleHeightToFit measures from. `view`, when given, is the turned view the
    // projection was made from (KnowView). True when it was drawn.
    bool ShowStartView(const TViewSetting& setting, long double heightFactor = 1.0L,
                       const std::optional<TTurnedView>& view = std::nullopt);
    // The same for the view a Start's command line chose once the surface was sampled, whose
    // points alone must land: a view that cannot be drawn raises its fault, and the picture, its
    // view and size stay as they were.
    void ShowChosenStartView(const TViewSetting& setting, long double heightFactor,
                             const std::optional<TTurnedView>& view = std::nullopt);
    // Tells the window the turned view that a projection about to be shown was made from (--view):
    // while the picture's projection is exactly that view's, turning starts from the view itself
    // rather than from what the projection's rounded numbers say of it.
    void KnowView(const TTurnedView& view) { turnedView_ = view; }
    bool Turnable() const { return turnable_; }

    // Shows the one line said of the picture (the undefined points of a run that ended complete)
    // on a dark strip just below the picture, so that it covers no label: a widget of its own, so
    // the raster, and what is saved or copied from it, never holds it. StartSweep takes it away.
    // A colour bar left out for want of a free place is said on the same line.
    void ShowNote(const std::string& note);
    // The note shown below the picture; empty when none is.
    std::string NoteShown() const;
    // Takes the note away (a sweep's progress, once the sweep ends).
    void HideNote();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // While the picture follows the window, draws it again at the new size.
    void resizeEvent(QResizeEvent* event) override;
    // The view is the program's main window: closing it ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    enum class TDrag { None, Turn, Pan };

    // The raster sits one pixel right of and below the corner of the panel that holds it, and the
    // panel is as large as the raster: its last column and last row fall outside and are not shown.
    static constexpr QPoint RasterCorner{1, 1};

    // ShowView on a picture that can be turned, raising the fault of a drawing that faults.
    void DrawView(const TViewSetting& setting);
    // The raster's own rows seen as an image; nothing is copied.
    QImage RasterImage() const;
    // The raster pixel under a point of the window.
    QPoint RasterPixelAt(QPoint windowPoint) const;
    // Draws the axes, when shown, over the surface that the view's raster holds. True when the
    // colour bar or key was left out for want of a free place.
    static bool DrawAxesOver(const TSurfacePicture& picture, TView3D& view, const TTextEngine* text);
    // The frame for the pointer's latest place, computed from the view at the press.
    void ShowDragFrame();
    // Shows the picture under a view the user asked for, and tells the panel. True when shown.
    bool ShowFrame(const TViewSetting& setting);
    // The turned, scaled view `projection` is: one the window knows to give it exactly, else the
    // one its numbers say (TurnedViewOf); none for a projection that is no such view.
    std::optional<TTurnedView> ViewBehind(const TProjection& projection) const;
    // Gives the picture shown the scales the box aspect mode asks for; true when it changed.
    bool ShowBoxAspect();
    // Turns and tilts the picture shown by a key's step.
    void TurnBy(TTurnAngle turn, TTurnAngle tilt);
    // Records a view just shown as the one a Start ended with: its height factor, the box scales
    // and 2D Scale it carries, and the turned view behind it when given.
    void KeepStartView(const TViewSetting& setting, long double heightFactor, const std::optional<TTurnedView>& view);
    void ZoomAbout(QPoint rasterPixel, long double factor);
    void UpdateCursor();
    // Puts the note's strip just below the part of the picture the window shows, never over it:
    // a window that keeps its picture's size grows to hold it.
    void PlaceNote();
    // Shows what is said of the picture shown: the sweep's note and, when the colour bar was left
    // out, ColourBarLeftOutNote; hides the strip when nothing is.
    void UpdateNote();
    // The strip's height while it shows; 0 otherwise.
    int NoteHeight() const;
    // The save dialog's answer: a file name with one of the picture extensions, or none when the
    // user cancelled. A name with another extension is refused with a message and asked again.
    QString AskForPictureFile();

    TView3D frame_;  // the next frame is drawn here and swapped in when it succeeds
    // The factor the heights were scaled by since the view a Start ended with.
    long double heightFactor_ = 1.0L;
    // Views the window made or was told of, the latest and the one the last Start ended with:
    // ViewBehind takes one where it gives the picture's projection exactly.
    std::optional<TTurnedView> turnedView_;
    std::optional<TTurnedView> startView_;
    THeightRange sweptHeights_;  // the heights the running or last sweep cut its curves at
    // The box aspect: the mode, the scales the picture shown carries and those the Start's carried.
    bool boxAspect_ = false;
    TAxisScales boxScales_ = UnitAxisScales;
    TAxisScales startBoxScales_ = UnitAxisScales;
    // The 2D Scale the last Start drew with, as its view ended: none before any Start.
    std::optional<TWorldWindow> startWindow_;
    TSurfaceRenderer renderer_;
    const TTextEngine* axesText_ = nullptr;
    bool turnable_ = false;
    bool followsWindow_ = false;
    QLabel* note_ = nullptr;  // hidden while there is no note
    std::string sweepNote_;    // ShowNote's line, until the next Start
    bool barLeftOut_ = false;  // the picture shown lacks its colour bar

    TDrag drag_ = TDrag::None;
    QPoint pressPoint_;
    QPoint pointer_;
    bool framePending_ = false;
    TViewSetting settingAtPress_;
    std::optional<TTurnedView> viewAtPress_;
    int wheelDelta_ = 0;  // what a touchpad gave of the next notch

    // Where the save dialog opens, and the file type it offers: those of the last save in this run.
    QString saveFolder_;
    QString saveFilter_;
};

}  // namespace surfplot

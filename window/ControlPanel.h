#pragma once
// The control panel: the fields of the projection, the 2-D window, the surface boundary and the
// formula, and the Start and Exit buttons. Its creation handler creates the view window.

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "app/ViewOptions.h"
#include "window/Draw3D.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace surfplot {

class TControl_Panel : public QWidget {
public:
    TControl_Panel();
    ~TControl_Panel() override;

    // The view window, created by SetDrawCaption.
    std::unique_ptr<TDraw3D> Draw3D;

    QPushButton* Start_Button = nullptr;
    QPushButton* Exit_Button = nullptr;
    QLineEdit* Edit(TPanelField field) const { return edits_[static_cast<int>(field)]; }
    QLabel* Label(int index) const { return labels_[index]; }
    int LabelCount() const { return static_cast<int>(labels_.size()); }

    // Creates the view window: 600 x 500, at left 200 and top 155, white, shown.
    void SetDrawCaption();
    // Start: draws the surface of the fields' values. A Start that arrives while a sweep runs
    // supersedes it: the running sweep stops at its next message processing and the new run
    // starts once it has, so the picture that stands is the newest run's.
    void Plocha();
    // Exit: hides the view and ends the program with exit code 0, also during a sweep.
    void Exit();
    // The projection and 2D Scale fields show the view the picture is drawn with, each as the
    // shortest text that reads back to its value.
    void ShowViewInFields();
    // Home, or "Reset View": the ten view fields (projection and 2D Scale) back to the texts the
    // last Start drew with, and the picture drawn under them; the other fields are not touched.
    void ResetView();
    // F2, or "Show Control Panel": the panel shown and raised, its fields as they were.
    void ShowPanel();
    // The command line that draws the picture shown: the formula and surface texts of the last
    // Start, the view fields as the fields showed the view drawn (a text typed since and not
    // started is no part of it), the drawing modes that are on, the picture's size, and the grid's
    // steps and the skipping of undefined points that the last Start sampled with.
    std::string ViewAsCommand() const;
    // Fills the fields with the command line's field options, sets its drawing modes and gives the
    // view window and its raster the picture's size (--size, or 600 x 500); when it has any option,
    // presses Start as soon as the program waits for input.
    void StartWith(const TCommandLine& command);

    TPanelTexts FieldTexts() const;
    // The surface sampled by the last run, as far as it got.
    const TSurfaceGrid& Grid() const { return Draw3D->Picture.Grid; }

private:
    class TWindowSweepHost;

    void CreateComponents();
    void SetTabOrder();
    void RunSweep();
    // A picture that stands (complete, or up to a formula message) can be turned; with hidden
    // lines removed it is drawn again from its grid that way.
    void FinishPicture();
    // The projection and 2D Scale fields' texts, showing the view drawn, go into shownTexts_.
    void NoteViewShown();
    // The view fields as they are now become the last Start's: Home comes back to them.
    void KeepViewAsStart();
    // The projection and 2D Scale fields' texts as they stand, copied into `texts`.
    void CopyViewFieldTexts(TPanelTexts& texts) const;
    bool SweepMayGoOn() const { return !startPending_ && !exiting_; }
    // The height scale and fit of the command line, applied to the picture a Start drew.
    void ChangeViewAfterStart(const TViewOptions& options);

    std::array<QLineEdit*, PanelFieldCount> edits_{};
    std::vector<QLabel*> labels_;
    // The texts of the last Start that drew, as it read them.
    std::optional<TPanelTexts> lastStartTexts_;
    // The texts the picture shown was drawn from: the last Start's, their view fields replaced by
    // the texts the fields were given each time the view changed since.
    TPanelTexts shownTexts_;
    // The factor the command line's height scale gave the last Start's view.
    long double lastStartHeightFactor_ = 1.0L;
    int lastStartGridSteps_ = DefaultGridSteps;  // the steps the picture shown was sampled with
    // What the picture shown did with points without a value.
    TUndefinedPoints lastStartUndefined_ = TUndefinedPoints::Stop;
    // The title the command line gave the axes (--title), in place of each Start's formula.
    std::optional<std::string> titleOption_;
    // Whether the next Start's view is chosen once it has sampled (the command line's height scale
    // or fit): the picture its sweep draws is then provisional (TSweepParameters).
    bool provisionalStart_ = false;
    // The command line's view options, applied once the next Start has drawn its picture (before
    // a message box that ends it shows, so that the box stands over the view chosen).
    std::optional<TViewOptions> viewAfterStart_;
    bool sweepRunning_ = false;
    bool startPending_ = false;
    bool exiting_ = false;
};

}  // namespace surfplot

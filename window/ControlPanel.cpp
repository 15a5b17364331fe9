#include "window/ControlPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

#include "app/HeightRangeOption.h"
#include "app/ColourOptions.h"
#include "app/SurfaceOptions.h"
#include "app/ContourOptions.h"
#include "app/RenderCommand.h"
#include "app/SweepOptions.h"
#include "app/ViewCommand.h"
#include "app/ViewOptions.h"
#include "view/ChosenView.h"
#include "files/PictureFile.h"
#include "formula/SyntaxMark.h"
#include "window/WindowApplication.h"
#include "numeric/FieldText.h"
#include "window/ErrorBox.h"

namespace surfplot {

namespace {

// The panel's stored layout, in pixels of its client area.
constexpr int PanelLeft = 206;
constexpr int PanelTop = 8;
constexpr int PanelClientWidth = 513;
constexpr int PanelClientHeight = 117;
constexpr int PanelFontPixels = 10;
constexpr int LabelFontPixels = 15;

struct TLabelLayout {
    const char* Name;
    int Left, Top, Width, Height;
    const char* Caption;
};

constexpr TLabelLayout LabelLayouts[] = {
    {"StaticText10", 33, 7, 64, 20, "Projection"},
    {"StaticText14", 208, 7, 59, 20, "2D Scale"},
    {"StaticText1", 288, 7, 111, 20, "Surface Boundary"},
    {"StaticText11", 13, 33, 23, 20, "i'  ="},
    {"StaticText15", 156, 33, 20, 20, "x ="},
    {"StaticText2", 293, 33, 20, 20, "x ="},
    {"StaticText12", 13, 59, 23, 20, "j'  ="},
    {"StaticText16", 156, 59, 21, 20, "y ="},
    {"StaticText3", 293, 59, 21, 20, "y ="},
    {"StaticText13", 13, 85, 24, 20, "k' ="},
    {"StaticText4", 143, 85, 38, 20, "f(x,y)="},
};

struct TEditLayout {
    TPanelField Field;
    int Left, Top, Width;
};

constexpr int EditHeight = 21;
constexpr int EditWidth = 39;

constexpr TEditLayout EditLayouts[] = {
    {TPanelField::I1, 46, 33, EditWidth},       {TPanelField::I2, 98, 33, EditWidth},
    {TPanelField::X1, 189, 33, EditWidth},      {TPanelField::X2, 241, 33, EditWidth},
    {TPanelField::BoundX1, 319, 33, EditWidth}, {TPanelField::BoundX2, 371, 33, EditWidth},
    {TPanelField::J1, 46, 59, EditWidth},       {TPanelField::J2, 98, 59, EditWidth},
    {TPanelField::Y1, 189, 59, EditWidth},      {TPanelField::Y2, 241, 59, EditWidth},
    {TPanelField::BoundY1, 319, 59, EditWidth}, {TPanelField::BoundY2, 371, 59, EditWidth},
    {TPanelField::K1, 46, 85, EditWidth},       {TPanelField::K2, 98, 85, EditWidth},
    {TPanelField::Formula, 189, 85, 273},
};

constexpr QRect StartButtonPlace(423, 33, 39, 20);
constexpr QRect ExitButtonPlace(423, 59, 39, 20);

// "MS Sans Serif" where it exists; otherwise a sans-serif face of about its width, at the same
// heights: Liberation Sans keeps the labels clear of the fields beside them, DejaVu Sans is wider.
QFont PanelFont(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// What a field means, shown when the pointer rests on it.
QString TooltipOf(TPanelField field)
{
    const TPanelFieldInfo& info = InfoOf(field);
    if (field == TPanelField::Formula) {
        return QStringLiteral(
            "f(x,y): the function drawn, z = f(x, y). Letters in any case, no blanks.\n"
            "Operators, from the loosest: + and -, then unary minus, then * and /, then ^.\n"
            "All are left-associative: 2^3^2 = 64, and -2^2 = -4.\n"
            "Functions, each followed by its argument in parentheses:\n"
            "  sin cos tan arctan arcsin arccos exp ln sqr sqrt abs fa (factorial).\n"
            "pi is 3.14159...; x and y are the point; k n r s t z are always 0.\n"
            "Numbers like 2, 0.5 or 0,5 (',' is a decimal point too); no exponents.");
    }
    QString context;
    if (field <= TPanelField::K2) {
        context = QStringLiteral("The point (x, y, z) is drawn at x i' + y j' + z k' on the drawing plane.");
    } else if (field <= TPanelField::Y2) {
        context = QStringLiteral("The rectangle of the drawing plane that the picture shows.");
    } else {
        context = QStringLiteral(
            "The grid has 41 lines in each direction, a fortieth of the range apart, unless the view "
            "window's Grid menu chose another count.");
    }
    return QString::fromUtf8(info.Caption.data(), info.Caption.size()) + QStringLiteral(": ") +
           QString::fromUtf8(info.Meaning.data(), info.Meaning.size()) + QStringLiteral(".\n") + context +
           QStringLiteral("\nA number such as -2.5, 0,5 or 1e2.");
}

// The error box's button that starts again with Skip Undefined Points checked.
constexpr std::string_view SkipAndDrawCaption = "Skip Undefined Points and Draw";

// The view window as the panel's creation places it.
constexpr int ViewLeft = 200;
constexpr int ViewTop = 155;
constexpr int ViewClientWidth = PictureWidth;
constexpr int ViewClientHeight = PictureHeight;

// The projection fields' texts divided by the box scales they carry: the projection that
// --aspect=box scales to them again.
void SetUnboxedProjectionTexts(const TAxisScales& box, TPanelTexts& texts)
{
    TProjection p;
    try {
        p = ScaledAxes(ReadParameters(texts).Setting.Projection, {1.0L / box[0], 1.0L / box[1], 1.0L / box[2]});
    } catch (const std::exception&) {
        return;  // fields that do not read: they stay as typed
    }
    const std::pair<TPanelField, double> fields[] = {
        {TPanelField::I1, p.ProjI1}, {TPanelField::I2, p.ProjI2}, {TPanelField::J1, p.ProjJ1},
        {TPanelField::J2, p.ProjJ2}, {TPanelField::K1, p.ProjK1}, {TPanelField::K2, p.ProjK2},
    };
    for (const auto& [field, value] : fields) texts[field] = FieldText(value);
}

}  // namespace

// Plugs the window into the sweep: repaint at once (on a grid finer than the default, at most once
// per display frame), let the user act between curves, show the message that ends a run in the
// error box, with the picture as it stands behind it, and the note of a run that skipped points
// over the picture.
class TControl_Panel::TWindowSweepHost : public TSweepHost {
public:
    TWindowSweepHost(TControl_Panel& panel, const std::string& formula, int gridSteps)
        : panel_(panel), formula_(formula), throttled_(gridSteps > DefaultGridSteps)
    {
        sinceStart_.start();
        if (!throttled_) return;
        const QScreen* screen = panel_.Draw3D->screen() ? panel_.Draw3D->screen() : QGuiApplication::primaryScreen();
        const qreal rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60.0;
        frameNanoseconds_ = static_cast<qint64>(1e9 / rate);
        sinceRepaint_.start();
    }

    void RepaintImage() override
    {
        if (throttled_) {
            if (sinceRepaint_.nsecsElapsed() < frameNanoseconds_) return;
            sinceRepaint_.restart();
        }
        panel_.Draw3D->RepaintImage();
    }
    bool ProcessMessages() override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return panel_.SweepMayGoOn();
    }
    void ShowError(const TSweepMessage& message) override
    {
        HideProgress();
        panel_.FinishPicture();
        panel_.Draw3D->RepaintImage();
        std::string informative = message.SyntaxColumn ? MarkedFormula(formula_, *message.SyntaxColumn)
                                  : message.Where      ? WhereText(*message.Where)
                                                       : std::string();
        const std::optional<std::string> hint = MessageHint(message, formula_);
        if (hint) informative += (informative.empty() ? "" : "\n") + *hint;
        const TInformativeFont font = message.SyntaxColumn ? TInformativeFont::FixedWidth : TInformativeFont::Proportional;
        // A run ended at a point without a value may start again at once, skipping such points.
        const std::string skip = message.Where ? std::string(SkipAndDrawCaption) : std::string();
        if (ShowErrorBoxOffering(&panel_, message.Text, informative, font, skip)) {
            panel_.Draw3D->UndefinedPoints = TUndefinedPoints::Skip;
            panel_.startPending_ = true;
        }
    }
    void ShowNote(const std::string& note) override
    {
        progressShown_ = false;
        panel_.Draw3D->ShowNote(note);
    }
    // A Start that takes longer than ProgressDelay says on the note line how far it has come,
    // at most once a display frame, until it ends.
    void ShowProgress(int done, int all) override
    {
        if (sinceStart_.elapsed() < ProgressDelayMilliseconds) return;
        if (progressShown_ && done < all && sinceProgress_.elapsed() < FrameMilliseconds) return;
        sinceProgress_.start();
        progressShown_ = true;
        panel_.Draw3D->ShowNote("Drawing: " + std::to_string(done) + " of " + std::to_string(all) + " curves");
    }
    ~TWindowSweepHost() override { HideProgress(); }

private:
    static constexpr qint64 ProgressDelayMilliseconds = 250;
    static constexpr qint64 FrameMilliseconds = 16;

    void HideProgress()
    {
        if (progressShown_) panel_.Draw3D->HideNote();
        progressShown_ = false;
    }

    TControl_Panel& panel_;
    const std::string& formula_;  // the formula of the run
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceProgress_;  // since the progress was last shown
    bool progressShown_ = false;
    const bool throttled_;
    qint64 frameNanoseconds_ = 0;
    QElapsedTimer sinceRepaint_;  // since the last repaint of a throttled run
};

TControl_Panel::TControl_Panel()
{
    setObjectName(QStringLiteral("Control_Panel"));
    setWindowTitle(QStringLiteral("Control Panel"));
    setFont(PanelFont(PanelFontPixels));
    move(PanelLeft, PanelTop);
    resize(PanelClientWidth, PanelClientHeight);
    CreateComponents();
    SetTabOrder();
    SetDrawCaption();
}

TControl_Panel::~TControl_Panel() = default;

void TControl_Panel::CreateComponents()
{
    const QFont labelFont = PanelFont(LabelFontPixels);
    for (const TLabelLayout& layout : LabelLayouts) {
        auto* label = new QLabel(QString::fromUtf8(layout.Caption), this);
        label->setObjectName(QString::fromUtf8(layout.Name));
        label->setFont(labelFont);
        label->setGeometry(layout.Left, layout.Top, layout.Width, layout.Height);
        label->adjustSize();  // labels size themselves to their caption
        labels_.push_back(label);
    }
    for (const TEditLayout& layout : EditLayouts) {
        const TPanelFieldInfo& info = InfoOf(layout.Field);
        auto* edit = new QLineEdit(QString::fromUtf8(info.DefaultText.data(), info.DefaultText.size()), this);
        edit->setObjectName(QString::fromUtf8(info.EditName.data(), info.EditName.size()));
        edit->setGeometry(layout.Left, layout.Top, layout.Width, EditHeight);
        edit->setCursorPosition(0);
        edit->setToolTip(TooltipOf(layout.Field));
        connect(edit, &QLineEdit::returnPressed, this, [this] { Plocha(); });
        edits_[static_cast<int>(layout.Field)] = edit;
    }
    Start_Button = new QPushButton(QStringLiteral("Start"), this);
    Start_Button->setObjectName(QStringLiteral("Start_Button"));
    Start_Button->setGeometry(StartButtonPlace);
    Start_Button->setToolTip(QStringLiteral("Draw the surface from the values in the fields."));
    connect(Start_Button, &QPushButton::clicked, this, [this] { Plocha(); });
    Exit_Button = new QPushButton(QStringLiteral("Exit"), this);
    Exit_Button->setObjectName(QStringLiteral("Exit_Button"));
    Exit_Button->setGeometry(ExitButtonPlace);
    Exit_Button->setToolTip(QStringLiteral("End surfplot."));
    connect(Exit_Button, &QPushButton::clicked, this, [this] { Exit(); });
}

void TControl_Panel::SetTabOrder()
{
    const QWidget* const order[] = {
        Start_Button, Edit(TPanelField::I1), Edit(TPanelField::I2), Edit(TPanelField::J1),
        Edit(TPanelField::J2), Edit(TPanelField::K1), Edit(TPanelField::K2), Edit(TPanelField::X1),
        Edit(TPanelField::X2), Edit(TPanelField::Y1), Edit(TPanelField::Y2), Exit_Button,
        Edit(TPanelField::BoundX1), Edit(TPanelField::BoundX2), Edit(TPanelField::BoundY1),
        Edit(TPanelField::BoundY2), Edit(TPanelField::Formula),
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    }
    Start_Button->setFocus();
}

void TControl_Panel::SetDrawCaption()
{
    Draw3D = std::make_unique<TDraw3D>();
    Draw3D->resize(ViewClientWidth, ViewClientHeight);
    Draw3D->move(ViewLeft, ViewTop);
    Draw3D->setWindowTitle(QStringLiteral("Function of two Variables"));
    Draw3D->View.SetImageSize(ViewClientWidth, ViewClientHeight);
    Draw3D->View.FillImage(255, 255, 255);
    Draw3D->ViewChanged = [this] { ShowViewInFields(); };
    Draw3D->ResetViewRequested = [this] { ResetView(); };
    Draw3D->ShowPanelRequested = [this] { ShowPanel(); };
    Draw3D->ExitRequested = [this] { Exit(); };
    Draw3D->ViewAsCommand = [this] { return ViewAsCommand(); };
    Draw3D->WritePicture = WritePictureFile;
    Draw3D->show();
}

TPanelTexts TControl_Panel::FieldTexts() const
{
    TPanelTexts texts;
    for (int i = 0; i < PanelFieldCount; ++i) texts[static_cast<TPanelField>(i)] = edits_[i]->text().toStdString();
    return texts;
}

void TControl_Panel::Plocha()
{
    if (exiting_) return;
    if (sweepRunning_) {
        startPending_ = true;
        return;
    }
    sweepRunning_ = true;
    do {
        startPending_ = false;
        RunSweep();
    } while (startPending_ && !exiting_);
    sweepRunning_ = false;
}

void TControl_Panel::RunSweep()
{
    TSweepParameters parameters;
    const TPanelTexts texts = FieldTexts();
    const bool provisional = std::exchange(provisionalStart_, false);
    try {
        parameters = ReadParameters(texts, Draw3D->GridSteps);
        parameters.ProvisionalPicture = provisional;
        parameters.Undefined = Draw3D->UndefinedPoints;
        parameters.Heights = Draw3D->Picture.Heights;
    } catch (const std::exception& refused) {
        // Refused before drawing: the picture, and the view it can be turned from, stay.
        ShowException(refused);
        return;
    }
    lastStartTexts_ = texts;
    shownTexts_ = texts;
    lastStartHeightFactor_ = 1.0L;
    lastStartGridSteps_ = parameters.GridSteps;
    lastStartUndefined_ = parameters.Undefined;
    TSurfacePicture& picture = Draw3D->Picture;
    picture.Setting = parameters.Setting;
    picture.Axes.Title = titleOption_.value_or(texts[TPanelField::Formula]);
    Draw3D->StartSweep();
    TWindowSweepHost host(*this, parameters.Formula, parameters.GridSteps);
    try {
        const TSweepOutcome outcome = DrawSurface(parameters, Draw3D->View, picture.Grid, host, Draw3D->SweepWireframe());
        // A run that a message ended was finished before its box showed.
        if (outcome == TSweepOutcome::Complete) FinishPicture();
    } catch (const std::exception& fault) {
        // The box shows over the picture as the fault left it.
        Draw3D->RepaintImage();
        ShowException(fault);
    }
    // However the run ended, the window shows the raster as it now stands.
    Draw3D->RepaintImage();
}

void TControl_Panel::FinishPicture()
{
    Draw3D->FinishSweep();
    // In box aspect, the box of the new grid; Home comes back to it.
    if (Draw3D->ShowBoxAspectOfStart()) KeepViewAsStart();
    if (std::optional<TViewOptions> options = std::exchange(viewAfterStart_, std::nullopt)) ChangeViewAfterStart(*options);
}

void TControl_Panel::KeepViewAsStart() { CopyViewFieldTexts(*lastStartTexts_); }

void TControl_Panel::CopyViewFieldTexts(TPanelTexts& texts) const
{
    for (int i = 0; i <= static_cast<int>(TPanelField::Y2); ++i) {
        texts[static_cast<TPanelField>(i)] = edits_[i]->text().toStdString();
    }
}

void TControl_Panel::ShowViewInFields()
{
    const TProjection& projection = Draw3D->Picture.Setting.Projection;
    const TWorldWindow& window = Draw3D->Picture.Setting.Window;
    const std::pair<TPanelField, double> shown[] = {
        {TPanelField::I1, projection.ProjI1}, {TPanelField::I2, projection.ProjI2},
        {TPanelField::J1, projection.ProjJ1}, {TPanelField::J2, projection.ProjJ2},
        {TPanelField::K1, projection.ProjK1}, {TPanelField::K2, projection.ProjK2},
        {TPanelField::X1, window.WindowX1},   {TPanelField::X2, window.WindowX2},
        {TPanelField::Y1, window.WindowY1},   {TPanelField::Y2, window.WindowY2},
    };
    for (const auto& [field, value] : shown) {
        Edit(field)->setText(QString::fromStdString(FieldText(value)));
        Edit(field)->setCursorPosition(0);
    }
    NoteViewShown();
}

void TControl_Panel::NoteViewShown() { CopyViewFieldTexts(shownTexts_); }

void TControl_Panel::ResetView()
{
    if (!lastStartTexts_) return;
    // The texts were read once already: they read again.
    const TSweepParameters start = ReadParameters(*lastStartTexts_, lastStartGridSteps_);
    if (!Draw3D->ShowStartView(start.Setting, lastStartHeightFactor_)) return;
    for (int i = 0; i <= static_cast<int>(TPanelField::Y2); ++i) {
        const auto field = static_cast<TPanelField>(i);
        Edit(field)->setText(QString::fromStdString((*lastStartTexts_)[field]));
        Edit(field)->setCursorPosition(0);
    }
    NoteViewShown();
}

void TControl_Panel::ShowPanel()
{
    show();
    raise();
    activateWindow();
}

std::string TControl_Panel::ViewAsCommand() const
{
    TPanelTexts texts = shownTexts_;
    const TAxisScales& box = Draw3D->BoxScales();
    if (box != UnitAxisScales) SetUnboxedProjectionTexts(box, texts);
    const TRaster& raster = Draw3D->View.Image;
    return RenderCommandText(texts, Draw3D->Picture.HiddenLines, {raster.Width(), raster.Height()},
                             lastStartGridSteps_, lastStartUndefined_, Draw3D->Picture.Axes,
                             Draw3D->Picture.Heights, Draw3D->Picture.Colouring,
                             Draw3D->Picture.Contours, Draw3D->Picture.Surface) +
           (box != UnitAxisScales ? " --aspect=box" : "");
}

void TControl_Panel::StartWith(const TCommandLine& command)
{
    if (!command.HasOptions()) return;
    const TPanelTexts texts = PanelTextsFromOptions(command);
    for (int i = 0; i < PanelFieldCount; ++i) {
        edits_[i]->setText(QString::fromStdString(texts[static_cast<TPanelField>(i)]));
        edits_[i]->setCursorPosition(0);
    }
    Draw3D->Picture.HiddenLines = HiddenLinesFromOption(command);
    Draw3D->Picture.Colouring = ColouringOf(command);
    Draw3D->GridSteps = GridStepsOf(command);
    Draw3D->UndefinedPoints = UndefinedPointsOf(command);
    if (command.Values.count("title")) titleOption_ = command.ValueOr("title", "");
    if (command.Values.count("axes")) Draw3D->SetAxesShown(true);
    Draw3D->Picture.Heights = HeightRangeOf(command);
    Draw3D->Picture.Contours = ContourOptionsOf(command);
    Draw3D->Picture.Surface = SurfaceStyleOf(command);
    const TViewOptions options = ViewOptionsOf(command);
    if (options.Angles) Draw3D->KnowView({options.Angles->Azimuth, options.Angles->Elevation});
    // The window as large as the picture asked for, so that all of it shows.
    Draw3D->resize(options.Size.Width, options.Size.Height);
    Draw3D->View.SetImageSize(options.Size.Width, options.Size.Height);
    Draw3D->View.FillImage(White.Red, White.Green, White.Blue);
    QTimer::singleShot(0, this, [this, options] {
        provisionalStart_ = options.ChangeAfterSampling();
        viewAfterStart_ = options;
        Plocha();
        // A Start refused, or ended by a fault, chooses no view.
        viewAfterStart_.reset();
    });
}

void TControl_Panel::ChangeViewAfterStart(const TViewOptions& options)
{
    // The box aspect stays on for later Starts, whatever this one drew.
    if (options.BoxAspect) Draw3D->KnowBoxAspect(UnitAxisScales);
    if (!options.ChangeAfterSampling() || !Draw3D->Turnable() || !lastStartTexts_) return;
    // The options change the picture's view in place; the window shows it, or keeps the Start's.
    TSurfacePicture& picture = Draw3D->Picture;
    const TViewSetting started = picture.Setting;
    // What Z measures from: the heights scaled to fit, by auto or by the box.
    const long double heightFactor =
        options.HeightToFit || options.BoxAspect ? HeightScaleToFit(Grid(), picture.Heights) : 1.0L;
    try {
        ChangeViewAfterSampling(options, picture, {Draw3D->View.Image.Width(), Draw3D->View.Image.Height()},
                                Draw3D->AxesText());
        const TViewSetting setting = picture.Setting;
        picture.Setting = started;
        const TAxisScales scales = AxisScalesChosen(options, Grid());
        if (options.BoxAspect) Draw3D->KnowBoxAspect(BoxAspectScales(Grid(), picture.Heights));
        // The Start's picture was provisional: the chosen view is drawn, changed or not, and only
        // its points must land.
        Draw3D->ShowChosenStartView(setting, heightFactor, ViewMadeBy(options, scales));
    } catch (const std::exception& fault) {
        // A view beyond the doubles, or one whose points do not land: the Start's picture stays,
        // as far as its sweep drew it, and the box says why.
        picture.Setting = started;
        ShowException(fault);
        return;
    }
    ShowViewInFields();
    // Home comes back to the view as these options made it.
    KeepViewAsStart();
    lastStartHeightFactor_ = heightFactor;
}

void TControl_Panel::Exit()
{
    Draw3D->hide();
    exiting_ = true;
    QCoreApplication::exit(0);
}

}  // namespace surfplot

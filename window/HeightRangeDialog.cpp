/*
 * Edits a clip height range in a modal form with two line edits, filled from the given range's
 * bounds. On OK, accept reads both fields with ReadHeightBound, reports an unreadable field or an
 * inverted pair in an error box and leaves the dialog open; otherwise it stores the new range in
 * range_ and closes.
 */
#include "window/HeightRangeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <string>

#include "app/HeightRangeOption.h"
#include "numeric/FieldText.h"
#include "window/ErrorBox.h"

namespace surfplot {

namespace {

// An absent bound shows as an empty field.
QString BoundText(const std::optional<double>& bound)
{
    return bound ? QString::fromStdString(FieldText(*bound)) : QString();
}

}  // namespace

THeightRangeDialog::THeightRangeDialog(const THeightRange& range, QWidget* parent) : QDialog(parent), range_(range)
{
    setWindowTitle(QStringLiteral("Clip Height"));
    lowest_ = new QLineEdit(BoundText(range.Low), this);
    lowest_->setObjectName(QStringLiteral("LowestHeight"));
    lowest_->setToolTip(QStringLiteral("Heights below this are cut away; empty for no lower bound."));
    highest_ = new QLineEdit(BoundText(range.High), this);
    highest_->setObjectName(QStringLiteral("HighestHeight"));
    highest_->setToolTip(QStringLiteral("Heights above this are cut away; empty for no upper bound."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &THeightRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &THeightRangeDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Lowest height"), lowest_);
    layout->addRow(QStringLiteral("Highest height"), highest_);
    layout->addRow(buttons);
}

void THeightRangeDialog::accept()
{
    const struct {
        const char* Name;
        QLineEdit* Edit;
    } fields[] = {{"Lowest height", lowest_}, {"Highest height", highest_}};
    THeightBound bounds[2];
    // The fields are checked in order: the first unreadable one gets the error and the focus, and
    // the second is not read.
    for (int k = 0; k < 2; ++k) {
        const std::string text = fields[k].Edit->text().toStdString();
        bounds[k] = ReadHeightBound(text);
        if (!bounds[k].Readable) {
            ShowErrorBox(this, std::string(fields[k].Name) + ": '" + text + "' is not a number");
            fields[k].Edit->setFocus();
            return;
        }
    }
    // This is checked only when both bounds are set; equal bounds fail too, since 2 and 2 give !(2
    // < 2).
    if (bounds[0].Value && bounds[1].Value && !(*bounds[0].Value < *bounds[1].Value)) {
        ShowErrorBox(this, "The lowest height must be below the highest height");
        lowest_->setFocus();
        return;
    }
    // range_ changes only here, so Cancel or a failed OK keeps the range the dialog was given.
    range_ = {.Low = bounds[0].Value, .High = bounds[1].Value};
    QDialog::accept();
}

}  // namespace surfplot

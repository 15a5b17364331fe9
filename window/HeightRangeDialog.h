#pragma once
// "Clip Height...": the lowest and highest height the picture keeps, each empty for none.

#include <QDialog>

#include "view/HeightRange.h"

class QLineEdit;

namespace surfplot {

class THeightRangeDialog : public QDialog {
public:
    // The fields show the range's bounds, each as the shortest text that reads back to it.
    THeightRangeDialog(const THeightRange& range, QWidget* parent = nullptr);

    QLineEdit* LowestEdit() const { return lowest_; }
    QLineEdit* HighestEdit() const { return highest_; }
    // The range read when OK was accepted.
    const THeightRange& Range() const { return range_; }

    // OK: a field that is neither empty nor a number, or a lowest height not below the highest,
    // is refused with a message box naming it, and the dialog stays open.
    void accept() override;

private:
    QLineEdit* lowest_ = nullptr;
    QLineEdit* highest_ = nullptr;
    THeightRange range_;
};

}  // namespace surfplot

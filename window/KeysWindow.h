#pragma once
// "Keys and Mouse": a small window that lists every key and mouse gesture of the view window.

#include <QDialog>

namespace surfplot {

class TKeysWindow : public QDialog {
public:
    explicit TKeysWindow(QWidget* parent);
};

}  // namespace surfplot

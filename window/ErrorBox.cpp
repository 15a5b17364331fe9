#include "window/ErrorBox.h"

#include <QMessageBox>

namespace surfplot {

void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& informativeText)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    if (!informativeText.empty()) box.setInformativeText(QString::fromStdString(informativeText));
    // Enter and Esc both press OK; no other window takes input while the box is open.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace surfplot

#include "window/ErrorBox.h"

#include <QPushButton>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>

namespace surfplot {

void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& informativeText, TInformativeFont font)
{
    ShowErrorBoxOffering(parent, text, informativeText, font, {});
}

bool ShowErrorBoxOffering(QWidget* parent, const std::string& text, const std::string& informativeText,
                          TInformativeFont font, const std::string& action)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    if (!informativeText.empty()) box.setInformativeText(QString::fromStdString(informativeText));
    if (font == TInformativeFont::FixedWidth) {
        // QMessageBox names the label that holds the informative text; it has no setter for its font.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        }
    }
    QPushButton* offered = nullptr;
    if (!action.empty()) offered = box.addButton(QString::fromStdString(action), QMessageBox::AcceptRole);
    // Enter and Esc both press OK; no other window takes input while the box is open.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return offered != nullptr && box.clickedButton() == offered;
}

}  // namespace surfplot

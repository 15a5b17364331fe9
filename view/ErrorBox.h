#pragma once
// The modal error box: caption "Error", the error icon, the text and one OK button.

#include <string>

class QWidget;

namespace surfplot {

void ShowErrorBox(QWidget* parent, const std::string& text);

}  // namespace surfplot

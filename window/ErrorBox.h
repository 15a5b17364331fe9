#pragma once
// The modal error box: caption "Error", the error icon, the text and one OK button; below the text,
// an informative line when there is one.

#include <string>

class QWidget;

namespace surfplot {

void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& informativeText = {});

}  // namespace surfplot

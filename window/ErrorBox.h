#pragma once
// The modal error box: caption "Error", the error icon, the text and one OK button; below the text,
// an informative line when there is one.

#include <string>

class QWidget;

namespace surfplot {

// How the informative text is set: in the box's own font, or in a fixed-width one, for lines whose
// characters must stand in columns (a formula with a mark under one of its characters).
enum class TInformativeFont { Proportional, FixedWidth };

void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& informativeText = {},
                  TInformativeFont font = TInformativeFont::Proportional);

// The same box with a second button, captioned `action`, beside OK (which stays the default).
// True when that button closed the box.
bool ShowErrorBoxOffering(QWidget* parent, const std::string& text, const std::string& informativeText,
                          TInformativeFont font, const std::string& action);

}  // namespace surfplot

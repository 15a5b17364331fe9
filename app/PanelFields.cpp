/*
 * Starts every field's text at its DefaultText from PanelFields.
 */
#include "app/PanelFields.h"

namespace surfplot {

TPanelTexts::TPanelTexts()
{
    for (int i = 0; i < PanelFieldCount; ++i) texts_[i] = PanelFields[i].DefaultText;
}

}  // namespace surfplot

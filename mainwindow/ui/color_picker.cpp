// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/color_picker.h"

#include <QColorDialog>

#include "platform/ui/colour_number.h"

namespace vp {

// Opens Qt's colour dialog on the current colour; a cancelled dialog returns an invalid QColor,
// which becomes an empty result.
std::optional<int32_t> QtColorPicker::Pick(int32_t current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(ColourFromNumber(current), parent);
    if (!chosen.isValid()) return std::nullopt;
    return NumberFromColour(chosen);
}

}  // namespace vp

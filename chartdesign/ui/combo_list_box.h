// SPDX-License-Identifier: GPL-3.0-or-later
// A chart's ComboList shown in a combo box, as the design windows and their leg dialogs refresh
// their lists.
#pragma once

#include "charts/chart_combo_list.h"

class QComboBox;

namespace vp {

// Fills box with the list's texts, selection and enabled state without signalling a change.
void ShowCombo(QComboBox* box, const ComboList& list);

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the save-scan dialog: the caption of each category with its estimate, and the total.
#pragma once

#include <string>

#include "core/areas/scenery_area.h"

namespace vp {

// "0.0#": one decimal at least, two at most.
std::string FormatOneOrTwoDecimals(double value);

// Count, name and the estimate: "12 NDB, (appr. 3 KB)" or "... (appr. 1.5 MB)".
std::string SaveCategoryCaption(const SaveScanChoice& choice, int category);

// Sum of the sizes of the categories whose flag is exactly 1 (KB).
float GetSizeOfSelectedFiles(const SaveScanChoice& choice, const SaveScanFlags& flags);

// The total: in MB from 1024 KB on; below, "###0 KB" when the window opens and "0.0# KB" after
// a box was clicked.
std::string SaveTotalText(float kilobytes, bool afterClick);

}  // namespace vp

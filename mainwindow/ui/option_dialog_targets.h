// SPDX-License-Identifier: GPL-3.0-or-later
// The menu targets of the option dialogs and the scan statistics window: View > Visuals,
// Extras > Color Options and Vantorplanner Options, Developer > BGLStats.
#pragma once

#include <memory>

namespace vp {

class ColorPicker;
class Main;

// Registers the four targets with the main window; the colour dialog picks with picker (the
// system colour dialog when none is given).
void RegisterOptionDialogs(Main& main, std::shared_ptr<ColorPicker> picker = nullptr);

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// A path for a window's box or list: in this system's form, each part in the letters the file
// system names it with (NativeShownPath).
#pragma once

#include <QString>
#include <string_view>

namespace vp {

QString ShownPathText(std::string_view programPath);

}  // namespace vp

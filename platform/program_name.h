// The executable's file name, which the home-folder check looks for. Messages keep the
// Windows name "Vantorplanner.exe" in their texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

#ifdef _WIN32
inline constexpr const char* kExecutableFileName = "Vantorplanner.exe";
#else
inline constexpr const char* kExecutableFileName = "Vantorplanner";
#endif

}  // namespace vp

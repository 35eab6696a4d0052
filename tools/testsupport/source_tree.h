// SPDX-License-Identifier: GPL-3.0-or-later
// The source tree, found from the test data folder the build names for every test.
#pragma once

#include <filesystem>

namespace vp {

inline const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

}  // namespace vp

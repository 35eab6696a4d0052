// SPDX-License-Identifier: GPL-3.0-or-later
// The standard library headers nearly every unit of the project reads (cmake/Modules.cmake
// precompiles them with the Qt Widgets headers for the window libraries). Read as system
// headers, as they are without the precompiled header: -Wall -Wextra look at our own code only.
#pragma GCC system_header

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

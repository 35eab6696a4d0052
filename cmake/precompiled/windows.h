// SPDX-License-Identifier: GPL-3.0-or-later
// What the units of the window libraries share: the standard library and the Qt Widgets module
// whole (one large header read once costs less than the few each unit reads again), precompiled
// once for all window libraries (cmake/Modules.cmake).
#pragma GCC system_header

#include <QtWidgets>

#include "cmake/precompiled/standard.h"

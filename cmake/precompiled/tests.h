// SPDX-License-Identifier: GPL-3.0-or-later
// What the units of the test binaries share: the windows' headers, QTest, GoogleTest and the
// QString printer every test file sees (precompiled once for all test binaries,
// cmake/Modules.cmake).
#pragma GCC system_header

#include "cmake/precompiled/windows.h"

#include <QTest>
#include <gtest/gtest.h>

#include "tools/testsupport/qstring_printer.h"

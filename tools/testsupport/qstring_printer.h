// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest shows a QString in a failure message as its text in quotes, not as a list of
// bytes, in every test file that includes this header (every test binary links the printer
// through vp_tools_testsupport). It brings in no Qt header beyond the forward declarations.
#pragma once

#include <QtCore/qstringfwd.h>

#include <iosfwd>

QT_BEGIN_NAMESPACE
// Found by argument-dependent lookup, so it lives in QString's own namespace.
void PrintTo(const QString& text, std::ostream* os);
QT_END_NAMESPACE

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/testsupport/qstring_printer.h"

#include <QString>
#include <ostream>

// Writes the string as UTF-8 between double quotes, with quotes and line breaks inside it left
// unescaped.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

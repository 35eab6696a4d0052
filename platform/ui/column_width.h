// SPDX-License-Identifier: GPL-3.0-or-later
// The width a list's column needs to show a text whole in its cells: the text with the margins
// the list's style puts around an item's text.
#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;

namespace vp {

int ColumnWidthForText(const QAbstractItemView& view, const QString& text);
// The width that holds the widest of the texts.
int ColumnWidthForTexts(const QAbstractItemView& view, const QStringList& texts);

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/column_width.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace vp {

// Lets the view's style measure a text-only item in the view's font, so the style's own margins
// are included; for several texts the largest width counts, and no texts give 0.
int ColumnWidthForText(const QAbstractItemView& view, const QString& text) {
    // An item as the list's delegate measures one that shows only text.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.text = text;
    // Without this feature the style treats the item as having no text and leaves its width out.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view.textElideMode();
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

int ColumnWidthForTexts(const QAbstractItemView& view, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, ColumnWidthForText(view, text));
    return widest;
}

}  // namespace vp

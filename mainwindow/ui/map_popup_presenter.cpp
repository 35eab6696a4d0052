// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/map_popup_presenter.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/painter_canvas.h"

namespace vp {

// Builds a temporary QMenu from the visible items and blocks in exec until it closes. The chosen
// action leads back to its item only through its object name, so items that share a Name cannot be
// told apart.
std::string ExecMapPopUp(const MapPopUpMenu& menu, const QPoint& globalPos, QWidget* parent) {
    QMenu m(parent);
    m.setObjectName("mnuPopUpMap");
    for (const PopUpItem& item : menu.Items) {
        if (!item.Visible) continue;
        // A separator also gets a name but cannot be chosen.
        QAction* a = item.Caption == "-" ? m.addSeparator() : m.addAction(FromCp1252(item.Caption));
        a->setObjectName(QString::fromStdString(item.Name));
        a->setEnabled(item.Enabled);
        if (item.Checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    const QAction* chosen = m.exec(globalPos);
    return chosen ? chosen->objectName().toStdString() : std::string();
}

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// The copy question of a compressed area's missing file ("File '...' not found", "Do You want to
// retry ? ") naming a path, shown as the program's message box, looked at once it has settled
// and answered Cancel: what a pilot would see wrong in it (box_text_fit.h), a line with room on
// the screen broken, or a line wider than the screen left whole.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/qt_message_service.h"
#include "tools/testsupport/box_text_fit.h"

namespace vp::testing {

// settled gives the shown box's frame once the box has settled, none when it does not.
inline std::vector<std::string> LongPathQuestionProblems(
    const QString& path, const QRect& available,
    const std::function<std::optional<QRect>(QMessageBox&)>& settled) {
    const QString first = "File '" + path + "' not found";
    const QString question = "Do You want to retry ? ";
    std::vector<std::string> problems;
    int lines = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (const std::optional<QRect> frame = settled(*box))
            problems = BoxTextProblems(*box, first + "\n" + question, *frame, available);
        else
            problems.push_back("the box did not settle");
        lines = static_cast<int>(box->text().count('\n')) + 1;
        box->button(QMessageBox::Cancel)->click();
    });
    QtMessageService service;
    service.Show((first + "\r\n" + question).toStdString(), MsgButtons::YesNoCancel,
                 MsgIcon::Warning, "Vantorplanner");
    const int line = QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(first);
    if (line + 200 <= available.width() && lines != 2)
        problems.push_back("a line with room on the screen is broken");
    if (line > available.width() && lines <= 2)
        problems.push_back("a line wider than the screen is not broken");
    return problems;
}

}  // namespace vp::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's progress window: stage and file line, two labelled bars and a Cancel button.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/hook_list.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vp {

// What the scan lends its progress window.
struct ScanProgressSeams {
    // Called by Cancel (after the button is disabled).
    std::function<void()> onCancel;
};

template <HooksOf<ScanProgressSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("onCancel", s.onCancel);
}
VP_HOOKS_LISTED(ScanProgressSeams, 1);

class ScanProgressWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ScanProgressWindow(QWidget* parent = nullptr);

    QLabel* IMG_Bg;
    QLabel* PNL_Fname;
    QLabel* PNL_Lab1;
    QLabel* PNL_Lab2;
    QProgressBar* PNL_Lat;
    QProgressBar* PNL_Block;
    QPushButton* C_Cancel;

    ScanProgressSeams seams;
    // Cancel's answer, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams, visit);
    }

    // The label panels are made as wide as the widest of these texts.
    void MakeRoomForLabels(const QStringList& texts);
    void SetFileText(const QString& text);
    void SetBlockCaption(const QString& text);
    // The block bar shows its caption (true) or its percentage (false) as text.
    void SetBlockShowsCaption(bool caption);
    void C_Cancel_Click();

  private:
    QString blockCaption_;
    bool showsCaption_ = false;
};

}  // namespace vp

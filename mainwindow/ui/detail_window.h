// SPDX-License-Identifier: GPL-3.0-or-later
// ShowNavaid, the detail window: the detail lines of one map object, Center and Finish. It
// stays on top, is refilled in place for every new object and, while open, keeps the File
// menu and the area commands disabled (through its flag in the menu conditions).
#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vp {

class Main;

class DetailWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DetailWindow(Main& main, QWidget* parent = nullptr);

    // The opening protocol: the id into T_NavInd; placed beside opener and shown when not
    // visible; then filled.
    void ShowObject(int32_t objectId, const QWidget* opener);
    // ShowObjectDetails: on top, filled from T_NavInd.
    void ShowObjectDetails();

    QLineEdit* NavInd() const { return navInd_; }
    QListWidget* Info() const { return info_; }
    QPushButton* CenterButton() const { return center_; }
    QPushButton* FinishButton() const { return finish_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CenterClicked();
    void SetOpen(bool open);

    Main& main_;
    QLineEdit* navInd_;
    QListWidget* info_;
    QPushButton* center_;
    QPushButton* finish_;
};

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane: hosts the image canvas and shows its screen image. A resize asks for a full
// drawing, a paint event repaints from the persistent image with the overlays on top.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/painter_canvas.h"

namespace vp {

class MapWidget : public QWidget {
    Q_OBJECT
  public:
    explicit MapWidget(QWidget* parent = nullptr);

    ImageCanvas& Canvas() { return canvas_; }

    // Called after the pane changed size (the owner applies the view and draws in full).
    void SetResizeHandler(std::function<void()> f) { onResize_ = std::move(f); }
    // Called on every paint event before the screen image is shown (the owner's repaint).
    void SetRepaintHandler(std::function<void()> f) { onRepaint_ = std::move(f); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ImageCanvas canvas_;
    std::function<void()> onResize_;
    std::function<void()> onRepaint_;
};

}  // namespace vp

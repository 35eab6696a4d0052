// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane: hosts the image canvas and shows its screen image. A resize asks for a full
// drawing; Refresh runs the owner's repaint (persistent image, overlays on top) and shows it.
// Paint events only show the screen image, so reversible figures (the rubber band) survive
// them.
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
    // The owner's repaint, run by Refresh.
    void SetRepaintHandler(std::function<void()> f) { onRepaint_ = std::move(f); }
    // Repaints the screen image (without a handler: the persistent image) and shows it.
    void Refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ImageCanvas canvas_;
    std::function<void()> onResize_;
    std::function<void()> onRepaint_;
};

}  // namespace vp

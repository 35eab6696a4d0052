// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane: hosts the image canvas and shows its screen image. A resize asks for a full
// drawing; Refresh runs the owner's repaint (persistent image, overlays on top) and shows it.
// Paint events only show the screen image, so reversible figures (the rubber band) survive
// them.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/hook_list.h"
#include "platform/ui/painter_canvas.h"

namespace vp {

// The owner's answers to the pane's resize and repaint.
struct MapPaneHandlers {
    std::function<void()> Resize;
    std::function<void()> Repaint;
};

template <HooksOf<MapPaneHandlers> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("SetResizeHandler", h.Resize);
    visit("SetRepaintHandler", h.Repaint);
}
VP_HOOKS_LISTED(MapPaneHandlers, 2);

class MapWidget : public QWidget {
    Q_OBJECT
  public:
    explicit MapWidget(QWidget* parent = nullptr);

    ImageCanvas& Canvas() { return canvas_; }

    // Called after the pane changed size (the owner applies the view and draws in full).
    void SetResizeHandler(std::function<void()> f) { handlers_.Resize = std::move(f); }
    // The owner's repaint, run by Refresh.
    void SetRepaintHandler(std::function<void()> f) { handlers_.Repaint = std::move(f); }
    // Both, by name (the check of the program's wiring).
    MapPaneHandlers& Handlers() { return handlers_; }
    // Repaints the screen image (without a handler: the persistent image) and shows it.
    void Refresh();
    // The canvas takes the size the layout gave the pane, also while the pane is hidden (a
    // hidden pane gets its resize only when it shows).
    void FitCanvasToPane();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ImageCanvas canvas_;
    MapPaneHandlers handlers_;
};

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// A design window without a screen for tests and benchmarks: it keeps the controls as state
// and records every beep, timer arming, map repaint and drawing and every feedback figure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "charts/design_window.h"

namespace vp::chartfix {

class RecordingDesignWindow : public DesignWindow {
  public:
    RecordingDesignWindow(ChartDesignState& design, int kind, ChartEnv env)
        : design_(design), kind_(kind), env_(env) {
        controls_.AltitudeTypes.Add("=", kAltitudeAt);
        controls_.AltitudeTypes.Add("+", kAltitudeAtOrAbove);
        controls_.AltitudeTypes.Add("-", kAltitudeAtOrBelow);
        controls_.AltitudeTypes.Add("/", kAltitudeNone);
    }

    int Kind() const override { return kind_; }
    DesignControls& Controls() override { return controls_; }
    ChartDesignState& Design() override { return design_; }
    const ChartEnv& Env() const override { return env_; }
    // A setting changed while the window is open (the general options' variation setting).
    void TakeEnv(const ChartEnv& env) { env_ = env; }

    void Beep() override { ++Beeps; }
    void ArmSpinTimer(const std::string& tag, int interval) override {
        DesignWindow::ArmSpinTimer(tag, interval);
        Armings.emplace_back(tag, interval);
    }
    void RepaintMap() override { ++Repaints; }
    void DrawMap() override { ++Drawings; }
    void CentreMap(float lon, float lat) override { Centre = {lon, lat}; }
    void DrawFixEditHandle(int32_t segment) override { Record("handle", segment); }
    void DrawFixReferenceLines(int32_t segment) override { Record("lines", segment); }
    void DrawDragFeedback(float, float) override { Feedback.emplace_back("band"); }
    void DrawHoldingPreview(int32_t segment) override { Record("hold", segment); }
    void DrawProcTurnPreview(int32_t segment, int32_t, int32_t) override {
        Record("procturn", segment);
    }
    void ControlsChanged() override { ++Changes; }

    int Beeps = 0, Repaints = 0, Drawings = 0, Changes = 0;
    std::vector<std::pair<std::string, int>> Armings;
    std::vector<std::string> Feedback;
    std::pair<float, float> Centre{500, 500};

  private:
    void Record(const char* figure, int32_t segment) {
        Feedback.push_back(std::string(figure) + " " + std::to_string(segment));
    }

    ChartDesignState& design_;
    int kind_;
    ChartEnv env_;
    DesignControls controls_;
};

}  // namespace vp::chartfix

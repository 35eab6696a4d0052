// SPDX-License-Identifier: GPL-3.0-or-later
// What the merges report while they run: the main window's gauge and the progress window's
// panels. The scan and the area load pass their window's; a caller that shows nothing (tests,
// tools, the scan's runway thread, which may touch no window) passes null where it calls: no
// merge takes "none" by default.
#pragma once

#include <string>

namespace vp {

class MergeProgress {
  public:
    virtual ~MergeProgress() = default;
    // Main window gauge, percent.
    virtual void SetGauge(double /*percent*/) {}
    // Caption of the progress window's block panel.
    virtual void SetBlockText(const std::string& /*text*/) {}
    // Percentage bar of the block panel.
    virtual void SetBlockBar(int /*percent*/) {}
    // Top line of the progress window, and its current text (restored after a note).
    virtual void SetFileText(const std::string& /*text*/) {}
    virtual std::string FileText() const { return {}; }
};

// Keeps the running gauge value so steps can be added; does nothing without a sink.
class GaugeStepper {
  public:
    explicit GaugeStepper(MergeProgress* sink) : sink_(sink) {}
    void Set(double percent) {
        value_ = percent;
        if (sink_) sink_->SetGauge(value_);
    }
    void Advance(double step) { Set(value_ + step); }
    MergeProgress* Sink() const { return sink_; }

  private:
    MergeProgress* sink_;
    double value_ = 0;
};

}  // namespace vp

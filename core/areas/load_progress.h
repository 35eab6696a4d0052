// SPDX-License-Identifier: GPL-3.0-or-later
// What long engine operations tell the main window while they run: the progress gauge and the
// busy pointer. The window implements it; tests, tools and checks no pilot waits for name the
// silent one where they call (no operation takes it by default).
#pragma once

#include <string>

namespace vp {

class LoadProgress {
  public:
    virtual ~LoadProgress() = default;
    // Resets the gauge to 0 with a caption, showing the percentage or not.
    virtual void StartGauge(const std::string& caption, bool showPercent) {
        (void)caption;
        (void)showPercent;
    }
    // Sets the gauge to an absolute percentage.
    virtual void StepGauge(float percent) { (void)percent; }
    // Hourglass while true, the default pointer when false.
    virtual void SetBusyPointer(bool busy) { (void)busy; }

    void ClearGauge() { StartGauge("", false); }
};

// A progress that shows nothing: for tests, tools and quick checks of a file's contents.
LoadProgress& SilentProgress();

}  // namespace vp

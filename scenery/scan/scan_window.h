// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan shows and asks while it runs: the scan options dialog, the progress window with
// its panels and Cancel button, the main window's gauge, caption and map. The windows implement
// it; engine tests use the silent default or a scripted one.
#pragma once

#include <array>
#include <string>

#include "core/areas/load_progress.h"
#include "core/start/program_settings.h"
#include "scenery/merge/merge_progress.h"
#include "scenery/scan/scan_progress.h"

namespace vp {

// Every text the progress window's two label panels show during a scan. The merge changes them
// without letting window events run, so a window cannot grow for a longer one then: it makes
// room for the widest before the scan starts.
inline constexpr std::array<const char*, 7> kScanLabelTexts = {
    "Files", "Blocks", "Progress", "Synch", "Merging", "Sorting", "Merge"};

class ScanWindow : public ScanProgress, public MergeProgress, public LoadProgress {
  public:
    // The area chooser the load was started from leaves the screen before the scan asks or
    // shows anything: while it stayed modal, no other window could take a click (the progress
    // window's Cancel among them).
    virtual void UnloadAreaChooser() {}
    // The scan options dialog: edits the held options; false when it was cancelled.
    virtual bool ShowScanOptions(ScanDefaults& options) {
        (void)options;
        return true;
    }
    // The progress window: shown centred on the main window with its picture and caption.
    virtual void OpenProgress(const std::string& caption) { (void)caption; }
    virtual void CloseProgress() {}
    // Label panels beside the two bars.
    virtual void SetLabel1(const std::string& text) { (void)text; }
    virtual void SetLabel2(const std::string& text) { (void)text; }
    // The stage bar (shares the band bar of the reader).
    void SetStagePercent(int percent) { SetBandPercent(percent); }
    // The block panel shows its caption (true) or its percentage (false) as text.
    virtual void SetBlockShowsCaption(bool caption) { (void)caption; }
    // Lets pending window events run; the Cancel buttons set the scan's cancel flag here.
    virtual void YieldEvents() {}
    // The main window's caption and a full drawing of the map.
    virtual void SetMainCaption(const std::string& caption) { (void)caption; }
    virtual void RedrawMap() {}

    // The two bases both name the top line; one text serves both.
    void SetFileText(const std::string& text) override { (void)text; }
    std::string FileText() const override { return {}; }
    void SetGauge(double percent) override { StepGauge(static_cast<float>(percent)); }
};

}  // namespace vp

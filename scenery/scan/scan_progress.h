// What the scenery reader reports while it reads: the panels of the scan progress window.
// The scan installs an implementation; the reader works without one.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

// The file panel's note while a table of the scan is given more room.
inline constexpr const char* kReservingMemoryText = "Reserving Memory ...";

class ScanProgress {
  public:
    virtual ~ScanProgress() = default;
    // Band panel (PNL_Lat): percentage of the bands of the current object section.
    virtual void SetBandPercent(int /*percent*/) {}
    // Block panel (PNL_Block): the whole part of the block indicator.
    virtual void SetBlockPercent(int /*percent*/) {}
    // File panel (PNL_Fname) text; an empty text gives the panel its previous text back.
    virtual void SetFileText(const std::string& /*text*/) {}
    // The file panel's text now (given back after a note).
    virtual std::string FileText() const { return {}; }
    // Brings the progress window to the front after a band.
    virtual void BringToFront() {}
};

// Shows "Reserving Memory ..." on the file panel while it lives and the panel's own text again
// afterwards; without a progress it shows nothing. Progress is any sink with a file panel (the
// scan's and the merges').
template <class Progress>
class ReservingMemoryNote {
  public:
    explicit ReservingMemoryNote(Progress* progress) : progress_(progress) {
        if (!progress_) return;
        previous_ = progress_->FileText();
        progress_->SetFileText(kReservingMemoryText);
    }
    ~ReservingMemoryNote() {
        if (progress_) progress_->SetFileText(previous_);
    }
    ReservingMemoryNote(const ReservingMemoryNote&) = delete;
    ReservingMemoryNote& operator=(const ReservingMemoryNote&) = delete;

  private:
    Progress* progress_;
    std::string previous_;
};

}  // namespace vp

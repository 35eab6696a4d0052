// SPDX-License-Identifier: GPL-3.0-or-later
// The "Approach Design" window: the shared design window whose altitude spins follow the
// approach's rules (final-approach fixes in tenths of the step, limits by leg type).
#pragma once

#include "chartdesign/ui/design_window_base.h"

namespace vp {

class ApproachDesignWindow : public DesignWindowBase {
    Q_OBJECT
  public:
    using DesignWindowBase::DesignWindowBase;

  protected:
    void SpinRowAltitude(float step) override;
};

}  // namespace vp

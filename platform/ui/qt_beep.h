// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's beep behind the beep service.
#pragma once

#include "platform/beep.h"

namespace vp {

class QtBeep : public BeepService {
  public:
    void Beep() override;
};

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_random.h"

namespace vp {

// Draws numbers from a 24-bit congruential state divided by 2^24, hence below 1, or from a given
// list in rotation.
double FixedStartRandom::Next() {
    state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
    return static_cast<double>(state_) / 16777216.0;
}

double FedRandom::Next() {
    if (numbers_.empty()) return 0;
    const double r = numbers_[drawn_ % numbers_.size()];
    ++drawn_;
    return r;
}

}  // namespace vp

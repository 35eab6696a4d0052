// SPDX-License-Identifier: GPL-3.0-or-later
// The one pseudo-random source of plan generation: uniform in [0, 1), started from a fixed
// seed (never the clock), so a fresh start repeats the same choices. Tests feed their numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vp {

class PlanRandom {
  public:
    virtual ~PlanRandom() = default;
    // Next number, 0 <= r < 1.
    virtual double Next() = 0;
};

// A linear congruential generator with a fixed start.
class FixedStartRandom : public PlanRandom {
  public:
    double Next() override;

  private:
    uint32_t state_ = 327680;
};

// Hands out the given numbers in order, then starts over; 0 when given none.
class FedRandom : public PlanRandom {
  public:
    explicit FedRandom(std::vector<double> numbers) : numbers_(std::move(numbers)) {}
    double Next() override;
    size_t Drawn() const { return drawn_; }

  private:
    std::vector<double> numbers_;
    size_t drawn_ = 0;
};

}  // namespace vp

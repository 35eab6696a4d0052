// SPDX-License-Identifier: GPL-3.0-or-later
// The system's warning beep as one service, so engine code can beep and tests can count it.
#pragma once

namespace vp {

class BeepService {
  public:
    virtual ~BeepService() = default;
    virtual void Beep() = 0;
};

// Counts beeps (tests); also the default until the program installs a real one.
class CountingBeeps : public BeepService {
  public:
    void Beep() override { ++count_; }
    int count() const { return count_; }
    void Clear() { count_ = 0; }

  private:
    int count_ = 0;
};

// Installs a service (not owned); nullptr goes back to the silent default.
void SetBeepService(BeepService* service);
// Beeps through the service in use.
void Beep();

// Installs a CountingBeeps for the lifetime of the guard (tests).
class ScopedCountingBeeps : public CountingBeeps {
  public:
    ScopedCountingBeeps() { SetBeepService(this); }
    ~ScopedCountingBeeps() override { SetBeepService(nullptr); }
};

}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// Relaying a function key to the host window of the map pane while the main window is hidden
// (an outside host has taken the pane). The platform's part is behind KeyRelayHost.
#pragma once

#include <string>

namespace vp {

inline constexpr int kKeyF9 = 120;
inline constexpr int kKeyF11 = 122;

class KeyRelayHost {
  public:
    virtual ~KeyRelayHost() = default;
    virtual bool MainVisible() const = 0;
    // Gives the keyboard focus to the map pane's parent window.
    virtual void FocusHostWindow() = 0;
    // Sends a keystroke ("{F9}" or "{F11}") to the window that has the focus.
    virtual void SendKeys(const std::string& keys) = 0;
};

// The relay key: the program key's value "F9Character" when it reads as a number, else F9.
int RelayKeyCode();

// RelayFunctionKey: nothing while the main window is visible; otherwise the focus goes to the
// host window and the pressed key is sent on when it is the relay key and that is F9 or F11.
void RelayFunctionKey(int keyCode, KeyRelayHost& host);

// The stand-in of a host-less desktop: there is never a host to focus or to send keys to.
class NoKeyRelayHost : public KeyRelayHost {
  public:
    explicit NoKeyRelayHost(bool mainVisible = true) : visible_(mainVisible) {}
    bool MainVisible() const override { return visible_; }
    void FocusHostWindow() override {}
    void SendKeys(const std::string&) override {}

  private:
    bool visible_;
};

}  // namespace vp

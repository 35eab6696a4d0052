// SPDX-License-Identifier: GPL-3.0-or-later
// A data server for tests: which ProgIDs can be created, the values each property answers
// (fixed, or a queue of answers one per read), writes that change what is read afterwards,
// failing properties, and a log of every access in order.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sim_data_server.h"

namespace vp {

class ScriptedSimServer {
  public:
    struct Object {
        bool Creatable = true;
        // Current value per property; a property not listed reads empty.
        std::map<std::string, double, std::less<>> Values;
        // Answers taken one per read before Values (the last one stays in Values).
        std::map<std::string, std::deque<double>, std::less<>> Queued;
        std::set<std::string, std::less<>> Failing;  // reads and writes of these fail
        bool Gone = false;                           // every access fails
    };

    // The object a ProgID creates (made on first use, creatable with no values).
    Object& At(const std::string& progId) { return objects_[progId]; }
    // Factory for the link; created objects share this server's script and log.
    SimDataServerFactory Factory();

    // "create <progid>", "get <property>", "put <property> <value>" in order of access.
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    int Count(const std::string& entryPrefix) const;

  private:
    friend class ScriptedSimObject;
    std::map<std::string, Object> objects_;
    std::vector<std::string> log_;
};

}  // namespace vp

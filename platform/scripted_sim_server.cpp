// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted_sim_server.h"

#include "platform/sim_protocol.h"

namespace vp {

// Plays a simulator data server from a script held by ScriptedSimServer, whose factory makes
// objects that carry only their ProgID and the outcome of the last access. Each Get or Put looks
// the script up again, so changes made to it between accesses take effect at once. The server must
// outlive the factory and its objects, which refer back to it.
class ScriptedSimObject : public SimDataServer {
  public:
    ScriptedSimObject(ScriptedSimServer& server, std::string progId)
        : server_(server), progId_(std::move(progId)) {}

    std::optional<double> Get(std::string_view property) override {
        // Logged first, so accesses that fail are counted too.
        server_.log_.push_back("get " + std::string(property));
        ScriptedSimServer::Object& o = server_.At(progId_);
        failed_ = o.Gone || o.Failing.count(property) != 0;
        if (failed_) return std::nullopt;
        // With 1 and 2 queued, three reads give 1, 2 and 2.
        if (auto q = o.Queued.find(property); q != o.Queued.end() && !q->second.empty()) {
            o.Values[std::string(property)] = q->second.front();
            q->second.pop_front();
        }
        auto it = o.Values.find(property);
        // Empty but not failed: LastAccessFailed gives false.
        if (it == o.Values.end()) return std::nullopt;
        return it->second;
    }

    bool Put(std::string_view property, double value) override {
        server_.log_.push_back("put " + std::string(property) + " " + SimNumberText(value));
        ScriptedSimServer::Object& o = server_.At(progId_);
        failed_ = o.Gone || o.Failing.count(property) != 0;
        if (failed_) return false;
        // Answers still queued are read before this value and replace it.
        o.Values[std::string(property)] = value;
        return true;
    }

    bool LastAccessFailed() const override { return failed_; }

  private:
    ScriptedSimServer& server_;
    bool failed_ = false;
    std::string progId_;
};

SimDataServerFactory ScriptedSimServer::Factory() {
    return [this](const std::string& progId) -> std::unique_ptr<SimDataServer> {
        log_.push_back("create " + progId);
        if (!At(progId).Creatable) return nullptr;
        return std::make_unique<ScriptedSimObject>(*this, progId);
    };
}

int ScriptedSimServer::Count(const std::string& entryPrefix) const {
    int n = 0;
    for (const std::string& e : log_)
        if (e.rfind(entryPrefix, 0) == 0) ++n;
    return n;
}

}  // namespace vp

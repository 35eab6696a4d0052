// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sim_data_server.h"
#include "tools/testsupport/scoped_environment.h"

namespace vp {
namespace {

TEST(SimServerSocket, TheVariableElseTheRuntimeFolderElseTheTemporaryFolder) {
    struct Case {
        std::optional<std::string> variable;
        std::optional<std::string> runtime;
        std::string expected;
    };
    // The user id in the name keeps the sockets of different users apart in the shared temporary
    // folder.
    const std::string own = "/tmp/vantorplanner-sim-" + std::to_string(::getuid()) + ".sock";
    // The first row shows the variable winning over the runtime folder; the third, that an empty
    // variable counts as none.
    const Case cases[] = {
        {"/srv/sim.sock", "/run/user/7", "/srv/sim.sock"},
        {std::nullopt, "/run/user/7", "/run/user/7/vantorplanner-sim.sock"},
        {"", "/run/user/7", "/run/user/7/vantorplanner-sim.sock"},
        {std::nullopt, std::nullopt, own},
    };
    for (const Case& c : cases) {
        testing::ScopedEnvironment environment;
        // Both are set for every row, even without a value, so the environment of the test run
        // does not decide the result.
        environment.Set("VANTORPLANNER_SIMLINK", c.variable);
        environment.Set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SimServerSocketPath(), c.expected);
    }
}

}  // namespace
}  // namespace vp

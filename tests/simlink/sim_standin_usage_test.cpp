// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in simulator's command line: an option without its value ends it at once with a
// usage error naming the option, never reading past the arguments or taking the next option
// for the value.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>

namespace vp {
namespace {

TEST(SimStandInUsage, AMissingValueIsAUsageErrorNamingTheOption) {
    struct Case {
        QStringList args;
        std::string message;
    };
    const Case cases[] = {
        {{"--socket"}, "sim_standin: missing value after --socket"},
        {{"--socket", "/srv/never.sock", "--route"}, "sim_standin: missing value after --route"},
        {{"--socket", "--route", "45,10;45,11"}, "sim_standin: missing value after --socket"},
        {{"--progid"}, "sim_standin: missing value after --progid"},
        {{"--bogus"}, "sim_standin: unknown option --bogus"},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(VP_SIM_STANDIN, c.args);
        ASSERT_TRUE(process.waitForFinished(10000)) << c.message;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.message;
        EXPECT_EQ(process.exitCode(), 2) << c.message;
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_EQ(err.rfind(c.message + "\n", 0), 0u) << err;
        EXPECT_NE(err.find("usage: sim_standin --socket PATH"), std::string::npos) << err;
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << c.message;
    }
}

}  // namespace
}  // namespace vp

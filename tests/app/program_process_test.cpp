// SPDX-License-Identifier: GPL-3.0-or-later
// The built program itself, started as a pilot's desktop starts it (its own main, on the offscreen
// screen) on a home folder made here, and ended by the system's request to end (SIGTERM, as a
// logout sends it): the program writes what the run changed into its settings file and leaves
// through its end handler with the code of a requested end.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/start/settings_file.h"
#include "platform/ini_file.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr int kRequestedEndCode = 1;  // what main returns for an end the pilot did not choose
// Generous bounds on waiting for a child process, never on how fast it is.
constexpr int kPollMs = 50;
constexpr int kPolls = 4000;
constexpr int kEndWaitMs = 120000;

// True when the process catches SIGTERM (its signal handler is installed), from /proc.
bool CatchesTerm(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const uint64_t caught = std::stoull(line.substr(7), nullptr, 16);
        return ((caught >> (SIGTERM - 1)) & 1U) != 0;
    }
    return false;
}

std::string TextOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        FileRegistryStore registry(registryFile);
        const fs::path repo = fs::path(VP_TEST_DATA_DIR) / ".." / "..";
        ASSERT_TRUE(demo::WriteDemoInstallation(repo, home, sim, registry, &error)) << error;
        // The plan files of a fresh home and the simulator's weather, so the start asks nothing.
        ASSERT_TRUE(demo::WriteEmptyPlanFiles(home, &error)) << error;
        std::ostringstream report;
        ASSERT_TRUE(fixtures::WriteDemoWeather(repo, home, sim, report, &error)) << error;
        CoreState core;
        core.HomeFolder = home.string();
        settingsFile = SettingsFilePath(core);
        // A choice of the last session that every end writes in its own form (-1 for on).
        std::ofstream(settingsFile) << "[Options]\r\nDesignWindowsStayOnTop5=7\r\n";
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // The program started on the home folder, its registry and simulator link in the test's
    // folder; true once it catches the system's request to end.
    bool Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTORPLANNER_REGISTRY", QString::fromStdString(registryFile.string()));
        env.insert("VANTORPLANNER_SIMLINK",
                   QString::fromStdString((root.path() / "sim.sock").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((root.path() / "config").string()));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(VP_PROGRAM, {QString::fromStdString(home.string())});
        if (!program.waitForStarted()) return false;
        for (int i = 0; i < kPolls; ++i) {
            if (CatchesTerm(program.processId())) return true;
            if (program.waitForFinished(kPollMs)) return false;
        }
        return false;
    }

    testing::TempFolder root;
    fs::path home = root.path() / "home";
    fs::path sim = root.path() / "sim";
    fs::path registryFile = root.path() / "registry.ini";
    fs::path settingsFile;
    QProcess program;
};

TEST_F(ProgramProcess, TheSystemsRequestToEndWritesTheSettingsAndEndsThroughTheEndHandler) {
    ASSERT_TRUE(Start()) << "the program did not start (exit code " << program.exitCode() << ")";
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(kEndWaitMs);
    ASSERT_TRUE(ended) << "the program did not end on the request";
    // Left through its end handler, not killed by the signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), kRequestedEndCode);
    // The settings of the run written at the end.
    EXPECT_EQ(IniReadInt(settingsFile, "Options", "DesignWindowsStayOnTop5", 0), -1)
        << TextOf(settingsFile);
}

}  // namespace
}  // namespace vp

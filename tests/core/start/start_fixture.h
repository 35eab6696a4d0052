// A home folder holding the executable, a registry in memory and silent message boxes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "core/start/program_settings.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

// Provides the common ground for the start tests: registry keys of the simulators and a fixture
// with its own home folder, registry, message boxes and CoreState. Tests register simulators or
// write the settings file first, then run the code under test on state.
inline constexpr const char* kFs95Key = "SOFTWARE\\Microsoft\\Games\\Flight Simulator\\6.0";
inline constexpr const char* kCfsKey =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Combat Flight Simulator\\1.00";
inline constexpr const char* kFs98Key =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1";
inline constexpr const char* kFs2000Key =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";

// Members are destroyed in reverse order, so folderGuard goes before home, while the folder still
// exists.
class StartFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The request outlives a single test, so it is cleared both before and after each one.
        ClearProgramEndRequest();
        // The start accepts a home folder only if the executable is in it; an empty file is
        // enough.
        home.Write(kExecutableFileName, "");
        state.HomeFolder = home.str();
    }
    void TearDown() override { ClearProgramEndRequest(); }

    void Register(const char* key, const char* value, const std::string& text) {
        registry.CreateAndSetValue(RegRoot::LocalMachine, key, value, text);
    }
    std::filesystem::path SettingsFile() const { return home.path() / "Vantroplanner.ini"; }

    TempFolder home;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    CurrentFolderGuard folderGuard;
    CoreState state;
};

}  // namespace vp::testing

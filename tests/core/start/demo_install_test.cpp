// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/demo_install.h"

#include <gtest/gtest.h>

#include "core/start/home_folder.h"
#include "core/start/simulators.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(DemoInstall, PreparesAFolderTheStartAccepts) {
    testing::TempFolder dir;
    auto exe = dir.Write("build/app/Vantorplanner", "binary");
    // The layout places the home at demo/home, the folder the test writes its own ini file into
    // below.
    auto layout = demo::LayoutOf(dir.path() / "demo");
    std::string error;
    ASSERT_TRUE(demo::PrepareDemoInstallation(layout, exe, &error)) << error;
    // Idempotent, and what is already there stays.
    dir.Write("demo/home/Vantroplanner.ini", "[Views]\r\nMap=0\r\n");
    ASSERT_TRUE(demo::PrepareDemoInstallation(layout, exe, &error)) << error;
    EXPECT_EQ(testing::ReadText(layout.home / "Vantroplanner.ini"), "[Views]\r\nMap=0\r\n");
    for (const char* sub : {"Scenery", "Weather", "Pilots"})
        EXPECT_TRUE(std::filesystem::is_directory(layout.sim / sub)) << sub;
    // read_symlink gives the link's stored target without resolving it, so the link has to hold
    // the path exactly as it was passed in.
    EXPECT_EQ(std::filesystem::read_symlink(layout.home / kExecutableFileName), exe);

    // The store opens the registry file that the preparation wrote, so the start below finds its
    // home and simulator through those entries alone.
    FileRegistryStore store(layout.registry);
    SetRegistryStore(&store);
    ScopedScriptedMessages messages;
    // InitHomeFolder makes the home the current folder, which would otherwise carry over into
    // later tests.
    testing::CurrentFolderGuard guard;
    ClearProgramEndRequest();
    CoreState state;
    ASSERT_TRUE(InitHomeFolder(state, ""));  // from the App Paths value
    EXPECT_EQ(state.HomeFolder, layout.home.string());
    DetectSimulators(state);
    EXPECT_EQ(state.PreferredSimulator, kSimFs2000);
    EXPECT_EQ(state.SimulatorTable[kSimFs2000].InstallPath, layout.sim.string());
    std::string value;
    EXPECT_EQ(store.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Top", value),
              kRegNotFound);  // the key exists, its values come with the first exit
    EXPECT_EQ(store.SetValue(RegRoot::LocalMachine, kProgramRegistryKey, "Top", "1"), kRegOk);
    // The registered pointer refers to a local object, so it is withdrawn before that object goes
    // out of scope.
    SetRegistryStore(nullptr);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(DemoInstall, HelpPagesOfTheRepositoryAreInstalledIntoTheHomeFolder) {
    testing::TempFolder dir;
    dir.Write("repo/Help/getting_started.htm", "<html>new</html>");
    dir.Write("repo/Help/Index.htm", "<html>index</html>");
    // An older page already in the home must be replaced, unlike the ini file above, which is
    // kept. Index.htm covers a page that is not there yet.
    dir.Write("home/Help/getting_started.htm", "<html>old</html>");
    std::string error;
    ASSERT_TRUE(demo::InstallHelpPages(dir.path() / "repo", dir.path() / "home", &error)) << error;
    EXPECT_EQ(testing::ReadText(dir.path() / "home/Help/getting_started.htm"), "<html>new</html>");
    EXPECT_EQ(testing::ReadText(dir.path() / "home/Help/Index.htm"), "<html>index</html>");
    EXPECT_FALSE(demo::InstallHelpPages(dir.path() / "nothing", dir.path() / "home", &error));
    // rfind with position 0 tests for a prefix: the message must begin with the Help folder that
    // was looked for, and whatever follows is left open.
    EXPECT_EQ(error.rfind("cannot read " + (dir.path() / "nothing" / "Help").string(), 0), 0u);
}

}  // namespace
}  // namespace vp

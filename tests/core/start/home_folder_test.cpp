// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/home_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/paths.h"
#include "tests/core/start/start_fixture.h"
#include "tools/testsupport/pilot_account.h"

namespace vp {
namespace {

using HomeFolder = testing::StartFixture;

constexpr const char* kAppPath =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vantorplanner.exe";

TEST_F(HomeFolder, NoCommandLineAndNoAppPathEndsWithFirstMessage) {
    EXPECT_FALSE(InitHomeFolder(state, ""));
    EXPECT_TRUE(ProgramEndRequested());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Could not read Application Path from registry !\r\n\r\n"
              "Please reinstall Vantorplanner or add Path to the Commandline.\r\n\r\n"
              "Error:\r\nThe system cannot find the file specified.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
}

TEST_F(HomeFolder, AppPathWithoutExecutableEndsWithSecondMessage) {
    testing::TempFolder empty;
    Register(kAppPath, "Path", empty.str());
    EXPECT_FALSE(InitHomeFolder(state, ""));
    EXPECT_TRUE(ProgramEndRequested());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Invalid Home Directory !\r\n    '" + empty.str() +
                  "'\r\n\r\nPlease check the registry key \r\n\r\n"
                  "   HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
                  "Paths\\Vantorplanner.exe\\Path\r\n\r\n"
                  "or add the correct Path to the Commandline.\r\n\r\n");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
}

TEST_F(HomeFolder, CommandLineWithoutExecutableIsRefusedLikeTheRegistryValue) {
    testing::TempFolder empty;
    Register(kAppPath, "Path", home.str());  // a good value is not consulted
    EXPECT_FALSE(InitHomeFolder(state, empty.str()));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("    '" + empty.str() + "'"), std::string::npos);
}

TEST_F(HomeFolder, AppPathValueIsUsedAndBecomesCurrentFolder) {
    Register(kAppPath, "Path", home.str());
    ASSERT_TRUE(InitHomeFolder(state, ""));
    EXPECT_EQ(state.HomeFolder, home.str());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(home.path()));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(HomeFolder, CommandLineLosesBlanksQuotesAndTrailingSeparator) {
    const std::string variants[] = {
        home.str(),
        "  " + home.str() + "  ",
        "\"" + home.str() + "\"",
        " \"" + home.str() + "/\" ",
        home.str() + "\\",
    };
    for (const auto& commandLine : variants) {
        CoreState s;
        ASSERT_TRUE(InitHomeFolder(s, commandLine)) << commandLine;
        EXPECT_EQ(s.HomeFolder, home.str()) << commandLine;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HomeFolder, RelativeCommandLineKeepsPointingAtTheHomeFolderOnceItIsCurrent) {
    home.Write("db/System/ProFlightAirlines.txt", "(None),0");
    const std::string name = home.path().filename().string();
    for (const std::string& commandLine : {name, "./" + name + "/", "\"" + name + "\""}) {
        std::filesystem::current_path(home.path().parent_path());
        CoreState s;
        ASSERT_TRUE(InitHomeFolder(s, commandLine)) << commandLine;
        EXPECT_EQ(s.HomeFolder, home.str()) << commandLine;
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(home.path()));
        // Files under the home folder are still found from the new current folder.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            NativePath(JoinProgramPath(s.HomeFolder, "db\\System\\ProFlightAirlines.txt"))))
            << commandLine;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// One run per home: while a run holds the home a second ends with its message, naming the
// folder, before it makes the home its current folder; once the first run's hold is gone (its
// end, however it came) the next start goes on.
TEST_F(HomeFolder, ASecondRunOnAHomeInUseEndsWithTheThirdMessageUntilTheFirstEnds) {
    CoreState first;
    ASSERT_TRUE(InitHomeFolder(first, home.str()));
    const std::filesystem::path before = home.path().parent_path();
    std::filesystem::current_path(before);

    CoreState second;
    EXPECT_FALSE(InitHomeFolder(second, " \"" + home.str() + "/\" "));
    EXPECT_TRUE(ProgramEndRequested());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Home Directory in use !\r\n    '" + home.str() +
                                            "'\r\n\r\nVantorplanner is already running on this "
                                            "directory.\r\nPlease use the running program, or "
                                            "close it and start again.\r\n");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
    EXPECT_EQ(std::filesystem::current_path(), before) << "the refused run went into the home";

    ClearProgramEndRequest();
    messages.Clear();
    first.HomeLock.reset();
    CoreState third;
    EXPECT_TRUE(InitHomeFolder(third, home.str()));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(ProgramEndRequested());
}

// The warning of a start that may write neither the home nor its lock file: why the home is not
// locked, and what to ask of its owner.
std::string NotLockedForThisAccount(const std::string& home) {
    return "Home Directory not locked !\r\n    '" + home +
           "'\r\n\r\nThis account may write neither this directory nor its lock file "
           "'Vantorplanner.lock', so Vantorplanner cannot lock the directory: a run of another "
           "account that starts while this one runs would not be noticed, and the two runs would "
           "undo each other's changes.\r\nPlease ask the directory's owner to let this account "
           "write the directory, or run Vantorplanner as the account that owns it. Until then, "
           "run only one Vantorplanner on this directory at a time.\r\n";
}

// A home its pilot may enter but neither list nor write gives no lock at all: the start warns
// once, naming the folder, and goes on into it.
TEST_F(HomeFolder, AHomeThatCannotBeLockedIsWarnedAboutOnceAndUsed) {
    const testing::ScopedFolderMode mode(home.path(), std::filesystem::perms::owner_exec |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_exec);
    const auto start = [&] {
        CoreState run;
        EXPECT_TRUE(InitHomeFolder(run, home.str()));
        EXPECT_FALSE(ProgramEndRequested());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, NotLockedForThisAccount(home.str()));
        EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
        EXPECT_EQ(std::filesystem::current_path(), home.path());
    };
    EXPECT_TRUE(testing::HoldsForThePilot(start)) << "the start as the pilot went otherwise";
}

// The system's request to end, as the program's handler takes it: while a message that such a
// request may close shows, the end is requested (and the box closed).
class EndRequestedWhileShown : public ScriptedMessages {
  public:
    EndRequestedWhileShown() { SetMessageService(this); }
    ~EndRequestedWhileShown() override { SetMessageService(nullptr); }
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        if (EndMessageShowing()) RequestProgramEnd();
        return ScriptedMessages::Show(text, buttons, icon, title);
    }
};

// A request to end that comes while the "not locked" warning shows ends the start there, as it
// ends a refused one: the home is neither held nor entered.
TEST_F(HomeFolder, ARequestToEndWhileTheNotLockedWarningShowsEndsTheStart) {
    const testing::ScopedFolderMode mode(home.path(), std::filesystem::perms::owner_exec |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_exec);
    const std::filesystem::path before = std::filesystem::current_path();
    const auto start = [&] {
        const EndRequestedWhileShown ending;
        CoreState run;
        EXPECT_FALSE(InitHomeFolder(run, home.str()));
        EXPECT_TRUE(ProgramEndRequested());
        ASSERT_EQ(ending.shown().size(), 1u);
        EXPECT_EQ(ending.shown()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(std::filesystem::current_path(), before) << "the ended start went in";
    };
    EXPECT_TRUE(testing::HoldsForThePilot(start)) << "the start as the pilot went otherwise";
}

// A home shared through its folders: its owner's run holds it, and another account may enter it
// but not write it (mode 0711, 0751, 0311). That account's start is refused as in use while the
// owner's run holds the home, and warned, with what to ask of the owner, once it ended.
TEST_F(HomeFolder, AHomeSharedThroughItsFoldersIsInUseWhileItsOwnersRunHoldsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "another account needs the test run as root";
    for (const unsigned mode : {0711U, 0751U, 0311U}) {
        SCOPED_TRACE("mode 0" + std::to_string(mode / 64) + std::to_string(mode / 8 % 8) +
                     std::to_string(mode % 8));
        std::filesystem::remove(home.path() / "Vantorplanner.lock");
        const testing::ScopedFolderMode shared(home.path(),
                                               static_cast<std::filesystem::perms>(mode));
        CoreState owners;
        ASSERT_TRUE(InitHomeFolder(owners, home.str()));
        const std::filesystem::path before = home.path().parent_path();
        std::filesystem::current_path(before);
        const auto refused = [&] {
            CoreState run;
            EXPECT_FALSE(InitHomeFolder(run, home.str()));
            EXPECT_TRUE(ProgramEndRequested());
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text.rfind("Home Directory in use !", 0), 0u)
                << messages.shown()[0].text;
            EXPECT_EQ(std::filesystem::current_path(), before) << "the refused run went in";
        };
        EXPECT_TRUE(testing::HoldsForThePilot(refused)) << "the start as the pilot went otherwise";
        owners.HomeLock.reset();
        const auto warned = [&] {
            CoreState run;
            EXPECT_TRUE(InitHomeFolder(run, home.str()));
            EXPECT_FALSE(ProgramEndRequested());
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, NotLockedForThisAccount(home.str()));
        };
        EXPECT_TRUE(testing::HoldsForThePilot(warned)) << "the start as the pilot went otherwise";
    }
}

// A start that cannot take the lock every other run meets ends with a message naming the lock
// file and what to do, before it makes the home its current folder: something not a plain file
// at the file's name, or another account's file its pilot may not write (in a home it may).
TEST_F(HomeFolder, ALockFileTheStartCannotLockEndsItWithAMessageNamingTheFile) {
    const std::string file = (home.path() / "Vantorplanner.lock").string();
    struct Row {
        const char* Name;
        std::function<void()> Plant;
        std::string Text;
        std::function<void()> Kept;  // what must be as it was after the start
    };
    const std::string notAFile =
        "Lock File is not a plain File !\r\n    '" + file +
        "'\r\n\r\nVantorplanner locks its directory with this file, and something else stands "
        "at its name (a link, a pipe, a device or a directory): it is neither opened nor "
        "followed.\r\nPlease remove it and start again: Vantorplanner then makes the file "
        "anew.\r\n";
    // A file of the pilot's own, the pilot's alone, with a second name at the lock file's.
    const std::filesystem::path own = home.path() / "own.txt";
    const std::string ownBytes = "the pilot's own file\n";
    constexpr auto kPilotsOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const Row rows[] = {
        {"a link at its name",
         [&] { std::filesystem::create_symlink(home.path() / "elsewhere", file); },
         notAFile,
         {}},
        {"a second name of the pilot's own file",
         [&] {
             std::ofstream(own, std::ios::binary) << ownBytes;
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(own.c_str(), testing::kPilotAccountId, testing::kPilotAccountId),
                           0);
             std::filesystem::permissions(own, kPilotsOnly);
             std::filesystem::create_hard_link(own, file);
         },
         notAFile,
         [&] {
             EXPECT_EQ(std::filesystem::status(own).permissions(), kPilotsOnly)
                 << "the pilot's file was widened";
             std::ifstream in(own, std::ios::binary);
             EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ownBytes);
         }},
        {"another account's file",
         [&] {
             std::ofstream(file).close();
             std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
         },
         "Lock File not writable !\r\n    '" + file +
             "'\r\n\r\nVantorplanner locks its directory with this file, and this account may "
             "not write it: another run on this directory would not be noticed.\r\nPlease have "
             "the file's owner make it writable for every account that uses this directory (or "
             "remove it while no Vantorplanner runs there), and start again.\r\n",
         {}},
    };
    const testing::ScopedFolderMode mode(home.path(), std::filesystem::perms::all);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::filesystem::remove(file);
        row.Plant();
        const std::filesystem::path before = std::filesystem::current_path();
        const auto start = [&] {
            CoreState run;
            EXPECT_FALSE(InitHomeFolder(run, home.str()));
            EXPECT_TRUE(ProgramEndRequested());
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, row.Text);
            EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
            EXPECT_EQ(std::filesystem::current_path(), before) << "the refused run went in";
        };
        EXPECT_TRUE(testing::HoldsForThePilot(start)) << "the start as the pilot went otherwise";
        if (row.Kept) row.Kept();
    }
}

TEST(HomeFolderText, TrailingSeparatorsGoExceptAtRoots) {
    EXPECT_EQ(WithoutTrailingSeparator("C:\\Vantorplanner\\"), "C:\\Vantorplanner");
    EXPECT_EQ(WithoutTrailingSeparator("/opt/vp//"), "/opt/vp");
    EXPECT_EQ(WithoutTrailingSeparator("C:\\"), "C:\\");
    EXPECT_EQ(WithoutTrailingSeparator("/"), "/");
    EXPECT_EQ(HomeFolderFromCommandLine("  \"/a b/c\"  "), "/a b/c");
    EXPECT_EQ(HomeFolderFromCommandLine("\"\"/x\"\""), "\"/x\"");
    EXPECT_EQ(HomeFolderFromCommandLine("   "), "");
}

}  // namespace
}  // namespace vp

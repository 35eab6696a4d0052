// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using testing::ReadText;
using testing::TempFolder;

// The key is given without its root, which is passed apart as RegRoot; in the file the two are
// joined into one section name, as in [HKEY_LOCAL_MACHINE\SOFTWARE\...].
constexpr const char* kKey = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";

// Runs each test on a file store in its own temporary folder. The members depend on their order:
// file is built from dir, and store from file. No registry.ini exists until a test writes one, so
// a test can also check that nothing created it. TearDown takes the store out of use before the
// member it points to is destroyed.
class FileRegistry : public ::testing::Test {
  protected:
    TempFolder dir;
    std::filesystem::path file = dir.path() / "registry.ini";
    FileRegistryStore store{file};
    void SetUp() override { SetRegistryStore(&store); }
    void TearDown() override { SetRegistryStore(nullptr); }
};

TEST_F(FileRegistry, ReadsValuesIgnoringCase) {
    dir.Write("registry.ini",
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
              "Simulator\\7.0]\r\npath=/sims/fs2000\r\n");
    // Starts non-empty, so the check below proves that a successful read clears an earlier error.
    std::string error = "old";
    EXPECT_EQ(
        RegReadString(RegRoot::LocalMachine,
                      "software\\microsoft\\microsoft games\\flight simulator\\7.0", "PATH", error),
        "/sims/fs2000");
    EXPECT_EQ(error, "");
}

TEST_F(FileRegistry, FailedReadGivesSystemTextAndCreatesNothing) {
    std::string error;
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kKey, "path", error), "");
    EXPECT_EQ(error, "The system cannot find the file specified.");
    EXPECT_FALSE(std::filesystem::exists(file));

    // Now the file exists, and the two reads miss at different depths: first the key is absent,
    // then the key is there but has no value B. Both give the same text as a missing file.
    dir.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\nA=1\r\n");
    std::string before = ReadText(file);
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kKey, "path", error), "");
    EXPECT_EQ(error, "The system cannot find the file specified.");
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "SOFTWARE\\Other", "B", error), "");
    EXPECT_EQ(error, "The system cannot find the file specified.");
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(FileRegistry, ValueOfBufferSizeOrMoreFails) {
    // Written through the store itself, which creates the key and takes both lengths; the limit is
    // met only on reading. 511 characters come back whole, while 512 give an empty string and an
    // error, not a shortened value.
    ASSERT_EQ(store.CreateAndSetValue(RegRoot::LocalMachine, kKey, "fits", std::string(511, 'a')),
              kRegOk);
    ASSERT_EQ(store.CreateAndSetValue(RegRoot::LocalMachine, kKey, "long", std::string(512, 'a')),
              kRegOk);
    std::string error;
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kKey, "fits", error).size(), 511u);
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kKey, "long", error), "");
    EXPECT_EQ(error, "More data is available.");
}

TEST_F(FileRegistry, WriteNeedsAnExistingKey) {
    std::string error;
    EXPECT_FALSE(RegWriteString(RegRoot::LocalMachine, kProgramRegistryKey, "Top", "10", error));
    EXPECT_EQ(error, "The system cannot find the file specified.");
    EXPECT_FALSE(std::filesystem::exists(file));

    // A section line without any values is enough for the key to exist, so the same write now
    // succeeds.
    dir.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvenstack\\Vantorplanner]\r\n");
    EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kProgramRegistryKey, "Top", "10", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kProgramRegistryKey, "top", error), "10");
    // A second store on the same file sees the value: it lives in the file.
    FileRegistryStore again(file);
    std::string value;
    EXPECT_EQ(again.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Top", value), kRegOk);
    EXPECT_EQ(value, "10");
}

TEST(RegistryNumber, NumbersRoundAndBadTextsGiveDefault) {
    ScopedMemoryRegistry reg;
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Spaces around a number are
    // accepted, but trailing letters, hex and nan give the default of 99.
    const Case cases[] = {{"465", 465},   {"-20", -20}, {"12.5", 12}, {"13.5", 14},
                          {" 300 ", 300}, {"abc", 99},  {"", 99},     {"12abc", 99},
                          {"0x10", 99},   {"nan", 99},  {"1e3", 1000}};
    for (const auto& c : cases) {
        // Each pass overwrites the same value, so every text is read under the one name.
        reg.CreateAndSetValue(RegRoot::LocalMachine, kProgramRegistryKey, "Width", c.text);
        EXPECT_EQ(RegReadNumber("Width", 99), c.expected) << "text '" << c.text << "'";
    }
    EXPECT_EQ(RegReadNumber("Missing", 77), 77);
}

TEST(RegistryPath, EnvironmentChoosesTheFile) {
    const char* savedReg = std::getenv("VANTORPLANNER_REGISTRY");
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointers getenv returned.
    std::string keepReg = savedReg ? savedReg : "";
    std::string keepXdg = savedXdg ? savedXdg : "";

    setenv("VANTORPLANNER_REGISTRY", "/srv/x/reg.ini", 1);
    EXPECT_EQ(DefaultRegistryPath(), std::filesystem::path("/srv/x/reg.ini"));
    {
        // A relative name stays where the program was started, whatever folder is current.
        testing::TempFolder elsewhere;
        // Declared after the temporary folder, so it is destroyed before that folder is.
        testing::CurrentFolderGuard guard;
        std::filesystem::current_path(elsewhere.path());
        setenv("VANTORPLANNER_REGISTRY", "demo/registry.ini", 1);
        EXPECT_EQ(DefaultRegistryPath(), ProgramStartFolder() / "demo" / "registry.ini");
        EXPECT_TRUE(DefaultRegistryPath().is_absolute());
        // Without this difference, a path resolved against the current folder would pass the check
        // above too.
        EXPECT_NE(ProgramStartFolder(), std::filesystem::current_path());
    }
    unsetenv("VANTORPLANNER_REGISTRY");
    setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
    EXPECT_EQ(DefaultRegistryPath(), std::filesystem::path("/srv/cfg/vantorplanner/registry.ini"));

    // Needs no else branch: the variable is already unset at this point.
    if (savedReg) setenv("VANTORPLANNER_REGISTRY", keepReg.c_str(), 1);
    if (savedXdg) {
        setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace vp

// SPDX-License-Identifier: GPL-3.0-or-later
// Suites that leave the process changed at each boundary the test main watches, for the checks
// that the watch names them (tests/CMakeLists.txt runs each one alone and reads the report).
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProbeCleanSuite, LeavesNothing) {
    ::setenv("VP_PROBE_VARIABLE", "for the test only", 1);
    ::unsetenv("VP_PROBE_VARIABLE");
}

TEST(ProbeTestLeaves, AVariable) {
    ::setenv("VP_PROBE_VARIABLE", "left by the test", 1);
}

class ProbeSuiteSetUpLeaves : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ::setenv("VP_PROBE_VARIABLE", "left by the suite set-up", 1); }
};
TEST_F(ProbeSuiteSetUpLeaves, NothingItself) {}

class ProbeSuiteTearDownLeaves : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { ::setenv("VP_PROBE_VARIABLE", "left by the tear-down", 1); }
};
TEST_F(ProbeSuiteTearDownLeaves, NothingItself) {}

// Registered only when asked for, so that the other probes run without it.
class LeavingEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ::setenv("VP_PROBE_VARIABLE", "left by the environment", 1); }
};
bool Asked() {
    const char* asked = std::getenv("VP_PROBE_ENVIRONMENT");
    return asked && *asked == '1';
}
const bool kEnvironment = Asked() && ::testing::AddGlobalTestEnvironment(new LeavingEnvironment);

TEST(ProbeEnvironmentLeaves, NothingItself) {}

}  // namespace

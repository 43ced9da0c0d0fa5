// Every test program keeps what the program writes for its user (history,
// automatic backups, swap recovery files, settings) in a home folder of its
// own for the whole run, removed at its end: a test run by hand, outside the
// test script, never writes into the home of whoever runs it.
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace calyra::test {
namespace {

class HomeOfTheRun : public ::testing::Environment {
public:
    void SetUp() override { home = std::make_unique<ScratchHome>(); }
    void TearDown() override { home.reset(); }

private:
    std::unique_ptr<ScratchHome> home;
};

// GoogleTest owns the environment once it is added.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new HomeOfTheRun);

} // namespace
} // namespace calyra::test

/*
 * Feeds plug and unplug changes to HotPlugRule::respond, together with a window state, and
 * compares the one response that comes back. The helpers build the state: connectedTo or
 * notConnected gives the base and with() raises one flag on it. A running operation or an expected
 * restart turns both a departure and an arrival into no response, while unwritten edits or a
 * backup file turn an arrival into a message instead of a connection.
 */
#include "session/HotPlugRule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

using Change = HotPlugRule::Change;
using Response = HotPlugRule::Response;
using State = HotPlugRule::WindowState;

// The argument tells whether the shown pedal is attached once the change has happened. A departure
// with true therefore means another pedal left, and with false the shown one.
State connectedTo(bool stillAttached)
{
    State state;
    state.connected = true;
    state.shownPedalAttached = stillAttached;
    return state;
}

State notConnected()
{
    return State {};
}

// Works on a copy, so the base state stays as it was. Calls can be nested to raise a second flag.
State with(State state, bool State::*flag)
{
    state.*flag = true;
    return state;
}

struct PlugCase {
    const char* name;
    Change change;
    State window;
    Response response;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlugCase.
void PrintTo(const PlugCase& plugCase, std::ostream* out)
{
    *out << plugCase.name;
}

class HotPlugResponse : public ::testing::TestWithParam<PlugCase> { };

TEST_P(HotPlugResponse, FollowsThePedalWithoutLosingTheUsersWork)
{
    EXPECT_EQ(HotPlugRule::respond(GetParam().change, GetParam().window), GetParam().response);
}

INSTANTIATE_TEST_SUITE_P(Cases, HotPlugResponse,
    ::testing::Values(PlugCase { "shown_pedal_left", Change::left, connectedTo(false), Response::showNotConnected },
        PlugCase { "another_pedal_left", Change::left, connectedTo(true), Response::nothing },
        PlugCase { "left_while_not_connected", Change::left, notConnected(), Response::nothing },
        PlugCase { "left_during_an_update_restart", Change::left, with(connectedTo(false), &State::restartExpected),
            Response::nothing },
        PlugCase {
            "left_during_a_job", Change::left, with(connectedTo(false), &State::operationRunning), Response::nothing },
        PlugCase { "arrived_while_idle", Change::arrived, notConnected(), Response::connect },
        PlugCase { "arrived_after_the_shown_one_left", Change::arrived, connectedTo(false), Response::connect },
        PlugCase { "arrived_during_a_job", Change::arrived, with(notConnected(), &State::operationRunning),
            Response::nothing },
        PlugCase { "came_back_from_an_update_restart", Change::arrived, with(notConnected(), &State::restartExpected),
            Response::nothing },
        PlugCase { "arrived_over_unwritten_edits", Change::arrived, with(notConnected(), &State::unwrittenEdits),
            Response::tellPedalBack },
        PlugCase { "arrived_while_on_a_backup_file", Change::arrived, with(notConnected(), &State::onBackupFile),
            Response::tellPedalBack },
        PlugCase { "another_arrived_beside_the_shown_one", Change::arrived, connectedTo(true), Response::nothing }),
    [](const ::testing::TestParamInfo<PlugCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra

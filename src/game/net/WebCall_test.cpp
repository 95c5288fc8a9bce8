// Awaited endpoint calls against a loopback peer: each call has its own request and result, and
// the retry dialog resends the same request while the caller keeps waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <thread>

#include "engine/net/testing/TestPeer.h"
#include "engine/ui/Button.h"
#include "game/net/api/ElementAddAPI.h"
#include "game/net/api/ElementGetAPI.h"
#include "game/testing/NetTestWorld.h"

namespace game {
namespace {

using engine::TestPeer;

// Builds a success body (`result` 0) for one element; ElementAnswer(5, 2) ends in
// "element_id":5,"count":2 and two braces, the last of which closes the outer object.
std::string ElementAnswer(int id, int count) {
    return R"({"result":0,"message":"","server_at":"","element":{"element_id":)" +
           std::to_string(id) + R"(,"count":)" + std::to_string(count) + "}}";
}

// Fixture whose Await runs a call as a routine, so a test can start it, go on driving the world,
// and look at the optional to see whether the call has finished.
class WebCallTest : public testing::PeerTest {
protected:
    // Starts `call` on the web API manager's object; its result lands in `into`.
    template <typename Result>
    void Await(engine::Co<Result> call, std::optional<Result>& into) {
        // The lambda captures nothing and takes both values as parameters, because parameters are
        // kept in the coroutine frame while captures would die with this temporary closure at the
        // first suspension. `out` is still a reference, so the optional passed to Await must
        // outlive the routine.
        world.api().StartRoutine(
            [](engine::Co<Result> pending, std::optional<Result>& out) -> engine::Routine {
                out = co_await std::move(pending);
            }(std::move(call), into));
    }
};

// Two calls on the same endpoint object are in flight together; the distinct pairs 7/70 and 8/80
// would expose an answer delivered to the wrong caller.
TEST_F(WebCallTest, OverlappingCallsOfOneEndpointEachGetTheirOwnAnswer) {
    // The first call's answer is held back, so the second one's arrives first.
    peer->SetHandler([](const TestPeer::Request& request) {
        // The path selects the answer, not the arrival order, so the pairing holds whichever
        // request reaches the peer first.
        const bool first = request.target == "/element/7";
        if (first) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return TestPeer::Response{200,
                                  {{"Content-Type", "application/json"}},
                                  ElementAnswer(first ? 7 : 8, first ? 70 : 80)};
    });
    ElementGetAPI* elementGet = world.api().elementGet();
    std::optional<ElementGetAPI::Result> first;
    std::optional<ElementGetAPI::Result> second;
    Await(elementGet->Call(7), first);
    Await(elementGet->Call(8), second);
    ASSERT_TRUE(world.RunUntil([&] { return first && second; }));

    ASSERT_TRUE(first->isAnswered());
    ASSERT_TRUE(second->isAnswered());
    EXPECT_EQ(first->response.element.elementId, 7);
    EXPECT_EQ(first->response.element.count, 70);
    EXPECT_EQ(second->response.element.elementId, 8);
    EXPECT_EQ(second->response.element.count, 80);
    // Two calls make two requests: neither was merged with the other or sent again.
    EXPECT_EQ(peer->requestCount(), 2u);
}

TEST_F(WebCallTest, ACallerAwaitsThroughARetryAndGetsTheFinalAnswer) {
    peer->SetBehaviour(TestPeer::Behaviour::Drop);
    std::optional<ElementAddAPI::Result> result;
    Await(world.api().elementAdd()->Call(5, -3), result);
    ASSERT_TRUE(world.RunUntil([&] { return world.okDialog().isOpen(); }));
    // While the dialog is open the call is still suspended, so nothing has been written to
    // `result`.
    EXPECT_FALSE(result);
    EXPECT_TRUE(world.log.Contains("Network Error", base::Log::Level::Warning));

    // A second caller changes the shared endpoint's fields; the retry must not see them.
    world.api().elementAdd()->elementId = 9;
    world.api().elementAdd()->count = 100;
    // The peer must answer again before the button is pressed, or the retry would be dropped like
    // the first attempt.
    peer->SetBehaviour(TestPeer::Behaviour::Answer);
    Answer(ElementAnswer(5, 2));
    world.okDialog().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world.RunUntil([&] { return result.has_value(); }));

    ASSERT_TRUE(result->isAnswered());
    EXPECT_EQ(result->response.element.count, 2);
    const auto requests = peer->requests();
    // The peer records the dropped attempt too, so the two requests are the original and its
    // retry.
    ASSERT_EQ(requests.size(), 2u);
    // Both must carry the arguments of Call(5, -3), not the 9 and 100 written to the fields in
    // between.
    for (const auto& request : requests) {
        EXPECT_EQ(request.target, "/element/5/-3");
        ASSERT_EQ(request.parts.size(), 1u);
        EXPECT_EQ(request.parts[0].body, "{}");
    }
}

// The requests are compared by index at the end: 0 and 1 are the first action and its retry, 2 is
// the second action, 3 and 4 are the callback action and its retry, and 5 is the read.
TEST_F(WebCallTest, EachActionThatAddsOrSpendsHasItsOwnKeyAndItsRetriesTheSame) {
    // An awaited call: dropped once, retried from the dialog, then a second action.
    peer->SetBehaviour(TestPeer::Behaviour::Drop);
    std::optional<ElementAddAPI::Result> first;
    Await(world.api().elementAdd()->Call(5, -1), first);
    ASSERT_TRUE(world.RunUntil([&] { return world.okDialog().isOpen(); }));
    peer->SetBehaviour(TestPeer::Behaviour::Answer);
    Answer(ElementAnswer(5, 2));
    world.okDialog().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world.RunUntil([&] { return first.has_value(); }));
    std::optional<ElementAddAPI::Result> second;
    Await(world.api().elementAdd()->Call(5, -1), second);
    ASSERT_TRUE(world.RunUntil([&] { return second.has_value(); }));

    // The fields-and-callbacks layer: dropped once, retried from the dialog.
    peer->SetBehaviour(TestPeer::Behaviour::Drop);
    ElementAddAPI* legacy = world.api().elementAdd();
    legacy->elementId = 5;
    legacy->count = -1;
    legacy->OnClick();
    // Three requests came before, so the dropped one is the fourth. The count alone could be
    // reached before the failure opens the dialog, whose button is pressed next.
    ASSERT_TRUE(
        world.RunUntil([&] { return peer->requestCount() == 4 && world.okDialog().isOpen(); }));
    peer->SetBehaviour(TestPeer::Behaviour::Answer);
    world.okDialog().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world.RunUntil([&] { return peer->requestCount() == 5; }));
    // A read carries no key.
    std::optional<ElementGetAPI::Result> read;
    Await(world.api().elementGet()->Call(5), read);
    ASSERT_TRUE(world.RunUntil([&] { return read.has_value(); }));

    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 6u);
    std::vector<std::string> keys;
    for (size_t i = 0; i < 5; ++i) {
        const auto key = requests[i].GetHeader("Idempotency-Key");
        // Ends the test on a missing header, since the key is dereferenced next; the streamed
        // index tells which request lacked it.
        ASSERT_TRUE(key) << i;
        // The form of a random (version 4) UUID in lowercase: hex groups of 8, 4, 4, 4 and 12
        // digits, the third starting with 4 and the fourth with 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(
            *key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << *key;
        keys.push_back(*key);
    }
    EXPECT_EQ(keys[0], keys[1]);  // the retry
    // Requests 0 and 2 both come from Call(5, -1), so the key belongs to the action and not to its
    // arguments.
    EXPECT_NE(keys[2], keys[0]);  // another action
    EXPECT_EQ(keys[3], keys[4]);  // the legacy retry
    EXPECT_NE(keys[3], keys[2]);
    EXPECT_FALSE(requests[5].HasHeader("Idempotency-Key"));
}

// One row of the answer table: the body the peer sends, then the outcome and result code the
// caller must see. `name` becomes part of the test's name, so it has to be unique and made of
// characters GoogleTest accepts there.
struct AnswerCase {
    const char* name;
    const char* body;
    CallOutcome outcome;
    int result;
};

class WebCallAnswerTest : public WebCallTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WebCallAnswerTest, YieldsOneOutcomePerAnswer) {
    const AnswerCase& c = GetParam();
    Answer(c.body);
    std::optional<ElementGetAPI::Result> result;
    Await(world.api().elementGet()->Call(3), result);
    ASSERT_TRUE(world.RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, c.outcome);
    EXPECT_EQ(result->result, c.result);
    // Nothing but a transport failure opens the retry dialog.
    EXPECT_FALSE(world.okDialog().isOpen());
}

// A code other than 0 (10500000) is passed on to the caller as Refused, while a body that can't be
// read as a response yields Malformed with code 0. NoElement shows that a success code is not
// enough when the element is absent.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebCallAnswerTest,
    ::testing::Values(
        AnswerCase{
            "Answered",
            R"({"result":0,"message":"","server_at":"","element":{"element_id":3,"count":1}})",
            CallOutcome::Answered, 0},
        AnswerCase{"Refused", R"({"result":10500000,"message":"no such element","server_at":""})",
                   CallOutcome::Refused, 10500000},
        AnswerCase{"NotJson", "not json", CallOutcome::Malformed, 0},
        AnswerCase{"NoElement", R"({"result":0,"message":"","server_at":""})",
                   CallOutcome::Malformed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

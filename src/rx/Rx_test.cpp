/*
 * Exercises the observable streams and the tweens. The stream tests push values by hand and
 * compare what was collected straight away, since delivery is synchronous and needs no frame loop.
 * The tween tests start a player on a virtual clock with one scene holding a panel, then run
 * frames or seconds and read the transform, the draw count or the idle time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "rx/Subject.h"
#include "rx/Tween.h"

namespace rx {
namespace {

TEST(ReactivePropertyTest, DeliversTheCurrentValueThenDistinctChanges) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](const int& v) { seen.push_back(v); });
    property.SetValue(5);
    property.SetValue(7);
    // Forcing skips the equality check of SetValue, so 7 arrives a second time.
    property.SetValueAndForceNotify(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 7}));
    subscription.Dispose();
    property.SetValue(9);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ObservableTest, OperatorsComposeOverASubject) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto subscription = subject.AsObservable()
                            .Skip(1)
                            .Where([](const int& v) { return v % 2 == 0; })
                            .Select([](const int& v) { return std::to_string(v * 10); })
                            .Take(2)
                            .Subscribe([&](const std::string& v) { seen.push_back(v); });
    // Skip drops 2, Where drops 3, 4 and 6 become "40" and "60", and Take has nothing left for 8.
    for (int v : {2, 3, 4, 6, 8}) subject.OnNext(v);
    EXPECT_EQ(seen, (std::vector<std::string>{"40", "60"}));
}

TEST(ObservableTest, SkippingTheValueGivenAtSubscription) {
    ReactiveProperty<std::string> name("first");
    std::vector<std::string> seen;
    SubscriptionBag bag;
    // The property delivers its current value during Subscribe, so Skip(1) uses itself up on
    // "first".
    bag += name.AsObservable().Skip(1).Subscribe([&](const std::string& v) { seen.push_back(v); });
    name.SetValue("second");
    bag.Clear();
    name.SetValue("third");
    EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
}

TEST(TweenTest, MovesLocallyOverTimeAndCallsBackOnce) {
    engine::Player player(std::make_unique<engine::VirtualClock>());
    player.sceneManager().RegisterScene("S",
                                        [](engine::Scene& scene) { scene.CreateRoot("Panel"); });
    engine::Scene* scene = player.Start("S");
    engine::GameObject& panel = *scene->Find("Panel");
    int completions = 0;
    TweenParameters parameters;
    parameters.y = 300;
    parameters.time = 0.5f;
    parameters.isLocal = true;
    parameters.ease = TweenParameters::Ease::Linear;
    parameters.onComplete = [&] { ++completions; };
    Tween& tween = Tween::MoveTo(panel, parameters);
    // Half of 0.5 s on a linear curve gives 150. The tolerance of 15 equals 0.025 s of movement.
    player.RunFor(0.25);
    EXPECT_NEAR(panel.transform().localPosition().y, 150, 15);
    // Runs to 0.75 s, past the end, so this also shows that the value stops at 300.
    player.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 300);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 0);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_EQ(completions, 1);

    TweenParameters scale;
    scale.x = 2;
    // With neither time nor delay the tween finishes inside ScaleTo, so no frame has to run before
    // the checks.
    scale.time = 0;
    Tween::ScaleTo(panel, scale);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(panel.transform().localScale().y, 1);
}

TEST(TweenTest, DrawsEveryFrameWhileRunningIncludingItsDelayAndNotAfter) {
    engine::Player player(std::make_unique<engine::VirtualClock>());
    player.sceneManager().RegisterScene("S",
                                        [](engine::Scene& scene) { scene.CreateRoot("Panel"); });
    engine::Scene* scene = player.Start("S");
    int draws = 0;
    engine::Subscription counting = player.render.Subscribe([&] { ++draws; });
    player.RunFrames(60);
    EXPECT_EQ(draws, 1);  // the first frame only

    TweenParameters parameters;
    parameters.x = 100;
    parameters.time = 0.5f;
    parameters.delay = 0.5f;
    Tween::MoveTo(*scene->Find("Panel"), parameters);
    player.RunFrames(1);
    // Waiting out the delay moves nothing, but the loop must not sleep through it.
    EXPECT_EQ(player.idleSeconds(), 0.0);
    draws = 0;
    // Delay and move last 0.5 s each and both halves must draw; one of those frames already ran
    // before the count was reset.
    player.RunFrames(60);
    EXPECT_GE(draws, 28);
    EXPECT_LE(draws, 31);
    draws = 0;
    player.RunFrames(60);
    EXPECT_EQ(draws, 0);
    // A finished tween returns from Update before requesting a frame, so nothing here keeps the
    // loop awake.
    EXPECT_EQ(player.idleSeconds(), engine::FrameSchedule::Never);
}

}  // namespace
}  // namespace rx

/*
 * Checks life-cycle order, activity, rect layout, scene loading and freeing through a Player
 * driven by a virtual clock. Each test registers a builder function for its scene, starts it and
 * moves on with frames run by hand. Helper components write what happens to them into the
 * fixture's trace, which the tests compare with the exact calls expected, so an extra or misplaced
 * call fails as well as a lacking one.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Player.h"

namespace engine {
namespace {

// Writes every life-cycle call into a shared trace, prefixed with its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& trace, std::string name)
        : m_trace(trace), m_name(std::move(name)) {}
    void Awake() override { m_trace.push_back(m_name + ".Awake"); }
    void OnEnable() override { m_trace.push_back(m_name + ".OnEnable"); }
    void Start() override { m_trace.push_back(m_name + ".Start"); }
    void Update() override { m_trace.push_back(m_name + ".Update"); }
    void OnDisable() override { m_trace.push_back(m_name + ".OnDisable"); }
    void OnDestroy() override { m_trace.push_back(m_name + ".OnDestroy"); }
    std::string configured;

private:
    std::vector<std::string>& m_trace;
    std::string m_name;
};

// Copies the field during Awake, so `seen` tells whether the builder's value was already there at
// that moment.
class AwakeReadsField : public Component {
public:
    void Awake() override { seen = configured; }
    std::string configured, seen;
};

// Has no behaviour; it exists to be found by its type.
class Marker : public Component {};

// Looks the scenes over as it is freed, as a last save that asks a singleton for its key does.
class LooksAroundWhenFreed : public Component {
public:
    LooksAroundWhenFreed(SceneManager& scenes, std::vector<std::string>& trace)
        : m_scenes(scenes), m_trace(trace) {}
    ~LooksAroundWhenFreed() override {
        int seen = 0;
        // Counts the components still reachable through the scenes, inactive ones included. The
        // one being freed has left its list and is not counted.
        m_scenes.VisitComponents(true, [&seen](Component&) {
            ++seen;
            return true;
        });
        // Gives text such as "marker of 1": whether a Marker was found, then the number of
        // components seen.
        m_trace.push_back(std::string(m_scenes.FindObjectOfType<Marker>(true) ? "marker" : "none") +
                          " of " + std::to_string(seen));
    }

private:
    SceneManager& m_scenes;
    std::vector<std::string>& m_trace;
};

class GameObjectTest : public testing::Test {
protected:
    GameObjectTest() : player(std::make_unique<VirtualClock>()) {}
    // Before the player: the scenes it unloads at the end still write here.
    std::vector<std::string> trace;
    Player player;
};

TEST_F(GameObjectTest, SceneBuildWakesComponentsAfterTheBuilderSetTheirFields) {
    player.sceneManager().RegisterScene("S", [](Scene& scene) {
        auto& reader = scene.CreateRoot("A").AddComponent<AwakeReadsField>();
        // Set after AddComponent has returned, so the test holds only if Awake waits until the
        // builder is done.
        reader.configured = "set by the builder";
    });
    Scene* scene = player.Start("S");
    EXPECT_EQ(scene->FindComponent<AwakeReadsField>()->seen, "set by the builder");
}

TEST_F(GameObjectTest, LifeCycleRunsInOrderAndDestroyWaitsForTheFrameEnd) {
    player.sceneManager().RegisterScene(
        "S", [this](Scene& scene) { scene.CreateRoot("A").AddComponent<Recorder>(trace, "a"); });
    Scene* scene = player.Start("S");
    player.RunFrame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    trace.clear();
    GameObject* object = scene->Find("A");
    GameObject::Destroy(object);
    // Destroy has only marked the object: no hook has run, yet the lookup below already passes
    // over it.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(scene->Find("A"), nullptr);
    player.RunFrame(0.016f);
    // There is no "a.Update", since a marked object is inactive for the frame that removes it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(scene->roots().empty());
}

TEST_F(GameObjectTest, InactiveObjectsWakeWhenFirstActivated) {
    player.sceneManager().RegisterScene("S", [this](Scene& scene) {
        GameObject& parent = scene.CreateRoot("Parent");
        // Switched off before the child exists, so the child is at no time active in the hierarchy
        // during the build.
        parent.SetActive(false);
        parent.CreateChild("Child").AddComponent<Recorder>(trace, "child");
    });
    Scene* scene = player.Start("S");
    player.RunFrame(0.016f);
    EXPECT_TRUE(trace.empty());
    scene->Find("Parent")->SetActive(true);
    // Both hooks run inside SetActive. Start is not in the trace, as no frame has run since.
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    scene->Find("Parent")->SetActive(false);
    EXPECT_EQ(trace.back(), "child.OnDisable");
    // The child's own flag is still true; it is skipped because its parent is off. Passing true
    // leaves that check out.
    EXPECT_EQ(scene->Find("Parent/Child")->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(scene->Find("Parent/Child")->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(GameObjectTest, RectTransformPlacesChildrenByAnchorsAndPivot) {
    player.sceneManager().RegisterScene("S", [](Scene& scene) {
        GameObject& root = scene.CreateRoot("Canvas");
        // The root is centred on the origin, so its edges lie at 960 and 540 on either side.
        root.transform().SetRootSize({1920, 1080});
        GameObject& corner = root.CreateChild("Corner");
        corner.transform().SetAnchoredRect({1, 1}, {-10, -10}, {100, 50});
        // With the pivot in the upper right corner, the offset of -10 places that corner itself
        // and the size extends left and down from it.
        corner.transform().SetPivot({1, 1});
        GameObject& fill = root.CreateChild("Fill");
        fill.transform().SetFill();
        GameObject& turned = fill.CreateChild("Turned");
        turned.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {100, 50});
        turned.transform().SetLocalRotation(90);
        turned.transform().SetLocalScale({2, 2, 1});
    });
    Scene* scene = player.Start("S");
    const auto corners = scene->Find("Canvas/Corner")->transform().GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, 950);  // upper right: 960 - 10
    // 540 - 10. The lower left corner follows from the size: 950 - 100 = 850 and 530 - 50 = 480.
    EXPECT_FLOAT_EQ(corners[2].y, 530);
    EXPECT_FLOAT_EQ(corners[0].x, 850);
    EXPECT_FLOAT_EQ(corners[0].y, 480);
    EXPECT_EQ(scene->Find("Canvas/Fill")->transform().rect().size(), Vector2(1920, 1080));

    const auto turned = scene->Find("Canvas/Fill/Turned")->transform().GetWorldCorners();
    // 100x50 doubled and turned a quarter: 100 wide in y, 200 in x.
    EXPECT_NEAR(turned[0].x, 50, 1e-3);
    // The lower left corner starts at (-50, -25) and doubles to (-100, -50). A quarter turn takes
    // (x, y) to (-y, x), which gives (50, -100).
    EXPECT_NEAR(turned[0].y, -100, 1e-3);
    // The turned box reaches 100 up and down but only 50 to each side, so (0, 90) is inside and
    // (90, 0) is outside.
    EXPECT_TRUE(scene->Find("Canvas/Fill/Turned")->transform().ContainsWorldPoint({0, 90}));
    EXPECT_FALSE(scene->Find("Canvas/Fill/Turned")->transform().ContainsWorldPoint({90, 0}));
}

TEST_F(GameObjectTest, AdditiveLoadsCompleteOnALaterFrameWithProgress) {
    player.sceneManager().RegisterScene("Base", [](Scene&) {});
    player.sceneManager().RegisterScene("Extra", [](Scene& scene) { scene.CreateRoot("X"); });
    player.Start("Base");
    auto operation = player.sceneManager().LoadSceneAsync("Extra");
    ASSERT_TRUE(operation);
    int completions = 0;
    // Counting the calls, instead of setting a flag, lets the check below catch a second
    // completion too.
    operation->completed.Add([&](AsyncOperation&) { ++completions; });
    EXPECT_FALSE(operation->isDone());
    // The call itself loads nothing that can be found yet; the first frame brings progress and the
    // second completes the load.
    EXPECT_EQ(player.sceneManager().GetSceneByName("Extra"), nullptr);
    player.RunFrame(0.016f);
    EXPECT_GT(operation->progress(), 0.0f);
    EXPECT_FALSE(operation->isDone());
    player.RunFrame(0.016f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(player.sceneManager().FindObject("Extra/X"), nullptr);
    EXPECT_EQ(player.sceneManager().sceneCount(), 2u);

    auto unload = player.sceneManager().UnloadSceneAsync("Extra");
    player.RunFrames(2);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(player.sceneManager().sceneCount(), 1u);
    // A name that was not registered gives null instead of an operation that would not finish.
    EXPECT_EQ(player.sceneManager().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(GameObjectTest, ADestructorThatLooksAroundSeesOnlyLiveObjects) {
    SceneManager& scenes = player.sceneManager();
    scenes.RegisterScene("S", [&](Scene& scene) {
        scene.CreateRoot("Marked").AddComponent<Marker>();
        scene.CreateRoot("Looker").AddComponent<LooksAroundWhenFreed>(scenes, trace);
        scene.CreateRoot("Kept").AddComponent<Marker>();
    });
    Scene* scene = player.Start("S");
    // Two roots go in one frame, the marked one first: the looker finds only the kept root.
    GameObject::Destroy(scene->Find("Marked"));
    GameObject::Destroy(scene->Find("Looker"));
    player.RunFrame(0.016f);
    // The one component seen is the Marker on "Kept". "Marked" goes in the same sweep but has left
    // the list before the looker's destructor runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"marker of 1"}));

    // At the end of the run every scene leaves the list before anything in it is freed.
    trace.clear();
    GameObject& parent = scene->CreateRoot("Parent");
    // This Marker sits on the looker's own parent, the nearest place where a half-freed tree could
    // still show one.
    parent.AddComponent<Marker>();
    parent.CreateChild("Child").AddComponent<LooksAroundWhenFreed>(scenes, trace);
    scenes.UnloadAll();
    // "Kept" and "Parent" both hold a Marker, yet neither is found, because their scene is out of
    // the list by then.
    EXPECT_EQ(trace, (std::vector<std::string>{"none of 0"}));
}

}  // namespace
}  // namespace engine

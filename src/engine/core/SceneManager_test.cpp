#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {

// What the borrowers saw of the lender when they ended: whether it was still there.
struct Sightings {
    bool lenderGone = false;
    std::vector<std::string> seen;
};

// Lives in one scene; others borrow it.
class Lender : public Component {
public:
    explicit Lender(Sightings& sightings) : m_sightings(sightings) {}
    ~Lender() override { m_sightings.lenderGone = true; }

private:
    Sightings& m_sightings;
};

// Lives in another scene: a routine in flight holds something that calls the lender as it ends
// (as a web call in flight tells its client), and its OnDestroy calls the lender too.
class Borrower : public Component {
public:
    Borrower(Sightings& sightings, std::string name) : m_sightings(sightings), m_name(name) {}

    void Start() override {
        StartRoutine([](Borrower& self) -> Routine {
            struct CallInFlight {
                Borrower& self;
                ~CallInFlight() { self.Saw("routine"); }
            } call{self};
            while (true) co_await NextFrame();
        }(*this));
    }
    void OnDestroy() override { Saw("OnDestroy"); }

private:
    void Saw(const std::string& when) {
        m_sightings.seen.push_back(m_name + " " + when +
                                   (m_sightings.lenderGone ? " after" : " before") +
                                   " the lender went");
    }

    Sightings& m_sightings;
    std::string m_name;
};

// At the end of a run the scenes go together: whichever was loaded first, no routine or handler
// of one outlives the objects of another.
TEST(SceneManagerTest, UnloadingEverythingEndsEveryBorrowerBeforeAnyLenderGoes) {
    for (const bool lenderFirst : {true, false}) {
        Sightings sightings;
        {
            Player player(std::make_unique<VirtualClock>());
            SceneManager& scenes = player.sceneManager();
            scenes.RegisterScene("System", [&](Scene& scene) {
                scene.CreateRoot("Managers").AddComponent<Lender>(sightings);
            });
            scenes.RegisterScene("Story", [&](Scene& scene) {
                scene.CreateRoot("Reader").AddComponent<Borrower>(sightings, "story");
            });
            player.Start(lenderFirst ? "System" : "Story");
            scenes.LoadSceneAsync(lenderFirst ? "Story" : "System");
            player.RunFrames(3);
            ASSERT_TRUE(scenes.GetSceneByName("System") && scenes.GetSceneByName("Story"));
        }
        EXPECT_TRUE(sightings.lenderGone);
        EXPECT_EQ(sightings.seen,
                  (std::vector<std::string>{"story routine before the lender went",
                                            "story OnDestroy before the lender went"}))
            << (lenderFirst ? "the lender's scene loaded first" : "the borrower's scene first");
    }
}

}  // namespace
}  // namespace engine

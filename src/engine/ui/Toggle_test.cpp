/*
 * Checks a group of three toggles through simulated clicks and direct SetIsOn calls. The fixture
 * builds a canvas that carries the group and logs every change event in m_changes as index plus
 * sign, so a test can compare both which events fired and in what order.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

class ToggleGroupTest : public ::testing::Test {
protected:
    ToggleGroupTest()
        : m_ui([](Scene&, GameObject& canvas) {
              auto& group = canvas.AddComponent<ToggleGroup>();
              for (int i = 0; i < 3; ++i) {
                  // Panels are 200 wide and 300 apart, so neighbours keep a gap of 100 and do not
                  // overlap.
                  GameObject& object = UiTestScene::AddPanel(canvas, "Toggle" + std::to_string(i),
                                                             {i * 300.0f, 0}, {200, 200});
                  Toggle& toggle = object.AddComponent<Toggle>();
                  GameObject& check = UiTestScene::AddPanel(object, "Check", {0, 0}, {50, 50});
                  // The check mark lies on top of its toggle, so it must not be a raycast target
                  // itself.
                  check.GetComponent<Image>()->SetRaycastTarget(false);
                  toggle.SetGraphic(check.GetComponent<Image>());
                  toggle.SetGroup(&group);
              }
          }) {
        for (int i = 0; i < 3; ++i) {
            toggle(i).onValueChanged.Add(
                [this, i](bool on) { m_changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        }
    }

    Toggle& toggle(int i) {
        return *m_ui.Find("Canvas/Toggle" + std::to_string(i)).GetComponent<Toggle>();
    }
    void Click(int i) { ASSERT_TRUE(m_ui.events().SimulateClick(toggle(i).gameObject()).ok()); }
    ToggleGroup& group() { return *m_ui.Find("Canvas").GetComponent<ToggleGroup>(); }

    UiTestScene m_ui;
    std::vector<std::string> m_changes;
};

TEST_F(ToggleGroupTest, KeepsOneOnAndShowsItsCheckMark) {
    Click(0);
    Click(2);
    EXPECT_FALSE(toggle(0).isOn());
    EXPECT_TRUE(toggle(2).isOn());
    EXPECT_FALSE(toggle(0).graphic()->enabled());
    EXPECT_TRUE(toggle(2).graphic()->enabled());
    // Clicking the one that is on leaves it on: the group does not allow all off.
    Click(2);
    EXPECT_TRUE(toggle(2).isOn());
    // The click on 2 switches 0 off first, hence "0-" before "2+"; the last click adds nothing.
    EXPECT_EQ(m_changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    ASSERT_EQ(group().ActiveToggles().size(), 1u);
    EXPECT_EQ(group().ActiveToggles()[0], &toggle(2));
}

TEST_F(ToggleGroupTest, AllowSwitchOffAndSilentChanges) {
    group().SetAllowSwitchOff(true);
    Click(1);
    Click(1);
    EXPECT_FALSE(group().AnyTogglesOn());
    toggle(0).SetIsOn(true, Toggle::Notify::Silent);
    EXPECT_TRUE(toggle(0).isOn());
    // The silent change to toggle 0 leaves no entry.
    EXPECT_EQ(m_changes, (std::vector<std::string>{"1+", "1-"}));
    toggle(1).SetIsOn(true);
    EXPECT_FALSE(toggle(0).isOn());
}

TEST_F(ToggleGroupTest, AToggleOutlivesItsGroup) {
    Component::Destroy(&group());
    m_ui.player().RunFrames(1);
    Click(0);
    // The group's destructor cleared each toggle's pointer to it, so the clicks act on independent
    // toggles and both stay on.
    Click(1);
    EXPECT_TRUE(toggle(0).isOn());
    EXPECT_TRUE(toggle(1).isOn());
}

}  // namespace
}  // namespace engine::ui

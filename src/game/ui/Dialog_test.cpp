/*
 * Runs the dialog managers inside a test scene and checks what a player would see and press. A
 * typical test opens a dialog, sets its texts and action, runs frames until it reports open,
 * clicks a button by its object path and runs more frames until the closing has finished. Because
 * a manager keeps one dialog per kind and reuses it, many cases are about opening, pressing or
 * closing that same object at awkward moments.
 */
#include "game/ui/Dialog.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/system/BlockRaycastMask.h"
#include "game/testing/DialogTestScene.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogPortrait.h"
#include "game/ui/DialogUseTimeOk.h"

namespace game {
namespace {

using testing::DialogTestScene;

// Holds a scene of its own for each test, since the framework builds a new fixture every time; no
// dialog or click count carries over from one test to the next.
class DialogTest : public ::testing::Test {
protected:
    Dialog& dialogs() { return *Dialog::instance(); }

    // The path must lead to an object with a Text component, as the result is used without a
    // check.
    std::string TextAt(const std::string& path) {
        return scene.ui().Find(path).GetComponent<engine::ui::Text>()->text();
    }
    bool ActiveAt(const std::string& path) { return scene.ui().Find(path).activeInHierarchy(); }

    // Opens first and fills in afterwards, all before the next frame. The cast relies on the Ok
    // kind being built as a DialogOk, and the counter must live as long as the action can still
    // run.
    DialogBase* OpenOk(std::vector<std::string> texts, int* counter) {
        DialogBase* dialog = dialogs().OpenDialog(Dialog::Type::Ok);
        dialog->SetText(texts);
        static_cast<DialogOk*>(dialog)->SetAction([counter] { ++*counter; });
        return dialog;
    }

    // Follows the object names the templates give, so renaming an element there breaks these
    // lookups.
    static constexpr const char* OkPanel = "Canvas/Dialog/DialogOk/Window/Frame/Panel";
    static std::string Ok(const std::string& element) {
        return std::string(OkPanel) + "/" + element;
    }

    DialogTestScene scene;
};

TEST_F(DialogTest, OpensWithTheTextsSetInTheSameFrameAndRunsOkAfterClosing) {
    int oks = 0;
    DialogBase* dialog = OpenOk({"お知らせ", "メッセージ"}, &oks);
    ASSERT_NE(dialog, nullptr);
    // The object is active at once, but the dialog counts as open only after its opening
    // animation.
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    EXPECT_EQ(TextAt(Ok("Title")), "お知らせ");
    EXPECT_EQ(TextAt(Ok("Message")), "メッセージ");
    EXPECT_FALSE(ActiveAt(Ok("WarningIcon")));

    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    EXPECT_EQ(oks, 0) << "the action waits for the closing animation";
    ASSERT_TRUE(scene.RunUntil([&] { return oks == 1; }));
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_FALSE(dialog->gameObject().activeInHierarchy());
    // Closing only deactivates the object; the manager still returns the same pointer.
    EXPECT_EQ(dialogs().GetDialogData(Dialog::Type::Ok), dialog) << "cached";
}

TEST_F(DialogTest, OpeningAnOpenDialogRestartsItWithTheNewTexts) {
    int oks = 0;
    // The third text is the warning line, which also brings up its icon.
    DialogBase* first = OpenOk({"A", "a", "warn"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return first->isOpen(); }));
    EXPECT_TRUE(ActiveAt(Ok("WarningIcon")));

    DialogBase* again = OpenOk({"B", "b"}, &oks);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->isOpen());
    // Reopening starts the animation over, so the dialog stops counting as open until it ends.
    EXPECT_TRUE(again->isAnimating());
    ASSERT_TRUE(scene.RunUntil([&] { return again->isOpen(); }));
    EXPECT_EQ(TextAt(Ok("Title")), "B");
    EXPECT_EQ(TextAt(Ok("Message")), "b");
    // Two texts clear the warning line and hide its icon.
    EXPECT_EQ(TextAt(Ok("WarningIcon/Warning")), "");
    EXPECT_FALSE(ActiveAt(Ok("WarningIcon")));
}

TEST_F(DialogTest, OpeningWhileStillOpeningStillEndsOpen) {
    int oks = 0;
    DialogBase* dialog = OpenOk({"A", "a"}, &oks);
    // Two frames leave the opening unfinished, which the next assertion confirms before the second
    // open.
    scene.player().RunFrames(2);
    ASSERT_TRUE(dialog->isAnimating());
    OpenOk({"B", "b"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    EXPECT_EQ(TextAt(Ok("Title")), "B");
}

TEST_F(DialogTest, OkPressedTwiceRunsItsActionOnce) {
    int oks = 0;
    DialogBase* dialog = OpenOk({"T", "m"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    scene.player().RunFrames(1);
    // The second press arrives while the dialog is closing.
    EXPECT_TRUE(scene.Click(Ok("OkButton")).ok());
    // Enough frames for the closing to finish, so a second run of the action would show up in the
    // count.
    scene.player().RunFrames(60);
    EXPECT_EQ(oks, 1);
}

TEST_F(DialogTest, FiveOpensAndOnePressRunTheActionOnce) {
    int oks = 0;
    DialogBase* dialog = nullptr;
    // Each round sets the action again; the count of one shows that setting replaces the action
    // instead of adding to it.
    for (int i = 0; i < 5; ++i) dialog = OpenOk({"T", "m"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    scene.player().RunFrames(60);
    EXPECT_EQ(oks, 1);
}

TEST_F(DialogTest, AnActionThatOpensTheSameDialogAgainLeavesItOpen) {
    // The retry dialog: its button resends, and a second failure opens it again.
    int retries = 0;
    std::function<void()> retry;
    retry = [&] {
        ++retries;
        // Only the first run reopens the dialog, which keeps the test from looping.
        if (retries == 1) {
            auto* again = dialogs().GetDialog<DialogOk>(Dialog::Type::Ok);
            dialogs().OpenDialog(Dialog::Type::Ok);
            // The function refers to itself by reference, so `retry` has to be declared before the
            // lambda is assigned to it.
            again->SetAction(retry);
        }
    };
    auto* dialog = static_cast<DialogOk*>(dialogs().OpenDialog(Dialog::Type::Ok));
    dialog->SetAction(retry);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    ASSERT_TRUE(scene.RunUntil([&] { return retries == 1; }));
    // The action runs after the close, so this wait shows that the finished close does not hide
    // the dialog that was just reopened.
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
}

TEST_F(DialogTest, OpeningWhileClosingRunsThePendingActionAndOpensAgain) {
    // OK was pressed and the dialog is closing when the next caller opens it; the pending
    // action opens it once more. Nothing is lost and the dialog ends open.
    int oks = 0;
    auto* dialog = static_cast<DialogOk*>(OpenOk({"T", "m"}, &oks));
    // Replaces the plain counter that OpenOk installed with one that also reopens the dialog.
    dialog->SetAction([&] {
        ++oks;
        dialogs().OpenDialog(Dialog::Type::Ok);
    });
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    scene.player().RunFrames(2);
    ASSERT_TRUE(dialog->isAnimating());
    OpenOk({"Next", "n"}, &oks);
    // No frame has run since the call, so the pending action ran inside OpenDialog itself and was
    // not left for a later frame.
    EXPECT_EQ(oks, 1);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    // OpenOk sets its texts after OpenDialog returns, hence after the nested open, so the newer
    // caller's title is the one that stays.
    EXPECT_EQ(TextAt(Ok("Title")), "Next");
}

TEST_F(DialogTest, OkCancelRunsTheActionOfTheButtonPressed) {
    int oks = 0, cancels = 0;
    // Fetching a dialog builds it without opening it.
    auto* dialog = dialogs().GetDialog<DialogOkCancel>(Dialog::Type::OkCancel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->gameObject().activeSelf()) << "made hidden";
    // Asking for a kind under the wrong class gives null, not a miscast pointer.
    EXPECT_EQ(dialogs().GetDialog<DialogOk>(Dialog::Type::OkCancel), nullptr);
    dialogs().OpenDialog(Dialog::Type::OkCancel);
    // The list order is OK first, then Cancel.
    dialog->SetClickAction({[&] { ++oks; }, [&] { ++cancels; }});
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click("Canvas/Dialog/DialogOkCancel/Window/Frame/Panel/CancelButton").ok());
    scene.player().RunFrames(60);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(cancels, 1);
    // One action leaves Cancel with none.
    dialogs().OpenDialog(Dialog::Type::OkCancel);
    dialog->SetClickAction({[&] { ++oks; }});
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    ASSERT_TRUE(scene.Click("Canvas/Dialog/DialogOkCancel/Window/Frame/Panel/CancelButton").ok());
    scene.player().RunFrames(60);
    // The cancel action from the first round is dropped, not kept, yet the button still closes the
    // dialog.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(DialogTest, AButtonUnderAnOpenDialogOrTheTouchBlockGetsNoClick) {
    // Taken once, so every later tap lands on the same screen point whatever covers it by then.
    const auto center =
        engine::ui::EventSystem::ScreenCenter(scene.ui().Find("Canvas/SceneButton"));
    ASSERT_TRUE(center.ok());
    // A press and a release by the same pointer at one point, sent straight to the event system
    // without the scene's click helper.
    const auto tap = [&] {
        scene.ui().events().ProcessPointers({{1, *center, true}});
        scene.ui().events().ProcessPointers({{1, *center, false}});
    };
    tap();
    EXPECT_EQ(scene.sceneClicks(), 1);

    int oks = 0;
    DialogBase* dialog = OpenOk({"T", "m"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    const base::Status covered = scene.Click("Canvas/SceneButton");
    EXPECT_FALSE(covered.ok());
    // The failed click names the object in the way.
    EXPECT_NE(covered.error().message.find("DialogOk"), std::string::npos)
        << covered.error().message;
    EXPECT_EQ(scene.sceneClicks(), 1);
    // A finger on the button's place presses the dialog, not the button.
    tap();
    EXPECT_EQ(scene.sceneClicks(), 1);
    ASSERT_TRUE(scene.Click(Ok("OkButton")).ok());
    // Lets the dialog disappear, so that only the touch block can stop the next clicks.
    scene.player().RunFrames(60);

    BlockRaycastMask::instance()->On();
    EXPECT_FALSE(scene.Click("Canvas/SceneButton").ok());
    tap();
    EXPECT_EQ(scene.sceneClicks(), 1);
    // The dialog itself is under the touch block too.
    dialog = OpenOk({"T", "m"}, &oks);
    ASSERT_TRUE(scene.RunUntil([&] { return dialog->isOpen(); }));
    EXPECT_FALSE(scene.Click(Ok("OkButton")).ok());
    BlockRaycastMask::instance()->Off();
    // The same button works as soon as the block is off, so the block alone had stopped it.
    EXPECT_TRUE(scene.Click(Ok("OkButton")).ok());
    EXPECT_EQ(scene.sceneClicks(), 1);
}

TEST_F(DialogTest, TimeSkipShowsHoursMinutesAndSeconds) {
    auto* dialog = dialogs().GetDialog<DialogUseTimeOk>(Dialog::Type::UseTimeOk);
    ASSERT_NE(dialog, nullptr);
    dialogs().OpenDialog(Dialog::Type::UseTimeOk);
    dialog->SetTimeTextValues("待ち時間", 3'723'000, 0);
    dialog->SetItemTextValues("所持数", 3, 2);
    const std::string panel = "Canvas/Dialog/DialogUseTimeOk/Window/Frame/Panel/";
    EXPECT_EQ(TextAt(panel + "TimeBefore"), "01:02:03");
    EXPECT_EQ(TextAt(panel + "TimeAfter"), "00:00:00");
    EXPECT_EQ(TextAt(panel + "HaveBefore"), "3");
    EXPECT_EQ(TextAt(panel + "HaveAfter"), "2");
    // Only the hours within a day show, as on the chapter wait.
    EXPECT_EQ(DialogUseTimeOk::TimeText(25 * 3'600'000LL + 59'999), "01:00:59");
}

TEST_F(DialogTest, AKindWithoutTemplateAnswersNothing) {
    // Num stands for a kind that has no dialog; both managers answer null for it.
    EXPECT_EQ(dialogs().OpenDialog(Dialog::Type::Num), nullptr);
    EXPECT_EQ(DialogPortrait::instance()->OpenDialog(DialogPortrait::Type::Num), nullptr);
    // The portrait manager does build a kind it has, so the null above comes from the kind and not
    // from the manager.
    auto* portrait =
        DialogPortrait::instance()->GetDialog<DialogOkCancel>(DialogPortrait::Type::OkCancel);
    EXPECT_NE(portrait, nullptr);
}

// Stands outside the fixture on purpose: with no scene built, there are no text tables to supply
// the format.
TEST(DialogTimeText, MissingTablesShowDashes) {
    EXPECT_EQ(DialogUseTimeOk::TimeText(3'723'000), "--:--:--");
}

}  // namespace
}  // namespace game

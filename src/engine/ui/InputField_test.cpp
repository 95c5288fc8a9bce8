#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// A name field fed through the real input system and the input module, as in a window.
class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest()
        : m_ui([](Scene&, GameObject& canvas) {
              GameObject& object = UiTestScene::AddPanel(canvas, "Name", {0, 0}, {600, 100});
              auto& field = object.AddComponent<InputField>();
              GameObject& label = object.CreateChild("Text");
              label.transform().SetFill();
              field.SetTextComponent(&label.AddComponent<Text>());
              GameObject& placeholder = object.CreateChild("Placeholder");
              placeholder.transform().SetFill();
              auto& hint = placeholder.AddComponent<Text>();
              hint.SetText("名前を入力");
              field.SetPlaceholder(&hint);
              field.SetCharacterLimit(6);
              UiTestScene::AddPanel(canvas, "Elsewhere", {0, 400}, {200, 100});
          }),
          m_module(m_input, m_ui.events()) {
        field().onValueChanged.Add([this](const std::string& text) { m_changes.push_back(text); });
        field().onEndEdit.Add([this](const std::string& text) { m_ended.push_back(text); });
    }

    InputField& field() { return *m_ui.Find("Canvas/Name").GetComponent<InputField>(); }
    Text& shown() { return *m_ui.Find("Canvas/Name/Text").GetComponent<Text>(); }
    bool placeholderShown() {
        return m_ui.Find("Canvas/Name/Placeholder").GetComponent<Text>()->enabled();
    }
    // One frame of input: whatever `feed` injects, then the module.
    template <typename Feed>
    void Frame(Feed feed) {
        m_input.BeginFrame();
        feed(m_input);
        m_module.Process();
    }
    void TapAt(Vector2 canvasPoint) {
        // Window pixels are y down: canvas (x, y) is window (960 + x, 540 - y).
        const Vector2 window{960 + canvasPoint.x, 540 - canvasPoint.y};
        Frame([&](InputSystem& input) {
            input.InjectTouchDown(7, window);
            input.InjectTouchUp(7, window);
        });
    }

    // Before the scene: taking the scene down ends the edit, which still records it.
    std::vector<std::string> m_changes;
    std::vector<std::string> m_ended;
    UiTestScene m_ui;
    InputSystem m_input;
    InputModule m_module;
};

TEST_F(InputFieldTest, ComposesCommitsAndEndsTheEdit) {
    EXPECT_TRUE(placeholderShown());
    TapAt({0, 0});  // a tap inside one frame still selects the field
    ASSERT_TRUE(field().isFocused());
    EXPECT_TRUE(m_input.isTextInputActive());

    Frame([](InputSystem& input) { input.InjectComposition("とびら", 3, 0); });
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(shown().text(), "とびら");  // the composition is shown, not committed
    EXPECT_FALSE(placeholderShown());
    Frame([](InputSystem& input) {
        input.InjectComposition("", 0, 0);
        input.InjectText("扉");
    });
    EXPECT_EQ(field().text(), "扉");
    EXPECT_EQ(shown().text(), "扉");

    // The caret moves by characters, not bytes; composing text goes in at the caret.
    Frame([](InputSystem& input) { input.InjectKeyDown(Key::Home); });
    Frame([](InputSystem& input) { input.InjectText("<b>"); });
    EXPECT_EQ(field().text(), "<b>扉");
    EXPECT_FALSE(shown().richText());  // typed markup is shown as typed
    Frame([](InputSystem& input) { input.InjectKeyDown(Key::Backspace); });
    EXPECT_EQ(field().text(), "<b扉");
    Frame([](InputSystem& input) { input.InjectKeyDown(Key::Return); });
    EXPECT_FALSE(field().isFocused());
    EXPECT_FALSE(m_input.isTextInputActive());
    EXPECT_EQ(m_changes, (std::vector<std::string>{"扉", "<b>扉", "<b扉"}));
    EXPECT_EQ(m_ended, (std::vector<std::string>{"<b扉"}));
}

TEST_F(InputFieldTest, KeepsToTheCharacterLimitAndEndsOnAClickElsewhere) {
    int limitReached = 0;
    field().onCharacterLimitReached.Add([&limitReached] { ++limitReached; });
    TapAt({0, 0});
    Frame([](InputSystem& input) { input.InjectText("ゆうしゃさま"); });
    EXPECT_EQ(limitReached, 0);  // exactly at the limit drops nothing
    Frame([](InputSystem& input) { input.InjectText("だよ"); });
    EXPECT_EQ(field().text(), "ゆうしゃさま");
    EXPECT_EQ(limitReached, 1);  // the player is told the rest was dropped
    Frame([](InputSystem& input) { input.InjectText("x"); });
    EXPECT_EQ(limitReached, 2);
    EXPECT_EQ(m_changes.size(), 1u);
    TapAt({0, 400});
    EXPECT_FALSE(field().isFocused());
    EXPECT_EQ(m_ended, (std::vector<std::string>{"ゆうしゃさま"}));
    field().SetText("あいうえおかきく", InputField::Notify::Silent);
    EXPECT_EQ(field().text(), "あいうえおか");
}

TEST_F(InputFieldTest, TextArrivesOnlyWhileFocusedAndInteractable) {
    Frame([](InputSystem& input) { input.InjectText("abc"); });
    EXPECT_EQ(field().text(), "");
    field().SetInteractable(false);
    TapAt({0, 0});
    EXPECT_FALSE(field().isFocused());
    field().SetInteractable(true);
    field().SetContentType(InputField::ContentType::Alphanumeric);
    TapAt({0, 0});
    Frame([](InputSystem& input) { input.InjectText("a-1 Z"); });
    EXPECT_EQ(field().text(), "a1Z");
    field().gameObject().SetActive(false);
    EXPECT_FALSE(field().isFocused());
    EXPECT_EQ(m_ended, (std::vector<std::string>{"a1Z"}));
}

TEST_F(InputFieldTest, DrawsTheCaretAfterTheTextAndTellsTheImeWhereItIs) {
    auto target = OffscreenTarget::Create(960, 540, OffscreenTarget::Text::DefaultFont);
    ASSERT_TRUE(target.ok());
    if (!(*target)->hasText()) GTEST_SKIP() << "no CJK font installed";
    Text& label = shown();
    label.SetColor(Color::Black());
    label.SetFontSize(60);
    label.SetAlignment(Text::Alignment::MiddleLeft);
    TapAt({0, 0});
    Frame([](InputSystem& input) { input.InjectText("扉扉"); });
    std::vector<Rect> carets;
    auto caret = m_ui.events().textInputCaretMoved.Subscribe([&](Rect r) { carets.push_back(r); });
    UiRenderer renderer((*target)->renderer(), (*target)->textRenderer());
    renderer.RenderFrame(m_ui.player().sceneManager());
    ASSERT_TRUE((*target)->Capture().ok());
    // The field spans pixels 330..630 by 245..295 at half scale; two 30-pixel glyphs from its
    // left edge put the caret near x = 390.
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_NEAR(carets[0].x, 390, 4);
    EXPECT_GT(carets[0].y, 245);
    EXPECT_LT(carets[0].y + carets[0].height, 296);
    const int x = static_cast<int>(carets[0].x + 0.5f);
    int dark = 0;
    for (int y = 250; y < 290; ++y) {
        if ((*target)->Pixel(x, y)[0] < 80) ++dark;
    }
    EXPECT_GT(dark, 20);  // a bar, not a glyph's stroke
}

}  // namespace
}  // namespace engine::ui

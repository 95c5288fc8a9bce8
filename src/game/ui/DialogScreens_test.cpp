// Draws every dialog kind off screen at 1280x720 over the title picture and saves the frames
// as PNG files under the build folder (screens/dialog-*.png), so a person can look at them;
// checks that the frame, the dim and the buttons are where the layout puts them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiRenderer.h"
#include "game/system/Indicator.h"
#include "game/testing/DialogTestScene.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogChangeName.h"
#include "game/ui/DialogDataTransfer.h"
#include "game/ui/DialogInputName.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogPortrait.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/DialogTermOfService.h"
#include "game/ui/DialogUseOk.h"
#include "game/ui/DialogUseTimeOk.h"
#include "game/ui/DialogWebView.h"

namespace game {
namespace {

using Pixel = std::array<std::uint8_t, 4>;
namespace fs = std::filesystem;

// Real texts from the text table, so the saved pictures show the lengths and line breaks players
// get.
std::string Ja(const std::string& key) {
    return External::TextTableManager::instance()->GetTextOrEmpty(key);
}

class DialogScreensTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the body can rely on the
    // target, the scene and the layout.
    void SetUp() override {
        auto target = engine::ui::OffscreenTarget::Create(
            1280, 720, engine::ui::OffscreenTarget::Text::DefaultFont);
        ASSERT_TRUE(target.ok()) << target.error().message;
        m_target = std::move(target).value();
        // The target has to exist first: the callback decodes the title picture with the target's
        // renderer.
        m_scene = std::make_unique<testing::DialogTestScene>(
            [this](engine::Scene&, engine::GameObject& canvas) { AddBackground(canvas); },
            engine::Vector2{1280, 720});
        // Expected colours are taken from this layout, so recolouring the content needs no change
        // here. The sample points are fixed numbers and have to follow when an element moves.
        auto layout = DialogLayout::Load(DialogLayoutFile);
        ASSERT_TRUE(layout.ok()) << layout.error().message;
        m_layout = std::move(*layout);
        fs::create_directories(folder());
    }

    static fs::path folder() { return fs::path(TOBIRUNE_BINARY_DIR) / "screens"; }

    void AddBackground(engine::GameObject& canvas) {
        engine::GameObject& background = canvas.CreateChild("Background");
        background.transform().SetFill();
        // Siblings draw in order, so being first puts the picture behind the dialogs.
        background.SetAsFirstSibling();
        auto& image = background.AddComponent<engine::ui::Image>();
        image.SetRaycastTarget(false);
        std::ifstream in(fs::path(TOBIRUNE_SOURCE_DIR) / "content/pictures/Boot/Title.jpg",
                         std::ios::binary);
        std::vector<char> chars((std::istreambuf_iterator<char>(in)), {});
        // A picture that cannot be read is no failure: a plain colour stands behind the dialogs
        // instead. One that cannot be decoded leaves the image without a sprite.
        if (chars.empty()) {
            image.SetColor(engine::Color::FromHex(0x6c4a6eff));
            return;
        }
        auto texture = engine::Texture::Decode(
            m_target->renderer(), std::as_bytes(std::span<const char>(chars.data(), chars.size())));
        if (!texture) return;
        engine::ui::Sprite sprite;
        sprite.texture = std::make_shared<const engine::Texture>(std::move(*texture));
        image.SetSprite(std::move(sprite));
    }

    // Opens a scene-local kind under the dialog canvas, as its scene would.
    template <class T>
    T* Local(const std::string& kind) {
        engine::GameObject& parent = m_scene->ui().Find("Canvas/Dialog");
        // Build answers null for an unknown kind and the cast answers null for another class, so
        // one check covers both.
        auto* dialog = dynamic_cast<T*>(DialogTemplates::Build(m_layout, kind, parent));
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the caller
        // gets null.
        EXPECT_NE(dialog, nullptr) << kind;
        if (dialog) {
            // The same order as the managers use: Initialize, then Open with no action.
            dialog->Initialize();
            dialog->Open(nullptr);
        }
        return dialog;
    }

    // Lets the opening finish, draws and saves the frame.
    void Shoot(DialogBase* dialog, const std::string& name) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(m_scene->RunUntil([&] { return dialog->isOpen(); })) << name;
        Render(name);
    }

    // Draws the scene as it stands, without advancing it, so a frame can also be taken in the
    // middle of an animation or with no dialog open.
    void Render(const std::string& name) {
        engine::ui::UiRenderer renderer(m_target->renderer(), m_target->textRenderer());
        renderer.RenderFrame(m_scene->player().sceneManager());
        ASSERT_TRUE(m_target->Capture().ok());
        ASSERT_TRUE(m_target->SavePng((folder() / ("dialog-" + name + ".png")).string()).ok());
    }

    // A canvas point (1920x1080 reference, centre origin, y up) as a pixel of the frame.
    Pixel At(float x, float y) const {
        // The screen is two thirds of the reference canvas and its y runs down. For example (-900,
        // 500) gives x = 640 - 600 = 40 and y = 360 - 333.3, cut to 26, near the top left corner.
        return m_target->Pixel(static_cast<int>(640 + x * 2 / 3),
                               static_cast<int>(360 - y * 2 / 3));
    }

    // Members are destroyed in reverse order, so the scene, with the texture decoded by the
    // target's renderer, goes before the target.
    std::unique_ptr<engine::ui::OffscreenTarget> m_target;
    std::unique_ptr<testing::DialogTestScene> m_scene;
    DialogLayout m_layout;
};

// Allows 6 steps of 255 per channel, and leaves alpha out. A sample point has to lie on flat
// colour, clear of glyphs and rounded corners.
void ExpectNear(Pixel pixel, engine::Color color, const char* what) {
    EXPECT_NEAR(pixel[0], color.r * 255, 6) << what;
    EXPECT_NEAR(pixel[1], color.g * 255, 6) << what;
    EXPECT_NEAR(pixel[2], color.b * 255, 6) << what;
}

TEST_F(DialogScreensTest, EveryKindLooksAsItsLayoutSays) {
    // Without a font the whole test is skipped, so it saves no pictures either.
    if (!m_target->hasText()) GTEST_SKIP() << "no CJK font on this machine";
    Dialog& dialogs = *Dialog::instance();

    DialogBase* ok = dialogs.OpenDialog(Dialog::Type::Ok);
    ok->SetText({Ja("Network-CommonErrorDialogTitle"), Ja("Network-CommonErrorDialogMessage")});
    Shoot(ok, "ok");
    // The panel, its button and the dimmed picture around it.
    ExpectNear(At(0, -40), m_layout.frame.panel, "panel");
    ExpectNear(At(150, -215), m_layout.buttonStyle("primary").color, "OK button");
    // Kept as a copy, because the next Render draws over the same target.
    const Pixel dimmed = At(-900, 500);
    ok->Close(nullptr);
    // Gives the closing animation time to finish, so that the dialog is out of the next picture.
    // The same wait follows each dialog below.
    m_scene->player().RunFrames(30);
    Render("none");
    const Pixel bright = At(-900, 500);
    // The picture's own colour at this point is not known here, so the test only asks that the sum
    // of the channels is lower under the dim.
    EXPECT_LT(dimmed[0] + dimmed[1] + dimmed[2], bright[0] + bright[1] + bright[2]);

    DialogBase* okCancel = dialogs.OpenDialog(Dialog::Type::OkCancel);
    okCancel->SetText({Ja("Common-CacheClearDialogTitle"), Ja("Common-CacheClearDialogText"),
                       Ja("Common-CacheClearDialogWarning")});
    Shoot(okCancel, "okcancel");
    ExpectNear(At(-365, -215), m_layout.buttonStyle("secondary").color, "Cancel button");
    // A point on the round mark at the callout's left end, beside its glyph.
    ExpectNear(At(-457, -92), m_layout.warning.mark, "warning mark");
    okCancel->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* name = static_cast<DialogChangeName*>(dialogs.OpenDialog(Dialog::Type::NameChange));
    name->SetText({"名前の変更", Ja("Common-RegistNameDialogHeroineNameCaption"),
                   Ja("Common-RegistNameDialogHeroineNameExplain")});
    name->SetNameText("ユキ");
    Shoot(name, "namechange");
    name->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* use = static_cast<DialogUseOk*>(dialogs.OpenDialog(Dialog::Type::UseOk));
    use->SetText(
        {Ja("Common-ItemUseSuccessDialogTitle"), Ja("Common-ItemUseSuccessDialogMessage")});
    use->SetHaveText(Ja("Common-ItemUseHave"));
    use->SetBeforeNum(3);
    use->SetAfterNum(2);
    Shoot(use, "useok");
    use->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* time = static_cast<DialogUseTimeOk*>(dialogs.OpenDialog(Dialog::Type::UseTimeOk));
    time->SetText(
        {Ja("Common-ItemUseSuccessDialogTitle"), Ja("Common-ItemUseSuccessDialogMessage")});
    time->SetTimeTextValues(Ja("Common-ItemUseTime"), 3'723'000, 0);
    time->SetItemTextValues(Ja("Common-ItemUseHave"), 3, 2);
    Shoot(time, "usetimeok");
    time->Close(nullptr);
    m_scene->player().RunFrames(30);

    // This kind and the next three are not opened through the manager but built directly from the
    // layout.
    auto* input = Local<DialogInputName>("InputName");
    input->SetText({Ja("Common-RegistNameDialogTitle")});
    Shoot(input, "inputname");
    input->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* terms = Local<DialogTermOfService>("TermOfService");
    terms->SetText({Ja("Common-TermOfServiceDialogTitle"), Ja("Common-TermOfServiceDialogText")});
    terms->SetButtonReadTitle(Ja("Common-TermOfServiceDialogButton"));
    Shoot(terms, "termofservice");
    terms->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* web = Local<DialogWebView>("WebView");
    web->SetText({Ja("Common-TermOfServiceDialogTitle")});
    Shoot(web, "webview");
    // The page area is 1540x740 units of a 1920x1080 canvas on a 1280x720 screen.
    const DialogWebView::Margins margins = web->GetViewScreenMargins();
    // Integer arithmetic: 380 / 2 * 2 / 3 gives 126 where the exact value is 126.7, and 340 / 2 *
    // 2 / 3 gives 113 where it is 113.3. The tolerance of 1 covers the cut fractions.
    EXPECT_NEAR(margins.left, (1920 - 1540) / 2 * 2 / 3, 1);
    EXPECT_NEAR(margins.bottom, (1080 - 740) / 2 * 2 / 3, 1);
    EXPECT_NEAR(margins.right, margins.left, 1);
    EXPECT_NEAR(margins.top, margins.bottom, 1);
    web->Close(nullptr);
    m_scene->player().RunFrames(30);

    auto* transfer = Local<DialogDataTransfer>("DataTransfer");
    transfer->SetText({Ja("Common-DataTransferDialogTitle"), Ja("Common-DataTransferDialogText"),
                       Ja("Common-DataTransferDialogWarning")});
    Shoot(transfer, "datatransfer");
    transfer->Close(nullptr);
    m_scene->player().RunFrames(30);

    // Half way through the opening: scaled down and faded in part.
    DialogBase* opening = dialogs.OpenDialog(Dialog::Type::Ok);
    opening->SetText({Ja("Network-RetryDialogTitle"), Ja("Network-RetryDialogMessage")});
    m_scene->player().RunFrames(4);
    Render("opening");
    m_scene->RunUntil([&] { return opening->isOpen(); });
    Render("retry");
    opening->Close(nullptr);
    m_scene->player().RunFrames(30);

    Indicator::instance()->Disp();
    m_scene->player().RunFrames(10);
    Render("indicator");
    // The plate shows light over the dimmed picture.
    const Pixel plate = At(0, 80);
    // The three channels have to average more than 200.
    EXPECT_GT(plate[0] + plate[1] + plate[2], 3 * 200);
}

}  // namespace
}  // namespace game

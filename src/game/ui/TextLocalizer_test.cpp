/*
 * Tests the plain, rich and picture localizers in one scene, driven by a real Localizer and
 * TextTableManager. The constructor builds the scene and runs a frame, so each test starts with
 * the first announcement already made. The tests then switch the language or the key and read back
 * what the labels show.
 */
#include "game/ui/TextLocalizer.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/External/Localizer.h"
#include "game/External/TextTableManager.h"
#include "game/ui/SpriteLocalizer.h"
#include "game/ui/TextRichLocalizer.h"

namespace External {
namespace {

using engine::GameObject;
using engine::SystemLanguage;
using engine::ui::testing::UiTestScene;

constexpr const char* Key = "Common-OptionSoundDefaultButton";

// Labels of a scene with the shipped tables; the localizer announces Simplified Chinese when
// it starts.
class LocalizerLabelTest : public testing::Test {
protected:
    // The comma operator runs SetFolders before the build callback is passed on, so the content
    // folder is in place when ui is constructed and the tables can be found.
    LocalizerLabelTest()
        : ui((engine::Application::SetFolders({"/nonexistent-data", "/nonexistent-cache",
                                               std::string(TOBIRUNE_SOURCE_DIR) + "/content"}),
              [this](engine::Scene& scene, GameObject& canvas) { Build(scene, canvas); })) {
        // This frame lets the components start, and with them the localizer that makes the first
        // announcement.
        ui.player().RunFrames(1);
    }

    static GameObject& Label(GameObject& canvas, const std::string& name, const std::string& text) {
        GameObject& object = canvas.CreateChild(name);
        object.AddComponent<engine::ui::Text>().SetText(text);
        return object;
    }

    void Build(engine::Scene& scene, GameObject& canvas) {
        GameObject& managers = scene.CreateRoot("Managers");
        // Only Japanese and Simplified Chinese get a table, which leaves Korean as the language
        // without one.
        managers.AddComponent<TextTableManager>().settings = {
            {SystemLanguage::Japanese, {"text/ja.json"}},
            {SystemLanguage::ChineseSimplified, {"text/zh-Hans.json"}}};
        managers.AddComponent<Localizer>();
        Label(canvas, "Plain", "designed").AddComponent<TextPlainLocalizer>().m_textTableKey = Key;
        Label(canvas, "Missing", "designed").AddComponent<TextPlainLocalizer>().m_textTableKey =
            "No-Such-Label";
        // The key stays empty here, so Awake disables this localizer.
        Label(canvas, "NoKey", "designed").AddComponent<TextPlainLocalizer>();
        auto& rich = Label(canvas, "Rich", "designed").AddComponent<TextRichLocalizer>();
        rich.m_textTableKey = Key;
        // Simplified Chinese is listed twice on purpose: the font map is filled with emplace,
        // which keeps zh.ttf and drops other.ttf.
        rich.m_fontAssetInfos = {{SystemLanguage::Japanese, "fonts/ja.ttf"},
                                 {SystemLanguage::ChineseSimplified, "fonts/zh.ttf"},
                                 {SystemLanguage::ChineseSimplified, "fonts/other.ttf"}};
        GameObject& picture = canvas.CreateChild("Picture");
        picture.AddComponent<engine::ui::Image>();
        auto& sprites = picture.AddComponent<SpriteLocalizer>();
        // The sprites need no picture: pixelsPerUnit marks which one is shown, 1 for Japanese and
        // 2 for Chinese.
        engine::ui::Sprite ja, zh;
        ja.pixelsPerUnit = 1;
        zh.pixelsPerUnit = 2;
        sprites.m_settings = {{SystemLanguage::Japanese, ja},
                              {SystemLanguage::ChineseSimplified, zh}};
        // Made after the announcement: a label fetches its text when it starts.
        m_late = &Label(canvas, "Late", "designed");
        // Deactivated before the localizer is added, so this label has not started when the
        // announcements go out. The first test activates it after the switch to Japanese.
        m_late->SetActive(false);
        m_late->AddComponent<TextPlainLocalizer>().m_textTableKey = Key;
    }

    std::string TextOf(const std::string& name) {
        return ui.Find("Canvas/" + name).GetComponent<engine::ui::Text>()->text();
    }
    float PictureScale() {
        return ui.Find("Canvas/Picture").GetComponent<engine::ui::Image>()->sprite().pixelsPerUnit;
    }

    base::CapturingLogSink log;
    GameObject* m_late = nullptr;
    // Declared last because its constructor receives the callback to Build, which writes m_late.
    // Were m_late declared after ui, its own initializer could reset the pointer to null.
    UiTestScene ui;
};

TEST_F(LocalizerLabelTest, LabelsShowTheCurrentLanguageAndFollowAnnouncements) {
    EXPECT_EQ(TextOf("Plain"), "恢复默认");
    EXPECT_EQ(TextOf("Rich"), "恢复默认");
    EXPECT_EQ(ui.Find("Canvas/Rich").GetComponent<TextRichLocalizer>()->appliedFont(),
              "fonts/zh.ttf")
        << "the first font of a language wins";
    EXPECT_EQ(PictureScale(), 2);

    Localizer::instance()->SetLanguage(SystemLanguage::Japanese, false);
    // No frame runs between SetLanguage and these checks, so the labels must have changed within
    // the call itself.
    EXPECT_EQ(TextOf("Plain"), "初期設定に戻す");
    EXPECT_EQ(PictureScale(), 1);
    m_late->SetActive(true);
    // The late label missed both announcements; this frame runs its Start, which asks the
    // localizer for the current language and gets Japanese.
    ui.player().RunFrames(1);
    EXPECT_EQ(TextOf("Late"), "初期設定に戻す");
}

TEST_F(LocalizerLabelTest, AMissingKeyKeepsTheDesignedText) {
    EXPECT_EQ(TextOf("Missing"), "designed");
    // The failed lookup leaves a warning in the log that names the key, while the label itself
    // stays untouched.
    EXPECT_TRUE(log.Contains("Not found : key = No-Such-Label", base::Log::Level::Warning));
    // Without a key the localizer switches itself off and leaves the label alone.
    auto* noKey = ui.Find("Canvas/NoKey").GetComponent<TextPlainLocalizer>();
    EXPECT_FALSE(noKey->enabled());
    EXPECT_EQ(TextOf("NoKey"), "designed");
    // A language with no table, and a picture label with no setting for it, change nothing.
    Localizer::instance()->SetLanguage(SystemLanguage::Korean, false);
    // GetText yields nothing for Korean, so OnChangeLanguage returns before SetText and the
    // Chinese text of the first announcement remains.
    EXPECT_EQ(TextOf("Plain"), "恢复默认");
    EXPECT_EQ(PictureScale(), 2);
}

TEST_F(LocalizerLabelTest, SetTextTableKeyRefersAtOnceOnlyWhenAsked) {
    auto* plain = ui.Find("Canvas/Plain").GetComponent<TextPlainLocalizer>();
    plain->SetTextTableKey("Common-DataTransferButton", false);
    // The new key is stored but not looked up, so the text of the old key is still showing.
    EXPECT_EQ(TextOf("Plain"), "恢复默认");
    // An empty key returns before anything is stored or fetched, even with refer set, so the
    // previous key survives.
    plain->SetTextTableKey("", true);
    EXPECT_EQ(plain->textTableKey(), "Common-DataTransferButton");
    // The key is the same as the stored one; refer alone makes the difference and fetches its text
    // now.
    plain->SetTextTableKey("Common-DataTransferButton", true);
    EXPECT_NE(TextOf("Plain"), "恢复默认");
    EXPECT_FALSE(TextOf("Plain").empty());
}

}  // namespace
}  // namespace External

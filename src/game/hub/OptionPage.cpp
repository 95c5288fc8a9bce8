// The hub's option page: tabs for the player, the sound, the reading and the account, each a
// section of one card.

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioUtility.h"
#include "game/boot/PlayerNameController.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGamePages.h"
#include "game/options/OptionCategoryView.h"
#include "game/options/OptionController.h"
#include "game/options/OptionNameView.h"
#include "game/options/OptionNotificationView.h"
#include "game/options/OptionReadingView.h"
#include "game/options/OptionSoundDefaultView.h"
#include "game/options/OptionSoundView.h"
#include "game/options/OptionSupportView.h"
#include "game/options/OptionTransferView.h"
#include "game/save/UserSaveData.h"
#include "game/story/NotificationController.h"
#include "game/story/NovelReadingSetting.h"
#include "game/ui/AudioSettingManager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Toggle;
using namespace hub_widgets;

constexpr Color Field = Color::FromHex(0xefe6f5ff);
constexpr Color Rule = Color::FromHex(0xe3d6eaff);
constexpr Color Plum = Color::FromHex(0x8a6bb0ff);

// The left edge shared by the captions of the rows, measured from the middle of the section.
constexpr float CaptionX = -600.0f;
constexpr float CaptionWidth = 360.0f;

Text& Caption(GameObject& parent, const std::string& name, const char* key, const char* text,
              float y, float width = CaptionWidth) {
    // The position is the middle of the label, so half the width is added to keep the left edge in
    // place: a width of 360 gives -600 + 180 = -420, and one of 760 gives -220, both starting at
    // -600.
    return Label(parent, name, key, text, {CaptionX + width / 2, y}, {width, 56.0f}, 34.0f,
                 SoftInk, engine::Anchor::MiddleLeft);
}

void Divider(GameObject& parent, const std::string& name, float y) {
    Panel(parent, name, {0.0f, y}, {1300.0f, 2.0f}, Rule);
}

// A toggle drawn as a rounded field that fills with `onColor` while on; its label sits above
// the fill. Answers the toggle; the label is `*label` when asked for.
Toggle& ChoiceToggle(GameObject& parent, const std::string& name, const char* key,
                     const char* text, Vector2 position, Vector2 size, Color onColor,
                     engine::ui::ToggleGroup* group, Text** label = nullptr) {
    // A corner radius of half the height rounds the ends fully: a field 80 high gets 40.
    Image& back = Panel(parent, name, position, size, Field, size.y / 2);
    // The field itself has to take the pointer, since the toggle sits on this object.
    back.SetRaycastTarget(true);
    auto& toggle = back.gameObject().AddComponent<Toggle>();
    Image& on = Panel(back.gameObject(), "On", {0.0f, 0.0f}, size, onColor, size.y / 2);
    // The toggle shows and hides this fill with its state, so the colour of the field below
    // appears while it is off.
    toggle.SetGraphic(&on);
    // Created after the fill so that it is drawn over it. The order of these children matters:
    // swapped, the fill would cover the text while on.
    Text& caption = Label(back.gameObject(), "Label", key, text, {0.0f, 0.0f}, size, 32.0f, Ink);
    if (label) *label = &caption;
    // A toggle with a group gives way when another of the same group is switched on. Without one
    // it stands alone.
    if (group) toggle.SetGroup(group);
    return toggle;
}

// ---- Player: the two names and the notification switch ----

template <class View, class Controller>
void NameRow(GameObject& section, const char* name, const char* captionKey, const char* caption,
             float y, OptionController& controller, Controller& names) {
    // Both names share this layout; the view type decides which controller the row works with. The
    // row fills the section, so every `y` here is measured from the section's middle and not from
    // the row above.
    GameObject& row = section.CreateChild(name);
    row.transform().SetFill();
    Caption(row, "Caption", captionKey, caption, y);
    Panel(row, "Field", {40.0f, y}, {620.0f, 76.0f}, Field, 20.0f);
    // The field spans -270 to 350 and this label -230 to 350, which leaves 40 of padding on the
    // left. The text starts empty, and the view gets it through m_text to show the name.
    Text& shown = Label(row, "Name", "", "", {60.0f, y}, {580.0f, 64.0f}, 38.0f, Ink,
                        engine::Anchor::MiddleLeft);
    engine::ui::Button& button = TextButton(row, "Change", "Hub-OptionChange", "変更",
                                            {500.0f, y}, {200.0f, 80.0f}, Plum, Color::White(),
                                            32.0f);
    auto& view = row.AddComponent<View>();
    view.m_controller = &controller;
    view.m_text = &shown;
    view.m_button = &button;
    // The two views keep their controller in fields of different names. This has to be decided at
    // compile time: with a plain `if` both branches would be compiled for both views, and the
    // field missing from one of them would be an error.
    if constexpr (std::is_same_v<View, OptionHeroineNameView>) {
        view.m_heroineNameController = &names;
    } else {
        view.m_userNameController = &names;
    }
}

// Dereferences the two name controllers of `controller`, so they must be set before this is
// called; BuildOptionPage does that first.
void BuildPlayerSection(GameObject& section, OptionController& controller) {
    NameRow<OptionUserNameView>(section, "UserName", "Hub-UserName", "ユーザー名", 200.0f,
                                controller, *controller.m_userNameController);
    Divider(section, "Rule1", 130.0f);
    NameRow<OptionHeroineNameView>(section, "HeroineName", "Hub-HeroineName", "主人公の名前",
                                   60.0f, controller, *controller.m_heroineNameController);
    Divider(section, "Rule2", -10.0f);
    GameObject& notice = section.CreateChild("Notification");
    notice.transform().SetFill();
    // Wider than the other captions because the sentence is long: it runs from -600 to 160 and
    // ends short of the "On" choice, which begins at 230.
    Text& lead = Caption(notice, "Caption", "Hub-Notice", "お話が読めるようになったらお知らせ",
                         -80.0f, 760.0f);
    // Lets a caption that is still too long for 760 break into a second line instead of running
    // into the choices.
    lead.SetWrap(Text::Wrap::On);
    // The group makes the two choices exclusive, so switching one on switches the other off.
    auto& group = notice.AddComponent<engine::ui::ToggleGroup>();
    auto& view = notice.AddComponent<OptionNotificationView>();
    view.m_controller = &controller;
    // The view receives the toggle as the result and its label through the last argument. "On"
    // covers 230 to 430 and "Off" 445 to 645, which leaves a gap of 15 between them.
    view.m_toggleOn = &ChoiceToggle(notice, "On", "", "オン", {330.0f, -80.0f}, {200.0f, 80.0f},
                                    Moss, &group, &view.m_toggleOnLabel);
    view.m_toggleOff = &ChoiceToggle(notice, "Off", "", "オフ", {545.0f, -80.0f},
                                     {200.0f, 80.0f}, SoftInk, &group, &view.m_toggleOffLabel);
    Label(notice, "Explain", "Hub-NoticeExplain",
          "次のお話までの待ち時間が終わったとき、端末の通知でお知らせします。", {0.0f, -170.0f},
          {1300.0f, 50.0f}, 28.0f, SoftInk, engine::Anchor::MiddleLeft);
}

// ---- Sound: three volume rows and the reset ----

// A whole-number slider from `low` to `high` showing `value`.
engine::ui::Slider& StepSlider(GameObject& parent, Vector2 position, float width, int low, int high,
                               int value) {
    // An invisible area 72 high takes the pointer, while the visible bar inside it is 18 high.
    // This makes the slider easier to grab than the bar alone would be.
    Image& track = Panel(parent, "Slider", position, {width, 72.0f}, Color::Clear());
    track.SetRaycastTarget(true);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    Panel(track.gameObject(), "Track", {0.0f, 0.0f}, {width, 18.0f}, Field, 9.0f);
    GameObject& fillArea = track.gameObject().CreateChild("FillArea");
    // The fill is stretched inside an area of the bar's own size, so a full slider covers exactly
    // the bar.
    fillArea.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {width, 18.0f});
    Image& fill = FillPanel(fillArea, "Fill", Amber);
    fill.SetCornerRadius(9.0f);
    // The handle's area is shorter by the handle, so the knob stays on the track at both ends.
    GameObject& handleArea = track.gameObject().CreateChild("HandleArea");
    // With a width of 560 the area is 504 wide. The knob's middle then travels 252 to either side,
    // and half of its 56 brings its edge to 280, the end of the track.
    handleArea.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {width - 56.0f, 56.0f});
    Image& handle = Panel(handleArea, "Handle", {0.0f, 0.0f}, {56.0f, 56.0f}, Color::White(),
                          28.0f);
    Panel(handle.gameObject(), "Dot", {0.0f, 0.0f}, {24.0f, 24.0f}, Amber, 12.0f);
    slider.SetFillRect(&fill.transform());
    slider.SetHandleRect(&handle.transform());
    // The range and the whole steps are set before the value, because the value has to fit them.
    slider.SetRange(static_cast<float>(low), static_cast<float>(high));
    slider.SetWholeNumbers(true);
    // Silent, since this is a starting position and not a choice by the player: it must not be
    // stored or sounded.
    slider.SetValue(static_cast<float>(value), engine::ui::Slider::Notify::Silent);
    return slider;
}

// Builds one channel's row and answers its view, which BuildSoundSection collects for the reset.
// `settings` is kept as a pointer and must outlive the row.
OptionSoundView& VolumeRow(GameObject& section, const char* name, const char* key,
                           const char* caption, float y, OptionSoundView::Type type,
                           AudioSettingManager& settings, std::vector<std::string> samples) {
    GameObject& row = section.CreateChild(name);
    row.transform().SetFill();
    // Narrower than the usual caption to make room for the slider: the caption ends at -340 and
    // the slider, 560 wide around -20, begins at -300.
    Caption(row, "Caption", key, caption, y, 260.0f);
    auto& view = row.AddComponent<OptionSoundView>();
    view.m_audioSettingManager = &settings;
    view.m_type = type;
    // Names of the clips this row sounds when its value changes. The list is taken by value and
    // moved, so the caller's list is not needed afterwards.
    view.m_checkAudioClip = std::move(samples);
    // The default volume is where the slider starts; the player's saved volume replaces it once
    // the view shows its settings.
    view.m_slider = &StepSlider(row, {-20.0f, y}, 560.0f, AudioController::MinVolume,
                                AudioController::MaxVolume,
                                UserSaveData::ConfigData::Setting::DefaultVolume);
    // Matches nothing stored yet: like the slider's start, this text is replaced when the view
    // shows the saved volume.
    view.m_text = &Label(row, "Value", "", "5", {320.0f, y}, {90.0f, 60.0f}, 40.0f, Ink);
    Image& box = Panel(row, "Mute", {430.0f, y}, {56.0f, 56.0f}, Field, 12.0f);
    box.SetRaycastTarget(true);
    auto& mute = box.gameObject().AddComponent<Toggle>();
    // The check mark is the toggle's graphic, so it is visible while the channel is muted. Toggle
    // on means muted, not audible.
    mute.SetGraphic(&Panel(box.gameObject(), "Check", {0.0f, 0.0f}, {34.0f, 34.0f}, Rose, 8.0f));
    Label(row, "MuteLabel", "Hub-OptionMute", "ミュート", {540.0f, y}, {150.0f, 56.0f}, 30.0f,
          SoftInk, engine::Anchor::MiddleLeft);
    view.m_toggle = &mute;
    return view;
}

void BuildSoundSection(GameObject& section, AudioSettingManager& settings) {
    using Type = OptionSoundView::Type;
    // Sits on the section and not on a row, because its button acts on all three rows. It keeps
    // pointers to their views, and so they have to stay in place as long as the section does.
    auto& defaults = section.AddComponent<OptionSoundDefaultView>();
    // The music row's sample is the music already playing.
    defaults.m_optionSoundView = {
        &VolumeRow(section, "Bgm", "Hub-OptionBgm", "BGM", 200.0f, Type::Bgm, settings, {}),
        &VolumeRow(section, "Se", "Hub-OptionSe", "効果音", 90.0f, Type::Se, settings,
                   {"NameDecide"}),
        &VolumeRow(section, "Voice", "Hub-OptionVoice", "ボイス", -20.0f, Type::Voice,
                   settings, {})};
    Divider(section, "Rule", -90.0f);
    engine::ui::Button& reset = TextButton(section, "Default", "", "初期設定に戻す",
                                           {-330.0f, -180.0f}, {440.0f, 90.0f}, Plum,
                                           Color::White(), 34.0f);
    defaults.m_button = &reset;
    // Relies on TextButton naming its text child "Label" and is dereferenced as found, so a change
    // of that name in the widgets has to be made here too.
    defaults.m_buttonLabel = reset.gameObject().Find("Label")->GetComponent<Text>();
    // Left empty here; the view holds it to explain what the reset does, as in "音量をすべて 5 に戻します。".
    defaults.m_textExplain = &Label(section, "Explain", "", "", {300.0f, -180.0f},
                                    {700.0f, 60.0f}, 30.0f, SoftInk, engine::Anchor::MiddleLeft);
}

// ---- Reading: text speed and the automatic advance's wait ----

void BuildReadingSection(GameObject& section) {
    // One view serves both rows, so the rows below hand their widgets to it instead of carrying
    // views of their own.
    auto& view = section.AddComponent<OptionReadingView>();
    // Describes a row together with the places its widgets go. `slider` and `text` point at the
    // view's own pointer fields, which lets the loop fill a different pair of fields for each row
    // without naming them.
    struct Row {
        const char* name;
        const char* key;
        const char* caption;
        float y;
        int value;
        engine::ui::Slider** slider;
        Text** text;
    };
    const Row rows[] = {{"TextSpeed", "Hub-OptionTextSpeed", "文字の速さ", 200.0f,
                         NovelReadingSetting::DefaultTextSpeed, &view.m_textSpeedSlider,
                         &view.m_textSpeedText},
                        {"AutoWait", "Hub-OptionAutoWait", "オートの待ち時間", 90.0f,
                         NovelReadingSetting::DefaultAutoWait, &view.m_autoWaitSlider,
                         &view.m_autoWaitText}};
    // Each pass builds a row and writes the addresses of its slider and text back into the view. A
    // new row needs its own pair of fields in the view, since two rows with the same targets would
    // overwrite each other.
    for (const Row& entry : rows) {
        GameObject& row = section.CreateChild(entry.name);
        row.transform().SetFill();
        Caption(row, "Caption", entry.key, entry.caption, entry.y);
        *entry.slider = &StepSlider(row, {60.0f, entry.y}, 520.0f, NovelReadingSetting::MinLevel,
                                    NovelReadingSetting::MaxLevel, entry.value);
        *entry.text = &Label(row, "Value", "", "", {480.0f, entry.y}, {220.0f, 60.0f}, 34.0f, Ink,
                             engine::Anchor::MiddleLeft);
    }
    Divider(section, "Rule", 20.0f);
    Text& explain = Label(section, "Explain", "Hub-OptionReadingExplain",
                          "物語の画面で、文字が表示される速さと、オートで次のページへ進むまでの"
                          "待ち時間です。",
                          {0.0f, -60.0f}, {1300.0f, 100.0f}, 28.0f, SoftInk,
                          engine::Anchor::UpperLeft);
    // The explanation is too long for one line. It wraps within a box 100 high and is anchored at
    // the top, so a shorter text stays under the rule.
    explain.SetWrap(Text::Wrap::On);
}

// ---- Account: the transfer pair, the support page and the story reset ----

void BuildAccountSection(GameObject& section, OptionController& controller,
                         OutGameController& hub) {
    // The transfer pair gets an object of its own for its view, while the two buttons below belong
    // to the section directly.
    GameObject& transfer = section.CreateChild("Transfer");
    transfer.transform().SetFill();
    auto& view = transfer.AddComponent<OptionTransferView>();
    view.m_controller = &controller;
    view.m_userIdCaption = &Caption(transfer, "UserIdCaption", "", "ユーザーID", 200.0f);
    view.m_codeCaption = &Caption(transfer, "CodeCaption", "", "引き継ぎコード", 100.0f);
    // The fields come before the labels that lie on them, since later children are drawn on top.
    // The fields span -270 to 490 and the labels -230 to 490, again with 40 of padding on the
    // left.
    Panel(transfer, "UserIdField", {110.0f, 200.0f}, {760.0f, 76.0f}, Field, 20.0f);
    Panel(transfer, "CodeField", {110.0f, 100.0f}, {760.0f, 76.0f}, Field, 20.0f);
    view.m_userId = &Label(transfer, "UserId", "", "", {130.0f, 200.0f}, {720.0f, 64.0f}, 38.0f,
                           Ink, engine::Anchor::MiddleLeft);
    view.m_code = &Label(transfer, "Code", "", "", {130.0f, 100.0f}, {720.0f, 64.0f}, 38.0f, Ink,
                         engine::Anchor::MiddleLeft);
    Label(transfer, "Explain", "Hub-TransferExplain",
          "別の端末に引き継ぐときは、タイトル画面の「データ引き継ぎ」にこの二つを入力します。",
          {0.0f, 20.0f}, {1300.0f, 50.0f}, 28.0f, SoftInk, engine::Anchor::MiddleLeft);
    Divider(section, "Rule", -40.0f);

    engine::ui::Button& support = TextButton(section, "Support", "Hub-OptionSupport",
                                             "サポート", {-300.0f, -150.0f}, {480.0f, 100.0f},
                                             Plum, Color::White(), 36.0f);
    // The view is added to the section and told which button it serves, so the button can be built
    // by the common helper.
    auto& supportView = section.AddComponent<OptionSupportView>();
    supportView.m_controller = &controller;
    supportView.m_button = &support;
    engine::ui::Button& reset = TextButton(section, "ResetStory", "Hub-ResetStory",
                                           "ストーリーを最初から", {300.0f, -150.0f},
                                           {480.0f, 100.0f}, Rose, Color::White(), 36.0f);
    // The action outlives this function, so it keeps a pointer to the hub by value. The hub must
    // exist as long as the button can be pressed.
    OutGameController* owner = &hub;
    // This button has no view, so its click sound and its action are both wired here. The press
    // itself resets nothing: it opens the dialog that asks first.
    reset.onClick.Add([owner] {
        AudioUtility::PlaySeClick();
        owner->OpenConfilmDialogOfResetStory();
    });
}

// `name` serves twice: it names the tab's object and, with "Section" added, the object of its
// content. The tests find both by these names.
struct Tab {
    const char* name;
    const char* key;
    const char* title;
};
// The order is tied to BuildOptionPage, which fills the sections by index. Moving an entry here
// without moving its build call would put the content under the wrong tab.
constexpr std::array<Tab, 4> Tabs = {{{"Player", "Hub-OptionTabPlayer", "プレイヤー"},
                                      {"Sound", "Hub-OptionTabSound", "サウンド"},
                                      {"Reading", "Hub-OptionTabReading", "テキスト"},
                                      {"Account", "Hub-OptionTabAccount", "アカウント"}}};

}  // namespace

// Builds in an order the parts depend on: first the controllers, then the tabs with their empty
// sections, then the content, and last the hiding of all sections but the first.
// `parts.controller` must be set.
void BuildOptionPage(GameObject& page, OutGameSceneParts& parts) {
    OutGameController& hub = *parts.controller;
    GameObject& owner = hub.gameObject();
    auto& controller = page.AddComponent<OptionController>();
    // These go on the hub's object and not on the page, so they do not become inactive along with
    // the page.
    controller.m_userNameController = &owner.AddComponent<UserNameController>();
    controller.m_heroineNameController = &owner.AddComponent<HeroineNameController>();
    controller.m_notificationController = &owner.AddComponent<NotificationController>();
    // Taken from the hub and not created here. The pointer is copied, so the hub's field has to be
    // filled before this page is built.
    controller.m_transferController = hub.m_transferController;
    // The hub gets the same instances that the page uses, so a name changed from either side goes
    // through one controller.
    hub.m_userNameController = controller.m_userNameController;
    hub.m_heroineNameController = controller.m_heroineNameController;
    hub.m_notificationController = controller.m_notificationController;
    // Must exist before BuildSoundSection, which is given a reference to it.
    hub.m_audioSettingManager = &owner.AddComponent<AudioSettingManager>();

    GameObject& card = Panel(page, "Card", {0.0f, -10.0f}, {1500.0f, 780.0f}, Card, 36.0f)
                           .gameObject();
    GameObject& tabs = card.CreateChild("Tabs");
    tabs.transform().SetFill();
    auto& group = tabs.AddComponent<engine::ui::ToggleGroup>();
    std::array<GameObject*, Tabs.size()> sections{};
    for (size_t i = 0; i < Tabs.size(); ++i) {
        // The tabs stand at -510, -170, 170 and 510. Each is 320 wide, so a step of 340 leaves
        // gaps of 20, and the row spans -670 to 670 inside the card's 1500.
        const float x = -510.0f + 340.0f * static_cast<float>(i);
        Toggle& toggle = ChoiceToggle(tabs, Tabs[i].name, Tabs[i].key, Tabs[i].title,
                                      {x, 320.0f}, {320.0f, 88.0f}, Amber, &group);
        // Exactly the first tab starts on. It is set silently so that building the page does not
        // count as a press with its sound.
        toggle.SetIsOn(i == 0, Toggle::Notify::Silent);
        GameObject& section = card.CreateChild(std::string(Tabs[i].name) + "Section");
        section.transform().SetFill();
        // Ties the tab to its section: the section is shown while its tab is on.
        auto& view = toggle.gameObject().AddComponent<OptionCategoryView>();
        view.m_toggle = &toggle;
        view.m_target = &section;
        sections[i] = &section;
    }
    Divider(card, "TabRule", 255.0f);
    BuildPlayerSection(*sections[0], controller);
    BuildSoundSection(*sections[1], *hub.m_audioSettingManager);
    BuildReadingSection(*sections[2]);
    BuildAccountSection(*sections[3], controller, hub);
    // The tabs were set silently, so their starting state hid nothing; the sections are brought in
    // line with it here, after all content has been built.
    for (size_t i = 1; i < sections.size(); ++i) sections[i]->SetActive(false);
}

}  // namespace game

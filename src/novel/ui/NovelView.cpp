#include "novel/ui/NovelView.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "novel/Engine.h"
#include "novel/MessagePage.h"
#include "novel/ui/BacklogView.h"
#include "novel/ui/LayerView.h"
#include "novel/ui/MenuView.h"
#include "novel/ui/MessageWindowView.h"
#include "novel/ui/MixerSoundSink.h"
#include "novel/ui/SelectionView.h"
#include "novel/ui/TapArea.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

using Status = UiManager::UiStatus;

constexpr float EndCardSeconds = 1.0f;

}  // namespace

NovelView::NovelView() = default;

NovelView::~NovelView() {
    // Views first (they point into the engine and the pictures), then what was kept, newest
    // first.
    m_layers.reset();
    m_message.reset();
    m_selections.reset();
    m_menu.reset();
    m_backlog.reset();
    while (!m_owned.empty()) m_owned.pop_back();
}

void NovelView::OnDestroy() {
    // The engine may outlive the scene; it must not call into a sink that goes with it.
    if (m_engine && m_sound) m_engine->SetSoundSink(nullptr);
}

void NovelView::OnApplicationPause(bool paused) {
    if (paused && m_engine) (void)m_engine->FlushSystemData();  // a failure is logged
}

void NovelView::Build(Engine& engine, PictureCache& pictures) {
    m_engine = &engine;
    engine::GameObject& root = gameObject();

    m_layers = std::make_unique<LayerView>(root, pictures);

    engine::GameObject& tap = view::AddFill(root, "Tap");
    view::AddPanel(tap, engine::Color::Clear(), 0, true);
    auto& tapArea = tap.AddComponent<TapArea>();
    tapArea.SetOnTap([this] { OnTap(); });
    tapArea.SetOnWheel([this](float notches) { OnWheel(notches); });
    auto onSwipe = [this](engine::Vector2 moved, double seconds) { swiped.Invoke(moved, seconds); };
    tapArea.SetOnSwipe(onSwipe);

    m_message = std::make_unique<MessageWindowView>(root);
    auto& windowTap = m_message->root().AddComponent<TapArea>();
    windowTap.SetOnTap([this] { OnTap(); });
    windowTap.SetOnWheel([this](float notches) { OnWheel(notches); });
    windowTap.SetOnSwipe(onSwipe);

    m_selections = std::make_unique<SelectionView>(
        root, pictures, [this](size_t index) { m_engine->Select(index); });
    m_selections->root().Find("Shade")->AddComponent<TapArea>().SetOnSwipe(onSwipe);

    MenuView::Actions actions;
    actions.onBacklog = [this] { OnClickBacklog(); };
    actions.onHide = [this] { OnClickHideMessageWindow(); };
    actions.onAuto = [this](bool isOn) { OnClickAuto(isOn); };
    actions.onSkip = [this](bool isOn) { OnClickSkip(isOn); };
    m_menu = std::make_unique<MenuView>(root, std::move(actions), m_captions);

    m_backlog = std::make_unique<BacklogView>(
        root, [this] { OnCloseBacklog(); },
        [this](size_t index) { m_engine->PlayBacklogVoice(index); }, m_captions);

    m_loading = &view::AddAt(root, "Loading", {1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 30}, {300, 50});
    view::AddLabel(*m_loading, m_captions.loading, 30, view::Palette::Ink,
                   engine::ui::Text::Alignment::MiddleRight);
    m_loading->SetActive(false);

    m_endCard = &view::AddFill(root, "EndCard");
    view::AddPanel(*m_endCard, {0.0f, 0.0f, 0.02f, 0.72f}, 0, true);
    m_endCard->AddComponent<engine::ui::CanvasGroup>();
    view::AddLabel(
        view::AddAt(*m_endCard, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1200, 100}),
        m_captions.endTitle, 72, view::Palette::Accent);
    view::AddLabel(
        view::AddAt(*m_endCard, "Subtitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1200, 60}),
        m_captions.endSubtitle, 32, view::Palette::Ink);
    m_endCard->SetActive(false);

    Refresh(0.0f);
}

void NovelView::OnTap() {
    if (!m_engine || m_engine->isEndScenario()) return;
    const Status status = m_engine->ui().status();
    if (status == Status::Backlog) return;
    // A tap on a hidden window only brings it back; nobody else hears of it.
    if (status != Status::HideMessageWindow) tapped.Invoke();
    m_engine->OnInput();
}

void NovelView::OnWheel(float notches) {
    if (!m_engine || m_engine->isEndScenario()) return;
    if (notches > 0) {
        // Only from plain reading, as from the menu.
        if (m_engine->ui().status() == Status::Default && m_engine->ui().isShowMenuButton()) {
            OnClickBacklog();
        }
        return;
    }
    OnTap();
}

void NovelView::OnClickBacklog() {
    m_engine->ui().SetStatus(Status::Backlog);
    m_engine->SetAuto(false);
    m_menu->Close();
    Refresh(0.0f);
}

void NovelView::OnCloseBacklog() {
    if (m_engine->ui().status() == Status::Backlog) m_engine->ui().SetStatus(Status::Default);
    Refresh(0.0f);
}

void NovelView::OnClickHideMessageWindow() {
    m_engine->ui().SetStatus(Status::HideMessageWindow);
    m_engine->SetAuto(false);
    m_menu->Close();
}

void NovelView::OnClickAuto(bool isOn) { m_engine->SetAuto(isOn); }

void NovelView::OnClickSkip(bool isOn) { m_engine->SetSkip(isOn); }

void NovelView::Update() {
    if (!m_engine) return;
    const float delta = engine::Time::deltaTime();
    if (m_stepsEngine) m_engine->Update(delta);
    if (m_sound) m_sound->Update(delta);
    if (m_mixer) m_mixer->Update(delta);
    Refresh(delta);
    // The scenario's waits, fades and typing and the views' own fades run on the frame's time:
    // the frames keep coming while any of them moves (they are drawn only when the picture
    // changes), and a page that waits for a tap lets the loop sleep.
    engine::FrameSchedule::RequestFrameIn(isSettled() ? m_engine->idleSeconds() : 0.0);
}

bool NovelView::isSettled() const {
    const bool endCardDone = !m_endCard->activeSelf() || m_endCardAlpha >= 1.0f;
    return m_message->isSettled() && m_layers->isSettled() && m_menu->progress() >= 1.0f &&
           endCardDone && !(m_sound && m_sound->isFading());
}

void NovelView::LateUpdate() {
    if (!m_engine) return;
    // Lay the canvas out for the screen every frame, not only when something draws or
    // raycasts: a headless run clicks by object centre before any frame is drawn.
    if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>()) canvas->Refresh();
    // The toggles follow the engine, which may have turned a mode off by itself (unread text,
    // a tap, the back log).
    m_menu->Mirror(m_engine->isAuto(), m_engine->isSkip());
}

void NovelView::Refresh(float deltaSeconds) {
    Engine& engine = *m_engine;
    const Status status = engine.ui().status();
    const bool ended = engine.isEndScenario();
    // The game closes the engine's ui around a play; the pictures stay.
    const bool uiOpen = engine.ui().isOpen();

    m_layers->Refresh(engine.graphics(), deltaSeconds);
    std::string name;
    if (const auto& speaker = engine.page().speaker()) {
        name = m_nameFormatter ? m_nameFormatter(*speaker) : speaker->nameText;
    }
    m_message->Refresh(
        engine.page(), name,
        uiOpen && engine.isMessageWindowShown() && status != Status::HideMessageWindow && !ended,
        deltaSeconds);
    m_selections->Refresh(engine.selections());

    if (status == Status::Backlog && !m_backlog->isOpen()) {
        BacklogView::NameFormatter formatName;
        if (m_nameFormatter) {
            formatName = [this](const std::string& nameText) {
                return m_nameFormatter(Speaker{"", nameText});
            };
        }
        m_backlog->Open(engine.backlog(), formatName);
    }
    if (status != Status::Backlog && m_backlog->isOpen()) m_backlog->Close();

    m_menu->SetShown(uiOpen && engine.ui().isShowMenuButton() && status == Status::Default &&
                     !ended && engine.isMessageWindowShown());
    m_menu->Refresh(deltaSeconds);
    m_menu->Mirror(engine.isAuto(), engine.isSkip());

    const bool loading = engine.isLoading();
    if (m_loading->activeSelf() != loading) m_loading->SetActive(loading);

    if (ended && m_showsEndCard) {
        if (!m_endCard->activeSelf()) m_endCard->SetActive(true);
        m_endCardAlpha = std::min(1.0f, m_endCardAlpha + deltaSeconds / EndCardSeconds);
        m_endCard->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(m_endCardAlpha);
    } else if (m_endCard->activeSelf()) {
        m_endCard->SetActive(false);
        m_endCardAlpha = 0.0f;
    }
}

}  // namespace novel::ui

/*
 * Answers named messages from the scenario and turns quick sideways releases into a picture
 * choice. OnDoCommand starts the work, and OnWait reports isConnecting as the command's wait, so a
 * ticket path holds the scenario until it clears that flag. With the web API in use the request
 * runs as a routine; without it the local record in Database answers within the same call. Failed
 * requests meet in OnTicketFailed, which releases the hold when its dialog closes, except for a
 * refusal of kind Title.
 */
#include "game/story/NovelRecieveMessage.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/define/GameErrorCode.h"
#include "game/define/SceneId.h"
#include "game/net/CoreData.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "novel/Engine.h"
#include "novel/SendMessageCommand.h"

namespace game {

namespace {

// Null without a manager and also when the manager is set not to use the API. TicketCheck and
// TicketUse take null as the sign to work on the local record alone.
WebAPIManager* Api() {
    WebAPIManager* api = WebAPIManager::exists() ? WebAPIManager::instance() : nullptr;
    return api && api->isUseAPI() ? api : nullptr;
}

// Points into Database's own data, so a write through it changes the player's local record.
// Callers look it up again after an await instead of keeping the pointer across it.
CoreEntity1* LocalTickets() {
    return Database::exists() ? &Database::instance()->coreData().entitiy1 : nullptr;
}

// The whole text has to be one int: "12" gives 12, while "12a", an empty text and a number too
// large for int give no value. A minus sign is accepted.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

const char* ButtonLabel(ErrorCode::ReturnType type) {
    switch (type) {
        case ErrorCode::ReturnType::Retry:
            return "リトライ";
        case ErrorCode::ReturnType::Title:
            return "タイトルへ";
        default:
            return "閉じる";
    }
}

}  // namespace

void NovelRecieveMessage::OnDoCommand(novel::SendMessageCommand& command) {
    const std::string& name = command.name();
    if (name == "FlickCheckStart") {
        isCheck = true;
    } else if (name == "FlickCheckEnd") {
        isCheck = false;
    } else if (name == "TicketCheck") {
        TicketCheck();
    } else if (name == "TicketUse") {
        TicketUse();
    } else {
        base::Log::Info("Unknown Message:" + name);
    }
}

void NovelRecieveMessage::OnWait(novel::SendMessageCommand& command) {
    const std::string& name = command.name();
    // For names other than the two ticket messages this is false, so the flick messages do not
    // hold the scenario.
    command.isWait = (name == "TicketCheck" || name == "TicketUse") && isConnecting;
}

void NovelRecieveMessage::SetTicketParameter(int count) {
    if (!engine) return;
    if (auto status = engine->TrySetParameter(TicketParameter, novel::Value(count)); !status) {
        base::Log::Warning(std::string("TicketCheck: cannot set '") + TicketParameter +
                           "': " + status.error().message);
    }
}

void NovelRecieveMessage::TicketCheck() {
    // Raised before the routine starts, so that OnWait already sees the hold while the request is
    // out.
    isConnecting = true;
    if (!Api()) {
        const CoreEntity1* local = LocalTickets();
        SetTicketParameter(local ? local->ticket : 0);
        isConnecting = false;
        return;
    }
    StartRoutine(CoTicketCheck());
}

engine::Routine NovelRecieveMessage::CoTicketCheck() {
    CoreGetAPI* api = Api() ? Api()->coreGet() : nullptr;
    if (!api) {
        isConnecting = false;
        co_return;
    }
    // Database has stored and parsed the records by the time the call yields.
    auto call = api->Call(std::vector<std::string>{TicketRecordKey});
    CoreGetAPI::Result got = co_await std::move(call);
    if (!got.isAnswered()) {
        // Only a refusal carries a server result. Other failures pass 0, which keeps them out of
        // the Title branch.
        OnTicketFailed(got.outcome == CallOutcome::Refused ? got.result : 0, got.message);
        co_return;
    }
    const CoreEntity1* tickets = LocalTickets();
    SetTicketParameter(tickets ? tickets->ticket : 0);
    isConnecting = false;
}

void NovelRecieveMessage::TicketUse() {
    isConnecting = true;
    const auto parameter = engine ? engine->GetParameter(TicketParameter) : std::nullopt;
    // The value is read through its text, so a string parameter holding digits counts as a number
    // too.
    const std::optional<int> count =
        parameter ? ParseCount(parameter->ToString()) : std::optional<int>();
    if (!count) {
        base::Log::Warning(std::string("TicketUse: '") + TicketParameter +
                           "' is missing or not a number; nothing is sent");
        isConnecting = false;
        return;
    }
    if (!Api()) {
        if (CoreEntity1* local = LocalTickets()) local->ticket = *count;
        isConnecting = false;
        return;
    }
    StartRoutine(CoTicketUse(*count));
}

engine::Routine NovelRecieveMessage::CoTicketUse(int count) {
    CorePostAPI* api = Api() ? Api()->corePost() : nullptr;
    CoreEntity1* local = LocalTickets();
    if (!api || !local) {
        isConnecting = false;
        co_return;
    }
    // A fresh record with the new count; the local copy changes only once the server has it.
    CoreEntity1 record = *local;
    record.ticket = count;
    CorePostAPI::RequestData request;
    // The copy is posted as a whole record, so its other fields travel with the new count.
    request.cores = {CorePostAPI::CreateCore(TicketRecordKey, record.ToJson())};
    auto call = api->Call(request);
    CorePostAPI::Result posted = co_await std::move(call);
    if (!posted.isAnswered()) {
        OnTicketFailed(posted.outcome == CallOutcome::Refused ? posted.result : 0,
                       posted.message);
        co_return;
    }
    // Looked up afresh, because Database may have gone while the post was out.
    if (CoreEntity1* now = LocalTickets()) now->ticket = count;
    isConnecting = false;
}

void NovelRecieveMessage::OnTicketFailed(int result, const std::string& message) {
    const ErrorCode::ReturnType type = ErrorCode::GetReturnType(result);
    base::Log::Warning("Ticket request failed: " + ErrorCode::Name(result));
    if (result != 0 && type == ErrorCode::ReturnType::Title) {
        // Back to the title, as for any refusal of this kind; the chapter is not ended, so
        // nothing is credited. The scenario stays held until the scene goes.
        WebAPIManager::ErrorProccess(result, {});
        return;
    }
    DialogOk* dialog =
        Dialog::exists() ? Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok) : nullptr;
    // Without a dialog there is no closing action to lower the flag, so the hold ends here.
    if (!dialog) {
        isConnecting = false;
        return;
    }
    dialog->Initialize();
    dialog->SetText({"", message});
    // The shared dialog's button gets this refusal's word (a frame after opening, once the
    // dialog has connected its button and its localizer has written the usual word) and gets
    // the usual word back when it closes.
    auto previous = std::make_shared<std::pair<engine::ui::Text*, std::string>>(nullptr, "");
    // Shares the remembered label with the routine below. If the dialog closes before that routine
    // has run, the pointer is still null and there is no word to restore.
    dialog->SetAction([this, previous] {
        if (previous->first) previous->first->SetText(previous->second);
        isConnecting = false;
    });
    dialog->Open({});
    // Everything is passed as a parameter and nothing captured: a coroutine copies its parameters
    // into its own frame, while captures would live in the lambda object, which is gone once this
    // method returns.
    auto relabel = [](DialogOk* shown, std::shared_ptr<std::pair<engine::ui::Text*, std::string>> keep,
                      std::string word) -> engine::Routine {
        co_await engine::NextFrame();
        engine::ui::Text* label =
            shown->m_okButton
                ? shown->m_okButton->gameObject().GetComponentInChildren<engine::ui::Text>()
                : nullptr;
        if (!label) co_return;
        *keep = {label, label->text()};
        label->SetText(word);
    };
    StartRoutine(relabel(dialog, previous, ButtonLabel(type)));
}

void NovelRecieveMessage::OnRelease(engine::Vector2 start, engine::Vector2 end,
                                    double heldSeconds) {
    // Recorded even while flick checking is off, so these fields describe the latest release in
    // either case.
    touchStartPos = start;
    touchEndPos = end;
    isFlick = heldSeconds < FlickSeconds;
    if (!isCheck || !isFlick || !engine) return;
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Equal distances are no flick: a move of (80, -80) compares 80 < 80 and stops here, as does a
    // release without movement.
    if (!(std::abs(dy) < std::abs(dx))) {
        isFlick = false;
        return;
    }
    // No picture choice for that direction: nothing happens.
    (void)engine->selections().SelectSpriteContaining(dx > 0 ? "右フリック" : "左フリック");
}

}  // namespace game

/*
 * Plays a fixed chain of server calls in one routine: register, post a core record, read it back,
 * list the elements. Each step installs its callbacks, sends the request, then waits until its own
 * flag or the shared `m_failed` is set. Fail is the common error path of all the steps, and
 * `m_failed` is never reset, so the first failure ends the run.
 */
#include "game/debug/NetDebugController.h"

#include "base/Log.h"
#include "engine/ui/Text.h"
#include "game/define/GameErrorCode.h"
#include "game/inventory/ElementManager.h"
#include "game/net/BaseAPI.h"
#include "game/net/CoreData.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/system/Indicator.h"

namespace game {

void NetDebugController::Start() {
    // Stands in for a content scene: the system scene is loaded beneath it without Boot.
    CheckSystemScene(SceneId::Boot, [this] { StartRoutine(CoRun()); });
}

// The log label is optional; without it the line still reaches the application log. The label
// keeps its earlier text and grows by one line per call.
void NetDebugController::Line(const std::string& text) {
    base::Log::Info("NetDebug : " + text);
    if (m_log) m_log->SetText(m_log->text() + text + "\n");
}

// Setting `m_failed` is what releases the waits in CoRun, which then returns without touching the
// status label again. The indicator is hidden here because a failed run does not reach the Hide at
// the end of CoRun.
void NetDebugController::Fail(int result, const std::string& message) {
    m_failed = true;
    const std::string reason = ErrorCode::Name(result) + " " + message;
    Line("失敗: " + reason);
    if (m_status) m_status->SetText("failed: " + reason);
    if (Indicator::exists()) Indicator::instance()->Hide();
}

engine::Routine NetDebugController::CoRun() {
    WebAPIManager* api = WebAPIManager::instance();
    if (!api) {
        Fail(-1, "no web API manager");
        co_return;
    }
    auto onFailed = [this](int result, const std::string& message) { Fail(result, message); };
    Line("サーバー: " + BaseAPI::accessPoint());

    // The flags and `name` live in the routine's frame, so the callbacks can refer to them while
    // CoRun is suspended.
    bool registered = false;
    api->userRegist()->onPostSuccess = [&](const UserRegistAPI::Response& response) {
        registered = true;
        Line("登録しました: user " + response.user.userId + " / simple id " +
             response.user.simpleId);
    };
    api->userRegist()->SetOnPostFailed(onFailed);
    Indicator::instance()->Disp();
    co_await api->userRegist()->Request();
    // Waiting for `registered` alone would hang after a refusal, since the failure callback sets
    // only `m_failed`.
    co_await engine::Until([&] { return registered || m_failed; });
    if (m_failed) co_return;

    base::Json name;
    name["userName"] = "デバッグ";
    name["heroineName"] = "凛";
    bool posted = false;
    // The request data and both callbacks must be in place before Request() is started below.
    api->corePost()->requestData.cores = {CorePostAPI::CreateCore("Name", name)};
    api->corePost()->onPostSuccess = [&](const CorePostAPI::Response&) {
        posted = true;
        Line("コアレコードを送信しました: Name " + base::DumpJson(name));
    };
    api->corePost()->SetOnPostFailed(onFailed);
    co_await api->corePost()->Request();
    co_await engine::Until([&] { return posted || m_failed; });
    if (m_failed) co_return;

    bool read = false;
    // Asks for the same second key, "Name", that the previous step posted, so the log shows both
    // sides of the round trip.
    api->coreGet()->secondKeyList = {"Name"};
    api->coreGet()->onPostSuccess = [&](const CoreGetAPI::Response& response) {
        read = true;
        for (const auto& core : response.cores) {
            Line("読み戻しました: " + core.secondKey + " " +
                 CoreDataConverter::ConvertCoreValueToJSON(core.value));
        }
    };
    api->coreGet()->SetOnPostFailed(onFailed);
    co_await api->coreGet()->Request();
    co_await engine::Until([&] { return read || m_failed; });
    if (m_failed) co_return;

    bool listed = false;
    ElementManager::SuccessCallback<ElementGetListAPI::Response> onListed =
        [&](const ElementGetListAPI::Response&) {
            listed = true;
            const auto& elements = ElementManager::instance()->GetElementList();
            Line("エレメント: " + std::to_string(elements.size()) + " 件");
            for (const auto& element : elements) {
                Line("  " + std::to_string(element.Id) + " " + element.Key + " = " +
                     std::to_string(element.Count));
            }
        };
    co_await ElementManager::instance()->RequestApi_ElementGetList(std::move(onListed), onFailed);
    co_await engine::Until([&] { return listed || m_failed; });
    if (m_failed) co_return;

    // Reached only when all four steps have succeeded; "done" therefore never replaces a "failed"
    // status.
    Indicator::instance()->Hide();
    if (m_status) m_status->SetText("done");
    RequestSceneChangeFadeIn();
}

}  // namespace game

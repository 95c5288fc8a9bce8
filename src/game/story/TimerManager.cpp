/*
 * Counts down two waits in milliseconds, frame by frame, and keeps them in the save data with a
 * date from which time away is deducted on loading. Dates come from a clock anchored to the
 * server's time when the API is in use and has answered, otherwise from the device. Server time is
 * fetched by one refresh routine at a time, because its id and callback are held in shared
 * members. A chapter records its start date first, and the save at its end dates the new wait from
 * there. The last posted date is kept both here and on the server to measure server-side elapsed
 * time.
 */
#include "game/story/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Time.h"
#include "game/External/TextTableManager.h"
#include "game/define/AppDefine.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/save/UserDataManager.h"
#include "game/story/LocalNotificationManager.h"
#include "game/system/Indicator.h"

namespace game {
namespace {

constexpr const char* NotificationMessageKey = "Common-LocalNotificationIntervalTimeMessage";
constexpr const char* NotificationTitleKey = "Common-LocalNotificationIntervalTimeTitle";

// Truncates towards zero and keeps within the 32-bit range.
int ToInt(double value) {
    // NaN would pass through clamp unchanged, and converting it to int is undefined, so it becomes
    // 0 first.
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), low, high));
}

// Milliseconds outgrow an int after about 24.8 days; a longer span stays at 2147483647 instead of
// wrapping to a negative number.
int SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::string Whole(double milliseconds) { return std::to_string(ToInt(milliseconds)); }

UserDataManager* Store() {
    UserDataManager* store = UserDataManager::instance();
    if (!store) base::Log::Error("TimerManager : no save store");
    return store;
}

std::string Text(const char* key) {
    if (!External::TextTableManager::exists()) return {};
    return External::TextTableManager::instance()->GetTextOrEmpty(key);
}

void LogNoAnswer(const BaseAPI* api) {
    base::Log::Error(api->gameObject().name() + " : no readable answer");
}

// The error of a call that did not answer: the server's code for a refusal, else 0 (with the
// log that no answer could be had).
template <typename Result>
int FailureOf(const BaseAPI* api, const Result& result) {
    if (result.outcome == CallOutcome::Refused) return result.result;
    LogNoAnswer(api);
    return 0;
}

// The elapsed time alone, -1 on any failure.
TimerManager::ServerElapsedCallback ForwardElapsed(TimerManager::ElapsedCallback callback) {
    return [callback = std::move(callback)](const TimerManager::ServerElapsed& result) {
        if (callback) callback(result.success ? result.elapsedMilliseconds : -1);
    };
}

}  // namespace

void TimerManager::Initialize() {
    if (LocalNotificationManager::exists()) LocalNotificationManager::instance()->Cancel();
    // Resumes count at once until a page holds them back, and no held pause is pending.
    m_isConnectResume = true;
    m_isConnectWait = false;
}

bool TimerManager::IsUseAPI() {
    return WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI();
}

base::Ticks TimerManager::DeviceNow() {
    const engine::Clock* clock = engine::Time::clock();
    return clock ? clock->wallLocalTicks() : base::LocalNowTicks();
}

double TimerManager::RealtimeNow() { return engine::Time::realtimeSinceStartup(); }

base::Ticks TimerManager::GetDateTimeNow() const {
    // Forget and a clock that has had no answer both lead here, so a date may come from the device
    // even while the API is in use.
    if (!IsUseAPI() || !m_serverClock.hasDate()) return DeviceNow();
    return m_serverClock.Now(RealtimeNow());
}

std::int64_t TimerManager::ElapsedSince(base::Ticks from) const {
    // A clock that reads earlier than the stored date must not lengthen the wait.
    return std::max<std::int64_t>(0, (GetDateTimeNow() - from) / base::TicksPerMillisecond);
}

bool TimerManager::isNetworkDateRefreshing() const {
    return m_networkDateRefresh != 0 && isRoutineRunning(m_networkDateRefresh);
}

void TimerManager::SetIntervalTime(double milliseconds) {
    m_intervalTime = std::max(0.0, milliseconds);
}

// Starts a due server time refresh, then takes the frame's length off both waits. The refresh is
// left out until the access point call has initialized and while another refresh runs, since a
// second one would overwrite the pending callback.
void TimerManager::Update() {
    if (IsUseAPI() && !isNetworkDateRefreshing()) {
        AccessPointGetAPI* accessPoint = WebAPIManager::instance()->accessPointGet();
        if (accessPoint && accessPoint->initialize && m_serverClock.isRefreshDue(RealtimeNow())) {
            m_networkDateRefresh = StartRoutine(CoUpdateNetworkDate({}));
        }
    }
    const double frameMilliseconds = static_cast<double>(engine::Time::deltaTime()) * 1000.0;
    if (m_intervalTime > 0) m_intervalTime = std::max(0.0, m_intervalTime - frameMilliseconds);
    if (m_remainTime > 0) m_remainTime = std::max(0.0, m_remainTime - frameMilliseconds);
    // The countdowns show whole seconds: run a frame when the next one turns.
    for (const double left : {m_intervalTime, m_remainTime}) {
        // With 61,250 ms left the remainder is 250, so a frame is asked for in 0.25 seconds, when
        // the display turns to 61.
        if (left > 0) engine::FrameSchedule::RequestFrameIn(std::fmod(left, 1000.0) / 1000.0);
    }
}

// ---- The wait and its record ----

void TimerManager::ResetForAccountChange() {
    // Only the values in memory are cleared here; the saved record is left as it is.
    m_intervalTime = 0.0;
    m_remainTime = 0.0;
    m_suspendDate = MinimumDate;
    m_IntervalTimePostTick = IntervalTimePostTick{};
    m_IntervalTimeStartDate = MinimumDate;
}

// Loads the saved waits and deducts the time since the record's date. A wait of 10,800,000 ms
// dated one hour ago resumes at 7,200,000 ms, and one older than its own length ends at 0. This is
// what brings a record written by SaveTimeData into the running countdown.
void TimerManager::SetTime() {
    UserDataManager* store = Store();
    if (!store) return;
    const UserSaveData::TimeData& time = store->timeData();
    m_intervalTime = time.intervalTime;
    m_remainTime = time.remainTime;
    base::Log::Info("intervalTime : " + Whole(m_intervalTime));
    base::Log::Info("remainTime : " + Whole(m_remainTime));
    if (m_intervalTime <= 0 && m_remainTime <= 0) return;
    // A date of 0 stands for no date, so there is nothing to measure from and the waits stay
    // whole.
    if (time.lastAccessDate == 0) return;
    base::Log::Info("lastAccessDate : " + base::FormatDateTime(time.lastAccessDate));
    const double elapsed = static_cast<double>(ElapsedSince(time.lastAccessDate));
    m_intervalTime = std::max(0.0, m_intervalTime - elapsed);
    m_remainTime = std::max(0.0, m_remainTime - elapsed);
}

// Writes the record and saves it without touching the running countdowns. The waits are meant as
// they stood at lastAccessDate, because SetTime deducts everything that has passed since then. A
// negative interval is stored as 0.
void TimerManager::SaveTimeData(int intervalTime, int remainTime, base::Ticks lastAccessDate,
                                int carryOver) {
    UserDataManager* store = Store();
    if (!store) return;
    UserSaveData::TimeData& time = store->timeData();
    time.intervalTime = std::max(0, intervalTime);
    time.remainTime = remainTime;
    time.lastAccessDate = lastAccessDate;
    // A negative argument keeps the stored carry-over, while 0 clears it.
    if (carryOver >= 0) time.carryOverTime = carryOver;
    store->Save(SaveDataType::Time);
    base::Log::Info("intervalTime : " + std::to_string(time.intervalTime));
    base::Log::Info("remainTime : " + std::to_string(time.remainTime));
    base::Log::Info("lastAccessDate : " + base::FormatDateTime(time.lastAccessDate));
    base::Log::Info("carryOverTime : " + std::to_string(time.carryOverTime));
}

void TimerManager::SaveTimeData(int carryOver) {
    // The current waits go with the current date, so the pair stays consistent when it is loaded
    // again.
    SaveTimeData(ToInt(m_intervalTime), ToInt(m_remainTime), GetDateTimeNow(), carryOver);
}

void TimerManager::StartRemainTime() {
    // The full remain time goes into the record only; m_remainTime keeps its value until SetTime
    // reads it back. The -1 leaves the carry-over alone.
    SaveTimeData(ToInt(m_intervalTime), AppDefine::DefaultRemainTime, GetDateTimeNow(), -1);
}

void TimerManager::AddIntervalTime(int time) {
    // The given time shortens the wait, and whatever exceeds it becomes carry-over. With 1,000 ms
    // left and a time of 5,000, diff is -4,000: the wait ends at 0 and 4,000 replaces the stored
    // carry-over. That value is set in the store's data but not saved here.
    const double diff = m_intervalTime - time;
    if (diff < 0) {
        if (UserDataManager* store = Store()) store->timeData().carryOverTime = ToInt(-diff);
    }
    m_intervalTime = std::max(0.0, diff);
}

// ---- Pauses ----

void TimerManager::SaveSuspendDate() {
    m_suspendDate = GetDateTimeNow();
    base::Log::Info("suspendDate : " + base::FormatDateTime(m_suspendDate));
}

void TimerManager::AddTimeSuspend() {
    // Without a recorded suspend date there is no pause to deduct, which also makes a repeated
    // call harmless to the waits.
    if (m_suspendDate == MinimumDate) return;
    // Measured before the server clock is forgotten below, since GetDateTimeNow would otherwise
    // switch to the device's time and compare dates from two different clocks.
    const double elapsed = static_cast<double>(ElapsedSince(m_suspendDate));
    m_intervalTime = std::max(0.0, m_intervalTime - elapsed);
    m_remainTime = std::max(0.0, m_remainTime - elapsed);
    // Ask the server again on the next frame; until it answers the clock is the device's.
    m_serverClock.Forget();
    m_isConnectWait = false;
    // Clearing the date makes sure the same pause is deducted once.
    m_suspendDate = MinimumDate;
}

// Settles the pause now or, while a page holds resumes back, only notes that one is owed. The
// suspend date is kept in that case, so the later deduction also covers the time spent until the
// release.
void TimerManager::OnResumeFromSuspend() {
    if (m_isConnectResume) {
        AddTimeSuspend();
    } else {
        m_isConnectWait = true;
    }
}

void TimerManager::ReleaseConnectResume() {
    m_isConnectResume = true;
    // The flag is checked so that a release with no resume held back deducts nothing.
    if (m_isConnectWait) AddTimeSuspend();
}

void TimerManager::OnApplicationPause(bool paused) {
    LocalNotificationManager* notifications =
        LocalNotificationManager::exists() ? LocalNotificationManager::instance() : nullptr;
    // Back in the foreground the countdown is visible again, so the scheduled notification is
    // withdrawn.
    if (!paused) {
        if (notifications) notifications->Cancel();
        return;
    }
    if (!notifications || !UserDataManager::exists()) return;
    if (!UserDataManager::instance()->configData().notice || m_intervalTime <= 0) return;
    // Whole seconds, rounded down but at least 1: 2,500 ms gives 2, and 400 ms gives 1 instead of
    // 0.
    const int seconds = std::max(1, ToInt(m_intervalTime) / 1000);
    notifications->Regist(seconds, Text(NotificationMessageKey), Text(NotificationTitleKey));
    base::Log::Info("Local push after [" + std::to_string(seconds) + "] seconds.");
}

// ---- Chapter start and end ----

engine::Routine TimerManager::CoStartIntervalTime() {
    // Set before the server is asked, so EnsureStartOfThisPlay does not record a second start
    // while this routine is waiting.
    m_isStartRecorded = true;
    if (!IsUseAPI()) {
        m_IntervalTimeStartDate = GetDateTimeNow();
        co_return;
    }
    auto refresh = CoRefreshNetworkDate();
    const NetworkDate now = co_await std::move(refresh);
    // Without a fresh answer the last server time is stale (or none at all): the running clock
    // is the better start date.
    m_IntervalTimeStartDate = now.success ? now.date : GetDateTimeNow();
}

// Gives a play that did not pass through CoStartIntervalTime a start date from the running clock;
// one already recorded is kept. SaveDateOfStartIntervalTime clears the flag, which opens it for
// the next play.
void TimerManager::EnsureStartOfThisPlay() {
    if (m_isStartRecorded) return;
    m_IntervalTimeStartDate = GetDateTimeNow();
    m_isStartRecorded = true;
}

void TimerManager::SaveDateOfStartIntervalTime() {
    UserDataManager* store = Store();
    if (!store) return;
    // The chapter's start is used up; the next play records its own.
    m_isStartRecorded = false;
    // Carry-over from an earlier AddIntervalTime shortens the new wait. For a wait of 10,000 ms
    // and a carry-over of 4,000 the record gets 6,000; a carry-over larger than the wait gives 0
    // and the rest is dropped.
    const int carry = std::max(0, store->timeData().carryOverTime);
    int wait = AppDefine::DefaultIntervalTime;
    // The epilogue is tested before IsAfterEpilogue, so reaching it still sets a wait of its own.
    if (store->storyData().progress == AppDefine::StoryEndingProgressEpilogue) {
        wait = AppDefine::DefaultPrologueTime;
    } else if (store->IsAfterEpilogue()) {
        // An after-story leaves the wait as it was.
        return;
    }
    // Counted from the chapter's start, so reading time counts towards the wait.
    SaveTimeData(wait - carry, ToInt(m_remainTime), m_IntervalTimeStartDate, 0);
}

// Builds the changes that bring the element counts in line with a reset wait. Each entry is a
// difference to the current count and not a new total, so the carry-over is cancelled by adding
// its negative.
std::vector<wire::DbElement> TimerManager::CreateAddElementOnResetIntervalTime() const {
    std::vector<wire::DbElement> elements;
    const ElementManager* copy = ElementManager::exists() ? ElementManager::instance() : nullptr;
    const int carryOver =
        copy ? copy->GetElementCount(UserDataManager::ElementKeyTimeDataCarryOverTime) : 0;
    if (carryOver > 0) {
        elements.push_back({UserDataManager::ElementKeyTimeDataCarryOverTime, -carryOver});
    }
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    // Taken from the saved record, not the running countdown, so the record has to be written
    // first. Without a store the target is 0.
    elements.push_back(
        CreateAddElementOfServerIntervalTime(store ? store->timeData().intervalTime : 0));
    return elements;
}

wire::DbElement TimerManager::CreateAddElementOfServerIntervalTime(int serverIntervalTime) const {
    const ElementManager* copy = ElementManager::exists() ? ElementManager::instance() : nullptr;
    const int current =
        copy ? copy->GetElementCount(UserDataManager::ElementKeyTimeDataIntervalTime) : 0;
    // A current count of 3,000 and a target of 10,000 give +7,000; the reverse gives -7,000. The
    // subtraction is done in 64 bits, as two ints far apart could overflow before the result is
    // limited.
    return {UserDataManager::ElementKeyTimeDataIntervalTime,
            SaturateToInt(static_cast<std::int64_t>(serverIntervalTime) - current)};
}

// ---- The start date on the server ----

void TimerManager::CreatePostParam(base::Ticks serverDate, CorePostAPI::RequestData& requestData) {
    IntervalTimePostTick tick;
    tick.lastPostDateTicks = serverDate;
    // Anything the caller had in the request is discarded, leaving the date as its single entry.
    requestData = CorePostAPI::RequestData{};
    requestData.cores.push_back(CorePostAPI::CreateCore(IntervalTimePostTick::Key, tick.ToJson()));
}

// Posts the date and reports through the callback once, whichever way the routine ends by itself.
// Error 0 with a failure means that there was no manager or no readable answer, as opposed to a
// refusal by the server.
engine::Routine TimerManager::CoPostLastUpDate(base::Ticks tick, ResultCallback callback) {
    WebAPIManager* manager = WebAPIManager::instance();
    if (!manager) {
        if (callback) callback(false, 0);
        co_return;
    }
    CorePostAPI* api = manager->corePost();
    CorePostAPI::RequestData request;
    CreatePostParam(tick, request);
    auto call = api->Call(request);
    StartDispIndicator(api);
    // A transport failure is retried inside the call; this waits for its final outcome.
    const CorePostAPI::Result posted = co_await std::move(call);
    if (!posted.isAnswered()) {
        const int error = FailureOf(api, posted);
        if (callback) callback(false, error);
        co_return;
    }
    // Taken over only after the server has answered, so a failed post leaves the earlier date in
    // use for CoGetServerElapsed.
    m_IntervalTimePostTick = IntervalTimePostTick{tick};
    if (callback) callback(true, posted.response.result);
}

engine::Routine TimerManager::CoPostLastUpDateOfStartIntervalTime(ResultCallback callback) {
    co_await CoPostLastUpDate(m_IntervalTimeStartDate, std::move(callback));
}

engine::Routine TimerManager::CoPostLastUpDateOfServerDate(ResultCallback callback) {
    auto refresh = CoRefreshNetworkDate();
    const NetworkDate now = co_await std::move(refresh);
    // Unlike a chapter start, this post does not fall back to the running clock: without a fresh
    // server date nothing is sent.
    if (!now.success) {
        if (callback) callback(false, now.error);
        co_return;
    }
    co_await CoPostLastUpDate(now.date, std::move(callback));
}

engine::Routine TimerManager::CoGetServerElapsedMilliTime(ElapsedCallback callback) {
    ServerElapsedCallback forward = ForwardElapsed(std::move(callback));
    co_await CoGetServerElapsed(std::move(forward));
}

// Measures from the last posted date to a freshly fetched server date, so the device's clock plays
// no part. The last date is read from the server once and then held, until a post or a received
// record replaces it.
engine::Routine TimerManager::CoGetServerElapsed(ServerElapsedCallback callback) {
    auto refresh = CoRefreshNetworkDate();
    const NetworkDate now = co_await std::move(refresh);
    if (!now.success) {
        if (callback) callback({false, now.error, -1});
        co_return;
    }
    // A negative date means none is held yet.
    if (m_IntervalTimePostTick.lastPostDateTicks < 0) {
        auto read = CoReadLastPostServerDate();
        const NetworkDate lastPost = co_await std::move(read);
        // On failure the held date stays -1, so the next check asks the server again.
        if (!lastPost.success) {
            if (callback) callback({false, lastPost.error, -1});
            co_return;
        }
        m_IntervalTimePostTick = IntervalTimePostTick{lastPost.date};
    }
    const std::int64_t elapsed =
        (now.date - m_IntervalTimePostTick.lastPostDateTicks) / base::TicksPerMillisecond;
    if (callback) callback({true, 0, SaturateToInt(elapsed)});
}

engine::Routine TimerManager::CoGetLastPostServerDate(LastPostDateCallback callback) {
    auto read = CoReadLastPostServerDate();
    const NetworkDate lastPost = co_await std::move(read);
    if (callback) callback(lastPost.date, lastPost.success);
}

// Reads the last posted date from the server without storing it; the caller decides whether to
// keep it. An unanswered call carries its error, while an answer with no usable record is a
// failure with error 0.
engine::Co<TimerManager::NetworkDate> TimerManager::CoReadLastPostServerDate() {
    WebAPIManager* manager = WebAPIManager::instance();
    if (!manager) co_return NetworkDate{};
    CoreGetAPI* api = manager->coreGet();
    auto call = api->Call({IntervalTimePostTick::Key});
    StartDispIndicator(api);
    const CoreGetAPI::Result read = co_await std::move(call);
    if (!read.isAnswered()) co_return NetworkDate{MinimumDate, false, FailureOf(api, read)};
    const std::optional<base::Ticks> found = ParsingServerDate(read.response);
    co_return NetworkDate{found.value_or(MinimumDate), found.has_value(), 0};
}

// The first record with the matching key decides: if its value cannot be read, the search ends
// without trying later ones.
std::optional<base::Ticks> TimerManager::ParsingServerDate(const CoreGetAPI::Response& response) {
    for (const wire::DbCore& core : response.cores) {
        if (core.secondKey != IntervalTimePostTick::Key) continue;
        auto tick = IntervalTimePostTick::FromCoreValue(core.value);
        if (!tick) {
            base::Log::Error(tick.error().message);
            return std::nullopt;
        }
        return tick->lastPostDateTicks;
    }
    base::Log::Warning(std::string("TimerManager : no ") + IntervalTimePostTick::Key +
                       " on the server");
    return std::nullopt;
}

// The result tells whether the record was meant for this key, not whether its date was accepted.
// An unreadable record therefore returns true as well, with nothing changed.
bool TimerManager::TrySetIntervalTimeLastPostDate(const wire::DbCore& coreData) {
    if (coreData.secondKey != IntervalTimePostTick::Key) return false;
    auto tick = IntervalTimePostTick::FromCoreValue(coreData.value);
    // A record that holds no date changes nothing: the wait stays dated as it was.
    if (!tick || tick->lastPostDateTicks < 0) {
        base::Log::Error(tick ? std::string(IntervalTimePostTick::Key) + ": not a date"
                              : tick.error().message);
        return true;
    }
    m_IntervalTimePostTick = *tick;
    if (UserDataManager* store = Store()) {
        const UserSaveData::TimeData time = store->timeData();
        // The waits and the carry-over go back as they were and only the date moves, so the next
        // SetTime deducts from the received date.
        SaveTimeData(time.intervalTime, time.remainTime, tick->lastPostDateTicks,
                     time.carryOverTime);
    }
    return true;
}

// ---- The server-anchored clock ----

engine::Co<TimerManager::NetworkDate> TimerManager::CoRefreshNetworkDate() {
    while (isNetworkDateRefreshing()) co_await engine::NextFrame();
    // The refresh runs on this component, so it ends (and the clock learns the date) even when
    // the caller's routine is stopped; the outcome is shared with it for that reason.
    auto outcome = std::make_shared<NetworkDate>();
    ResultCallback keep = [outcome](bool success, int error) {
        outcome->success = success;
        outcome->error = error;
    };
    // Keeps the id in a local as well as in the member: the member is reset to 0 when the answer
    // arrives and may then belong to another caller's refresh, while this wait must follow its own
    // routine.
    const std::uint64_t id = StartRoutine(CoUpdateNetworkDate(std::move(keep)));
    m_networkDateRefresh = id;
    auto refreshing = [this, id] { return id != 0 && isRoutineRunning(id); };
    co_await engine::While(refreshing);
    // Filled in on failure too, where it is merely what the clock held before, so callers must
    // look at success first.
    outcome->date = m_serverClock.lastDate();
    co_return *outcome;
}

engine::Routine TimerManager::CoForceGetNetworkDate(DateCallback dateReturnCallback,
                                                    ResultCallback isSuccessCallback) {
    auto refresh = CoRefreshNetworkDate();
    const NetworkDate now = co_await std::move(refresh);
    // Success is reported before the date, so a caller can tell in the second callback whether the
    // date is fresh.
    if (isSuccessCallback) isSuccessCallback(now.success, now.error);
    if (dateReturnCallback) dateReturnCallback(now.date);
}

engine::Routine TimerManager::CoUpdateNetworkDate(ResultCallback callback) {
    WebAPIManager* manager = WebAPIManager::instance();
    if (!manager) {
        if (callback) callback(false, 0);
        co_return;
    }
    TimeGetAPI* api = manager->timeGet();
    // Held in a member for the two answer handlers, which is why refreshes must not overlap.
    m_networkDateCallback = std::move(callback);
    auto call = api->Call();
    StartDispIndicator(api);
    // A transport failure is retried inside the call; this waits for its final outcome.
    const TimeGetAPI::Result time = co_await std::move(call);
    if (time.isAnswered()) {
        OnAccessTimeGetApiSuccess(time.response);
    } else {
        OnAccessTimeGetApiFailed(FailureOf(api, time), time.message);
    }
}

void TimerManager::OnAccessTimeGetApiSuccess(base::Ticks date) {
    m_serverClock.OnAnswer(date, RealtimeNow());
    // Reset before the callback runs, because this routine is still running at that point and
    // would otherwise count as a refresh in progress.
    m_networkDateRefresh = 0;
    // The exchange empties the member first, so a callback that begins another refresh can store
    // its own without it being cleared afterwards.
    if (auto callback = std::exchange(m_networkDateCallback, {})) callback(true, 0);
}

void TimerManager::OnAccessTimeGetApiFailed(int error, const std::string& /*message*/) {
    // The clock hears of the failure before the callback does, so code run from there already sees
    // its updated state.
    m_serverClock.OnFailure(RealtimeNow());
    m_networkDateRefresh = 0;
    if (auto callback = std::exchange(m_networkDateCallback, {})) callback(false, error);
}

void TimerManager::StartDispIndicator(BaseAPI* api) {
    // A newer call takes over the indicator. Left running, the older routine could hide it while
    // the new request is still waiting.
    if (m_indicatorDisp != 0 && isRoutineRunning(m_indicatorDisp)) StopRoutine(m_indicatorDisp);
    m_indicatorDisp = 0;
    m_indicatorDisp = StartRoutine(CoDispIndicator(api));
}

// Shows the indicator for at least m_dispIndicatorTime seconds, then until the request is done, so
// a quick answer does not make it flash.
engine::Routine TimerManager::CoDispIndicator(BaseAPI* api) {
    if (!m_hideIndicator && Indicator::exists()) Indicator::instance()->Disp();
    co_await engine::Seconds(m_dispIndicatorTime);
    while (api && !api->isDone()) co_await engine::NextFrame();
    if (!m_hideIndicator && Indicator::exists()) Indicator::instance()->Hide();
    // Marks the indicator as idle, so the next StartDispIndicator has nothing to stop.
    m_indicatorDisp = 0;
}

}  // namespace game

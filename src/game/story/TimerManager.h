#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/story/IntervalTimePostTick.h"
#include "game/story/ServerClock.h"
#include "wire/DbCore.h"
#include "wire/DbElement.h"

namespace game {

class BaseAPI;
class TimeGetAPI;

// Owns the wait between chapters: counts it down every frame, keeps its ServerClock anchored to
// the game server's time, stores the wait with its date in the Time record, subtracts the time the
// game spent paused, posts the start date of each wait to the server and reads back how much
// server time has passed since, and schedules a local notification for the wait's end.
//
// Durations are milliseconds; dates are ticks with no time zone (the server answers in its
// local time, the device's fallback is its local time). Date 0 (the minimum date) means none.
// Every routine runs on the main thread; the server-time refresh runs on this component, so it
// goes on even when the caller's routine is stopped.
class TimerManager : public External::SingletonComponent<TimerManager> {
public:
    using IntervalTimePostTick = game::IntervalTimePostTick;
    using ResultCallback = std::function<void(bool success, int error)>;
    using DateCallback = std::function<void(base::Ticks date)>;
    using ElapsedCallback = std::function<void(std::int64_t elapsedMilliseconds)>;
    using LastPostDateCallback = std::function<void(base::Ticks date, bool success)>;

    // Seconds of real time between two automatic server-time refreshes.
    static constexpr double NETWORK_DATE_UPDATE_INTERVAL = ServerClock::RefreshIntervalSeconds;
    // After a failed refresh the automatic one waits this long before it asks again, doubling
    // with each failure up to the maximum (seconds of real time).
    static constexpr double NetworkDateRetryFirstSeconds = ServerClock::RetryFirstSeconds;
    static constexpr double NetworkDateRetryMaxSeconds = ServerClock::RetryMaxSeconds;
    static constexpr base::Ticks MinimumDate = 0;

    // Configured field: seconds the busy indicator of a request stays at least.
    float m_dispIndicatorTime = 1.0f;

    // Remaining wait before the next chapter, and the second countdown kept beside it.
    double intervalTime() const { return m_intervalTime; }
    // For the debug window; negative counts as 0.
    void SetIntervalTime(double milliseconds);
    double remainTime() const { return m_remainTime; }
    // When set, the timer's requests show no busy indicator (the boot sets it).
    bool hideIndicator() const { return m_hideIndicator; }
    void SetHideIndicator(bool hide) { m_hideIndicator = hide; }
    // When set, a return from a pause applies the paused time at once; operations that send
    // the game to the background for a while (web view, name dialog) clear it.
    bool isConnectResume() const { return m_isConnectResume; }
    void SetIsConnectResume(bool value) { m_isConnectResume = value; }
    // A return from a pause came while isConnectResume was clear; the paused time is still due.
    bool isConnectWait() const { return m_isConnectWait; }
    void SetIsConnectWait(bool value) { m_isConnectWait = value; }

    // Loads the wait from the Time record less the time since it was stored.
    void SetTime();
    // Another account took over this device: forgets the wait, the pause and the start date
    // of the account before (the server clock stays).
    void ResetForAccountChange();
    // Writes the Time record and saves it; a negative interval is stored as 0, a negative
    // carry-over leaves the stored one.
    void SaveTimeData(int intervalTime, int remainTime, base::Ticks lastAccessDate, int carryOver);
    // The current countdowns, dated now.
    void SaveTimeData(int carryOver);
    void StartRemainTime();
    // A time item: shortens the wait; what it shortens beyond 0 becomes the carry-over.
    void AddIntervalTime(int time);

    // The my page's pause and resume.
    void SaveSuspendDate();
    void AddTimeSuspend();
    // Resume: applies the pause now, or marks it due when isConnectResume is clear.
    void OnResumeFromSuspend();
    // The end of an operation that cleared isConnectResume: sets it again and applies a pause
    // that came in the meantime.
    void ReleaseConnectResume();

    // Chapter start and end.
    engine::Routine CoStartIntervalTime();
    void SaveDateOfStartIntervalTime();
    // A play entered without CoStartIntervalTime (the first chapter after the download, a story
    // reset) starts now, on the server-anchored clock, rather than at a stale or zero date that
    // would open the server's wait gate early. Does nothing when this play's start is recorded.
    void EnsureStartOfThisPlay();
    std::vector<wire::DbElement> CreateAddElementOnResetIntervalTime() const;
    wire::DbElement CreateAddElementOfServerIntervalTime(int serverIntervalTime) const;

    // The wait's start date on the server.
    engine::Routine CoPostLastUpDateOfStartIntervalTime(ResultCallback callback);
    engine::Routine CoPostLastUpDateOfServerDate(ResultCallback callback);
    engine::Routine CoPostLastUpDate(base::Ticks tick, ResultCallback callback);
    static void CreatePostParam(base::Ticks serverDate, CorePostAPI::RequestData& requestData);
    // Milliseconds of server time since the last posted start date, as a 32-bit value
    // (saturated), or -1 when the server time or the start date cannot be had.
    engine::Routine CoGetServerElapsedMilliTime(ElapsedCallback callback);
    // The same check with its failure: the server's result code when it refused (0 when its
    // answer could not be read or holds no start date).
    struct ServerElapsed {
        bool success = false;
        int error = 0;
        std::int64_t elapsedMilliseconds = -1;
    };
    using ServerElapsedCallback = std::function<void(const ServerElapsed&)>;
    engine::Routine CoGetServerElapsed(ServerElapsedCallback callback);
    engine::Routine CoGetLastPostServerDate(LastPostDateCallback callback);
    static std::optional<base::Ticks> ParsingServerDate(const CoreGetAPI::Response& response);
    // Takes a core record restored at boot when it is the start date; returns whether it was.
    bool TrySetIntervalTimeLastPostDate(const wire::DbCore& coreData);
    const IntervalTimePostTick& intervalTimePostTick() const { return m_IntervalTimePostTick; }

    // The server-anchored clock.
    engine::Routine CoForceGetNetworkDate(DateCallback dateReturnCallback,
                                          ResultCallback isSuccessCallback);
    engine::Routine CoUpdateNetworkDate(ResultCallback callback);
    void OnAccessTimeGetApiSuccess(base::Ticks date);
    void OnAccessTimeGetApiFailed(int error, const std::string& message);
    void StartDispIndicator(BaseAPI* api);
    base::Ticks GetDateTimeNow() const;
    // True while a server time is held (the clock follows it).
    bool hasNetworkDate() const { return m_serverClock.hasDate(); }
    bool isNetworkDateRefreshing() const;
    base::Ticks intervalTimeStartDate() const { return m_IntervalTimeStartDate; }
    bool isStartOfThisPlayRecorded() const { return m_isStartRecorded; }

    void Update() override;
    // Schedules the wait's notification on pause and cancels notifications on resume.
    void OnApplicationPause(bool paused) override;

protected:
    void Initialize() override;

private:
    // A date the server told, or the failure to get one (the server's result code, 0 when no
    // answer could be had or read).
    struct NetworkDate {
        base::Ticks date = MinimumDate;
        bool success = false;
        int error = 0;
    };

    static bool IsUseAPI();
    static base::Ticks DeviceNow();
    static double RealtimeNow();
    engine::Routine CoDispIndicator(BaseAPI* api);
    // A fresh server date: waits for a refresh that runs, then runs one on this component.
    engine::Co<NetworkDate> CoRefreshNetworkDate();
    // The start date posted last, from the server.
    engine::Co<NetworkDate> CoReadLastPostServerDate();
    // Milliseconds from `from` to the clock's now, never negative.
    std::int64_t ElapsedSince(base::Ticks from) const;

    double m_intervalTime = 0.0;
    double m_remainTime = 0.0;
    bool m_hideIndicator = false;
    bool m_isConnectResume = true;
    bool m_isConnectWait = false;
    base::Ticks m_suspendDate = MinimumDate;
    ServerClock m_serverClock;
    std::uint64_t m_networkDateRefresh = 0;
    ResultCallback m_networkDateCallback;
    IntervalTimePostTick m_IntervalTimePostTick;
    std::uint64_t m_indicatorDisp = 0;
    base::Ticks m_IntervalTimeStartDate = MinimumDate;
    bool m_isStartRecorded = false;
};

}  // namespace game

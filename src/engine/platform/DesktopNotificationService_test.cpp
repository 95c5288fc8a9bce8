/*
 * Tests the service's timing, cancelling and clearing against a display that records its calls,
 * and then its default display with an unreachable session bus. The service runs on its real
 * clock, so moments are checked as lower bounds and waits have generous limits. The worker thread
 * writes the record while the test thread reads it, so both lock the record's mutex.
 */
#include "engine/platform/DesktopNotificationService.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "base/Log.h"

namespace engine {
namespace {

// Records what the service shows, with the monotonic moment, for the test thread to read.
class RecordingDisplay : public NotificationDisplay {
public:
    struct Shown {
        std::string title;
        std::int64_t atMs;
    };

    // Held by shared_ptr because the service takes ownership of the display, while the test still
    // needs to read what it recorded.
    struct Record {
        std::mutex mutex;
        std::vector<std::string> opened;
        std::vector<Shown> shown;
        int closeAllCount = 0;
    };

    explicit RecordingDisplay(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    bool Open(const std::string& applicationName) override {
        std::lock_guard lock(m_record->mutex);
        m_record->opened.push_back(applicationName);
        return true;
    }
    bool Show(const std::string& title, const std::string&) override {
        std::lock_guard lock(m_record->mutex);
        // Stamped with the service's own clock, so it can be compared with a start time from
        // NowMs().
        m_record->shown.push_back({title, DesktopNotificationService::NowMs()});
        return true;
    }
    void CloseAll() override {
        std::lock_guard lock(m_record->mutex);
        ++m_record->closeAllCount;
    }

private:
    std::shared_ptr<Record> m_record;
};

class DesktopNotificationServiceTest : public testing::Test {
protected:
    // Must stay declared before m_service: members are built in this order, and the display is
    // given this record.
    std::shared_ptr<RecordingDisplay::Record> m_record =
        std::make_shared<RecordingDisplay::Record>();
    DesktopNotificationService m_service{std::make_unique<RecordingDisplay>(m_record), "Tobirune"};
};

TEST_F(DesktopNotificationServiceTest, ShowsEachAtItsMomentInOrder) {
    // Taken before scheduling, so each due moment is at least start plus its delay. An entry added
    // 2 ms later with a delay of 40 is due at start + 42, which still passes the check.
    const std::int64_t start = DesktopNotificationService::NowMs();
    // Scheduled before the earlier one, so showing them in the order of the calls would fail the
    // test. The worker may already be asleep for the 120 ms entry and must be woken for the 40 ms
    // one.
    m_service.Schedule("second", "", 120);
    m_service.Schedule("first", "", 40);
    m_service.Schedule("much later", "", 60'000);

    ASSERT_TRUE(m_service.WaitForDelivered(2, 3000));
    std::lock_guard lock(m_record->mutex);
    EXPECT_EQ(m_record->opened, std::vector<std::string>{"Tobirune"});
    ASSERT_EQ(m_record->shown.size(), 2u);
    EXPECT_EQ(m_record->shown[0].title, "first");
    EXPECT_EQ(m_record->shown[1].title, "second");
    EXPECT_GE(m_record->shown[0].atMs - start, 40);
    EXPECT_GE(m_record->shown[1].atMs - start, 120);
    // Takes the service's mutex while the record's is held. That cannot deadlock, because Run()
    // releases its own mutex before it calls the display.
    const auto pending = m_service.scheduled();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "much later");
    // Destroying the service with one still pending drops it without waiting for it.
}

TEST_F(DesktopNotificationServiceTest, CancelledOnesNeverShow) {
    m_service.Schedule("cancelled", "", 60);
    m_service.Schedule("cancelled too", "", 0);
    m_service.CancelAllScheduled();
    EXPECT_TRUE(m_service.scheduled().empty());
    // Due later than "cancelled" would have been, about 80 ms against 60, so once this one shows,
    // a missed cancel would have shown up too.
    m_service.Schedule("after cancel", "", 80);
    // "cancelled too" may count as delivered already, so wait for the later one by its title.
    const auto shownLast = [&] {
        std::lock_guard lock(m_record->mutex);
        return !m_record->shown.empty() && m_record->shown.back().title == "after cancel";
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!shownLast() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Leaves time for a stray late notification to be recorded before the checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard lock(m_record->mutex);
    // "cancelled too" may have been shown in the instant before the cancel; the later one not.
    for (const auto& shown : m_record->shown) EXPECT_NE(shown.title, "cancelled");
    EXPECT_EQ(m_record->shown.back().title, "after cancel");
}

TEST_F(DesktopNotificationServiceTest, RemoveDisplayedClosesWhatIsOnScreen) {
    m_service.Schedule("now", "", 0);
    // Waiting first makes sure the notification was shown before its removal is requested.
    ASSERT_TRUE(m_service.WaitForDelivered(1, 3000));
    m_service.RemoveDisplayed();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // Locked for the check alone; holding it through the sleep would block CloseAll() on
            // the worker.
            std::lock_guard lock(m_record->mutex);
            if (m_record->closeAllCount == 1) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard lock(m_record->mutex);
    EXPECT_EQ(m_record->closeAllCount, 1);
}

TEST(LibnotifyDisplayTest, WithoutASessionBusWarnsOnceAndKeepsScheduling) {
    // A bus address that leads nowhere: the display cannot show, the game must not notice.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tobirune-test-bus", 1);
    // Created before the service and destroyed after it, so it is there for the worker's whole
    // life.
    base::CapturingLogSink log;
    {
        DesktopNotificationService service;
        ASSERT_TRUE(service.Initialize({}).ok());
        service.Schedule("one", "text", 0);
        service.Schedule("two", "text", 10);
        service.Schedule("later", "text", 60'000);
        // Delivered means handed to the display, so both count although neither can appear on
        // screen.
        ASSERT_TRUE(service.WaitForDelivered(2, 10'000));
        EXPECT_EQ(service.scheduled().size(), 1u);
        EXPECT_TRUE(service.IsPermitted());
        service.RemoveDisplayed();
    }
    // The service's destructor has joined the worker by now, so no further warning can come from
    // it. Two notifications were attempted, yet one warning is expected.
    EXPECT_EQ(log.Count("Local notifications cannot be shown", base::Log::Level::Warning), 1u)
        << log.Joined();
}

}  // namespace
}  // namespace engine

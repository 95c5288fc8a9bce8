#include "server/http/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "server/http/DevTls.h"
#include "server/testing/TestDatabases.h"

namespace server {
namespace {

// A server on a free loopback port serving from a thread of its own, over TLS as in production.
class RunningServer {
public:
    RunningServer(HttpServer::Handler handler, int keepAliveSeconds) {
        m_dir = std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-http-");
        auto tls = EnsureDevTls(m_dir.string());
        EXPECT_TRUE(tls.ok());
        m_caPath = tls->caPath;
        HttpServer::Options options;
        options.port = 0;
        options.threads = 4;
        options.certPath = tls->certPath;
        options.keyPath = tls->keyPath;
        options.keepAliveSeconds = keepAliveSeconds;
        auto server = HttpServer::Create(options, std::move(handler));
        EXPECT_TRUE(server.ok());
        m_server = std::move(*server);
        auto port = m_server->Bind();
        EXPECT_TRUE(port.ok());
        m_port = *port;
        m_run = std::async(std::launch::async, [this] { return m_server->Run(); });
    }
    ~RunningServer() {
        m_server->Stop();
        if (m_run.valid()) m_run.wait();
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", m_port);
        client->set_ca_cert_path(m_caPath.c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        return client;
    }
    HttpServer& server() { return *m_server; }
    // Waits for Run to return, as a process does before it exits.
    bool Join() { return m_run.get(); }

private:
    std::filesystem::path m_dir;
    std::string m_caPath;
    std::unique_ptr<HttpServer> m_server;
    int m_port = 0;
    std::future<bool> m_run;
};

HttpResponse Text(const std::string& body) {
    HttpResponse response;
    response.contentType = "text/plain";
    response.body = body;
    return response;
}

// The keep-alive time-out is an hour here: a stop that waited for idle connections to time out
// would hang the test instead of returning.
TEST(HttpServerTest, StopClosesIdleConnectionsAndFinishesRequestsInFlight) {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    RunningServer running(
        [&](const HttpRequest& request) {
            if (request.path == "/slow") {
                std::unique_lock lock(mutex);
                entered = true;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
            }
            return Text("answered " + request.path);
        },
        3600);

    auto idle = running.Client();
    auto first = idle->Get("/first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "answered /first");

    auto busy = running.Client();
    auto inFlight = std::async(std::launch::async, [&] { return busy->Get("/slow"); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    running.server().Stop();
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    auto slow = inFlight.get();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "answered /slow");
    EXPECT_TRUE(running.Join());
    EXPECT_FALSE(running.Client()->Get("/after"));
}

}  // namespace
}  // namespace server

/*
 * Handles one pick at a time, from the chooser to the callback. Pick() opens the chooser, whose
 * answer starts a worker thread that prepares the picture and leaves the result in m_prepared.
 * Update() collects that result and the queued failures, then runs the callbacks. Pick() uses
 * m_busy and m_callback without the lock, so it must run on the same thread as Update().
 */
#include "engine/platform/DesktopImagePicker.h"

#include <filesystem>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/platform/PickedImage.h"

namespace engine {

DesktopImagePicker::DesktopImagePicker(std::unique_ptr<FileChooser> chooser, std::string folder)
    : m_chooser(std::move(chooser)), m_folder(std::move(folder)) {}

DesktopImagePicker::~DesktopImagePicker() {
    // Preparing one picture is bounded by PickedImage's size caps, so quitting waits briefly.
    if (m_worker.joinable()) m_worker.join();
}

bool DesktopImagePicker::isAvailable() { return m_chooser->isAvailable(); }

std::string DesktopImagePicker::Folder() const {
    if (!m_folder.empty()) return m_folder;
    return (std::filesystem::path(Application::temporaryCachePath()) / "picked").string();
}

// Queues the failure for the next Update(), so a caller is not called back from inside Pick().
void DesktopImagePicker::Fail(Callback callback, base::Error error) {
    std::lock_guard lock(m_mutex);
    m_finished.emplace_back(std::move(callback), std::move(error));
}

void DesktopImagePicker::Pick(const Request& request, Callback callback) {
    // The second request fails on its own; the first one's m_callback stays untouched.
    if (m_busy) {
        Fail(std::move(callback),
             base::Error::Make(base::Error::Code::InvalidArgument, "Image picker is open"));
        return;
    }
    if (!m_chooser->isAvailable()) {
        Fail(std::move(callback), base::Error::Make(base::Error::Code::Unsupported,
                                                    "Image picker unavailable on this desktop"));
        return;
    }
    m_busy = true;
    m_callback = std::move(callback);
    auto opened = m_chooser->Open(request.title, [this, request](base::Result<std::string> path) {
        if (!path) {
            m_busy = false;
            Fail(std::move(m_callback), path.error());
            return;
        }
        StartPreparing(request, *path);
    });
    if (!opened) {
        m_busy = false;
        Fail(std::move(m_callback), opened.error());
    }
}

void DesktopImagePicker::StartPreparing(Request request, std::string path) {
    // Assigning to a joinable std::thread would end the program. The previous worker has stored
    // its result by now, since m_busy held off new picks until Update() took it, so this join is
    // short.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread(
        [this, request = std::move(request), path = std::move(path), folder = Folder()] {
            auto prepared =
                PickedImage::Prepare(path, request.maxSidePixels, folder, request.outputFileName);
            std::lock_guard lock(m_mutex);
            m_prepared = std::make_unique<base::Result<std::string>>(std::move(prepared));
        });
}

void DesktopImagePicker::Update() {
    m_chooser->Update();
    std::deque<std::pair<Callback, base::Result<std::string>>> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_prepared) {
            m_finished.emplace_back(std::move(m_callback), std::move(*m_prepared));
            m_prepared.reset();
            m_callback = nullptr;
            m_busy = false;
        }
        // Callbacks run after the lock is released: one that calls Pick() may reach Fail(), which
        // takes m_mutex again. What it queues waits for the next Update().
        finished.swap(m_finished);
    }
    for (auto& [callback, result] : finished) {
        if (!result) base::Log::Info(result.error().message);
        if (callback) callback(std::move(result));
    }
}

}  // namespace engine

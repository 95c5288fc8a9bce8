#include "engine/platform/DesktopImagePicker.h"

#include "base/Log.h"
#include "engine/platform/Subprocess.h"

namespace engine {

DesktopImagePicker::DesktopImagePicker(std::string program) : m_program(std::move(program)) {}

DesktopImagePicker::~DesktopImagePicker() {
    // FIXME: an open dialog keeps the game from quitting until the player closes it.
    if (m_worker.joinable()) m_worker.join();
}

bool DesktopImagePicker::isAvailable() { return Subprocess::Find(m_program).has_value(); }

void DesktopImagePicker::Pick(const Request& request, Callback callback) {
    std::lock_guard lock(m_mutex);
    if (m_busy) {
        m_finished.emplace_back(
            std::move(callback),
            base::Error::Make(base::Error::Code::InvalidArgument, "Image picker is open"));
        return;
    }
    if (!isAvailable()) {
        m_finished.emplace_back(
            std::move(callback),
            base::Error::Make(base::Error::Code::Unsupported,
                              "Image picker unavailable: " + m_program + " not found"));
        return;
    }
    if (m_worker.joinable()) m_worker.join();
    m_busy = true;
    m_callback = std::move(callback);
    m_worker = std::thread([this, title = request.title] {
        base::Result<std::string> chosen =
            Subprocess::Run({m_program, "--file-selection", "--title=" + title,
                             "--file-filter=Images | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"});
        base::Result<std::string> result = [&]() -> base::Result<std::string> {
            if (!chosen) {
                return base::Error::Make(base::Error::Code::Cancelled,
                                         "Image picker: " + chosen.error().message);
            }
            std::string path = *chosen;
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
            if (path.empty())
                return base::Error::Make(base::Error::Code::Cancelled,
                                         "Image picker: nothing chosen");
            return path;
        }();
        std::lock_guard lock(m_mutex);
        m_workerResult = std::make_unique<base::Result<std::string>>(std::move(result));
    });
}

void DesktopImagePicker::Update() {
    std::deque<std::pair<Callback, base::Result<std::string>>> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_workerResult) {
            m_finished.emplace_back(std::move(m_callback), std::move(*m_workerResult));
            m_workerResult.reset();
            m_callback = nullptr;
            m_busy = false;
        }
        finished.swap(m_finished);
    }
    for (auto& [callback, result] : finished) {
        if (!result) base::Log::Info(result.error().message);
        if (callback) callback(std::move(result));
    }
}

}  // namespace engine

#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/ImagePickerService.h"

namespace engine {

// A file dialog through zenity, when it is installed. zenity runs on a thread of its own;
// the result waits for the next Update(). The picture is handed over as chosen:
// FIXME: shrink it to maxSidePixels as the phone's picker does.
class DesktopImagePicker : public ImagePickerService {
public:
    // `program` is the dialog program (a test names its own).
    explicit DesktopImagePicker(std::string program = "zenity");
    ~DesktopImagePicker() override;
    DesktopImagePicker(const DesktopImagePicker&) = delete;
    DesktopImagePicker& operator=(const DesktopImagePicker&) = delete;

    bool isAvailable() override;
    void Pick(const Request& request, Callback callback) override;
    void Update() override;

private:
    std::string m_program;
    std::thread m_worker;
    bool m_busy = false;
    Callback m_callback;

    std::mutex m_mutex;
    std::deque<std::pair<Callback, base::Result<std::string>>> m_finished;
    std::unique_ptr<base::Result<std::string>> m_workerResult;  // guarded by m_mutex
};

}  // namespace engine

#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/FileChooser.h"
#include "engine/platform/ImagePickerService.h"

namespace engine {

// The gallery on the desktop: a file chooser (GTK's native one by default) whose chosen
// picture is made ready as a phone's picker does (PickedImage: read by path, refused when too
// large, shrunk to the request's longest side) and handed over as a PNG of the request's output
// name in a private folder. The chooser never blocks the game; the reading runs on a thread of
// its own, and the answer comes from a later Update().
class DesktopImagePicker : public ImagePickerService {
public:
    // `folder` holds the prepared pictures; empty: "picked" in the application's cache folder.
    explicit DesktopImagePicker(std::unique_ptr<FileChooser> chooser, std::string folder = {});
    ~DesktopImagePicker() override;
    DesktopImagePicker(const DesktopImagePicker&) = delete;
    DesktopImagePicker& operator=(const DesktopImagePicker&) = delete;

    bool isAvailable() override;
    void Pick(const Request& request, Callback callback) override;
    void Update() override;

private:
    void Fail(Callback callback, base::Error error);
    void StartPreparing(Request request, std::string path);
    std::string Folder() const;

    std::unique_ptr<FileChooser> m_chooser;
    std::string m_folder;
    // From Pick() until its answer is queued.
    bool m_busy = false;
    Callback m_callback;
    std::thread m_worker;

    std::mutex m_mutex;
    std::deque<std::pair<Callback, base::Result<std::string>>> m_finished;  // guarded
    std::unique_ptr<base::Result<std::string>> m_prepared;                  // guarded
};

}  // namespace engine

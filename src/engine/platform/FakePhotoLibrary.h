#pragma once

#include <string>
#include <vector>

#include "engine/platform/PhotoLibrary.h"

namespace engine {

// A picture folder the test chooses (made on first use, as on a device) and a record of
// scans and shutter sounds.
class FakePhotoLibrary : public PhotoLibrary {
public:
    explicit FakePhotoLibrary(std::string folder = {}) : m_folder(std::move(folder)) {}

    base::Result<std::string> PictureFolder() override;
    void ScanMedia(const std::string& path) override { m_scanned.push_back(path); }
    base::Status LoadShutterSound() override {
        ++m_shutterLoads;
        if (m_failShutterLoad) return base::Error::Make(base::Error::Code::Unsupported, "no sound");
        return base::Ok();
    }
    void PlayShutterSound() override { ++m_shutterCount; }
    void ReleaseShutterSound() override { ++m_shutterReleases; }

    // An empty folder makes PictureFolder() fail (no shared storage); a relative one is returned
    // as it is, without making it.
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    const std::vector<std::string>& scanned() const { return m_scanned; }
    int shutterCount() const { return m_shutterCount; }
    int shutterLoads() const { return m_shutterLoads; }
    int shutterReleases() const { return m_shutterReleases; }
    void SetFailShutterLoad(bool fail) { m_failShutterLoad = fail; }

private:
    std::string m_folder;
    std::vector<std::string> m_scanned;
    int m_shutterCount = 0;
    int m_shutterLoads = 0;
    int m_shutterReleases = 0;
    bool m_failShutterLoad = false;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ImagePickerService.h"

namespace engine {

// Records picks; a test answers the open one with Complete() or Fail(), delivered at the next
// Update() as on a device.
class FakeImagePicker : public ImagePickerService {
public:
    bool isAvailable() override { return m_available; }
    void Pick(const Request& request, Callback callback) override;
    void Update() override;

    void SetAvailable(bool available) { m_available = available; }
    // Answers the open pick. False when none is open.
    bool Complete(const std::string& path);
    bool Fail(const std::string& message);

    bool isOpen() const { return m_open.has_value(); }
    const std::vector<Request>& requests() const { return m_requests; }

private:
    bool m_available = true;
    std::vector<Request> m_requests;
    std::optional<Callback> m_open;
    std::vector<std::pair<Callback, base::Result<std::string>>> m_answers;
};

}  // namespace engine

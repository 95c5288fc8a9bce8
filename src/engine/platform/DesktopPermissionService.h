#pragma once

#include "engine/platform/PermissionService.h"

namespace engine {

// A desktop grants everything, as a phone without run-time permissions does.
class DesktopPermissionService : public PermissionService {
public:
    bool HasPermission(std::string_view) override { return true; }
    bool ShouldShowRequestPermissionRationale(std::string_view) override { return false; }
    void RequestPermission(const std::vector<std::string>&) override {}
};

}  // namespace engine

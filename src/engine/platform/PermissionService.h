#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Run-time permissions by name ("android.permission.CAMERA" and the like). A request is
// answered later by the system: callers ask HasPermission() again on later frames.
class PermissionService {
public:
    virtual ~PermissionService() = default;

    virtual bool HasPermission(std::string_view permission) = 0;
    // True when the system wants the game to explain why it needs the permission (the player
    // refused before); the game then stops asking.
    virtual bool ShouldShowRequestPermissionRationale(std::string_view permission) = 0;
    virtual void RequestPermission(const std::vector<std::string>& permissions) = 0;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PermissionService;
}

namespace game {

// Run-time permissions through the platform's permission service. The service decides what
// the OS answers: the desktop grants everything, as a phone below Android 6 does; tests install
// a scriptable fake.
class RuntimePermissionHelper {
public:
    static constexpr const char* PermissionCamera = "android.permission.CAMERA";
    static constexpr const char* PermissionWriteExternalStorage =
        "android.permission.WRITE_EXTERNAL_STORAGE";

    // True on an OS with run-time permissions (Android 6 and later); false on the desktop.
    static bool IsAndroidMOrGreater();
    static bool HasPermission(std::string_view permission);
    static bool ShouldShowRequestPermissionRationale(std::string_view permission);
    static void RequestPermission(const std::vector<std::string>& permissions);

    // The system controller's service (SystemController::m_permissionService), or the
    // desktop's when it has none.
    static engine::PermissionService& service();
};

}  // namespace game

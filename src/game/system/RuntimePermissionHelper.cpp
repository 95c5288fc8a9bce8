/*
 * Forwards permission questions and requests to one engine::PermissionService, chosen afresh on
 * each call. The service set on the system controller wins; with no controller, or none set on it,
 * a function-local desktop service is used, so callers need no null check.
 */
#include "game/system/RuntimePermissionHelper.h"

#include <string_view>

#include "engine/core/Application.h"
#include "engine/platform/DesktopPermissionService.h"
#include "game/system/SystemController.h"

namespace game {
namespace {
engine::PermissionService& DesktopService() {
    static engine::DesktopPermissionService desktop;
    return desktop;
}
}  // namespace

bool RuntimePermissionHelper::IsAndroidMOrGreater() {
    return std::string_view(engine::Application::platformName()) == "Android";
}

bool RuntimePermissionHelper::HasPermission(std::string_view permission) {
    return service().HasPermission(permission);
}

bool RuntimePermissionHelper::ShouldShowRequestPermissionRationale(std::string_view permission) {
    return service().ShouldShowRequestPermissionRationale(permission);
}

void RuntimePermissionHelper::RequestPermission(const std::vector<std::string>& permissions) {
    service().RequestPermission(permissions);
}

engine::PermissionService& RuntimePermissionHelper::service() {
    // Asks exists() first, so instance() is dereferenced only when there is a controller.
    engine::PermissionService* configured =
        SystemController::exists() ? SystemController::instance()->m_permissionService : nullptr;
    return configured ? *configured : DesktopService();
}

}  // namespace game

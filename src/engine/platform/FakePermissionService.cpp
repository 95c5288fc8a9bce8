/*
 * Keeps one state per permission name, made with default values when a setter, a check or a
 * request first touches it. RequestPermission() applies the scripted answer before it returns, so
 * the next HasPermission() already sees the result.
 */
#include "engine/platform/FakePermissionService.h"

namespace engine {

bool FakePermissionService::HasPermission(std::string_view permission) {
    // Creates the state for an unknown name, so that its first check is counted too.
    State& state = m_states[std::string(permission)];
    ++state.checks;
    return state.granted;
}

bool FakePermissionService::ShouldShowRequestPermissionRationale(std::string_view permission) {
    // Looks up without inserting; an unknown name simply wants no rationale.
    auto found = m_states.find(permission);
    return found != m_states.end() && found->second.rationale;
}

void FakePermissionService::RequestPermission(const std::vector<std::string>& permissions) {
    m_requests.push_back(permissions);
    for (const auto& permission : permissions) {
        State& state = m_states[permission];
        // The answer is not used up: later requests for the same permission get it again until
        // SetRequestAnswer() changes it.
        switch (state.answer) {
            case RequestAnswer::Grant:
                state.granted = true;
                break;
            case RequestAnswer::Deny:
                state.rationale = true;
                break;
            case RequestAnswer::Ignore:
            case RequestAnswer::Num:
                break;
        }
    }
}

void FakePermissionService::SetGranted(const std::string& permission, bool granted) {
    m_states[permission].granted = granted;
}

void FakePermissionService::SetRationale(const std::string& permission, bool rationale) {
    m_states[permission].rationale = rationale;
}

void FakePermissionService::SetRequestAnswer(const std::string& permission, RequestAnswer answer) {
    m_states[permission].answer = answer;
}

int FakePermissionService::checkCount(const std::string& permission) const {
    auto found = m_states.find(permission);
    return found != m_states.end() ? found->second.checks : 0;
}

}  // namespace engine

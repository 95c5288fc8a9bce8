#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/PermissionService.h"

namespace engine {

// A scriptable permission service for tests. Every permission starts refused with no
// rationale; a request is answered as SetRequestAnswer() says (Ignore by default) and recorded.
class FakePermissionService : public PermissionService {
public:
    enum class RequestAnswer {
        Ignore,  // nothing changes (the player has not answered yet)
        Grant,   // granted at once
        Deny,    // stays refused, and the system now wants a rationale
        Num
    };

    bool HasPermission(std::string_view permission) override;
    bool ShouldShowRequestPermissionRationale(std::string_view permission) override;
    void RequestPermission(const std::vector<std::string>& permissions) override;

    void SetGranted(const std::string& permission, bool granted);
    void SetRationale(const std::string& permission, bool rationale);
    void SetRequestAnswer(const std::string& permission, RequestAnswer answer);

    // Every RequestPermission() call, in order.
    const std::vector<std::vector<std::string>>& requests() const { return m_requests; }
    // How often HasPermission() asked about `permission`.
    int checkCount(const std::string& permission) const;

private:
    struct State {
        bool granted = false;
        bool rationale = false;
        RequestAnswer answer = RequestAnswer::Ignore;
        int checks = 0;
    };

    std::map<std::string, State, std::less<>> m_states;
    std::vector<std::vector<std::string>> m_requests;
};

}  // namespace engine

/*
 * Stores the three strings of each share in order and returns the status the test has selected,
 * without showing anything.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/ShareService.h"

namespace engine {

// Records every share; SetFail() makes them fail.
class FakeShareService : public ShareService {
public:
    struct Shared {
        std::string text;
        std::string url;
        std::string imagePath;
    };

    base::Status Share(const std::string& text, const std::string& url,
                       const std::string& imagePath) override {
        // Recorded before the failure check, so shares() also holds the failed ones.
        m_shares.push_back({text, url, imagePath});
        if (m_fail) return base::Error::Make(base::Error::Code::IoError, "Share failed");
        return base::Ok();
    }

    void SetFail(bool fail) { m_fail = fail; }
    const std::vector<Shared>& shares() const { return m_shares; }

private:
    std::vector<Shared> m_shares;
    // Stays in force for later shares until SetFail() changes it.
    bool m_fail = false;
};

}  // namespace engine

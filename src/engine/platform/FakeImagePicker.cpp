/*
 * Holds at most one open pick and queues every answer, refusals included, so that callbacks run
 * from Update() and never inside Pick(), Complete() or Fail().
 */
#include "engine/platform/FakeImagePicker.h"

namespace engine {

void FakeImagePicker::Pick(const Request& request, Callback callback) {
    m_requests.push_back(request);
    if (!m_available) {
        m_answers.emplace_back(
            std::move(callback),
            base::Error::Make(base::Error::Code::Unsupported, "Image picker unavailable"));
    } else if (m_open) {
        m_answers.emplace_back(
            std::move(callback),
            base::Error::Make(base::Error::Code::InvalidArgument, "Image picker is open"));
    } else {
        m_open = std::move(callback);
    }
}

bool FakeImagePicker::Complete(const std::string& path) {
    if (!m_open) return false;
    m_answers.emplace_back(std::move(*m_open), path);
    // Moving the callback out leaves the optional filled; without the reset the pick would still
    // count as open.
    m_open.reset();
    return true;
}

bool FakeImagePicker::Fail(const std::string& message) {
    if (!m_open) return false;
    m_answers.emplace_back(std::move(*m_open),
                           base::Error::Make(base::Error::Code::Cancelled, message));
    m_open.reset();
    return true;
}

void FakeImagePicker::Update() {
    // The queue is emptied before any callback runs, so a callback may call Pick() again; an
    // answer queued meanwhile waits for the next Update().
    auto answers = std::move(m_answers);
    m_answers.clear();
    for (auto& [callback, result] : answers) {
        if (callback) callback(std::move(result));
    }
}

}  // namespace engine

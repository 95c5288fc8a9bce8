#pragma once

#include <functional>
#include <optional>
#include <string>

#include "novel/GraphicManager.h"
#include "novel/MessagePage.h"

namespace novel {

// Dims the characters who are not speaking. With no speaker (narration) nobody is dimmed;
// otherwise only the speaker's object is lit. A game hook runs first and may decide alone.
class DimmingController {
public:
    // Called for each character object (null for a layer that has no object); returns true
    // (lit) or false (dimmed) to decide, or nothing to leave it to the rules.
    using Hook = std::function<std::optional<bool>(const GraphicObject* object)>;

    void SetHook(Hook hook) { m_hook = std::move(hook); }
    void SetEnabled(bool enabled) { m_isEnabled = enabled; }
    bool isEnabled() const { return m_isEnabled; }

    // Sets isDimmed on every character object for the page's speaker.
    void Apply(GraphicManager& graphics, const std::optional<Speaker>& speaker) const;
    // The decision for one object: true when lit.
    bool IsLit(const GraphicObject* object, const std::optional<Speaker>& speaker) const;

private:
    Hook m_hook;
    bool m_isEnabled = true;
};

}  // namespace novel

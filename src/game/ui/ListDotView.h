#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ListDot;

// A row of page dots under a paged list, one per page, laid out centred on this object. The
// item and shop lists drive it from their controllers' observables; it knows nothing of them.
class ListDotView : public engine::Component {
public:
    // Makes one dot object under `parent`, named `name`, and answers its ListDot (null: none).
    using DotTemplate =
        std::function<ListDot*(engine::GameObject& parent, const std::string& name)>;

    // Destroys the dots, then makes `pageCount` new ones named "ListDot1", "ListDot2", …; each
    // new dot goes to the front of the list, so the list ends in reverse order of creation. The
    // dot at list index i sits i-th from the left.
    void Create(int pageCount);
    void Destroy();
    // The dot at list index page - 1 shows the on picture and the others the off picture; a
    // page outside 1..dots changes nothing.
    void SetPage(int page);

    const std::vector<ListDot*>& dots() const { return m_dotList; }

    // Configured fields.
    DotTemplate m_dotTemplate;
    // Canvas units between the centres of two dots.
    float m_spacing = 44.0f;

    std::string typeName() const override { return "ListDotView"; }

private:
    std::vector<ListDot*> m_dotList;
};

}  // namespace game

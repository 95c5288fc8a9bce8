/*
 * Rebuilds one debug line from the engine's current page on every update; nothing is cached, so
 * the text follows page turns by itself.
 */
#include "game/story/ADVReadChecker.h"

#include "engine/ui/Text.h"
#include "novel/Engine.h"

namespace game {

void ADVReadChecker::Update() {
    if (!m_text) return;
    if (!m_advEngine) {
        m_text->SetText("");
        return;
    }
    const novel::MessagePage& page = m_advEngine->page();
    m_text->SetText(page.scenarioLabel() + " " + std::to_string(page.pageNumber()) + " " +
                    (page.isReadBefore() ? "True" : "False"));
}

}  // namespace game

/*
 * Holds the current language and announces changes to the scene's components. Start goes through
 * SetLanguage, which ignores an unchanged language unless forced and leaves the notifying to
 * CallOnChangeLanguage.
 */
#include "game/External/Localizer.h"

#include <vector>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/External/ILocalizable.h"

namespace External {

void Localizer::Start() {
    base::Log::Info("Localizer : Default language = " +
                    engine::SystemLanguageName(Language::ChineseSimplified));
    SetLanguage(Language::ChineseSimplified, false);
}

void Localizer::SetLanguage(Language language, bool force) {
    if (!force && language == m_currentLanguage) return;
    base::Log::Info("Localizer SetLanguage : " + engine::SystemLanguageName(language));
    // Runs before the field is updated, so a handler that reads currentLanguage() still gets the
    // previous language and must use its argument.
    CallOnChangeLanguage(language);
    m_currentLanguage = language;
}

void Localizer::CallOnChangeLanguage(Language language) {
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (!scenes) return;
    // Collected first so that handlers run after the visit has ended; the isDestroyed check then
    // skips components that an earlier handler destroyed.
    std::vector<engine::Component*> active;
    scenes->VisitComponents(false, [&](engine::Component& component) {
        active.push_back(&component);
        return true;
    });
    for (engine::Component* component : active) {
        if (component->isDestroyed()) continue;
        for (const auto& sibling : component->gameObject().components()) {
            if (auto* localizable = dynamic_cast<ILocalizable*>(sibling.get())) {
                localizable->OnChangeLanguage(language);
                break;
            }
        }
    }
}

}  // namespace External

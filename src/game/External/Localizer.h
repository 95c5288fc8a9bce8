#pragma once

#include "engine/core/SystemLanguage.h"
#include "game/External/SingletonComponent.h"

namespace External {

// The language scene labels are shown in. Starts as Unknown (no language); when its object
// starts it announces ChineseSimplified.
class Localizer : public SingletonComponent<Localizer> {
public:
    using Language = engine::SystemLanguage;

    Language currentLanguage() const { return m_currentLanguage; }
    // Announces the language when it differs from the current one, or when forced.
    void SetLanguage(Language language, bool force);
    // Tells every active component's object's first localizable component.
    void CallOnChangeLanguage(Language language);

    void Start() override;

private:
    Language m_currentLanguage = Language::Unknown;
};

}  // namespace External

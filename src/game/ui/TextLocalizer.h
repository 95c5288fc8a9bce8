#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SystemLanguage.h"
#include "game/External/ILocalizable.h"

namespace engine::ui {
class Text;
}

namespace External {

// A scene label that shows the text of its key in the current language: when it starts and on
// every language announcement. A key missing from the table leaves the designed text as it is.
// Without a text element on its object, or without a key, the localizer switches itself off.
class TextLocalizer : public engine::Component, public ILocalizable {
public:
    // Ignores an empty key; with `refer` the text for the current language is fetched at once.
    void SetTextTableKey(const std::string& key, bool refer);
    const std::string& textTableKey() const { return m_textTableKey; }

    void OnChangeLanguage(engine::SystemLanguage language) override;
    virtual void SetText(const std::string& text) = 0;

    void Awake() override;
    void Start() override;

    // Configured key.
    std::string m_textTableKey;

protected:
    // Takes the text element of this object; false when there is none.
    virtual bool TakeElement() = 0;
    // After a text was set: the rich form applies its font.
    virtual void OnTextApplied(engine::SystemLanguage /*language*/) {}
};

// The form for a plain text element.
class TextPlainLocalizer : public TextLocalizer {
public:
    void SetText(const std::string& text) override;
    std::string typeName() const override { return "TextPlainLocalizer"; }

    engine::ui::Text* m_text = nullptr;

protected:
    bool TakeElement() override;
};

}  // namespace External

/*
 * Holds a line of speech and a separate permission to show it, each in its own reactive property
 * that callers set directly and views subscribe to. Setting one leaves the other alone.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The character's speech line and whether its bubble may show.
class CharacterTextController : public engine::Component {
public:
    const std::string& text() const { return m_text.value(); }
    void SetText(std::string text) { m_text.SetValue(std::move(text)); }
    bool disp() const { return m_disp.value(); }
    void SetDisp(bool disp) { m_disp.SetValue(disp); }

    rx::Observable<std::string> OnChangeTextAsObservable() { return m_text.AsObservable(); }
    rx::Observable<bool> OnChangeDispAsObservable() { return m_disp.AsObservable(); }

    std::string typeName() const override { return "CharacterTextController"; }

private:
    // Starts empty and not allowed, so CharacterTextView::Refresh hides the bubble until both have
    // been set.
    rx::ReactiveProperty<std::string> m_text{std::string()};
    rx::ReactiveProperty<bool> m_disp{false};
};

}  // namespace game

#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The story position on the my page: half chapters, 0 (prologue) to 37 (epilogue).
class ProgressController : public engine::Component {
public:
    int progress() const { return m_progress.value(); }
    // Clamped to 0..37.
    void SetProgress(int value) {
        m_progress.SetValue(std::clamp(value, 0, AppDefine::StoryEndingProgressEpilogue));
    }
    // The current value at once, then every change.
    rx::Observable<int> OnChangeProgressAsObservable() { return m_progress.AsObservable(); }

    std::string typeName() const override { return "ProgressController"; }

private:
    rx::ReactiveProperty<int> m_progress{0};
};

}  // namespace game

#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// Favourability on the my page, 0 (all Beast) to 100 (all Human).
class FavorabilityRatingController : public engine::Component {
public:
    int favorabilityRating() const { return m_favorabilityRating.value(); }
    // Clamped to 0..100.
    void SetFavorabilityRating(int value) { m_favorabilityRating.SetValue(std::clamp(value, 0, 100)); }
    rx::Observable<int> OnChangeFavorabilityRatingAsObservable() {
        return m_favorabilityRating.AsObservable();
    }

    std::string typeName() const override { return "FavorabilityRatingController"; }

private:
    rx::ReactiveProperty<int> m_favorabilityRating{50};
};

}  // namespace game

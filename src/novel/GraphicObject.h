#pragma once

#include <string>

namespace novel {

// One picture on a layer (a background or a character), as the view draws it. Fades are timed
// state advanced by Update; the view only reads.
struct GraphicObject {
    enum class Layer { Background, Character, Num };

    std::string name;
    Layer layer = Layer::Character;
    std::string pattern;          // the picture shown now
    std::string previousPattern;  // the picture faded out under it while crossFade < 1
    float crossFade = 1.0f;       // 0 → previousPattern only, 1 → pattern only
    float x = 0.5f;               // horizontal centre, 0 left edge … 1 right edge
    float y = 0.0f;               // offset from the bottom, in screen heights
    float alpha = 1.0f;
    bool isDimmed = false;  // drawn darker because someone else is speaking
    bool isHiding = false;  // fading out; removed when alpha reaches 0
    bool isHiddenByGame = false;  // kept off screen by the game (the heroine behind the back log)

    // Seconds left of the current fade and its length; 0 when no fade runs.
    float fadeRemaining = 0.0f;
    float fadeDuration = 0.0f;
    float fadeFromAlpha = 1.0f;
    float fadeToAlpha = 1.0f;

    bool isFading() const { return fadeRemaining > 0.0f; }
};

}  // namespace novel

#pragma once

namespace game {

class AudioController;

// Short ways to the game's named sound effects. Each does nothing (and logs nothing more)
// when the sound manager or its clip is missing.
namespace AudioUtility {

// The effect channel, or null when there is no sound manager.
AudioController* se();
// The music channel, or null when there is no sound manager.
AudioController* bgm();
void PlaySeClick(int channel = 0);
void PlaySeNameDecide(int channel = 0);
// The camera's shutter, on its own channel so that a click right after it does not cut it.
void PlaySeShutter(int channel = 2);

}  // namespace AudioUtility
}  // namespace game

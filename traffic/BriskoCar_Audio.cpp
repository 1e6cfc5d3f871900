/*
 * Clears away a car's sounds: updates drop finished or vanished sources from the list, and game
 * over destroys the horn with its object.
 */
#include "traffic/BriskoCar_Audio.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace BriskoTools {

void BriskoCar_Audio::InitializeComponent(BriskoCar_Root&) {}

void BriskoCar_Audio::UpdateFunction(float) {
    // Goes from the back, so erasing an entry does not shift those still to visit.
    for (size_t i = ongoingSources.size(); i-- > 0;) {
        engine::SoundPlayer* source = ongoingSources[i].get();
        if (source && source->isPlaying()) continue;
        if (source) {
            source->stop();
            // Copied before the source is destroyed, because the log line needs it.
            const std::string name = source->object().name();
            engine::destroy(*source);
            engine::Log::info("<b>Removed</b> AudioSource on <i>'" + name + "'</i>.");
        }
        ongoingSources.erase(ongoingSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BriskoCar_Audio::OnGameOver() {
    if (engine::SoundPlayer* horn = myHornSource.get()) {
        horn->stop();
        engine::destroy(horn->object());
    }
    myHornSource.reset();
}

}  // namespace BriskoTools

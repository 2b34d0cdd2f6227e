// Registers the audio components (AudioSource, AudioListener) for data files and the driver.
#pragma once

namespace rs {
void registerAudioTypes();
}

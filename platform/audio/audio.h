// platform/audio, the front door: clips, audio sources, the listener and the world's mixer.
// See README.md beside this file.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"

// The one place the GL ES 3 headers come in; nothing outside platform/render and platform/ui
// includes this file, so game code never sees a GL type.
#pragma once

#include <GLES3/gl3.h>

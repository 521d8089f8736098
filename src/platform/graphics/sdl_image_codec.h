#pragma once

#include <memory>

#include "engine/render/image_codec.h"

namespace Engine {

/// Reads and writes PNG and JPEG with SDL2_image. It needs no window and no started SDL.
std::unique_ptr<IImageCodec> MakeSdlImageCodec();

}  // namespace Engine

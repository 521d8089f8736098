#pragma once

#include <functional>
#include <memory>

#include "engine/render/graphics_device.h"

namespace Engine {

/// Draws with OpenGL ES 3.0. A context must be current for as long as the device lives, and nothing else may change
/// its state. A window needs 8 stencil bits.
std::unique_ptr<IGraphicsDevice> MakeGlesDevice();
/// The same on a context of its own, which `endContext` ends once the device has gone.
std::shared_ptr<IGraphicsDevice> MakeGlesDeviceOnOwnContext(std::function<void()> endContext);

}  // namespace Engine

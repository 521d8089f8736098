#pragma once

#include "core/namespaces.h"

namespace Engine {

/// An OpenGL ES 3.0 context that needs no display, current for as long as it lives. Its own surface is one pixel: draw
/// into framebuffers.
class OffscreenContext {
 public:
  /// Throws if the system has no such driver.
  OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  ~OffscreenContext();

 private:
  void* _display = nullptr;
  void* _surface = nullptr;
  void* _context = nullptr;
};

}  // namespace Engine

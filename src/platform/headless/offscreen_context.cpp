/*
 * Opens an OpenGL ES context through EGL on Mesa's surfaceless platform and makes it current on
 * the calling thread. Display, config, then surface and context are obtained in that order, as
 * each needs the one before. Destroy the object on the same thread, since EGL tracks the current
 * context per thread.
 */
#include "platform/headless/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Engine {
namespace {

// clang-format off
constexpr EGLint kConfig[] = {
    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_STENCIL_SIZE, 8, EGL_NONE};
// clang-format on
constexpr EGLint kSurface[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
constexpr EGLint kContext[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};

void Require(bool succeeded) {
  if (succeeded) return;
  throw std::runtime_error(fmt::format("Cannot draw without a display: no OpenGL ES 3.0 (EGL {:#x})", eglGetError()));
}

}  // namespace

OffscreenContext::OffscreenContext() {
  _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  Require(eglInitialize(_display, nullptr, nullptr));

  EGLConfig config = nullptr;
  EGLint found = 0;
  // EGL can succeed and yet match no config, so the count is tested too.
  Require(eglChooseConfig(_display, kConfig, &config, 1, &found) && found == 1);
  _surface = eglCreatePbufferSurface(_display, config, kSurface);
  // EGL's default API is OpenGL ES, so none is bound first.
  _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, kContext);
  Require(_surface && _context && eglMakeCurrent(_display, _surface, _surface, _context));
}

// The display stays initialised: it is one for the whole process, and loading its driver again is slow.
OffscreenContext::~OffscreenContext() {
  // Released first, because EGL puts off destroying a context that is still current.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, _context);
  eglDestroySurface(_display, _surface);
}

}  // namespace Engine

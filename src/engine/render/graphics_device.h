// What the engine asks of a graphics back end. Everything here is already culled, sorted and batched.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/math.h"
#include "engine/render/pixmap.h"

namespace Engine {

/// A corner of a triangle. Its colour is not multiplied by its alpha.
struct Vertex {
  Vector2 position;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
};

/// How a colour joins what is already drawn.
enum class Blend : std::uint8_t {
  Alpha,
  Additive,
  Multiply,
  Opaque,  ///< Replaces it.
  Erase,   ///< Takes away as much as its own alpha; see `DrawList::BeginLayer`.
};

/// How a draw uses the stencil buffer, in which seven bits count nested UI masks and the eighth marks sprite masks.
/// A draw that writes to it shows nothing, and writes only where it is at least half opaque.
struct Stencil {
  enum class Write : std::uint8_t { None, Set, Increment, Decrement };

  static constexpr std::uint8_t kNestingBits = 0x7f;
  static constexpr std::uint8_t kSpriteBit = 0x80;

  /// Opens a mask within `depth` open ones. Draw the same shape with `CloseMask(depth)` afterwards.
  static constexpr Stencil OpenMask(std::uint8_t depth) { return {kNestingBits, depth, Write::Increment}; }
  static constexpr Stencil CloseMask(std::uint8_t depth) {
    return {kNestingBits, static_cast<std::uint8_t>(depth + 1), Write::Decrement};
  }
  static constexpr Stencil InsideMasks(std::uint8_t depth) { return {kNestingBits, depth}; }

  static constexpr Stencil MarkSpriteMask() { return {kSpriteBit, kSpriteBit, Write::Set}; }
  static constexpr Stencil InsideSpriteMask() { return {kSpriteBit, kSpriteBit}; }
  static constexpr Stencil OutsideSpriteMask() { return {kSpriteBit, 0}; }

  std::uint8_t bits = 0;   ///< The bits that take part; with none the stencil buffer is not used.
  std::uint8_t value = 0;  ///< What those bits must be for the draw to pass; for `Set`, what they become.
  Write write = Write::None;

  bool operator==(const Stencil&) const = default;
};

/// A texture or a program on the device. Zero is none.
using DeviceId = std::uint32_t;

/// What a texture on the device is for.
enum class TextureUse {
  Art,      ///< Never changes, and stays smooth when drawn small.
  Dynamic,  ///< Is updated now and then.
  Target,   ///< Is drawn into and read back.
};

/// Triangles that share all their state.
struct DrawCall {
  DeviceId program = 0;
  std::span<const DeviceId> textures;  ///< For the program's samplers, in order.
  std::span<const Vector4> values;     ///< For the program's `uValues`.
  Blend blend = Blend::Alpha;
  Stencil stencil;
  std::optional<PixelRect> scissor;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// A shader does not compile, or the device cannot do what it is asked.
class GraphicsError : public Exception {
 public:
  using Exception::Exception;
};

/// A graphics back end. All pictures that pass through it are premultiplied by their alpha.
class IGraphicsDevice {
 public:
  /// The target that stands for the window.
  static constexpr DeviceId kWindow = 0;

  virtual ~IGraphicsDevice() = default;

  /// Takes the picture, so that it can be freed as soon as the device holds its own copy. Art gets its smaller copies.
  virtual DeviceId CreateTexture(Pixmap picture, TextureUse use) = 0;
  /// A texture whose pixels are still to be written with `UpdateTexture`, art with its `SmallerCopies` too.
  virtual DeviceId CreateTexture(int width, int height, TextureUse use) = 0;
  /// Writes rows of the picture, or of one of the smaller copies of art (level 1 is the first).
  virtual void UpdateTexture(DeviceId texture, const Pixmap& patch, int x, int y, int level) = 0;
  virtual Pixmap ReadTarget(DeviceId target, const PixelRect& part) = 0;
  virtual void DeleteTexture(DeviceId texture) = 0;

  /// Links a GLSL ES 3.00 fragment shader that reads `in vec2 vUv`, `in vec4 vColor` (premultiplied), the array
  /// `uValues` and the named samplers. Throws `GraphicsError` with the compiler's message.
  virtual DeviceId CreateProgram(std::string_view fragmentSource, std::span<const std::string> samplers) = 0;
  virtual void DeleteProgram(DeviceId program) = 0;

  /// Hands over the triangles that the following calls draw, in clip space.
  virtual void SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) = 0;
  virtual void SetTarget(DeviceId target, int width, int height) = 0;
  virtual void ClearColor(Color premultiplied) = 0;
  virtual void ClearStencil() = 0;
  virtual void Draw(const DrawCall& call) = 0;
};

/// Owns a texture or a program, and may outlive the device that holds it.
class DeviceObject {
 public:
  using Deleter = void (IGraphicsDevice::*)(DeviceId);

  DeviceObject() = default;
  DeviceObject(const DeviceObject&) = delete;
  DeviceObject& operator=(const DeviceObject&) = delete;
  ~DeviceObject() { Reset(); }

  /// Zero until it is set, and again once its device is gone.
  DeviceId id() const { return _device.expired() ? 0 : _id; }
  std::shared_ptr<IGraphicsDevice> device() const { return _device.lock(); }

  void Set(const std::shared_ptr<IGraphicsDevice>& device, DeviceId id, Deleter deleter) {
    Reset();
    _device = device;
    _id = id;
    _deleter = deleter;
  }

  void Reset() {
    if (const auto device = _device.lock()) (*device.*_deleter)(_id);
    _device.reset();
  }

 private:
  std::weak_ptr<IGraphicsDevice> _device;
  DeviceId _id = 0;
  Deleter _deleter = nullptr;
};

}  // namespace Engine

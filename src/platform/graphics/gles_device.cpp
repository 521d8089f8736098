/*
 * Draws textured triangles with OpenGL ES 3.0. A caller uploads geometry, sets a target and then
 * issues draws, each of which names its program, textures, blend, stencil and scissor. The device
 * remembers the last program, blend, stencil and scissor that it set and calls OpenGL only when
 * one changes, so a change made elsewhere on the same context would go unnoticed. Textures made as
 * targets also get a framebuffer and a stencil buffer, which live and go with them. The context
 * must be current before the device is made and at every call.
 */
#include "platform/graphics/gles_device.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/render/smaller_copies.h"

namespace Engine {
namespace {

// Positions arrive already in clip space, from -1 to 1. Colours are multiplied by their alpha
// here, as ApplyBlend expects: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). The locations match
// the DescribeAttribute calls in the constructor, and the version must stand at the very start of
// the text.
constexpr std::string_view kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

using InfoLogReader = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// A log of more than 2047 characters is cut short.
std::string InfoLog(GLuint object, InfoLogReader read) {
  std::array<char, 2048> text{};
  read(object, text.size(), nullptr, text.data());
  return text.data();
}

/// Answers the compiler's complaint, if it has one.
std::optional<std::string> AttachShader(GLuint program, GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  // The length goes along because a string view need not end in a null.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lives on for as long as it is attached.
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  return compiled ? std::nullopt : std::optional(InfoLog(shader, glGetShaderInfoLog));
}

std::optional<std::string> Link(GLuint program) {
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked ? std::nullopt : std::optional(InfoLog(program, glGetProgramInfoLog));
}

// The offset counts from the start of a Vertex in the buffer bound at this moment, so the vertex
// buffer must be bound first. Bytes are normalized, so that 255 reaches the shader as 1.0; floats
// pass unchanged.
void DescribeAttribute(GLuint location, GLint count, GLenum type, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

// The factors take the source as premultiplied. Additive and Multiply leave the target's alpha as
// it was; Erase scales down colour and alpha alike. Multiply fades with the source's alpha: a
// source of 0.25 at alpha 0.5 over 0.8 gives 0.25 * 0.8 + 0.8 * 0.5 = 0.6.
void ApplyBlend(Blend blend) {
  SetEnabled(GL_BLEND, blend != Blend::Opaque);
  switch (blend) {
    case Blend::Alpha: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    case Blend::Erase: return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Opaque: return;
  }
}

// Increment and decrement stop at 255 and 0 instead of wrapping round.
GLenum StencilOperation(Stencil::Write write) {
  switch (write) {
    case Stencil::Write::Set: return GL_REPLACE;
    case Stencil::Write::Increment: return GL_INCR;
    case Stencil::Write::Decrement: return GL_DECR;
    case Stencil::Write::None: break;
  }
  return GL_KEEP;
}

// Set marks its whole shape; the other writes touch only pixels whose masked value equals the
// given one. So an Increment at value 1 leaves 2 inside the outer shape, draws at value 2 show
// only there, and a Decrement at value 2 takes the mark away again.
void ApplyStencil(const Stencil& stencil) {
  SetEnabled(GL_STENCIL_TEST, stencil.bits != 0);
  glStencilFunc(stencil.write == Stencil::Write::Set ? GL_ALWAYS : GL_EQUAL, stencil.value, stencil.bits);
  glStencilOp(GL_KEEP, GL_KEEP, StencilOperation(stencil.write));
  // Bits outside the mask keep what they hold.
  glStencilMask(stencil.bits);
  // A draw that writes the stencil leaves no colour.
  const bool shows = stencil.write == Stencil::Write::None;
  glColorMask(shows, shows, shows, shows);
}

void ApplyScissor(const std::optional<PixelRect>& scissor) {
  SetEnabled(GL_SCISSOR_TEST, scissor.has_value());
  if (scissor) glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
}

/// The OpenGL ES back end. Its ids are OpenGL's own names; what is left at its end goes with the context.
class GlesDevice final : public IGraphicsDevice {
 public:
  GlesDevice() {
    glGenVertexArrays(1, &_vertexArray);
    // The vertex array and both buffers stay bound from here on, which is why SetGeometry and Draw
    // bind none. The array must come first, since it records the index buffer's binding and the
    // attributes.
    glBindVertexArray(_vertexArray);
    glGenBuffers(_buffers.size(), _buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    glDisable(GL_DITHER);
    // OpenGL starts with blending off. Draw applies only changes, so the real state must agree
    // with the remembered one from the start.
    ApplyBlend(_blend);
  }

  DeviceId CreateTexture(Pixmap picture, TextureUse use) override {
    const DeviceId texture = CreateTexture(picture.width(), picture.height(), use);
    const int levels = use == TextureUse::Art ? SmallerCopyCount(picture.width(), picture.height()) : 0;
    // The smaller copies are made while the picture is still there, since it is let go before they
    // are uploaded.
    const std::vector<SmallerCopies::Rows> copies = SmallerCopies::Of(picture, levels);
    UpdateTexture(texture, picture, 0, 0, 0);
    // A software driver keeps its copy in this process: ours goes as soon as it is there.
    picture = {};
    for (const SmallerCopies::Rows& rows : copies) UpdateTexture(texture, rows.pixels, 0, rows.y, rows.level);
    return texture;
  }

  // The pixels are undefined until they are uploaded or drawn.
  DeviceId CreateTexture(int width, int height, TextureUse use) override {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    BindTexture(0, texture);
    if (use == TextureUse::Art) {
      // Storage for every level at once: levels added later would make the driver copy the whole picture.
      glTexStorage2D(GL_TEXTURE_2D, 1 + SmallerCopyCount(width, height), GL_RGBA8, width, height);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only art has smaller levels. A mipmap filter on the others would leave them incomplete, and
    // they would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    use == TextureUse::Art ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // OpenGL clamps this to the levels that the storage has, so a small picture with fewer copies
    // still works.
    if (use == TextureUse::Art) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallerCopies);
    if (use == TextureUse::Target) AttachFramebuffer(texture, width, height);
    return texture;
  }

  // Art's smaller copies come with its pixels rather than from the driver: the software renderer makes them by
  // drawing, and the frames that it keeps for reuse then hold on to the texture long after it has been deleted, often
  // into the next visit to the room, when its page is on the device twice.
  void UpdateTexture(DeviceId texture, const Pixmap& patch, int x, int y, int level) override {
    // Taking over unit 0 disturbs no draw, since Draw binds its textures anew each time.
    BindTexture(0, texture);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    patch.pixels().data());
  }

  // Uses the read binding, so the target being drawn to stays. It waits until earlier drawing is
  // done, and the first row is the one with the lowest y.
  Pixmap ReadTarget(DeviceId target, const PixelRect& part) override {
    Pixmap picture(part.width, part.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(target));
    glReadPixels(part.x, part.y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
    return picture;
  }

  void DeleteTexture(DeviceId texture) override {
    // Only targets have an entry. Taking it out of the map here also keeps a later texture of the
    // same name from finding it.
    if (const auto target = _targets.extract(texture)) {
      glDeleteFramebuffers(1, &target.mapped().framebuffer);
      glDeleteRenderbuffers(1, &target.mapped().stencil);
    }
    glDeleteTextures(1, &texture);
  }

  DeviceId CreateProgram(std::string_view fragmentSource, std::span<const std::string> samplers) override {
    const GLuint program = glCreateProgram();
    // The first complaint ends the work and becomes the error's text. Deleting the program then
    // frees its attached shaders too.
    auto complaint = AttachShader(program, GL_VERTEX_SHADER, kVertexShader);
    if (!complaint) complaint = AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
    if (!complaint) complaint = Link(program);
    if (complaint) {
      glDeleteProgram(program);
      throw GraphicsError(*complaint);
    }
    // glUniform1i writes to the program in use, so this one must be in use first.
    UseProgram(program);
    // The first sampler reads unit 0, the next unit 1, in the order in which Draw binds its
    // textures.
    for (GLint unit = 0; const std::string& sampler : samplers) {
      glUniform1i(glGetUniformLocation(program, sampler.c_str()), unit++);
    }
    // This is -1 where the shader has no such uniform in use, and OpenGL ignores writes to -1.
    _valueLocations[program] = glGetUniformLocation(program, "uValues");
    return program;
  }

  void DeleteProgram(DeviceId program) override {
    // OpenGL keeps a deleted program for as long as it is in use. Leaving it first frees it at
    // once, and _program cannot go on holding a name that may be given out again.
    UseProgram(0);
    _valueLocations.erase(program);
    glDeleteProgram(program);
  }

  // Replaces all geometry of earlier calls. Fresh storage each time lets the driver finish draws
  // that still read the old.
  void SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) override {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
  }

  void SetTarget(DeviceId target, int width, int height) override {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(target));
    glViewport(0, 0, width, height);
  }

  void ClearColor(Color premultiplied) override {
    // A clear obeys the scissor and the colour mask, so those of the last draw must not linger.
    SetLimits({}, std::nullopt);
    glClearColor(premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void ClearStencil() override {
    SetLimits({}, std::nullopt);
    // The clear obeys this mask as well. It is set without being remembered, and the next
    // ApplyStencil sets it again from its own bits.
    glStencilMask(0xff);
    glClear(GL_STENCIL_BUFFER_BIT);
  }

  void Draw(const DrawCall& call) override {
    UseProgram(call.program);
    for (GLuint unit = 0; const DeviceId texture : call.textures) BindTexture(unit++, texture);
    // Values are uploaded as groups of four floats. They stay with the program, so a call without
    // any draws with the last ones.
    if (!call.values.empty()) {
      glUniform4fv(_valueLocations.at(call.program), static_cast<GLsizei>(call.values.size()), &call.values[0].x);
    }
    // The exchange stores the new blend and hands back the old one to compare.
    if (std::exchange(_blend, call.blend) != call.blend) ApplyBlend(call.blend);
    SetLimits(call.stencil, call.scissor);
    // OpenGL wants bytes: a first index of 6 is byte 24.
    const std::size_t offset = call.firstIndex * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
  }

 private:
  /// What makes a texture something to draw into.
  struct Target {
    GLuint framebuffer = 0;
    GLuint stencil = 0;
  };

  void AttachFramebuffer(GLuint texture, int width, int height) {
    // The entry is made before the check below, so that on failure DeleteTexture finds the
    // framebuffer and stencil and frees them with the texture.
    Target& target = _targets[texture];
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Built on the read binding, so that a pass under way keeps its target.
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      DeleteTexture(texture);
      throw GraphicsError(fmt::format("The graphics driver cannot draw into a texture of {} x {}.", width, height));
    }
  }

  // Throws std::out_of_range for a texture that was not made as a target.
  GLuint FramebufferOf(DeviceId target) const { return target == kWindow ? 0 : _targets.at(target).framebuffer; }

  static void BindTexture(GLuint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
  }

  void UseProgram(GLuint program) {
    if (std::exchange(_program, program) != program) glUseProgram(program);
  }

  void SetLimits(const Stencil& stencil, const std::optional<PixelRect>& scissor) {
    if (std::exchange(_stencil, stencil) != stencil) ApplyStencil(stencil);
    if (std::exchange(_scissor, scissor) != scissor) ApplyScissor(scissor);
  }

  GLuint _vertexArray = 0;
  std::array<GLuint, 2> _buffers{};
  // Keyed by the texture's name.
  std::unordered_map<GLuint, Target> _targets;
  // Where each program keeps its uValues, looked up once when it is made.
  std::unordered_map<GLuint, GLint> _valueLocations;

  // From here on, what OpenGL was last told.
  GLuint _program = 0;
  Blend _blend = Blend::Alpha;
  Stencil _stencil;
  std::optional<PixelRect> _scissor;
};

}  // namespace

std::unique_ptr<IGraphicsDevice> MakeGlesDevice() { return std::make_unique<GlesDevice>(); }

std::shared_ptr<IGraphicsDevice> MakeGlesDeviceOnOwnContext(std::function<void()> endContext) {
  // When the last owner lets go, the device is deleted first and the context ended after it.
  return {new GlesDevice, [endContext = std::move(endContext)](IGraphicsDevice* device) {
            delete device;
            endContext();
          }};
}

}  // namespace Engine

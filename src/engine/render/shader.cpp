#include "engine/render/shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "core/app_local.h"
#include "core/log.h"
#include "engine/content/content.h"

namespace Engine {
namespace {

constexpr std::string_view kDefaultShaderPath = "shaders/sprite.glsl";

/// The negative bias keeps the larger of two mip levels until it would begin to shimmer.
constexpr std::string_view kPrologue = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform vec4 uValues[{values}];
uniform sampler2D uPage0;
const float kMipBias = -0.5;
vec4 Wrapped(sampler2D page, vec4 region, vec2 uv) {{
  vec2 reach = region.zw * exp2(kMipBias);
  return textureGrad(page, region.xy + fract(uv) * region.zw, dFdx(uv) * reach, dFdy(uv) * reach);
}}
vec4 Premultiplied(vec4 color) {{ return vec4(color.rgb * color.a, color.a); }}
vec2 Uv() {{ return (vUv - uValues[0].xy) / uValues[0].zw; }}
vec4 MainColor() {{ return {sample} * vColor; }}
)";

/// Reads the words of one `#pragma` line.
class Words {
 public:
  // Keeps a reference, so the line must outlive this reader. The classic locale makes a point the
  // decimal sign whatever the user's language.
  explicit Words(const std::string& line) : _line(line), _stream(line) { _stream.imbue(std::locale::classic()); }

  template <class T = std::string>
  T Next() {
    T word{};
    // Also reached when a word is there but does not read as a `T`, such as a name in place of a
    // number.
    if (!(_stream >> word)) Refuse("a name or a value is missing");
    return word;
  }

  template <class T>
  T NextFour() {
    // Braces evaluate from left to right, which parentheses would not promise, so the words land
    // in the order written.
    return T{Next<float>(), Next<float>(), Next<float>(), Next<float>()};
  }

  [[noreturn]] void Refuse(std::string_view why) const { throw ArgumentError(fmt::format("`{}`: {}.", _line, why)); }

 private:
  const std::string& _line;
  std::istringstream _stream;
};

ShaderProperty ReadRange(std::string name, Words& words) {
  ShaderProperty property{
      std::move(name), ShaderPropertyType::Range, words.Next<float>(), {words.Next<float>(), words.Next<float>()}};
  // This also refuses limits in the wrong order, since no number lies between them.
  if (!property.Allows(property.defaultValue)) words.Refuse("the default is outside the range");
  return property;
}

ShaderProperty ReadTexture(std::string name, Words& words) {
  const std::string fill = words.Next();
  if (fill != "white" && fill != "black") words.Refuse("a texture's default is white or black");
  return {std::move(name), ShaderPropertyType::Texture, fill == "white" ? Texture::White() : Texture::Black()};
}

ShaderProperty ReadProperty(Words& words) {
  const std::string kind = words.Next();
  std::string name = words.Next();
  if (kind == "color") return {std::move(name), ShaderPropertyType::Color, words.NextFour<Color>()};
  if (kind == "vector") return {std::move(name), ShaderPropertyType::Vector, words.NextFour<Vector4>()};
  if (kind == "float") return {std::move(name), ShaderPropertyType::Float, words.Next<float>()};
  if (kind == "int") return {std::move(name), ShaderPropertyType::Int, words.Next<int>()};
  if (kind == "range") return ReadRange(std::move(name), words);
  if (kind == "texture") return ReadTexture(std::move(name), words);
  words.Refuse("the kinds are color, vector, float, range, texture and int");
}

/// The GLSL by which a property's name stands for its slot of `uValues`.
std::string Accessor(const ShaderProperty& property, std::size_t slot, std::vector<std::string>& samplers) {
  switch (property.type) {
    case ShaderPropertyType::Color:
    case ShaderPropertyType::Vector: return fmt::format("#define {} uValues[{}]\n", property.name, slot);
    case ShaderPropertyType::Float:
    case ShaderPropertyType::Range: return fmt::format("#define {} uValues[{}].x\n", property.name, slot);
    // The slots hold floats, so an int is converted back where it is used.
    case ShaderPropertyType::Int: return fmt::format("#define {} int(uValues[{}].x)\n", property.name, slot);
    case ShaderPropertyType::Texture: break;
  }
  // The list already holds `uPage0`, so the first texture declared becomes `uPage1`. A texture
  // `mask` in slot 2 can then be called as `mask(uv)`, which samples `uPage1` within the region in
  // `uValues[2]`.
  samplers.push_back(fmt::format("uPage{}", samplers.size()));
  return fmt::format("uniform sampler2D {1};\nvec4 {0}(vec2 uv) {{ return Wrapped({1}, uValues[{2}], uv); }}\n",
                     property.name, samplers.back(), slot);
}

}  // namespace

bool ShaderProperty::Allows(const ShaderValue& value) const {
  const float* number = std::get_if<float>(&value);
  // Limits bind only ranges. A range refuses a value that is not a float, and NaN too, as it fails
  // both comparisons.
  return type != ShaderPropertyType::Range || (number && *number >= range.x && *number <= range.y);
}

const AssetRef<Shader>& Shader::Default() {
  struct Loaded {
    AssetRef<Shader> shader = Use<Content>().Require<Shader>(kDefaultShaderPath);
  };
  return AppLocal<Loaded>().shader;
}

std::shared_ptr<Shader> Shader::Load(Content& content, std::string_view path) {
  Option<std::string> source = content.Read(path);
  try {
    // A missing file gives null, while a malformed one throws with the path added, which the
    // parser does not know.
    return source.isSome() ? std::make_shared<Shader>(std::move(*source)) : nullptr;
  } catch (const ArgumentError& error) {
    throw ContentError(fmt::format("{}: {}", path, error.what()));
  }
}

Shader::Shader(std::string source)
    : _source(std::move(source)),
      _properties{{std::string(kMainTexture), ShaderPropertyType::Texture, Texture::White()},
                  {std::string(kMainColor), ShaderPropertyType::Color, Color::kWhite}} {
  // The main texture and colour are in the list before any line is read, so a shader that declares
  // either name again is refused.
  std::istringstream lines(_source);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#pragma")) Declare(line);
  }
  if (_title.empty()) throw ArgumentError("The line `#pragma shader NAME` is missing.");
  // This is a plain text search, so `Uv(` in a comment or at the end of a longer name counts too.
  _readsValues = !ownProperties().empty() || _source.find("Uv(") != std::string::npos;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  const auto found = std::ranges::find(_properties, name, &ShaderProperty::name);
  return found == _properties.end() ? nullptr : &*found;
}

DeviceId Shader::Program(const std::shared_ptr<IGraphicsDevice>& device, ShaderVariant variant) {
  DeviceObject& program = _programs[variant.repeat][variant.cutOut];
  // A variant compiles once. After one fails, no further variant is tried and the error is logged
  // only once, but those compiled earlier are still returned.
  if (program.id() || _broken) return program.id();
  // `uPage0` must stand first, as the prologue declares it and `Accessor` numbers the others from
  // the list's length. `FragmentSource` adds the rest before the program is created.
  std::vector<std::string> samplers{"uPage0"};
  const std::string source = FragmentSource(variant, samplers);
  try {
    program.Set(device, device->CreateProgram(source, samplers), &IGraphicsDevice::DeleteProgram);
  } catch (const GraphicsError& error) {
    _broken = true;
    Log::Error(fmt::format("Shader `{}` does not compile: {}", _title, error.what()));
  }
  return program.id();
}

void Shader::Declare(const std::string& line) {
  Words words(line);
  words.Next();
  const std::string what = words.Next();
  if (what == "shader") {
    _title = words.Next();
    return;
  }
  if (what != "property") words.Refuse("expected `shader` or `property`");
  ShaderProperty property = ReadProperty(words);
  if (FindProperty(property.name)) words.Refuse("the shader already has a property of that name");
  _properties.push_back(std::move(property));
}

std::string Shader::FragmentSource(ShaderVariant variant, std::vector<std::string>& samplers) const {
  // Slot 0 is the main texture's region in its page, hence the extra one: two own properties make
  // `uValues[3]`. `Uv()` undoes that region, so with x 0.5 and width 0.25, 0.625 becomes 0.5. When
  // repeating, `fract` jumps at each seam, so `Wrapped` takes its gradients from the unbroken
  // coordinates; otherwise the seam would pick too small a mip level.
  std::string text = fmt::format(
      kPrologue, fmt::arg("values", 1 + ownProperties().size()),
      fmt::arg("sample", variant.repeat ? "Wrapped(uPage0, uValues[0], Uv())" : "texture(uPage0, vUv, kMipBias)"));
  for (std::size_t slot = 1; const ShaderProperty& property : ownProperties())
    text += Accessor(property, slot++, samplers);
  return fmt::format("{}#line 1\n{}\nvoid main() {{ oColor = Shade(); {} }}\n", text, _source,
                     variant.cutOut ? "if (oColor.a < 0.5) discard;" : "");
}

}  // namespace Engine

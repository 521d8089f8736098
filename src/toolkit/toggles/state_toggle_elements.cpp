// The kinds of element that a state toggle can hold: each is a property of a target and a rule for blending it.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "toolkit/register.h"
#include "toolkit/toggles/state_toggle.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Quillkit {
namespace {

/// How near the ends of a transition the values that cannot blend change over.
constexpr float kSwitchShare = 0.01f;

constexpr auto kInterpolated = [](const auto& from, const auto& to, float share) { return Lerp(from, to, share); };
constexpr auto kSwitched = [](const auto& from, const auto& to, float share) {
  return share > kSwitchShare ? to : from;
};
/// On as early and off as late as can be, so that whatever fades beside it is seen.
constexpr auto kOnOff = [](bool from, bool to, float share) {
  return to ? from || share > 0 : from && share < 1 - kSwitchShare;
};
constexpr auto kAlwaysTarget = [](auto, auto to, float) { return to; };

/// The element of a property. Its target is one object, or the property's Target is a record of references.
template <class Property, auto kBlend>
class Element final : public IStateToggleElement {
  using Target = typename Property::Target;
  using Value = typename Property::Value;
  static constexpr bool kIsRecord = requires(Target record) { record.isAlive(); };

 public:
  void Describe(Fields& fields) override {
    fields.Add("_target", _target).Required();
    fields.Add("_values", _values).Required();
  }

  void RegisterTransitionStart() override { _start = Some(target() ? Property::Get(*target()) : Value{}); }

  void Update(float percentage, int toIndex) override {
    if (!target()) return Log::Error("A state toggle's element has lost its target.");
    if (toIndex < 0 || toIndex >= std::ssize(_values)) {
      return Log::Error(FormatText("A state toggle's element has no value for state {0}.", toIndex));
    }
    if (_start.isNone()) RegisterTransitionStart();
    Property::Set(*target(), Blend(Value(_values[toIndex]), percentage));
  }

 private:
  /// A blend may also ask what the target has now.
  Value Blend(const Value& to, float share) {
    if constexpr (std::is_invocable_v<decltype(kBlend), const Value&, const Value&, float, const Value&>) {
      return kBlend(*_start, to, share, Property::Get(*target()));
    } else {
      return kBlend(*_start, to, share);
    }
  }

  Target* target() {
    if constexpr (kIsRecord) {
      return _target.isAlive() ? &_target : nullptr;
    } else {
      return _target.get();
    }
  }

  std::conditional_t<kIsRecord, Target, Handle<Target>> _target;
  std::vector<Value> _values;
  Option<Value> _start;
};

/// A group of elements that follows the same toggle.
class DelegateToAnotherStateToggle final : public IStateToggleElement {
 public:
  void Describe(Fields& fields) override { fields.Add("_elements", _elements); }

  void RegisterTransitionStart() override {
    for (const auto& element : _elements) element->RegisterTransitionStart();
  }

  void Update(float percentage, int toIndex) override {
    for (const auto& element : _elements) element->Update(percentage, toIndex);
  }

 private:
  std::vector<std::unique_ptr<IStateToggleElement>> _elements;
};

using namespace Properties;

using Active = Accessors<Entity, &Entity::activeSelf, &Entity::SetActive>;
template <class T>
using Enabled = Accessors<T, &Component::enabled, &Component::SetEnabled>;
template <class T>
using SpriteOf = Accessors<T, &T::sprite, &T::SetSprite>;
template <auto kSetting>
using ParticleSetting =
    Accessors<ParticleSystem, [](ParticleSystem& system) { return system.settings().*kSetting; },
              [](ParticleSystem& system, const auto& value) { system.settings().*kSetting = value; }>;
using Emission = ParticleSetting<&ParticleSettings::emission>;
using LocalPosition2D =
    Accessors<Transform, [](Transform& at) { return Vector2(at.localPosition()); },
              [](Transform& at, Vector2 position) { at.SetLocalPosition({position, at.localPosition().z}); }>;
using TweenAction = Accessors<SwayTweenManagerV2, [](SwayTweenManagerV2&) { return SwayTweenManagerV2::Action::Stop; },
                              &SwayTweenManagerV2::run>;

/// Several objects, written as a list.
template <class T>
struct Several {
  bool isAlive() const {
    return std::ranges::all_of(objects, [](const Handle<T>& object) { return !!object; });
  }

  std::vector<Handle<T>> objects;
};

/// One switch on several objects. It reads as on when the first is, or with `kAny` when any is.
template <class Switch, bool kAny>
struct OnAll {
  using Target = Several<typename Switch::Target>;
  using Value = bool;

  static bool Get(Target& target) {
    const auto asked = target.objects | std::views::take(kAny ? target.objects.size() : 1);
    return std::ranges::any_of(asked, [](const auto& object) { return Switch::Get(*object); });
  }

  static void Set(Target& target, bool isOn) {
    for (const auto& object : target.objects) Switch::Set(*object, isOn);
  }
};

/// An integer parameter of an animator. The animator keeps what it is set to while it is switched off, as culling or a
/// storey left behind does, so that it moves as the toggle's state says once it is back.
struct AnimatorInt {
  void Describe(Fields& fields) {
    fields.Add("animator", animator).Required();
    fields.Add("parameterName", parameterName).Required();
  }
  bool isAlive() const { return !!animator; }
  int Get() const { return animator->GetInt(parameterName); }
  void Set(int value) const {
    animator->SetKeepsStateWhileInactive(true);
    animator->SetInt(parameterName, value);
  }

  Handle<Animator> animator;
  std::string parameterName;
};

/// A colour of one sprite's shader.
struct ShaderColor {
  void Describe(Fields& fields) {
    fields.Add("spriteRenderer", spriteRenderer).Required();
    fields.Add("propertyName", propertyName).Required();
  }
  bool isAlive() const { return !!spriteRenderer; }
  void Set(Color color) const { spriteRenderer->overrides().Set(propertyName, color); }

  Color Get() const {
    const Color* color = spriteRenderer->overrides().Find<Color>(propertyName);
    return color ? *color : Color(0, 0, 0, 0);
  }

  Handle<SpriteRenderer> spriteRenderer;
  std::string propertyName;
};

template <class Record>
using Through = Accessors<Record, &Record::Get, &Record::Set>;

/// Gradients with different numbers of keys do not blend.
Gradient LerpGradients(const Gradient& from, Gradient to, float share) {
  if (from.colorKeys.size() != to.colorKeys.size() || from.alphaKeys.size() != to.alphaKeys.size()) return to;
  const auto blendKeys = [share](const auto& starts, auto& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      keys[i].time = Lerp(starts[i].time, keys[i].time, share);
      keys[i].value = Lerp(starts[i].value, keys[i].value, share);
    }
  };
  blendKeys(from.colorKeys, to.colorKeys);
  blendKeys(from.alphaKeys, to.alphaKeys);
  return to;
}

/// The system keeps the mode that it has now, whatever `from` and `to` were, except that a random colour becomes a
/// gradient.
ParticleColor BlendParticleColor(const ParticleColor& from, const ParticleColor& to, float share,
                                 const ParticleColor& current) {
  using Mode = ParticleColor::Mode;
  switch (current.mode) {
    case Mode::Color: return Lerp(from.color, to.color, share);
    case Mode::TwoColors: return {Lerp(from.colorMin, to.colorMin, share), Lerp(from.colorMax, to.colorMax, share)};
    case Mode::TwoGradients:
      return {LerpGradients(from.gradientMin, to.gradientMin, share),
              LerpGradients(from.gradientMax, to.gradientMax, share)};
    case Mode::Gradient:
    case Mode::RandomColor: return LerpGradients(from.gradient, to.gradient, share);
  }
  throw ExhaustiveMatchError(current.mode);
}

template <class Property, auto kBlend = kInterpolated>
void AddElement(TypeRegistry& types, std::string name) {
  types.AddAs<IStateToggleElement, Element<Property, kBlend>>(std::move(name));
}

}  // namespace
}  // namespace Quillkit

template <class T>
struct Engine::FieldReader<Quillkit::Several<T>> {
  static void Read(const FieldValue& value, Several<T>& target) { value.Read(target.objects); }
};

void Quillkit::RegisterStateToggleElements(TypeRegistry& types) {
  AddElement<LocalScale>(types, "LocalScale");
  AddElement<LocalPosition2D>(types, "LocalPosition2D");
  AddElement<Axis<AnchoredPosition, 1>>(types, "AnchoredPositionY");
  AddElement<RectHeight>(types, "RectTransformSizeY");
  AddElement<ColorOf<Graphic>>(types, "GraphicColor");
  AddElement<ColorOf<SpriteRenderer>>(types, "SpriteRendererColor");
  AddElement<CanvasGroupAlpha>(types, "CanvasGroupAlpha");
  AddElement<Through<ShaderColor>>(types, "MaterialProperty");
  AddElement<ParticleSetting<&ParticleSettings::startColor>, BlendParticleColor>(types, "ParticleSystemColor");

  AddElement<SpriteOf<Image>, kSwitched>(types, "ImageSprite");
  AddElement<SpriteOf<SpriteRenderer>, kSwitched>(types, "SpriteRendererSprite");
  AddElement<Through<AnimatorInt>, kSwitched>(types, "AnimatorParameterInt");

  AddElement<Active, kOnOff>(types, "ToggleSceneEntity");
  AddElement<OnAll<Active, true>, kOnOff>(types, "ToggleSceneEntities");
  AddElement<Enabled<Component>, kOnOff>(types, "ToggleSceneBehaviour");
  AddElement<Enabled<Renderer>, kOnOff>(types, "ToggleRenderer");
  AddElement<Emission, kOnOff>(types, "ToggleParticleEmission");
  AddElement<OnAll<Emission, false>, kOnOff>(types, "ToggleParticlesEmissions");

  AddElement<TweenAction, kAlwaysTarget>(types, "RunTweenAction");
  types.Add<IStateToggleElement, DelegateToAnotherStateToggle>();
}

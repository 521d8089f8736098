#include "engine/animation/animated_property.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"
#include "engine/scene/entity.h"

namespace Engine {
namespace {

constexpr std::string_view kAxisNames = "xyzwrgba";
constexpr int kAxisCount = 4;

/// A property's name, and the one number of it that a last ".x" picks.
struct AxisPath {
  explicit AxisPath(std::string_view path) : name(path) {
    if (path.size() < 3 || path[path.size() - 2] != '.' || kAxisNames.find(path.back()) == path.npos) return;
    name.remove_suffix(2);
    axis = static_cast<int>(kAxisNames.find(path.back())) % kAxisCount;
  }

  std::string_view name;
  Option<int> axis;
};

/// A field of a component. It is looked up for each use, since the component may move it in memory.
struct ComponentField {
  FieldRef Find() const { return component ? Fields::Find(*component, path) : FieldRef(); }

  Handle<Component> component;
  std::string path;
};

ComponentField FindComponentField(Entity& entity, std::string_view property) {
  const std::size_t dot = property.find('.');
  const std::string_view type = property.substr(0, dot);
  for (Component* component : entity.GetComponents<Component>()) {
    if (dot == property.npos || ShortTypeName(typeid(*component)) != type) continue;
    ComponentField field{component, std::string(property.substr(dot + 1))};
    if (field.path == "enabled" || field.Find()) return field;
  }
  throw ContentError("there is no such property");
}

/// Null when the field has no such number.
float* NumberIn(const FieldRef& field, int axis) {
  if (auto* number = field.As<float>()) return axis == 0 ? number : nullptr;
  if (auto* vector = field.As<Vector2>()) return axis < 2 ? &(*vector)[axis] : nullptr;
  if (auto* vector = field.As<Vector3>()) return axis < 3 ? &(*vector)[axis] : nullptr;
  if (auto* vector = field.As<Vector4>()) return &(*vector)[axis];
  if (auto* color = field.As<Color>()) return std::array{&color->r, &color->g, &color->b, &color->a}[axis];
  return nullptr;
}

AnimatedNumber FieldNumber(const ComponentField& field, int axis) {
  if (const int* whole = field.Find().As<int>(); whole && axis == 0) {
    return {.rest = static_cast<float>(*whole), .write = [field](float value) {
              int* target = field.Find().As<int>();
              if (target && std::exchange(*target, RoundToInt(value)) != *target) field.component->OnFieldsChanged();
            }};
  }
  const float* number = NumberIn(field.Find(), axis);
  if (!number) throw ContentError("the field does not have these numbers");
  return {.rest = *number, .write = [field, axis](float value) {
            float* target = NumberIn(field.Find(), axis);
            if (target && std::exchange(*target, value) != value) field.component->OnFieldsChanged();
          }};
}

AnimatedNumber TransformNumber(Handle<Transform> transform, Vector3 (Transform::*get)() const,
                               void (Transform::*set)(Vector3), int axis) {
  if (axis >= Vector3::length()) throw ContentError("a transform's vectors have three numbers");
  return {.rest = std::invoke(get, *transform)[axis], .write = [=](float value) {
            if (!transform) return;
            Vector3 vector = std::invoke(get, *transform);
            vector[axis] = value;
            std::invoke(set, *transform, vector);
          }};
}

AnimatedNumber FindNumber(Entity& entity, std::string_view property, int axis) {
  Transform& transform = entity.transform();
  if (property == "position") {
    return TransformNumber(transform, &Transform::localPosition, &Transform::SetLocalPosition, axis);
  }
  if (property == "scale") return TransformNumber(transform, &Transform::localScale, &Transform::SetLocalScale, axis);
  if (property != "rotation") return FieldNumber(FindComponentField(entity, property), axis);

  AnimatedNumber angle =
      TransformNumber(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, axis);
  // A rest angle of 350 must blend towards 10 without a whole turn.
  angle.rest = DeltaAngle(0, angle.rest);
  return angle;
}

std::vector<int> AxesOf(const AxisPath& path, int width) {
  if (path.axis && width > 1) throw ContentError("expected single numbers");
  if (path.axis) return {*path.axis};
  if (width == 1 && path.name == "rotation") return {2};
  if (width == 1 && path.name == "scale") return {0, 1};
  std::vector<int> axes;
  axes.reserve(kAxisCount);
  for (int axis = 0; axis < std::min(width, kAxisCount); ++axis) axes.push_back(axis);
  return axes;
}

template <class Owner>
AnimatedChoice FlagChoice(Handle<Owner> owner, bool rest, void (Owner::*set)(bool)) {
  const auto write = [=](bool flag) {
    if (owner) std::invoke(set, *owner, flag);
  };
  return {[=](const StoredValue& value) { write(value.As<bool>()); }, [=] { write(rest); }};
}

/// Sets `restore` if the field is a T.
template <class T>
void RememberIf(const ComponentField& field, std::function<void()>& restore) {
  const T* found = field.Find().As<T>();
  if (!found) return;
  restore = [field, rest = *found] {
    T* target = field.Find().As<T>();
    if (!target) return;
    *target = rest;
    field.component->OnFieldsChanged();
  };
}

}  // namespace

std::vector<AnimatedNumber> FindAnimatedNumbers(Entity& entity, const AnimationTrack& track) {
  const AxisPath path(track.property);
  const bool isOffset = path.name == "offset";
  const std::string_view property = isOffset ? "position" : path.name;

  std::vector<AnimatedNumber> numbers;
  for (const int axis : AxesOf(path, track.width)) {
    AnimatedNumber& number = numbers.emplace_back(FindNumber(entity, property, axis));
    number.name = fmt::format("{}.{}", property, kAxisNames[axis]);
    number.isOffset = isOffset;
  }
  return numbers;
}

AnimatedChoice FindAnimatedChoice(Entity& entity, const AnimationTrack& track) {
  if (track.property == "active") return FlagChoice<Entity>(entity, entity.activeSelf(), &Entity::SetActive);
  const ComponentField field = FindComponentField(entity, track.property);
  if (field.path == "enabled") return FlagChoice(field.component, field.component->enabled(), &Component::SetEnabled);

  const auto write = [field](const StoredValue& stored) {
    const FieldRef target = field.Find();
    if (!target) return;
    stored.With([&](const FieldValue& value) { target.read(value, target.address); });
    field.component->OnFieldsChanged();
  };
  AnimatedChoice choice{write, [] {}};
  RememberIf<bool>(field, choice.restore);
  RememberIf<std::string>(field, choice.restore);
  RememberIf<AssetRef<Sprite>>(field, choice.restore);
  return choice;
}

}  // namespace Engine

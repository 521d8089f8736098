#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/math.h"
#include "core/option.h"
#include "engine/content/asset.h"
#include "engine/scene/entity.h"

namespace Engine {

/// Where and how an instance starts. All of it holds before its first hook runs.
struct Placement {
  Entity* parent = nullptr;
  Scene* scene = nullptr;    ///< For an instance without a parent; the active scene unless given.
  Option<Vector3> position;  ///< In the world. Without it the template's own position is the local one.
  Option<Quaternion> rotation;
  Option<bool> active;
  Option<std::string> name;
};

/// A tree of entities as content describes it: a thing, a piece of UI or a whole scene. It is parsed once.
///
///     {"extends": "things/cup", "position": [1, 2], "rotation": 90, "scale": 2, "layer": 8, "active": false,
///      "components": {"SpriteRenderer": {…}, "AudioSource#2": {…}}, "children": {"Lid": {…}, "Spoon": "things/spoon"}}
class Template final : public Asset {
 public:
  static std::shared_ptr<Template> Load(Content& content, std::string_view path);

  Template();
  ~Template() override;

  /// Builds fresh entities, loads their fields, and then runs their creation hooks. Throws ContentError.
  Entity& Instantiate(const Placement& placement = {}) const;
  Entity& Instantiate(Entity& parent) const { return Instantiate({.parent = &parent}); }

  /// Builds and validates an instance that never becomes active, shows it to `look`, and destroys it.
  /// Throws ContentError.
  void Inspect(const std::function<void(Entity&)>& look) const;

  /// Whether an instance's root would have a T. No field is loaded and no hook runs.
  template <class T>
  bool HasComponent() const {
    return TestBareRoot([](const Entity& root) { return root.GetComponent<T>() != nullptr; });
  }

 private:
  bool TestBareRoot(bool (*test)(const Entity&)) const;

  std::string _file;
  std::unique_ptr<Blueprint> _root;
};

/// Loads the template and builds an instance. Throws ContentError, also when there is no such template.
Entity& Instantiate(std::string_view path, const Placement& placement = {});

/// Builds another instance of whatever content `model` came from, with the model's present name, local pose and active
/// flag. References within it lead to the copy, and the others to what the model's led to.
Entity& Clone(const Entity& model, const Placement& placement = {});

/// Adds a scene that holds one instance of the template, and makes it active before its hooks run if asked to.
Scene& LoadScene(std::string_view path, bool makeActive = true);

/// The path of the template that the entity is the root of, or "".
std::string_view TemplatePathOf(const Entity& entity);

}  // namespace Engine

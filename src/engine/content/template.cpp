/*
 * Compiles a JSON document once into a tree of Blueprints, from which live entities are then built
 * on demand. Construction creates all entities and components under a switched-off root before it
 * loads any field, so a field can refer to any part of the instance, whatever the order. Launch
 * comes last: it applies the placement and sets the root's active flag. Blueprint parts point at
 * the JSON of their components, so that JSON has to outlive the blueprint.
 */
#include "engine/content/template.h"

#include <fmt/format.h>

#include "engine/content/blueprint.h"
#include "engine/content/fields.h"
#include "engine/scene/runtime.h"
#include "engine/system/json.h"

namespace Engine {
namespace {

// The error text in CompileMember spells this number out, so the two must change together.
constexpr int kLastLayer = 31;

void CompileComponents(const FieldValue& components, Blueprint& blueprint) {
  if (!components.isObject()) components.Fail("expected an object");
  for (std::size_t place : ListPlaces(components)) {
    const FieldValue fields = components[place];
    // The suffix lets one entity have several components of a type under distinct keys:
    // "AudioSource#2" gives "AudioSource". Without a '#', find returns npos and the whole key is
    // the type.
    const std::string_view type = fields.key().substr(0, fields.key().find('#'));
    // The lookup also marks the type as used, so a component counts as used once a template that
    // names it is compiled, even if no instance is ever built.
    if (const auto add = Use<Content>().types().FindComponent(type)) {
      blueprint.components.push_back({add, fields.key(), &fields.json()});
    } else {
      fields.Complain("unknown component type");
    }
  }
}

// Declared ahead because the calls form a circle: Compile, CompileMember, CompileChildren and
// Compile again.
void Compile(const FieldValue& node, Blueprint& blueprint);

void CompileChildren(const FieldValue& children, Blueprint& blueprint) {
  if (!children.isObject()) children.Fail("expected an object");
  for (std::size_t place : ListPlaces(children)) {
    const FieldValue child = children[place];
    // The key is the child's name unless a "name" member replaces it. The new element's reference
    // stays valid during Compile, which adds to the child's own list and not to this one.
    Compile(child, blueprint.children.emplace_back(Blueprint{.name = std::string(child.key())}));
  }
}

void CompileMember(const FieldValue& member, Blueprint& blueprint) {
  const std::string_view key = member.key();
  if (key == "components") return CompileComponents(member, blueprint);
  if (key == "children") return CompileChildren(member, blueprint);
  if (key == "name") return member.Read(blueprint.name);
  if (key == "position") return member.Read(blueprint.position);
  // A lone number is a turn about z, so 90 sets z to 90 and leaves x and y alone.
  if (key == "rotation")
    return member.isNumber() ? member.Read(blueprint.eulerAngles.z) : member.Read(blueprint.eulerAngles);
  if (key == "active") return member.Read(blueprint.active);
  if (key == "scale") {
    member.Read(blueprint.scale);
    // Depth is draw order, so one number scales only the picture.
    if (member.isNumber()) blueprint.scale.z = 1;
  } else if (key == "layer") {
    member.Read(blueprint.layer);
    if (blueprint.layer < 0 || blueprint.layer > kLastLayer) member.Fail("expected a layer from 0 to 31");
  } else if (key == "extends") {
    // Only the path is recorded here. It makes this node count as a template's root, and
    // TemplatePathOf reports it.
    member.Read(blueprint.extends);
    blueprint.isTemplateRoot = true;
  } else if (key != "abstract") {
    // "abstract" is accepted above but changes nothing in the blueprint.
    member.Complain("unknown field");
  }
}

void Compile(const FieldValue& node, Blueprint& blueprint) {
  if (!node.isObject()) node.Fail("expected an object");
  blueprint.file = node.context().file;
  for (std::size_t place = 0; place < node.size(); ++place) CompileMember(node[place], blueprint);
}

/// An instance whose entities and components exist, all switched off, and whose fields are still to be loaded.
class Construction {
 public:
  // The root goes off before anything is added to it, so no hook can run on components whose
  // fields are not loaded yet.
  Construction(const Blueprint& blueprint, Entity& root) : _root(root) {
    root.SetActive(false);
    Build(blueprint, root);
  }

  /// References look no higher than `limit`. On a mistake it destroys the instance and throws.
  void LoadAll(Scene& scene, Entity* limit, bool validates) {
    // Each call starts with a fresh context and leaves the part list intact, so Inspect can load
    // the same instance twice.
    LoadContext context{.file = _root.blueprint()->file, .scene = &scene, .root = limit, .validates = validates};
    for (const auto& [component, part] : _parts) {
      context.entity = &component->entity();
      try {
        const FieldValue fields(*part->fields, context, part->key);
        // "enabled" is a switch of the component itself, not a described field. It is therefore
        // read here and passed on as the ignored key, or it would be reported as unknown.
        if (fields.Has("enabled")) component->SetEnabled(fields["enabled"].AsBool());
        LoadFields(fields, *component, "enabled");
      } catch (const std::exception& error) {
        // Loading goes on with the next component, so the final error covers the mistakes of them
        // all.
        context.errors.emplace_back(error.what());
      }
    }
    // The instance goes first because the next line throws, and nothing after it could remove the
    // half-loaded entities.
    if (!context.errors.empty()) _root.DestroyNow();
    context.ThrowErrors();
  }

 private:
  // Goes depth first, and the parts are later loaded in the same order. Children get their active
  // flags here, which is harmless under an inactive root; the root's own flag is left to Launch.
  void Build(const Blueprint& blueprint, Entity& entity) {
    entity.SetBlueprint(blueprint);
    entity.SetLayer(blueprint.layer);
    entity.transform().SetLocalPosition(blueprint.position);
    entity.transform().SetLocalEulerAngles(blueprint.eulerAngles);
    entity.transform().SetLocalScale(blueprint.scale);
    for (const Blueprint::Part& part : blueprint.components) _parts.emplace_back(&part.add(entity), &part);
    for (const Blueprint& inner : blueprint.children) {
      Entity& child = entity.CreateChild(inner.name);
      child.SetActive(inner.active);
      Build(inner, child);
    }
  }

  Entity& _root;
  std::vector<std::pair<Component*, const Blueprint::Part*>> _parts;
};

// A parent decides the scene, even when the placement also names one.
Scene& SceneOf(const Placement& placement) {
  if (placement.parent) return placement.parent->scene();
  return placement.scene ? *placement.scene : Runtime::Current().activeScene();
}

Entity& Launch(Entity& root, const Placement& placement, bool active) {
  if (placement.name.isSome()) root.SetName(*placement.name);
  if (placement.position.isSome()) root.transform().SetPosition(*placement.position);
  if (placement.rotation.isSome()) root.transform().SetRotation(*placement.rotation);
  // Must stay last, since activation lets the hooks run and they should see the final name and
  // pose. The placement's flag wins over the `active` passed in.
  root.SetActive(placement.active.GetOrElse(active));
  return root;
}

}  // namespace

Template::Template() = default;
Template::~Template() = default;

std::shared_ptr<Template> Template::Load(Content& content, std::string_view path) {
  const Json* document = content.Document(path);
  if (!document) return nullptr;
  auto loaded = std::make_shared<Template>();
  loaded->SetPath(path);
  loaded->_file = fmt::format("{}.json", path);
  loaded->_root = std::make_unique<Blueprint>(Blueprint{.name = loaded->name(), .isTemplateRoot = true});

  LoadContext context{.file = loaded->_file};
  Compile(FieldValue(*document, context), *loaded->_root);
  context.ThrowErrors();
  // Set after Compile so that it replaces any "extends" of the document itself: the root reports
  // this template's path, not that of the one it extends.
  loaded->_root->extends = path;
  return loaded;
}

Entity& Template::Instantiate(const Placement& placement) const {
  Scene& scene = SceneOf(placement);
  Entity& root = placement.parent ? placement.parent->CreateChild(_root->name) : Entity::Create(_root->name, scene);
  Construction(*_root, root).LoadAll(scene, &root, false);
  return Launch(root, placement, _root->active);
}

void Template::Inspect(const std::function<void(Entity&)>& look) const {
  Entity& root = Entity::Create(_root->name);
  Construction construction(*_root, root);
  // An object may validate itself against any other, so all are loaded once before the pass that asks them.
  construction.LoadAll(root.scene(), &root, false);
  construction.LoadAll(root.scene(), &root, true);
  root.Destroy();
  look(root);
  root.DestroyNow();
}

// Adds the root's own components to a throwaway entity, without children or fields. It is switched
// off first, so adding them starts nothing.
bool Template::TestBareRoot(bool (*test)(const Entity&)) const {
  Entity& root = Entity::Create(_root->name, Runtime::Current().persistentScene());
  root.SetActive(false);
  for (const Blueprint::Part& part : _root->components) part.add(root);
  const bool passes = test(root);
  root.DestroyNow();
  return passes;
}

Entity& Instantiate(std::string_view path, const Placement& placement) {
  return Use<Content>().Require<Template>(path)->Instantiate(placement);
}

Entity& Clone(const Entity& model, const Placement& placement) {
  if (!model.blueprint())
    throw InvalidStateError(fmt::format("`{}` was made in code, so it has no copy.", model.path()));
  // Built before its model, the copy sees the same surroundings and finds itself under the model's name.
  Entity& root =
      model.parent() ? model.parent()->CreateChild(model.name()) : Entity::Create(model.name(), model.scene());
  root.SetSiblingIndex(0);
  // With a null limit, references may lead outside the copy, which a template's own instance does
  // not allow.
  Construction(*model.blueprint(), root).LoadAll(SceneOf(placement), nullptr, false);
  root.SetParent(placement.parent, KeepPose::Local);
  // Moves the copy from the front, where it was put for the lookup, to the end of its siblings.
  root.SetSiblingIndex(std::numeric_limits<int>::max());
  // Build gave the copy the blueprint's pose, but the model may have moved since. Launch can still
  // override the position and rotation.
  root.transform().SetLocalPosition(model.transform().localPosition());
  root.transform().SetLocalEulerAngles(model.transform().localEulerAngles());
  root.transform().SetLocalScale(model.transform().localScale());
  return Launch(root, placement, model.activeSelf());
}

Scene& LoadScene(std::string_view path, bool makeActive) {
  const AssetRef<Template> source = Use<Content>().Require<Template>(path);
  Runtime& runtime = Runtime::Current();
  Scene& scene = runtime.CreateScene(source->name());
  try {
    // Kept off so that the scene can become the active one before any hook runs. The root is then
    // switched on even if its template says "active": false.
    Entity& root = source->Instantiate({.scene = &scene, .active = Some(false)});
    if (makeActive) runtime.SetActiveScene(scene);
    root.SetActive(true);
  } catch (...) {
    // A failed load must not leave an empty scene behind.
    scene.Unload();
    throw;
  }
  return scene;
}

std::string_view TemplatePathOf(const Entity& entity) {
  // An inner entity that extends nothing has an empty path. The view points into the blueprint, so
  // it must not outlive it.
  return entity.blueprint() ? std::string_view(entity.blueprint()->extends) : std::string_view();
}

}  // namespace Engine

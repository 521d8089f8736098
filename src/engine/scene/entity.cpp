/*
 * Keeps the tree of entities: who owns whom, which of them are active, and which components hear
 * of a change. A living entity sits in one owning list, its parent's or its scene's roots, and
 * changes place by being detached and inserted again. Active flags are settled for a whole subtree
 * before the components affected are refreshed. Destruction runs the last hooks first, then
 * expires the handles, then gives the entity to the runtime, so that pointers outlive the call.
 */
#include "engine/scene/entity.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// A `LayerMask` has 32 bits, so layer 31 is the last that `MaskOf` can shift to.
constexpr int kLayerCount = 32;

template <class T>
auto PlaceOf(std::vector<std::unique_ptr<T>>& owners, const T* item) {
  return std::ranges::find(owners, item, &std::unique_ptr<T>::get);
}

// The item must be in the list: the place found is dereferenced unchecked.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T* item) {
  const auto place = PlaceOf(owners, item);
  std::unique_ptr<T> taken = std::move(*place);
  owners.erase(place);
  return taken;
}

}  // namespace

Entity::Entity(std::string name, Scene& scene, Entity* parent)
    : _name(std::move(name)),
      _scene(&scene),
      _parent(parent),
      _activeInHierarchy(!parent || parent->_activeInHierarchy) {}

Entity::~Entity() {
  // Last made, first freed: what was set up earlier may be in use by what came later.
  while (!_children.empty()) _children.pop_back();
  // These point into `_components`, so they are emptied before the first component is freed.
  _hearMoves.clear();
  _hearDepth.clear();
  while (!_components.empty()) _components.pop_back();
}

Entity& Entity::Create(std::string name, Entity* parent) {
  return Create(std::move(name), parent ? *parent->_scene : Runtime::Current().activeScene(), parent);
}

Entity& Entity::Create(std::string name, Scene& scene) { return Create(std::move(name), scene, nullptr); }

Entity& Entity::Create(std::string name, Scene& scene, Entity* parent) {
  if (parent && !parent->_lifetime.token().isAlive()) ThrowBadHandle(true);
  std::unique_ptr<Entity> owner(new Entity(std::move(name), scene, parent));
  Entity& entity = *owner;
  // `siblings()` picks the list from the parent and scene that the constructor has set.
  entity.siblings().push_back(std::move(owner));
  entity.NotifyParent();
  return entity;
}

std::string Entity::path() const { return _parent ? _parent->path() + "/" + _name : _name; }

void Entity::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) throw ArgumentError(fmt::format("There is no layer {}.", layer));
  if (std::exchange(_layer, layer) != layer) Notify(&Component::OnLayerChanged);
}

void Entity::SetActive(bool active) {
  if (std::exchange(_activeSelf, active) == active) return;
  RefreshActivity();
  NotifyParent();
}

void Entity::RefreshActivity() {
  // Every flag is right before the first hook runs, and a hook may change the tree or the flags again.
  std::vector<Component*> affected;
  PropagateActivity(affected);
  for (Component* component : affected) component->Refresh();
}

// Stops at an entity whose flag stays the same, since everything below it depends on that flag and
// is right already.
void Entity::PropagateActivity(std::vector<Component*>& affected) {
  const bool active = _activeSelf && !_isRetired && (!_parent || _parent->_activeInHierarchy);
  if (std::exchange(_activeInHierarchy, active) == active) return;
  for (const auto& component : _components) affected.push_back(component.get());
  for (const auto& child : _children) child->PropagateActivity(affected);
}

void Entity::Destroy() {
  if (!std::exchange(_isDoomed, true)) Runtime::Current()._doomedEntities.emplace_back(this);
}

void Entity::DestroyNow() {
  if (_isRetired) return;
  _isDoomed = true;
  Retire();

  std::vector<Entity*> subtree;
  AppendSubtree(subtree);
  // Only now, with all the hooks run, do handles expire, so the hooks could still reach the rest
  // of the subtree through them.
  for (Entity* entity : subtree) {
    for (const auto& component : entity->_components) component->_lifetime.Expire();
    entity->_lifetime.Expire();
  }
  // `_parent` is left as it was, so the call after this still reaches the old parent.
  Runtime::Current()._deadEntities.push_back(Detach());
  NotifyParent();
}

void Entity::Retire() {
  _isRetired = true;
  // `_isRetired` makes this switch off the whole subtree, so what was running gets `OnDisable`
  // before the first `OnDestroy` below.
  RefreshActivity();
  // Last child first, so that a scene's objects go before its managers. Hooks may add children or rescue them.
  const auto isPending = [](const auto& child) { return !child->_isRetired; };
  // The search starts again after each child, because a hook may have changed the list.
  for (;;) {
    const auto child = std::find_if(_children.rbegin(), _children.rend(), isPending);
    if (child == _children.rend()) break;
    (*child)->Retire();
  }
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Retire();
  _lifetime.End();
}

bool Entity::isDoomed() const { return _isDoomed || (_parent && _parent->isDoomed()); }

void Entity::KeepAcrossScenes() { MoveTo(Runtime::Current().persistentScene(), nullptr, KeepPose::World); }

void Entity::SetParent(Entity* parent, KeepPose keep) {
  if (parent == _parent) return;
  if (parent && parent->IsWithin(*this)) {
    throw ArgumentError(fmt::format("`{}` cannot become a child of `{}`.", path(), parent->path()));
  }
  if (parent && !parent->_lifetime.token().isAlive()) ThrowBadHandle(true);
  MoveTo(parent ? *parent->_scene : *_scene, parent, keep);
}

void Entity::MoveTo(Scene& scene, Entity* parent, KeepPose keep) {
  // A retired entity may have left its list already, and `Detach` would not find it there.
  if (_isRetired) return;
  // The world pose depends on the old parent, so it is read before the entity leaves it.
  const Vector3 position = _transform.position();
  const Quaternion rotation = _transform.rotation();
  const Vector3 scale = _transform.worldScale();

  std::unique_ptr<Entity> owner = Detach();
  // Tells the old parent, as `_parent` has not changed yet; the call near the end tells the new
  // one.
  NotifyParent();
  _parent = parent;
  std::vector<Entity*> subtree;
  AppendSubtree(subtree);
  for (Entity* entity : subtree) entity->_scene = &scene;
  siblings().push_back(std::move(owner));

  _transform.Invalidate(Transform::Change::Any);
  if (keep == KeepPose::World) {
    _transform.SetPosition(position);
    _transform.SetRotation(rotation);
    _transform.SetWorldScale(scale);
  }
  for (Entity* entity : subtree) entity->Notify(&Component::OnParentChanged);
  NotifyParent();
  // The new parent may differ in activity from the old one.
  RefreshActivity();
}

bool Entity::IsWithin(const Entity& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Entity& Entity::child(int index) const { return *At(_children, index); }

std::vector<Entity*> Entity::children() const {
  std::vector<Entity*> snapshot(_children.size());
  std::ranges::transform(_children, snapshot.begin(), &std::unique_ptr<Entity>::get);
  return snapshot;
}

// For "a/b" it looks for "a" among the children and then for "b" below it. Only the first child of
// a name is followed, even if a later namesake has the rest of the path.
Entity* Entity::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const auto child = std::ranges::find(_children, path.substr(0, slash), &Entity::_name);
  if (child == _children.end()) return nullptr;
  return slash == path.npos ? child->get() : (*child)->Find(path.substr(slash + 1));
}

int Entity::siblingIndex() const { return static_cast<int>(PlaceOf(siblings(), this) - siblings().begin()); }

void Entity::SetSiblingIndex(int index) {
  if (_isRetired) return;
  std::unique_ptr<Entity> owner = Detach();
  auto& list = siblings();
  // The limit is the size without this entity: among three siblings, index 5 becomes 2, the last
  // place.
  list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), std::move(owner));
  NotifyParent();
}

Component& Entity::component(int index) const { return *At(_components, index); }

void Entity::ThrowMissing(const std::type_info& type) const {
  throw NullReferenceError(fmt::format("`{}` has no {}.", path(), ShortTypeName(type)));
}

void Entity::Adopt(std::unique_ptr<Component> component, Component::FrameHooks hooks, Component::MoveHooks moveHooks) {
  if (!_lifetime.token().isAlive()) ThrowBadHandle(true);
  component->_entity = this;
  component->_frameHooks = hooks;
  Component& added = *_components.emplace_back(std::move(component));
  if (moveHooks.transform) _hearMoves.push_back(&added);
  if (moveHooks.depth) _hearDepth.push_back(&added);
  // Comes last because it may run `OnCreate`, which can already use the entity, move it or add
  // further components.
  added.Refresh();
}

void Entity::RemoveComponent(Component& component) {
  component.Retire();
  component._lifetime.Expire();
  // The component is freed at the end of this method, so no list may keep a pointer to it.
  std::erase(_hearMoves, &component);
  std::erase(_hearDepth, &component);
  TakeOut(_components, &component);
}

std::vector<std::unique_ptr<Entity>>& Entity::siblings() const { return _parent ? _parent->_children : _scene->_roots; }

std::unique_ptr<Entity> Entity::Detach() { return TakeOut(siblings(), this); }

void Entity::Notify(void (Component::*hook)()) {
  // Goes by index because a hook may add a component, which can reallocate the list. `_isRunning`
  // is read at each step, as an earlier hook may have changed it.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    if (Component& component = *_components[i]; component._isRunning) (component.*hook)();
  }
}

void Entity::NotifyParent() {
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

// Lists each entity before its children.
void Entity::AppendSubtree(std::vector<Entity*>& entities) {
  entities.push_back(this);
  for (const auto& child : _children) child->AppendSubtree(entities);
}

}  // namespace Engine

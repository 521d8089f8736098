/*
 * Drives the one running app: a step advances the clocks, runs the phases in order and then
 * destroys what was doomed. In a phase, component hooks go first, by way of an update list, and
 * then the systems that asked for it. Systems are made on first use and found by id. Entities go
 * in two stages, hooks first and memory later, and the loops here allow for hooks that doom or
 * make more.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <utility>

#include "core/app_local.h"
#include "core/log.h"

namespace Engine {
namespace {

Runtime* current = nullptr;

}  // namespace

std::size_t SystemDetail::NextSystemId() {
  static std::size_t count = 0;
  return count++;
}

System& SystemDetail::UseSystem(std::size_t id, std::unique_ptr<System> (*make)()) {
  Runtime& runtime = Runtime::Current();
  // Ids are counted across apps but the table belongs to one, so an id can lie beyond its end.
  if (id >= runtime._systemsById.size()) runtime._systemsById.resize(id + 1);
  if (!runtime._systemsById[id]) {
    // A constructor may use other systems. They are then listed first and so outlive this one, and
    // the table may have grown, which is why it is indexed afresh below.
    std::unique_ptr<System> system = make();
    runtime._systemsById[id] = system.get();
    runtime._systems.push_back(std::move(system));
  }
  return *runtime._systemsById[id];
}

void System::RunAt(Phase phase) { Runtime::Current()._systemsByPhase[static_cast<std::size_t>(phase)].push_back(this); }

Lifetime& AppLifetime() { return Runtime::Current().lifetime(); }

Runtime::Runtime() {
  if (current) throw InvalidStateError("An app is already running.");
  current = this;
  CreateScene("Persistent");
}

Runtime::~Runtime() {
  // This marks the persistent scene too, but the unloading below passes over it.
  for (Scene* scene : scenes()) scene->Unload();
  DestroyDoomed();
  persistentScene().Clear();
  FreeDead();
  // What belongs to the app may use the systems until its end, and they may make more of it at theirs.
  ResetAppLocals();
  persistentScene().Clear();
  FreeDead();
  while (!_systems.empty()) {
    std::unique_ptr<System> last = std::move(_systems.back());
    _systems.pop_back();
    // The table entry stays until the destructor has run, so the system can still be found
    // meanwhile. A system made by that destructor joins the list and goes in the next pass.
    const auto id = std::ranges::find(_systemsById, last.get()) - _systemsById.begin();
    last.reset();
    _systemsById[id] = nullptr;
  }
  ResetAppLocals();
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw InvalidStateError("No app is running.");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

void Runtime::Step(float seconds) {
  AdvanceClocks(seconds);
  RunPhase(Phase::Input);
  RunPhase(Phase::TimeUpdate);
  // With both clocks at 0, a scaled time of 0.05 gives steps at 0.02 and 0.04; the remaining 0.01
  // waits for a later frame.
  while (_clocks.fixed + Time::kFixedDeltaTime <= _clocks.scaled) {
    _clocks.fixed += Time::kFixedDeltaTime;
    RunPhase(Phase::Contacts);
    RunPhase(Phase::PhysicsStep, &_fixedUpdates);
  }
  RunPhase(Phase::Update, &_updates);
  for (Phase phase : {Phase::Routines, Phase::EndOfUpdate, Phase::Tweens, Phase::Animators}) RunPhase(phase);
  RunPhase(Phase::LateUpdate, &_lateUpdates);
  for (Phase phase : {Phase::AfterLateUpdate, Phase::Layout, Phase::Draw, Phase::EndOfFrame}) RunPhase(phase);
  DestroyDoomed();
  ++_moment;
}

void Runtime::AdvanceClocks(float seconds) {
  ++_clocks.frame;
  _clocks.real += seconds;
  // A frame of 0.5 s at scale 0.5 adds 0.5 to real time, 1/3 to unscaled and 1/6 to scaled.
  _clocks.unscaledDelta = std::min(seconds, Time::kMaxDeltaTime);
  _clocks.unscaled += _clocks.unscaledDelta;
  _clocks.scaledDelta = _clocks.unscaledDelta * _clocks.scale;
  _clocks.scaled += _clocks.scaledDelta;
}

void Runtime::RunPhase(Phase phase, UpdateList* components) {
  _phase = phase;
  ++_moment;
  if (components) {
    if (phase != Phase::PhysicsStep) StartPending();
    components->Run();
  }
  const std::vector<System*>& systems = _systemsByPhase[static_cast<std::size_t>(phase)];
  // Indexed, because a system first used during this loop may join the same list; it then still
  // runs in this phase.
  for (std::size_t i = 0; i < systems.size(); ++i) Log::Guard([&] { systems[i]->Run(phase); });
}

void Runtime::Schedule(Component& component) {
  const Component::FrameHooks& hooks = component._frameHooks;
  // Until its start hook has run, a component stays out of the update lists, physics included.
  if (component._isRunning && hooks.start) {
    _unstarted.emplace_back(component);
    return;
  }
  _fixedUpdates.SetMember(component, component._isRunning && hooks.fixedUpdate);
  _updates.SetMember(component, component._isRunning && hooks.update);
  _lateUpdates.SetMember(component, component._isRunning && hooks.lateUpdate);
}

void Runtime::StartPending() {
  for (std::size_t i = 0; i < _unstarted.size(); ++i) {
    Component* component = _unstarted[i].get();
    if (!component || !component->_isRunning || component->entity().isDoomed()) continue;
    // A component can be queued more than once; clearing the flag lets only the first entry start
    // it.
    if (!std::exchange(component->_frameHooks.start, false)) continue;
    // Comes before the hook, so that an OnStart that throws does not cost the component its
    // updates.
    Schedule(*component);
    Log::Guard([component] { component->OnStart(); });
  }
  _unstarted.clear();
}

template <class Hook>
void Runtime::Broadcast(Hook hook) {
  for (Component* component : FindComponents<Component>()) {
    // The list is a snapshot, so the flags are read just before each hook: an earlier one may have
    // retired this component.
    if (component->_isCreated && !component->_isRetired) Log::Guard([&] { hook(*component); });
  }
}

void Runtime::SetPaused(bool isPaused) {
  if (std::exchange(_isPaused, isPaused) != isPaused) Broadcast([=](Component& each) { each.OnPause(isPaused); });
}

void Runtime::SetFocused(bool hasFocus) {
  if (std::exchange(_hasFocus, hasFocus) != hasFocus) Broadcast([=](Component& each) { each.OnFocus(hasFocus); });
}

void Runtime::Quit() {
  if (!std::exchange(_hasQuit, true)) Broadcast([](Component& each) { each.OnQuit(); });
}

Scene& Runtime::CreateScene(std::string name) {
  return *_scenes.emplace_back(std::make_unique<Scene>(std::move(name)));
}

Scene& Runtime::activeScene() const {
  if (_activeScene) return *_activeScene;
  return *_scenes[_scenes.size() > 1 ? 1 : 0];
}

std::vector<Scene*> Runtime::scenes() const {
  std::vector<Scene*> snapshot(_scenes.size());
  std::ranges::transform(_scenes, snapshot.begin(), &std::unique_ptr<Scene>::get);
  return snapshot;
}

void Runtime::DestroyDoomed() {
  // A destruction hook may doom more.
  do {
    while (!_doomedComponents.empty() || !_doomedEntities.empty()) {
      // Taking the whole list first lets hooks doom more into a fresh one without disturbing this
      // loop.
      for (const Handle<Component>& component : std::exchange(_doomedComponents, {})) {
        if (component) component->entity().RemoveComponent(*component);
      }
      for (const Handle<Entity>& entity : std::exchange(_doomedEntities, {})) {
        if (entity) entity->DestroyNow();
      }
    }
    FreeDead();
  } while (UnloadOneDoomedScene());
}

bool Runtime::UnloadOneDoomedScene() {
  // Newest first, since a scene may use the services of an older one to its end. The persistent scene stays.
  const auto persistent = std::prev(_scenes.rend());
  const auto doomed = std::find_if(_scenes.rbegin(), persistent, [](auto& scene) { return scene->_isDoomed; });
  if (doomed == persistent) return false;
  Scene* scene = doomed->get();
  scene->Clear();
  FreeDead();
  // Searched by pointer, since hooks run by the clearing may have added scenes and made the
  // iterator stale.
  std::erase_if(_scenes, [scene](const auto& each) { return each.get() == scene; });
  return true;
}

void Runtime::FreeDead() {
  // The size is read on each pass, so an entity added by a destructor is freed too.
  for (std::size_t i = 0; i < _deadEntities.size(); ++i) _deadEntities[i].reset();
  _deadEntities.clear();
}

}  // namespace Engine

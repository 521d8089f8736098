#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "engine/scene/system.h"
#include "engine/scene/update_list.h"

namespace Engine {

/// The running app: its scenes, its systems, its clocks and its frame. There is one at a time. It needs no platform,
/// and leaves nothing behind, so a test can stop one and start the next.
class Runtime {
 public:
  Runtime();
  ~Runtime();

  /// Throws when no app is running.
  static Runtime& Current();
  static bool Exists();

  /// Runs one frame that stands for `seconds`.
  void Step(float seconds);
  /// Counts time in which no frame ran, as in a pause. Only real time notices.
  void PassRealTime(double seconds) { _clocks.real += seconds; }

  /// The phase that is running, or that ran last.
  Phase phase() const { return _phase; }
  /// Differs for every run of every phase, and between frames.
  std::uint64_t moment() const { return _moment; }

  bool isPaused() const { return _isPaused; }
  bool hasFocus() const { return _hasFocus; }
  bool hasQuit() const { return _hasQuit; }
  // Each tells the components, and only of a change.
  void SetPaused(bool isPaused);
  void SetFocused(bool hasFocus);
  void Quit();
  /// Takes back a quit, once the components have heard of it: they hear of it again at the next.
  void CancelQuit() { _hasQuit = false; }

  /// Ends when the app stops, after the loaded scenes have gone.
  Lifetime& lifetime() const { return _scenes.front()->lifetime(); }

  /// An empty scene beside the loaded ones.
  Scene& CreateScene(std::string name);
  /// The scene that is never unloaded.
  Scene& persistentScene() const { return *_scenes.front(); }
  /// Where an entity without a parent goes: the scene last set, or else the oldest loaded one.
  Scene& activeScene() const;
  void SetActiveScene(Scene& scene) { _activeScene = scene; }
  /// A snapshot, with the persistent scene first.
  std::vector<Scene*> scenes() const;

  /// Searches every scene.
  template <class T>
  std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found;
    for (const auto& scene : _scenes) {
      for (T* component : scene->FindComponents<T>(inactive)) found.push_back(component);
    }
    return found;
  }

  /// Null when there is none.
  template <class T>
  T* FindComponent(Inactive inactive = Inactive::Skip) const {
    const std::vector<T*> found = FindComponents<T>(inactive);
    return found.empty() ? nullptr : found.front();
  }

 private:
  friend class Component;
  friend class Entity;
  friend class System;
  friend class Time;
  friend System& SystemDetail::UseSystem(std::size_t, std::unique_ptr<System> (*)());

  void AdvanceClocks(float seconds);
  void RunPhase(Phase phase, UpdateList* components = nullptr);
  void Schedule(Component& component);
  void StartPending();
  template <class Hook>
  void Broadcast(Hook hook);
  void DestroyDoomed();
  bool UnloadOneDoomedScene();
  void FreeDead();

  Time::Clocks _clocks;
  Phase _phase = Phase::EndOfFrame;
  std::uint64_t _moment = 0;
  bool _isPaused = false;
  bool _hasFocus = true;
  bool _hasQuit = false;

  std::vector<std::unique_ptr<System>> _systems;
  std::vector<System*> _systemsById;
  std::array<std::vector<System*>, kPhaseCount> _systemsByPhase;

  std::vector<std::unique_ptr<Scene>> _scenes;
  Handle<Scene> _activeScene;

  std::vector<Handle<Component>> _unstarted;
  UpdateList _fixedUpdates{0, &Component::OnFixedUpdate};
  UpdateList _updates{1, &Component::OnUpdate};
  UpdateList _lateUpdates{2, &Component::OnLateUpdate};

  std::vector<Handle<Component>> _doomedComponents;
  std::vector<Handle<Entity>> _doomedEntities;
  std::vector<std::unique_ptr<Entity>> _deadEntities;  ///< Their hooks have run; their memory lasts the frame.
};

/// The lifetime of work that goes on across scenes.
Lifetime& AppLifetime();

}  // namespace Engine

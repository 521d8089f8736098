// Stand-ins for the services of a game scene. Each writes down what it is asked.
#pragma once

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger.h"
#include "game/interaction/tutorial_observer.h"
#include "game/objects/capabilities/object_group.h"
#include "game/objects/object_group.h"
#include "game/objects/serialized_interactable.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"
#include "game/world/culling.h"
#include "game/world/floors.h"
#include "game/world/game_camera.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"

namespace Vozira {

/// Needs no clips: a container can be written in place, as {"_sound": "pop.wav"}.
class FakeAudio final : public IAudioManager {
 public:
  std::shared_ptr<IAudioTrackControl> CreateAudio(Transform& target, const AudioContainer& container,
                                                  const AudioOverrides& overrides) override;

  /// "pop.wav" for a sound played once, and otherwise as in "loop hum.wav", "pause hum.wav" and "stop hum.wav".
  std::vector<std::string> played;
  int createdCount = 0;
};

/// A real camera that never scrolls by itself.
class FakeCamera final : public IGameCamera {
 public:
  Camera& MainCamera() const override { return *camera; }
  Transform& transform() const override { return camera->transform(); }
  IRxVal<Vector3> positionRx() const override { return position; }
  IRxVal<Vector2> rectSizeRx() const override { return viewSize; }
  bool IsOnScreen(Vector3 position, float) const override {
    return std::abs(position.x - this->position.value().x) <= 8;
  }
  void SetInteractable(bool isInteractable) override { interactable = isInteractable; }
  void ReceiveTouch(const CameraTouch& touch) override { touches.push_back(touch); }
  void UpdateCameraWithDraggedObjects(std::span<ObjectInit* const> objects) override {
    draggedCount = static_cast<int>(objects.size());
  }

  Handle<Camera> camera;
  RxRef<Vector3> position{Vector3(0, 0, -10)};
  RxRef<Vector2> viewSize{Vector2(16, 10)};
  std::vector<CameraTouch> touches;
  int draggedCount = 0;
  bool interactable = true;
};

/// Storeys 12 apart, from y = 0 up, which all stay switched on.
class FakeFloors final : public IFloorManager {
 public:
  int floorCount() const override { return static_cast<int>(floors.size()); }
  int currentFloor() const override { return current; }
  IRxObservable2<int> onFloorChange() const override { return changes; }
  IRxObservable2<int> onStoreyGoingOff() const override { return goingOff; }
  int GetFloorByPosition(float y) const override { return Clamp(RoundToInt(y / 12), 0, floorCount() - 1); }
  FloorSorting& SortingOf(int floor) override { return At(floors, floor); }
  ISurface* elevatorSurface() const override { return elevator.get(); }
  ISurface* groundOf(int) const override { return nullptr; }
  bool IsWithinReach(Vector2) const override { return true; }
  Option<Walls> WallsAt(Vector2 position) const override {
    for (const Walls& room : rooms) {
      if (position.x >= room.left && position.x <= room.right) return room;
    }
    return None;
  }
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  void GoTo(int floor) { changes.Push(current = floor); }

  std::vector<FloorSorting> floors{1};
  /// The walls of the rooms, along every storey; none by default.
  std::vector<Walls> rooms;
  int current = 0;
  Subject2<int> changes;
  Subject2<int> goingOff;
  Handle<ISurface> elevator;
};

/// Switches off only what a test culls.
class FakeCulling final : public ICullingManager {
 public:
  void RegisterObject(ObjectInit& object) override { registered.insert(&object); }
  void UnregisterObject(ObjectInit& object, CullingRemoveReason) override { registered.erase(&object); }
  void UpdateObject(ObjectInit& object) override { RegisterObject(object); }
  void PlaceAgain(ObjectInit&) override {}
  void PlaceToward(ObjectInit&, float) override {}
  void AfterLoad() override {}
  bool ObjectIsVisible(const ObjectInit& object) const override { return !hidden.contains(&object); }
  std::vector<ObjectInit*> CollectVisibleObjects() const override { return {registered.begin(), registered.end()}; }
  void WithNothingCulled(const std::function<void()>& work) override { WithCulledShown(work); }
  void WithNothingCulledBetween(float, float, const std::function<void()>& work) override { WithCulledShown(work); }

  /// Switches it off, as culling does with what lies far from the view, but while a work asks for nothing culled.
  void Cull(ObjectInit& object) {
    culled.push_back(object);
    object.entity().SetActive(false);
  }

  std::set<ObjectInit*> registered;
  /// What a test has taken off the screen.
  std::set<const ObjectInit*> hidden;
  std::vector<Handle<ObjectInit>> culled;

 private:
  /// The outermost of works within one another switches them on and off again.
  void WithCulledShown(const std::function<void()>& work) {
    const auto show = [this](bool isShown) {
      for (const Handle<ObjectInit>& each : culled) {
        if (each) each->entity().SetActive(isShown);
      }
    };
    if (_shownFor++ == 0) show(true);
    work();
    if (--_shownFor == 0) show(false);
  }

  int _shownFor = 0;
};

/// Has the one tab "things".
class FakeTray final : public IStorageTray {
 public:
  bool LoadObject(const LocationInTab& location, ObjectInit& object) override {
    return location.tabId.id == "things" && items.insert(&object).second;
  }
  Option<TabId> fallbackTab() const override { return TabId{"things"}; }
  void PostLoad(ObjectResolver&) override {}
  bool RemoveItem(ObjectInit& object, bool) override { return items.erase(&object) != 0; }
  void LetGoOfWhatLeft() override {}
  void OpenOrClose(bool open) override { isOpen = open; }
  bool isShut() const override { return !isOpen; }
  bool standsOpen() const override { return isOpen; }

  std::set<ObjectInit*> items;
  bool isOpen = false;
};

/// Hears what a tutorial would.
class FakeTutorial final : public ITutorialObserver {
 public:
  void OnItemTouch(ObjectInit& object) override;
  void OnItemSnapped(ICustomSnapper& snapper, ICustomSnapperHolder& holder) override;

  /// As in "touch cup" and "snap cup saucer".
  std::vector<std::string> events;
};

/// Takes the contacts in a scene without an interactions manager.
class FakeTriggerConsumer final : public ITriggerConsumer {
 public:
  void TriggerEvent(const Trigger& trigger, bool triggerEnter) override;

  /// As in "enter cup table" and "exit cup table", the reporter first.
  std::vector<std::string> events;
};

/// A group of nothing whose walks and depth fail once it is tangled, as a mistake in the content would make them.
class TangledGroup final : public ISerializedInteractable, public IObjectGroup {
 public:
  std::vector<ObjectInit*> GetMembers() const override {
    Check();
    return {};
  }
  void Sort(bool) override {}
  float Depth(int) const override {
    Check();
    return 0;
  }

  bool isTangled = false;

 private:
  void Check() const {
    if (isTangled) throw InvalidStateError("tangled");
  }
};

}  // namespace Vozira

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/semaphore.h"
#include "game/world/floor.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"

namespace Brimvale {
class IInterstitialAdsProvider;
class IRateAndReview;
}  // namespace Brimvale

namespace Vozira {

class Elevator;

/// The storeys of a house and its elevator. One storey is live at a time, and two while the camera moves between them.
class FloorManager final : public Component, public IFloorManager {
 public:
  /// Takes the camera to the storey.
  using CameraMove = std::function<Task<>(Floor&)>;

  FloorManager();
  ~FloorManager() override;

  void Describe(Fields& fields) override;
  /// Before the objects are built. `interstitials` hears of every change of storey.
  void Initialize(int initialFloor, IRateAndReview& rateAndReview, Camera& gameCamera,
                  std::unique_ptr<IInterstitialAdsProvider> interstitials);
  /// A second call, with other objects, starts the elevator and the sorting afresh.
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  int floorCount() const override { return static_cast<int>(_floors.size()); }
  const std::vector<Handle<Floor>>& floors() const { return _floors; }
  /// Throws when there is no such storey.
  Floor& floor(int index) const;
  int currentFloor() const override { return _currentFloorIndex.value(); }
  IRxVal<int> currentFloorIndex() const { return _currentFloorIndex; }
  /// Where the walk asked for last leads, until it ends: the storey that the buttons step on from.
  IRxVal<int> destination() const { return _destination; }
  IRxObservable2<int> onFloorChange() const override { return _onFloorChange; }
  IRxObservable2<int> onStoreyGoingOff() const override { return _onStoreyGoingOff; }
  int GetFloorByPosition(float y) const override;
  /// The storey that it lies within, or else the one at its height.
  int StoreyOf(const Entity& entity) const;
  FloorSorting& SortingOf(int index) override { return floor(index).sorting(); }
  ISurface* elevatorSurface() const override;
  ISurface* groundOf(int floor) const override;
  bool IsWithinReach(Vector2 position) const override;
  Option<Walls> WallsAt(Vector2 position) const override;
  Option<Walls> ViewBordersOf(int floor) const override;

  /// One storey down or up, after the changes that were asked for before. False, with an error in the log, when there
  /// is no storey to enter. Await it, or `Spawn` it on something that lasts as long as the scene.
  Task<bool> ChangeCurrentFloor(bool isDown, CameraMove cameraMove);
  /// Storey by storey to `target`, each step with its camera move. A walk asked for later takes over from the storey
  /// that this one has reached, and this one ends after the step it is on: two walks to opposite ends would otherwise
  /// take turns for ever. False when it stopped short.
  Task<bool> WalkTo(int target, CameraMove cameraMove);

 private:
  /// With the turn held.
  Task<bool> Step(bool isDown, const CameraMove& cameraMove);
  bool TryMove(bool isDown);
  void TryShowInterstitial();
  void DisableNonCurrentFloors();

  std::vector<Handle<Floor>> _floors;
  Handle<Elevator> _maybeElevator;
  std::vector<ISurface*> _grounds;  ///< Of each storey, from the post-load on.
  /// The rooms of each storey, from the post-load on.
  struct Room {
    int storey;
    Bounds bounds;
  };
  std::vector<Room> _rooms;

  RxRef<int> _currentFloorIndex{0};
  RxRef<int> _destination{0};
  Subject2<int> _onFloorChange;
  Subject2<int> _onStoreyGoingOff;
  IRateAndReview* _rateAndReview = nullptr;
  std::unique_ptr<IInterstitialAdsProvider> _interstitials;
  Semaphore _changes;
  int _walks = 0;           ///< Walks asked for so far. Only the latest goes on.
  bool _isWalking = false;  ///< The latest walk has not ended.
};

}  // namespace Vozira

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/math.h"
#include "core/ordered_set.h"
#include "game/objects/property.h"
#include "game/world/culling.h"
#include "reactive/rx_val.h"

namespace Vozira {

/// Switches off the objects that are far to the left or right of the camera. The x axis is cut into segments one unit
/// wide, and an object is on while one of its segments is among the camera's. A frame looks again at the dragged
/// objects and at those of one segment, and at no others.
class ObjectCullingManager final : public ICullingManager {
 public:
  ObjectCullingManager(const IRxObservable2<Unit>& onLateUpdate, const IRxVal<Vector3>& cameraPosRx,
                       const IRxVal<Vector2>& rectSizeRx, const ITracker& tracker, const bool& isLoadingSave,
                       IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx);
  ObjectCullingManager(const ObjectCullingManager&) = delete;
  ObjectCullingManager& operator=(const ObjectCullingManager&) = delete;
  ~ObjectCullingManager();

  void RegisterObject(ObjectInit& object) override;
  void UnregisterObject(ObjectInit& object, CullingRemoveReason reason) override;
  void UpdateObject(ObjectInit& object) override;
  void PlaceAgain(ObjectInit& object) override;
  void PlaceToward(ObjectInit& object, float x) override;
  void AfterLoad() override;

  bool ObjectIsVisible(const ObjectInit& object) const override;
  std::vector<ObjectInit*> CollectVisibleObjects() const override;
  void WithNothingCulled(const std::function<void()>& work) override;
  void WithNothingCulledBetween(float left, float right, const std::function<void()>& work) override;
  bool ContainsObject(const ObjectInit& object) const;

 private:
  /// Consecutive segments, both ends included. The default one is empty.
  struct SegmentRange {
    static SegmentRange Around(float x, float halfWidth);

    bool Contains(int index) const { return first <= index && index <= last; }
    bool Overlaps(SegmentRange other) const { return std::max(first, other.first) <= std::min(last, other.last); }
    bool operator==(const SegmentRange&) const = default;

    int first = 0;
    int last = -1;
  };

  /// What culling knows of one object.
  struct ObjectState {
    /// Whether it would be on without culling. What is switched on while out of view stays on.
    bool OwnState() const;

    Handle<ObjectInit> object;
    float extents = 0;  ///< Half the width that it is given.
    SegmentRange segmentRange;
    bool isVisible = true;
    bool prevState = true;         ///< Its own active flag, which it gets back when it comes into view.
    Option<float> toward;          ///< Where a holder or a hand that has taken it in brings it, until it has come near.
    std::int64_t towardUntil = 0;  ///< The last frame of `toward`.
  };

  /// Objects are named by serial, since switching one on or off runs hooks that may unregister any other.
  using Serial = std::uint64_t;

  /// Shows those of the serials that are culled while the work runs.
  void WithShown(std::vector<Serial> hidden, const std::function<void()>& work);
  void OnLateUpdate();
  void RegisterHeldBackObjects();
  void UpdateNextSegment();
  void MoveView(SegmentRange view);
  void Place(Serial serial);
  void SetRange(Serial serial, ObjectState& state, SegmentRange range);
  void ShowOrHide(Serial serial);
  void SetSegments(Serial serial, ObjectState& state, SegmentRange range);
  void Forget(Serial serial);
  void Explore(SegmentRange range);
  ObjectState* FindLiving(Serial serial);

  const bool& _isLoadingSave;
  IRxVal<SharedSet<Handle<ObjectInit>>> _pickedUpObjectsRx;
  std::unordered_map<Serial, ObjectState> _objects;
  std::unordered_map<int, std::vector<Serial>> _segments;
  SegmentRange _explored;  ///< From the first to the last segment that an object or the camera has ever covered.
  SegmentRange _rangeNow;
  OrderedSet<Handle<ObjectInit>> _objectsToRegisterAfterOnLoad;
  Option<std::int64_t> _loadedInFrame;
  std::vector<Serial> _segmentCopy;  ///< Scratch, so that a quiet frame allocates nothing.
  DisposableTracker _tracker;
};

}  // namespace Vozira

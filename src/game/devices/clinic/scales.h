#pragma once

#include <cstdint>
#include <memory>

#include "core/min_max.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_init.h"

namespace Engine {
class TextMesh;
}

namespace Vozira {

/// What lies on a platform scale.
using ScalesSaveData = NestedHolderDeviceSaveData<SaveDataType::Scale>;

/// A platform scale. It adds up the weights of what is snapped on it, counts its display to the sum and lets its
/// platform sink with it.
class Scales final : public InteractableObjectBase {
 public:
  using SaveData = ScalesSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class ScalesInit;

  SnapperHolder _snapperHolder;
  Handle<TextMesh> _textMesh;
  Handle<Transform> _movablePart;
  MinMaxFloat _localMoveRange{0, -1};       ///< Local y of the platform for weight 0, and for the heaviest load.
  float _weightForMaxMove = 50;             ///< From this weight on the platform is at the end of its range.
  float _scalesApplyingWeightDuration = 2;  ///< Seconds for a change of `_weightForMaxMove` or more.
};

/// The running side of a platform scale.
class ScalesInit final : public ObjectInit {
 public:
  ScalesInit(Scales& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  /// Itself and its parts, whatever its state.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  std::uint32_t currentWeight() const { return _currentWeight; }

 private:
  void OnNewObjectSnapped(const SharedList<SnappedState>& snappedStates);
  void ShowWeight(std::uint32_t weight);

  Scales& _backing;
  TweenHandle _scalesMoveTween;
  std::uint32_t _currentWeight = 0;
};

/// A scale without a display. It holds nothing itself: what is let go over it comes down onto what lies below, such
/// as the basket that hangs from it.
class WeighingScale final : public InteractableObjectBase {
 public:
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;
};

/// The running side of a scale without a display.
class WeighingScaleInit final : public ObjectInit, public IWeighingScale {
 public:
  using ObjectInit::ObjectInit;

  void AddWeight(IWeighable&) override {}
};

}  // namespace Vozira

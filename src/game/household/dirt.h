#pragma once

#include <memory>
#include <vector>

#include "engine/content/asset.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/interaction_zone.h"
#include "game/objects/object_init.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

/// Whether a spot of dirt was there.
struct DirtSaveData final : LocatedSaveData {
  bool isVisible = false;

  SaveDataType GetDataType() const override { return SaveDataType::Dirt; }
  void Serialize(RecordFields& fields) override;
};

/// A spot of dirt that fades away under a sponge held over it. It is dirty only when its record says so: it then fades
/// in as the house loads.
class Dirt final : public InteractableObjectBase {
 public:
  using SaveData = DirtSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class DirtInit;

  InteractionZone _interactionZone;
  Handle<SpriteRenderer> _dirtSprite;
  std::vector<AssetRef<Sprite>> _possibleDirtSprites;  ///< For designers; the game shows `_dirtSprite` as it is.
  float _disappearTransparencyLevel = 0.35f;           ///< At or below this amount the spot goes at once.
  float _removalDuration = 2;                          ///< Seconds of scrubbing from full to clean.
};

/// The running side of a spot of dirt.
class DirtInit final : public ObjectInit, public IInteractionZone {
 public:
  DirtInit(Dirt& backing, const ObjectInitArgs& args);

  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  SaveDataPtr CreateSaveData() const override;

  /// True fades it in; false does nothing.
  void SetDirtActive(bool isActive);
  /// 1 is full, 0 clean.
  float dirtProgress() const { return _currentDirtProgress; }

  const ZoneTypes& GetTypes() const override { return _backing._interactionZone.GetTypes(); }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override;
  void OnEnterInteractionZone(ObjectInit& object) override { _backing._interactionZone.OnEnterInteractionZone(object); }
  void OnStayInteractionZone(ObjectInit& object) override;
  void OnLeaveInteractionZone(ObjectInit& object) override { _backing._interactionZone.OnLeaveInteractionZone(object); }

 private:
  void ShowAmount(float alpha) const;

  Dirt& _backing;
  bool _isDirtEnabled = false;
  float _currentDirtProgress = 0;
  TweenHandle _fadeIn;  ///< While it runs the spot cannot be scrubbed yet, but counts as there.
};

}  // namespace Vozira

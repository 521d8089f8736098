#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/min_max.h"
#include "game/devices/clinic/character_snap_place.h"
#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/snap/reseating_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"
#include "reactive/tracker.h"

namespace Engine {
class TextMesh;
class Renderer;
}  // namespace Engine

namespace Vozira {

class ClickablePart;
class ClickablePartInit;

/// Scrolls the texture of a tiled renderer, like a belt. Every renderer that shares its material scrolls with it.
class TextureMovingUV final : public Component {
 public:
  enum class Direction { U = 0, V = 1 };

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  /// Texture units per second.
  void SetSpeed(float newSpeed) { _currentSpeed = newSpeed; }

 private:
  Direction _moveDirection = Direction::U;
  Handle<Renderer> _renderer;
  bool _isAutonomous = false;  ///< It runs at `_speed` by itself; otherwise it waits for its owner's speed.
  float _speed = 0;
  float _currentSpeed = 0;
  float _currentOffset = 0;
};

/// One speed of a treadmill: how fast the belt runs, how the doll runs on it, and what its heart does.
struct TreadmillState {
  void Describe(Fields& fields);

  HolderSnapType characterAnimation;  ///< The doll is seated anew with this, which picks its running.
  std::string treadmillAnimation;
  MinMaxInt minMaxPulseNumber{80, 80};
  AssetRef<AudioContainer> treadmillSound;
  float speed = 0;  ///< Of the belt, in texture units per second.
};

/// Who stands on a treadmill.
using TreadmillSaveData = HolderDeviceSaveData<SaveDataType::Treadmill>;

/// A treadmill for dolls. Its button steps through its speeds; a clip on a line, put on a doll, shows the doll's pulse
/// on the display.
class Treadmill final : public InteractableObjectBase {
 public:
  using SaveData = TreadmillSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class TreadmillInit;

  Snapper _heartRateClipperSnapper;  ///< It snaps onto dolls.
  ReturnToPlaceDraggable _heartRateClipperDraggable;
  SnapperHolder _characterHolder;
  Handle<ClickablePart> _speedButton;
  Handle<TextMesh> _pulseText;
  Handle<Entity> _heartIcon;
  Handle<TextureMovingUV> _textureMovingUV;
  std::vector<TreadmillState> _treadmillStates;
  CharacterSnapPlace _placeOnCharacter;  ///< What the clip snaps onto on a doll.
};

/// The running side of a treadmill. Towards the rules it is the holder that the doll stands in.
class TreadmillInit final : public ObjectInit, public ReseatingSnapperHolder, public IUpdatable {
 public:
  static constexpr float kPulseSeconds = 0.5f;  ///< Real time between two readings.

  TreadmillInit(Treadmill& backing, const ObjectInitArgs& args);

  float Depth(int recursionDepth) const override { return ForwardingSnapperHolder::Depth(recursionDepth); }
  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;
  IUpdatable* GetUpdatable() override { return this; }
  void Update() override;

  int currentState() const { return _currentState; }
  const Snapper& clipSnapper() const { return _backing._heartRateClipperSnapper; }

 private:
  ICustomSnapperHolder& innerHolder() const override { return _backing._characterHolder; }

  void OnStateChange(bool hasCharacter, int clicks, bool isClipOnCharacter);
  Task<> ReseatNextFrame();
  void StartPulseUpdate(Option<MinMaxInt> maybePulseValues);
  Task<> UpdatePulse(MinMaxInt range);

  Treadmill& _backing;
  std::shared_ptr<ClickablePartInit> _speedButton;
  RxRef<int> _buttonClicks{0};
  std::vector<LazySound> _stateSounds;
  int _currentState = -1;  ///< None before the first change.
  bool _hadCharacter = false;
  TaskSlot _reseat;  ///< A doll that has just arrived runs once its arrival is over.
  bool _isIconEnabled = false;
  TaskSlot _pulseNumberUpdate;
  CharacterSnapPart _clip{*this, _backing._heartRateClipperDraggable, _backing._heartRateClipperSnapper,
                          _backing._placeOnCharacter};
};

}  // namespace Vozira

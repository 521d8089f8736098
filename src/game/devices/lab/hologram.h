#pragma once

#include <memory>
#include <vector>

#include "game/actions/clickable_part.h"
#include "game/devices/lab/black_hole.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"

namespace Vozira {

class HologramBoardInit;

/// What a hologram holds, with the angle of each, and what its black hole's spawners have made.
struct HologramSaveData {
  std::vector<SavedId> ids;
  std::vector<Vector3> angles;  ///< Local Euler angles, paired with `ids` by position.
  std::vector<BlackHoleSpawnerSaveData> spawners;

  void Serialize(RecordFields& fields);
  std::vector<ObjectId> GetReferencedObjectIds() const { return PresentIds(ids); }
};

/// One picture that the hologram board projects: a switch on the board, a holder for what is dropped into it, perhaps a
/// part to tap and a black hole.
class Hologram {
 public:
  void Describe(Fields& fields);

 private:
  friend class HologramInit;

  SnapperHolder _snapperHolder;
  Handle<ClickablePart> _clickablePart;
  Option<Handle<ClickablePart>> _clickableHologram;
  Option<BlackHole> _blackHole;
};

/// The switch of a hologram. A tap only asks the board; the board switches it.
class HologramSwitchInit final : public ClickablePartInit {
 public:
  HologramSwitchInit(ClickablePart& backing, ObjectInit& init) : ClickablePartInit(backing, init) {}

  bool isOn() const { return _isOn; }
  IRxObservable2<> onTapped() const { return _onTapped; }
  /// Runs the switch's actions, and then it is on or off.
  Task<bool> Switch(const PostLoadInitCommonArgs& commonArgs, bool isImmediate);

 private:
  Task<bool> Click(const PostLoadInitCommonArgs* commonArgs, bool isImmediate) override;

  Subject2<> _onTapped;
  bool _isOn = false;
};

/// The running side of a hologram. The board offers it as its holder while it is the current one.
class HologramInit final : public ForwardingSnapperHolder {
 public:
  HologramInit(Hologram& backing, HologramBoardInit& board);
  HologramInit(const HologramInit&) = delete;
  HologramInit& operator=(const HologramInit&) = delete;

  ObjectInit& GetInit() const override;
  bool isEnabled() const { return _switch->isOn(); }
  IRxObservable2<> onClick() const { return _switch->onTapped(); }
  /// After each switch on or off.
  IRxObservable2<> onSwitched() const { return _switch->onFinish(); }
  bool AreTriggerActionsRunning() const;
  std::vector<ClickableData> GetActiveClickableParts() const;

  void PostLoad();
  /// Nothing happens when it is so already.
  void TryEnable(bool enable, bool isImmediate);

  /// A picture that is not shown takes nothing: a finger that found it while it showed may let go once it has gone.
  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit& snapperObject) override;
  /// What comes into it while it is not shown, as a load puts back what it held, is switched off with it at once.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;

  HologramSaveData CreateSaveData() const;
  void SetStateFromSave(const HologramSaveData& record, const RestoreContext& context);

 protected:
  ICustomSnapperHolder& innerHolder() const override { return _backing._snapperHolder; }

 private:
  Task<> Switch(bool enable, bool isImmediate);
  /// What it holds shows while it is on: switched off, it keeps that out of sight and out of reach on purpose, as a
  /// shut cupboard does, and not drawn at no size where a finger still finds it.
  void ShowWhatItHolds(bool shown);

  Hologram& _backing;
  HologramBoardInit& _board;
  std::shared_ptr<HologramSwitchInit> _switch;
  std::shared_ptr<ClickablePartInit> _clickableHologram;
  std::unique_ptr<BlackHoleInit> _blackHoleInit;
  std::vector<Handle<ObjectInit>> _hidden;  ///< What it switched off with itself.
};

}  // namespace Vozira

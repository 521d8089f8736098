/*
 * Runs a hologram on a board: a picture that is switched on and off, holds snapped objects and may
 * have a black hole with object spawners. A tap on the switch is only announced, while the change
 * of state goes through TryEnable and Switch, which play the click and then show or hide what is
 * held. Objects switched off with the picture are kept in _hidden, which showing, hiding, snapping
 * and unsnapping all share, so that only those are switched on again. Saving writes the held
 * objects and the spawners, and restoring snaps the objects back through the same path as a live
 * snap.
 */
#include "game/devices/lab/hologram.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/devices/lab/hologram_board.h"
#include "game/objects/object_resolver.h"
#include "game/objects/snap_types.h"
#include "game/world/culling.h"

namespace Vozira {

void HologramSaveData::Serialize(RecordFields& fields) {
  // Writing puts out both lists even when they are empty. Reading leaves both alone when the
  // record has no ids, while the spawners are read either way.
  if (!fields.isReading() || fields.Has("ids")) {
    fields.AddAsText("ids", ids);
    fields.Add("ang", angles);
  }
  fields.AddOrDefault("spwn", spawners);
}

void Hologram::Describe(Fields& fields) {
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_clickableHologram", _clickableHologram);
  fields.Add("_blackHole", _blackHole);
}

// Overrides the base click so that a tap runs no actions and leaves _isOn as it is; it only tells
// those who listen to _onTapped.
Task<bool> HologramSwitchInit::Click(const PostLoadInitCommonArgs*, bool) {
  _onTapped.Push();
  co_return true;
}

// The scene's arguments outlive its work, and are used before the first wait.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> HologramSwitchInit::Switch(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) {
  // The qualified call reaches the base click, since the override above would only announce a tap.
  // The state flips only if that click ran, and only after it has finished.
  const bool wasRun = co_await ClickablePartInit::Click(&commonArgs, isImmediate);
  if (wasRun) _isOn = !_isOn;
  co_return wasRun;
}

HologramInit::HologramInit(Hologram& backing, HologramBoardInit& board)
    : _backing(backing), _board(board), _switch(std::make_shared<HologramSwitchInit>(*backing._clickablePart, board)) {
  backing._snapperHolder.Initialize(board);
  if (backing._clickableHologram) {
    _clickableHologram = std::make_shared<ClickablePartInit>(**backing._clickableHologram, board);
  }
  if (backing._blackHole) {
    _blackHoleInit = std::make_unique<BlackHoleInit>(
        *backing._blackHole, board, *this, backing._snapperHolder.snapAnimation(), [this] { return isEnabled(); });
    // Spewing out needs both parts, so without a clickable picture no tap is wired to the black
    // hole.
    if (_clickableHologram) {
      _clickableHologram->onClick().Subscribe(board.tracker(), [this] { _blackHoleInit->SpewOut(); });
    }
  }
}

ObjectInit& HologramInit::GetInit() const { return _board; }

bool HologramInit::AreTriggerActionsRunning() const {
  return _switch->areTriggerActionsRunning() || (_clickableHologram && _clickableHologram->areTriggerActionsRunning());
}

std::vector<ClickableData> HologramInit::GetActiveClickableParts() const {
  // The two parts take turns: the switch can be active only while the picture is off, the picture
  // only while it is on.
  std::vector<ClickableData> parts{{_switch, !isEnabled() && _switch->canBeClickedAndNoActionsArePlaying()}};
  if (_clickableHologram) {
    parts.push_back({_clickableHologram, isEnabled() && _clickableHologram->canBeClickedAndNoActionsArePlaying()});
  }
  return parts;
}

void HologramInit::PostLoad() {
  _backing._snapperHolder.PostLoad(_board.commonArgs());
  _backing._snapperHolder.Sort(false);
  if (_blackHoleInit) _blackHoleInit->PostLoad();
}

void HologramInit::TryEnable(bool enable, bool isImmediate) {
  // The switch toggles and takes no target state, so asking for the state it already has must stop
  // here or it would flip to the opposite.
  if (enable == isEnabled()) return;
  Spawn(_board.lifetime(), Switch(enable, isImmediate));
}

Task<> HologramInit::Switch(bool enable, bool isImmediate) {
  // What it holds grows with the picture, and goes once the picture has gone.
  if (enable) ShowWhatItHolds(true);
  co_await _switch->Switch(_board.commonArgs(), isImmediate);
  // Asks for the state reached, not the one wanted. If enabling from off does not run, the objects
  // shown above are hidden again.
  ShowWhatItHolds(isEnabled());
}

void HologramInit::ShowWhatItHolds(bool shown) {
  if (shown) {
    // The list is emptied as it is taken, so a second call to show finds nothing left to do.
    for (ObjectInit* object : Living(std::exchange(_hidden, {}))) object->entity().SetActive(true);
    return;
  }
  for (const SnappedState& state : currentlySnapped().value()) {
    ObjectInit* object = state.holderData.snapperObject.get();
    // What is already inactive is not noted, so showing does not wake what something else switched
    // off, and hiding twice adds no duplicates.
    if (!object || !object->entity().activeSelf()) continue;
    object->entity().SetActive(false);
    _hidden.emplace_back(*object);
  }
}

CanSnapSomethingOnItResult HologramInit::CanSnapSomethingOnIt(const ObjectInit& snapperObject) {
  if (!isEnabled()) return CanSnapSomethingOnItResult::Disabled;
  return _backing._snapperHolder.CanSnapSomethingOnIt(snapperObject);
}

void HologramInit::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) {
  ObjectInit* object = holderData.snapperObject.get();
  if (object) {
    _board.commonArgs().cullingManager.UnregisterAllObjectsOnItRecursively(*object, CullingRemoveReason::Unregister);
  }
  _backing._snapperHolder.SnapSomethingOnIt(holderData, isImmediately, proof);
  // An object that arrives while the picture is off is hidden at once and noted, so the next
  // showing brings it out.
  if (object && !isEnabled() && object->entity().activeSelf()) {
    object->entity().SetActive(false);
    _hidden.emplace_back(*object);
  }
}

void HologramInit::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) {
  ObjectInit& object = snapper.GetInit();
  // Only an object this hologram hid is switched on as it leaves; its entry goes too, so a later
  // showing does not touch it.
  if (std::erase_if(_hidden, [&](const Handle<ObjectInit>& each) { return each.get() == &object; }) > 0) {
    object.entity().SetActive(true);
  }
  _board.commonArgs().cullingManager.RegisterObject(snapper.GetInit());
  _backing._snapperHolder.UnSnap_FromSnapperOnly(snapper);
}

HologramSaveData HologramInit::CreateSaveData() const {
  HologramSaveData record;
  if (_blackHoleInit) {
    for (const auto& spawner : _blackHoleInit->objectSpawners()) record.spawners.push_back(spawner->CreateSaveData());
  }
  for (const SnappedState& state : currentlySnapped().value()) {
    const ObjectInit* object = state.holderData.snapperObject.get();
    const ICustomSnapper* snapper = state.holderData.snapper.get();
    // Skipping before either list grows keeps ids and angles the same length, which restoring
    // relies on.
    if (!object || !snapper) continue;
    record.ids.emplace_back(object->GetObjectId());
    record.angles.push_back(snapper->GetSnappingTransform().localEulerAngles());
  }
  return record;
}

// Restores what it can and skips the rest. With three ids and two angles, the loop stops after the
// second pair and the third object is not snapped.
void HologramInit::SetStateFromSave(const HologramSaveData& record, const RestoreContext& context) {
  const ObjectId boardId = _board.GetObjectId();
  // Ids and angles go in pairs by their places in the record, those of an id that names nothing too.
  for (std::size_t i = 0; i < std::min(record.ids.size(), record.angles.size()); ++i) {
    const SavedId& id = record.ids[i];
    ObjectInit* object = id ? _board.resolver().TryGetObjectById(*id) : nullptr;
    auto* snapper = object ? object->GetProperty<ICustomSnapper>() : nullptr;
    if (!snapper) {
      Log::Error(FormatText("Could not resolve snapper for {0}.", id ? id->ToString() : "null"));
      continue;
    }
    const Option<ResolvedSnapTypePair> pair = SnapTypes::TryInteractSnapTypes(GetSnapTypes(), snapper->GetSnapTypes());
    if (!pair) {
      Log::Error(FormatText("Could not resolve snapping types for {0} and ", *id) +
                 FormatText("{0}. This should not happen!", boardId));
      continue;
    }
    // Put back while it is not shown yet: it is switched off with the picture until that shows.
    const Option<CanSnap> proof = AsCanSnap(_backing._snapperHolder.CanSnapSomethingOnIt(*object));
    if (!proof) continue;
    // The saved position is relative to the snap parent, so it is turned into a world position
    // first. Without one the object stays where it is.
    if (const Option<Vector3> local = context.GetSavedLocalPosition(*id)) {
      object->transform().SetPosition(GetSnapParent(object).TransformPoint(*local));
    }
    object->transform().SetEulerAngles(record.angles[i]);
    SnapSomethingOnIt({.snapperHolder = *this, .snapper = *snapper, .snapperObject = *object, .resolvedPair = *pair},
                      true, *proof);
  }
  if (!_blackHoleInit) return;
  const auto& spawners = _blackHoleInit->objectSpawners();
  for (const BlackHoleSpawnerSaveData& saved : record.spawners) {
    // Spawners are matched by id and not by place, so their order in the scene may change between
    // saves.
    const auto found = std::ranges::find(spawners, saved.uniqueId, [](const auto& each) { return each->uniqueId(); });
    if (found == spawners.end()) {
      Log::Error("Could not find spawner with id " + saved.uniqueId + " in scene!");
    } else {
      (*found)->SetStateFromSave(saved);
    }
  }
  // A spawner added to the scene after the save starts with nothing of its own.
  for (const auto& spawner : spawners) {
    if (std::ranges::none_of(record.spawners, [&](const auto& saved) { return saved.uniqueId == spawner->uniqueId(); }))
      Log::Debug("Could not find spawner with id " + spawner->uniqueId() + " in save data!");
  }
}

}  // namespace Vozira

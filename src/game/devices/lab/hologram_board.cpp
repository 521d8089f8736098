/*
 * Keeps one hologram chosen on a board and shows it while the board's power toggle is on. The
 * chosen index, the toggle's state and each hologram's own switch together decide what is visible.
 * A tap on a hologram's switch comes back to the board, which stores the choice and then either
 * powers itself on or switches the holograms directly. Powering on or off reaches the holograms
 * through the subscription made in the constructor, so the choice must be stored before the toggle
 * changes. A restore fills the holograms first, then settles the choice, and the toggle last.
 */
#include "game/devices/lab/hologram_board.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/sorting_event_handler.h"

namespace Vozira {
namespace {

// Lets a function that is not itself a coroutine answer with a task whose result is false.
Task<bool> Refusal() { co_return false; }

}  // namespace

void HologramBoardSaveData::Entry::Serialize(RecordFields& fields) {
  fields.Add("Key", key);
  fields.Add("Value", value);
}

void HologramBoardSaveData::Serialize(RecordFields& fields) {
  LocatedSaveData::Serialize(fields);
  fields.Add("act", activeHologram);
  fields.AddOrDefault("arr", hologramsData);
  // This branch serves reading alone; writing goes through the tagged form below.
  if (fields.isReading() && fields.HasObject("tgl") && !fields.Member("tgl").AsObject().Has("t")) {
    // Written without its tag, as the board once did: a switch's record all the same.
    auto toggle = std::make_shared<ToggleClickable::SaveData>();
    fields.Add("tgl", *toggle);
    toggleSaveData = toggle;
  } else {
    fields.AddOrDefault("tgl", toggleSaveData);
  }
}

// Lists what each hologram refers to and then the object in the board's own location. Equal ids
// are not merged.
std::vector<ObjectId> HologramBoardSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids;
  for (const Entry& entry : hologramsData)
    std::ranges::copy(entry.value.GetReferencedObjectIds(), std::back_inserter(ids));
  ids.push_back(location.GetObjectId());
  return ids;
}

void HologramBoard::Entry::Describe(Fields& fields) {
  fields.Add("_type", type).Required();
  fields.Add("_hologram", hologram);
}

void HologramBoard::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_hologramsDict", _hologramsDict).NonEmpty();
  fields.Add("_toggleClickable", _toggleClickable);
}

std::unique_ptr<ObjectInit> HologramBoard::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<HologramBoardInit>(*this, args);
}

HologramBoardInit::HologramBoardInit(HologramBoard& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  // Both lists share one order, so an index into one is valid in the other, as NameOf needs. Each
  // running hologram is handed a reference to its entry, so the entries must stay where they are
  // in memory.
  for (HologramBoard::Entry& entry : backing._hologramsDict) {
    _hologramInits.push_back(std::make_unique<HologramInit>(entry.hologram, *this));
  }
  backing._toggleClickable.Initialize(*this);
  backing._toggleClickable.maybeIsClicked().SubscribeWithoutEmit(tracker(), [this](const auto& state) {
    // With no choice made yet there is nothing to show. Once there is one, switching off passes
    // None, which matches no index and so turns every hologram off.
    if (!_currentHologram) return;
    ToggleAllHolograms(state.enabled ? _currentHologram : None, false);
  });
}

HologramBoardInit::~HologramBoardInit() = default;

std::string HologramBoardInit::NameOf(std::size_t index) const {
  return std::string(_backing._hologramsDict[index].type.name());
}

void HologramBoardInit::OfferProperties(PropertyQuery& query) {
  // A hologram that is not shown takes nothing: what went into it would be out of sight.
  if (HologramInit* shown = shownHologram()) query.Offer(*shown);
  ObjectInit::OfferProperties(query);
}

// Gives null both when nothing is chosen and when the chosen hologram is switched off, so callers
// need one test for the two cases.
HologramInit* HologramBoardInit::shownHologram() const {
  if (!_currentHologram || !_hologramInits[*_currentHologram]->isEnabled()) return nullptr;
  return _hologramInits[*_currentHologram].get();
}

float HologramBoardInit::Depth(int recursionDepth) const {
  // As deep as the hologram that it offers as its holder: one that is only chosen, as a load chooses the first of a
  // board that was never used, must not make the board, and with it all that its storey sorts behind it, deeper than
  // in a new house.
  if (const HologramInit* shown = shownHologram()) return shown->Depth(recursionDepth + 1);
  return ObjectInit::Depth(recursionDepth + 1);
}

void HologramBoardInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) {
    // The board subscribes before the hologram's own post-load, so that events raised during it
    // are heard. The handler asks for the arguments when it runs, instead of capturing a parameter
    // reference that may not outlive this call.
    _hologramInits[i]->onSwitched().Subscribe(tracker(),
                                              [this] { this->commonArgs().sortingEventHandler.onSort.Push(); });
    _hologramInits[i]->onClick().Subscribe(tracker(), [this, i] { OnHologramClicked(i); });
    _hologramInits[i]->PostLoad();
  }
  ObjectInit::PostLoad(commonArgs);
}

// A tap refused here leaves the earlier choice in place. With the board on and hologram 0 shown, a
// tap on 2 turns 0 off and 2 on; a tap on the one already shown changes nothing.
void HologramBoardInit::OnHologramClicked(std::size_t index) {
  if (!canBeClickedAndNoActionsArePlaying()) return;
  _currentHologram = index;
  if (!_backing._toggleClickable.isOn()) {
    // Switching the board on shows the current hologram.
    Spawn(lifetime(), WithoutResult(_backing._toggleClickable.InvokeAction(commonArgs(), {})));
    return;
  }
  ToggleAllHolograms(index, false);
}

// With three holograms and `shown` at 1, they are asked for off, on, off in turn.
void HologramBoardInit::ToggleAllHolograms(Option<std::size_t> shown, bool isImmediate) {
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) _hologramInits[i]->TryEnable(shown == Some(i), isImmediate);
}

// Changes the toggle alone; the holograms follow through its state subscription.
Task<bool> HologramBoardInit::InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  if (!canBeClickedAndNoActionsArePlaying()) return Refusal();
  return _backing._toggleClickable.InvokeAction(commonArgs, options);
}

bool HologramBoardInit::AreTriggerActionsRunning() const {
  return _backing._toggleClickable.AreTriggerActionsRunning() ||
         std::ranges::any_of(_hologramInits, [](const auto& hologram) { return hologram->AreTriggerActionsRunning(); });
}

// Asks every hologram, shown or not, and leaves it to each to say which parts are active. The
// option holds a list even when that list is empty.
Option<std::vector<ClickableData>> HologramBoardInit::GetActiveClickableParts() {
  std::vector<ClickableData> parts;
  for (const auto& hologram : _hologramInits)
    std::ranges::copy(hologram->GetActiveClickableParts(), std::back_inserter(parts));
  return parts;
}

SaveDataPtr HologramBoardInit::CreateSaveData() const {
  auto record = std::make_shared<HologramBoardSaveData>();
  record->location = objectLocation();
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) {
    record->hologramsData.push_back({NameOf(i), _hologramInits[i]->CreateSaveData()});
  }
  // A board without a choice is saved under its first hologram's name, which relies on the
  // non-empty list that Describe asks for.
  record->activeHologram = NameOf(_currentHologram ? *_currentHologram : 0);
  record->toggleSaveData = _backing._toggleClickable.CreateSaveData();
  return record;
}

void HologramBoardInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<HologramBoardSaveData>();
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) {
    // Matched by name and not by position, so reordering the board's entries keeps their contents.
    // A hologram without a record is restored from an empty one.
    const auto found = std::ranges::find(saved.hologramsData, NameOf(i), &HologramBoardSaveData::Entry::key);
    _hologramInits[i]->SetStateFromSave(found == saved.hologramsData.end() ? HologramSaveData{} : found->value,
                                        context);
  }
  for (const HologramBoardSaveData::Entry& entry : saved.hologramsData) {
    const bool isKnown =
        std::ranges::any_of(_backing._hologramsDict, [&](const auto& own) { return own.type.name() == entry.key; });
    // Such a record is reported and otherwise ignored; the rest of the restore goes on.
    if (!isKnown) Log::Error("Hologram with name " + entry.key + " not found in the scene.");
  }
  _currentHologram = None;
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) {
    if (NameOf(i) == saved.activeHologram) _currentHologram = i;
  }
  // A saved name that matches no hologram falls back to the first one.
  if (!_currentHologram && !_hologramInits.empty()) _currentHologram = 0;
  for (std::size_t i = 0; i < _hologramInits.size(); ++i) {
    // A hologram starts out counted as off, and asking for off again does nothing. Each is
    // therefore turned on first, so that turning it off really runs. With three holograms and the
    // second one saved, the loop ends with just the second on.
    _hologramInits[i]->TryEnable(true, true);
    if (_currentHologram != Some(i)) _hologramInits[i]->TryEnable(false, true);
  }
  // The scene's own arguments: those that the post-load keeps come too late for a restore.
  _backing._toggleClickable.SetStateFromSave(saved.toggleSaveData, GetObjectName(), context.commonArgs);
  // A board that stays off gives no change of state to hear, and must not show its hologram.
  if (!_backing._toggleClickable.isOn()) ToggleAllHolograms(None, true);
}

}  // namespace Vozira

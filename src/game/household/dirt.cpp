#include "game/household/dirt.h"

#include "core/lists.h"
#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

constexpr float kFadeInSeconds = 0.35f;
constexpr int kFullTurnDegrees = 360;

}  // namespace

void DirtSaveData::Serialize(RecordFields& fields) {
  fields.Add("state", isVisible);
  LocatedSaveData::Serialize(fields);
}

void Dirt::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_dirtSprite", _dirtSprite).Required();
  fields.Add("_possibleDirtSprites", _possibleDirtSprites);
  fields.Add("_disappearTransparencyLevel", _disappearTransparencyLevel);
  fields.Add("_removalDuration", _removalDuration);
}

std::unique_ptr<ObjectInit> Dirt::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DirtInit>(*this, args);
}

DirtInit::DirtInit(Dirt& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._interactionZone.Initialize(*this);
}

void DirtInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  SetDirtActive(record.As<DirtSaveData>().isVisible);
}

SaveDataPtr DirtInit::CreateSaveData() const {
  auto record = std::make_shared<DirtSaveData>();
  // A spot that is still fading in is dirty all the same.
  record->isVisible = _currentDirtProgress > 0 || _fadeIn.isPlaying();
  record->location = objectLocation();
  return record;
}

void DirtInit::SetDirtActive(bool isActive) {
  if (!isActive) return;
  const Handle<DirtInit> self = this;
  _fadeIn = TweenRange(lifetime(), 0.f, 1.f, kFadeInSeconds, [self](float alpha) {
              if (self) self->ShowAmount(alpha);
            }).OnComplete([self] {
    if (!self) return;
    self->_isDirtEnabled = true;
    self->_currentDirtProgress = 1;
  });
}

bool DirtInit::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
}

void DirtInit::OnStayInteractionZone(ObjectInit&) {
  if (_currentDirtProgress <= 0) return;
  _currentDirtProgress -= Time::deltaTime() / _backing._removalDuration;
  if (_currentDirtProgress <= _backing._disappearTransparencyLevel) {
    _isDirtEnabled = false;
    _currentDirtProgress = 0;
  }
  ShowAmount(_currentDirtProgress);
}

void DirtInit::ShowAmount(float alpha) const {
  if (_backing._dirtSprite) _backing._dirtSprite->ChangeAlpha(alpha);
}

void DirtControllerData::Describe(Fields& fields) {
  fields.Add("_dirtTemplates", _dirtTemplates);
  fields.Add("_dirtSpawnDelay", _dirtSpawnDelay);
}

void DirtControllerSaveData::Serialize(RecordFields& fields) {
  RecordFields points = fields.Member("drt").AsObject();
  if (points.isReading()) {
    spawnedDirtIndexes.clear();
    for (const std::string& key : points.keys()) {
      SavedId id;
      points.Add(key, id);
      if (id) spawnedDirtIndexes.emplace(std::stoi(key), *id);
    }
  } else {
    for (auto& [index, id] : spawnedDirtIndexes) {
      SavedId saved = id;
      points.Add(std::to_string(index), saved);
    }
  }
  LocatedSaveData::Serialize(fields);
}

std::vector<ObjectId> DirtControllerSaveData::GetReferencedObjectIds() const { return {location.GetObjectId()}; }

void DirtController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_dirtSpawnTransforms", _dirtSpawnTransforms);
  fields.Add("_dirtControllerData", _dirtControllerData).Required();
}

std::unique_ptr<ObjectInit> DirtController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DirtControllerInit>(*this, args);
}

DirtControllerInit::DirtControllerInit(DirtController& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {}

void DirtControllerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  _spawnedObjects = record.As<DirtControllerSaveData>().spawnedDirtIndexes;
}

void DirtControllerInit::PostLoad(const PostLoadInitCommonArgs&) {
  for (const int index : std::set<int>(_spawnedDirtIndexes)) SpawnDirtInternal(index);
  PlaceRestoredSpots();
  const float delay = _backing._dirtControllerData->dirtSpawnDelay();
  if (delay > 0 && !FreePoints().empty()) Spawn(lifetime(), SpreadDirt(this, delay));
}

void DirtControllerInit::PlaceRestoredSpots() {
  // A spot's record keeps no position: it goes back onto the point that it was spread at.
  const auto points = static_cast<int>(_backing._dirtSpawnTransforms.size());
  for (const auto& [index, id] : std::map<int, ObjectId>(_spawnedObjects)) {
    auto* spot = dynamic_cast<DirtInit*>(resolver().TryGetObjectById(id));
    if (!spot || index < 0 || index >= points) continue;
    Transform& point = *_backing._dirtSpawnTransforms[index];
    spot->transform().SetParent(&point);
    spot->transform().SetLocalPosition({0, 0, 0});
  }
}

Task<> DirtControllerInit::SpreadDirt(Handle<DirtControllerInit> controller, float delay) {
  while (controller && !controller->FreePoints().empty()) {
    co_await Delay(delay);
    if (controller) controller->SpawnDirt();
  }
}

std::vector<int> DirtControllerInit::FreePoints() const {
  std::vector<int> free;
  for (int index = 0; index < static_cast<int>(_backing._dirtSpawnTransforms.size()); ++index) {
    // A point that a restored spot holds is taken as well.
    if (!_spawnedDirtIndexes.contains(index) && !_spawnedObjects.contains(index)) free.push_back(index);
  }
  return free;
}

SaveDataPtr DirtControllerInit::CreateSaveData() const {
  auto record = std::make_shared<DirtControllerSaveData>();
  record->spawnedDirtIndexes = _spawnedObjects;
  record->location = objectLocation();
  return record;
}

void DirtControllerInit::SpawnDirt() {
  const std::vector<int> free = FreePoints();
  if (free.empty()) return;
  const int index = RandomItem(free);
  SpawnDirtInternal(index);
  _spawnedDirtIndexes.insert(index);
}

void DirtControllerInit::SpawnDirtInternal(int index) {
  const auto& templates = _backing._dirtControllerData->dirtTemplates();
  if (templates.empty()) return;
  Transform& point = *At(_backing._dirtSpawnTransforms, index);
  ObjectInit* spot = Spawning::Spawn(point.position(), RandomItem(templates).address(), resolver());
  if (!spot) return;
  spot->transform().SetParent(&point);
  spot->transform().SetLocalPosition({0, 0, 0});
  spot->transform().SetLocalAngle(static_cast<float>(Random::Range(0, kFullTurnDegrees)));
  _spawnedObjects.insert_or_assign(index, spot->GetObjectId());
  // A template is drawn clear like every spot, and a new spot is dirt all the same.
  if (auto* dirt = dynamic_cast<DirtInit*>(spot)) dirt->SetDirtActive(true);
}

}  // namespace Vozira

/*
 * Keeps a painted picture in a render texture and stores it as an image file. The constructor
 * fills the texture, then gives it to the mesh to show and to the camera to draw into, so new
 * paint appears on the board. Two reactive values, the draggables in the zone and the number of
 * painting fingers, decide when a stroke is over and the picture is written. A touch borrows a
 * brush from a pool and steers it through input subscriptions until the finger lifts.
 */
#include "game/devices/drawing/drawing_board.h"

#include "core/log.h"
#include "core/log_topic.h"
#include "engine/content/fields.h"
#include "engine/render/image_codec.h"
#include "game/interaction/touch_input.h"
#include "game/save/game_play_saving.h"

namespace Vozira {

void DrawingTool::Describe(Fields& fields) { fields.Add("_particleEmitter", _particleEmitter).Required(); }

void DrawingBoard::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_forwarder", _forwarder).Required();
  fields.Add("_meshRenderer", _meshRenderer).Required();
  fields.Add("_drawingCamera", _drawingCamera).Required();
  fields.Add("_paintEmitterForUserFinger", _paintEmitterForUserFinger);
  fields.Add("_specificDrawingBoardZones", _specificDrawingBoardZones);
}

std::unique_ptr<ObjectInit> DrawingBoard::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DrawingBoardInit>(*this, args);
}

DrawingBoardInit::DrawingBoardInit(DrawingBoard& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  backing._interactionZone.Initialize(*this);
  _drawingTexture = RenderTexture::Create(DrawingBoard::kWidth, DrawingBoard::kHeight);
  const Pixmap picture = LoadImage();
  if (!picture.empty()) _drawingTexture->CopyFrom(picture);
  backing._meshRenderer->overrides().Set("_MainTex", AssetRef<Texture>(_drawingTexture));
  backing._drawingCamera->SetTargetTexture(_drawingTexture);

  const auto saveWhenIdle = [this](const SharedSet<Handle<ObjectInit>>& tools, int fingers) {
    // Both kinds of painting must have stopped: a finger lifted while one crayon is still inside
    // leaves 1 + 0, and nothing is written until the crayon leaves too.
    if (std::ssize(tools) + fingers < 1) SaveImage();
  };
  const IRxVal<SharedSet<Handle<ObjectInit>>> tools = backing._interactionZone.activeDraggables();
  tools.Subscribe(tracker(), [this, saveWhenIdle](const SharedSet<Handle<ObjectInit>>& inside) {
    saveWhenIdle(inside, _fingersCountRx.value());
  });
  _fingersCountRx.Subscribe(tracker(), [this, saveWhenIdle](int fingers) {
    saveWhenIdle(_backing._interactionZone.activeDraggables().value(), fingers);
  });
}

Pixmap DrawingBoardInit::LoadImage() const {
  // What goes wrong with the picture is no fault of the save.
  const Log::ScopedTopic topic(GamePlaySaving::kDrawingBoardPath);
  try {
    if (const Option<std::string> picture = GamePlaySaving::ReadHouseFile(GamePlaySaving::kDrawingBoardPath)) {
      return DecodeImage(*picture);
    }
  } catch (const std::exception& error) {
    Log::Error(
        FormatText("DrawingBoard: the saved picture cannot be read, so the board starts blank: {0}", error.what()));
    // The blank board is saved straight away, and must not take the only copy of the picture with it.
    GamePlaySaving::KeepRejected(GamePlaySaving::kDrawingBoardPath);
  }
  // Reached both when there is no saved file and when decoding has thrown. Without a texture on
  // the material the result is empty, and the constructor then skips the copy.
  const AssetRef<Texture> blank = _backing._meshRenderer->sharedMaterial().mainTexture();
  return blank ? blank->ReadPixels() : Pixmap();
}

void DrawingBoardInit::SaveImage() const {
  const Log::ScopedTopic topic(GamePlaySaving::kDrawingBoardPath);
  Log::Guard([this] {
    Pixmap picture = _drawingTexture->ReadPixels();
    // Nothing is remembered until a first write succeeds, so the first save of a run writes the
    // file even when nobody has painted.
    if (!_written.empty() && picture == _written) return;
    if (GamePlaySaving::WriteHouseFile(GamePlaySaving::kDrawingBoardPath, EncodePng(picture, PngChannels::Rgb))) {
      _written = std::move(picture);
    }
  });
}

SaveDataPtr DrawingBoardInit::CreateSaveData() const {
  // A crayon may still be on the board when the app is left, so the picture goes with every save of the house.
  SaveImage();
  return ObjectInit::CreateSaveData();
}

void DrawingBoardInit::OnLeaveInteractionZone(ObjectInit& object) {
  // The emitter goes off before the object leaves the active set, because emptying that set can
  // trigger a save.
  EnablePaintEmitter(object, false);
  _backing._interactionZone.SetZoneActivity(object, false);
}

// Entering and staying both come here, so an object already in the set must return early, or it
// would be registered again at each stay.
void DrawingBoardInit::TryRegister(ObjectInit& object) {
  if (_backing._interactionZone.activeDraggables().value().contains(Handle<ObjectInit>(object))) return;
  _backing._interactionZone.SetZoneActivity(object, true);
  EnablePaintEmitter(object, true);
}

void DrawingBoardInit::EnablePaintEmitter(ObjectInit& object, bool active) {
  // An object that is no drawing tool is still counted in the zone, but paints nothing.
  if (auto* tool = object.GetProperty<IDrawingTool>()) tool->SetActive(active);
}

Entity& DrawingBoardInit::TakeBrush() {
  // Brushes destroyed while idle are dropped first, so that the one taken from the back below can
  // be dereferenced. The pool grows only when no idle brush is left: two fingers at once make two,
  // and a later single touch reuses one of them.
  std::erase_if(_idleBrushes, [](const Handle<Entity>& brush) { return !brush; });
  if (_idleBrushes.empty()) {
    return _backing._paintEmitterForUserFinger->Instantiate({.parent = &_backing._forwarder->entity(), .active = true});
  }
  Entity& brush = *_idleBrushes.back();
  _idleBrushes.pop_back();
  brush.SetActive(true);
  return brush;
}

Option<TouchResult> DrawingBoardInit::GetTouchResult(const TouchContext& touch, bool isSpecific) {
  // The ordinary handling of a touch goes first, and a finger paints only where that yields no
  // result.
  if (Option<TouchResult> result = ObjectInit::GetTouchResult(touch, isSpecific)) return result;
  if (shouldBlockInteractions() || !_backing._paintEmitterForUserFinger) return None;

  const Handle<Entity> brush(TakeBrush());
  const auto moveTo = [brush](const Ray& ray) {
    // Only x and y follow the finger; the brush keeps its own depth.
    if (brush) brush->transform().SetPosition(Vector3(Vector2(ray.origin), brush->transform().position().z));
  };
  moveTo(touch.ray);
  _fingersCountRx.Set(_fingersCountRx.value() + 1);

  // The input outlives the board, so each finger's subscriptions end with the finger, or with the board.
  const int finger = touch.fingerId;
  const Handle<DrawingBoardInit> self(*this);
  // Shared, because each callback must be able to end both subscriptions, and the list is still
  // being filled when the callbacks capture it.
  const auto subscriptions = std::make_shared<std::vector<Disposable>>();
  const auto end = [subscriptions] {
    for (const Disposable& subscription : *subscriptions) subscription.Dispose();
  };
  subscriptions->push_back(touch.inputManager.touchHeld().Subscribe([=](const FingerTouch& held) {
    // The board may be gone by now, so this check comes before any use of its members.
    if (!self) return end();
    if (held.fingerId == finger) moveTo(held.positions.ray);
  }));
  subscriptions->push_back(touch.inputManager.touchUp().Subscribe([=](const FingerTouch& up) {
    if (!self) return end();
    if (up.fingerId != finger) return;
    if (brush) {
      brush->SetActive(false);
      self->_idleBrushes.push_back(brush);
    }
    end();
    // The count drops after the brush is switched off and back in the pool, since going from 1 to
    // 0 with no draggable inside writes the picture.
    self->_fingersCountRx.Set(self->_fingersCountRx.value() - 1);
  }));
  return TouchResult{this, TouchResolveType::Consumed};
}

}  // namespace Vozira

#pragma once

#include <memory>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "game/interaction/interaction_zone.h"
#include "game/objects/object_init.h"
#include "game/objects/serialized_interactable.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class InputManager;

/// Something that paints on a drawing board while it is over it, such as a crayon.
class IDrawingTool : public virtual IProperty {
 public:
  virtual void SetActive(bool active) = 0;
};

/// Makes its object a crayon: its emitter, switched off in its template, paints while a board has it.
class DrawingTool final : public ISerializedInteractable, public IDrawingTool {
 public:
  void Describe(Fields& fields) override;
  void SetActive(bool active) override { _particleEmitter->SetActive(active); }

 private:
  Handle<Entity> _particleEmitter;
};

/// A board to paint on with a finger or with crayons. Its picture is a file of its own, kept between runs.
class DrawingBoard final : public InteractableObjectBase {
 public:
  static constexpr int kWidth = 494;  ///< Pixels of the picture.
  static constexpr int kHeight = 309;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class DrawingBoardInit;

  InteractionZone _interactionZone;
  Handle<Transform> _forwarder;  ///< Holds the fingers' brushes.
  Handle<MeshRenderer> _meshRenderer;
  Handle<Camera> _drawingCamera;  ///< Draws the paint into the picture, over what it drew before.
  AssetRef<Template> _paintEmitterForUserFinger;
  ZoneTypes _specificDrawingBoardZones;
};

/// The running side of a board. It writes its picture whenever painting stops and whenever the house is saved.
class DrawingBoardInit final : public ObjectInit, public IInteractionZone, public IHasZonesForNonDraggedInteractions {
 public:
  DrawingBoardInit(DrawingBoard& backing, const ObjectInitArgs& args);

  SaveDataPtr CreateSaveData() const override;
  Option<TouchResult> GetTouchResult(const TouchContext& touch, bool isSpecific) override;

  const ZoneTypes& GetTypes() const override { return _backing._interactionZone.GetTypes(); }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override {
    return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
  }
  void OnEnterInteractionZone(ObjectInit& object) override { TryRegister(object); }
  void OnStayInteractionZone(ObjectInit& object) override { TryRegister(object); }
  void OnLeaveInteractionZone(ObjectInit& object) override;

  const ZoneTypes& GetZonesForNonDraggedInteractions() const override { return _backing._specificDrawingBoardZones; }
  bool canBeSnappedToSurfaceForNonDraggedInteractions() const override { return false; }

  const RenderTexture& drawingTexture() const { return *_drawingTexture; }
  int fingersCount() const { return _fingersCountRx.value(); }

 private:
  void TryRegister(ObjectInit& object);
  static void EnablePaintEmitter(ObjectInit& object, bool active);
  /// The saved picture, or else the board's blank one.
  Pixmap LoadImage() const;
  /// Writes the picture unless it is the one last written. One that cannot be written is kept for this run, as the
  /// house is, and the next save tries again.
  void SaveImage() const;
  Entity& TakeBrush();

  DrawingBoard& _backing;
  RxRef<int> _fingersCountRx{0};
  AssetRef<RenderTexture> _drawingTexture;
  std::vector<Handle<Entity>> _idleBrushes;
  /// Most saves of the house find the board as it was, and encoding the picture costs more than all the records.
  mutable Pixmap _written;
};

}  // namespace Vozira

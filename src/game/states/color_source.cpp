/*
 * Paints the indicator sprites on load, then listens to the object's holder and passes the colour
 * on at each snap. The receiving `ColorChanger` decides whether it fades.
 */
#include "game/states/color_source.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_init.h"
#include "game/states/color_changer.h"

namespace Vozira {

void ColorSource::Describe(Fields& fields) {
  fields.Add("color", _color).Required();
  fields.Add("indicatorSprites", _indicatorSprites);
}

void ColorSource::PostLoad(const PostLoadInitCommonArgs&) {
  for (const Handle<SpriteRenderer>& sprite : _indicatorSprites) sprite->SetColor(_color);

  const auto* holder = GetInit().GetProperty<ICustomSnapperHolder>();
  // Without a holder the source still shows its colour and answers `GetColor`; it just has nothing
  // to listen to.
  if (!holder) return;
  // The subscription uses the object's tracker because the handler captures `this`.
  holder->onSnap().Subscribe(GetInit().tracker(),
                             [this](const SnappedState& snap) { HandleSnappedObject(*snap.holderData.snapperObject); });
}

void ColorSource::HandleSnappedObject(const ObjectInit& object) const {
  if (auto* changer = object.GetProperty<ColorChanger>()) changer->ApplyColor(_color);
}

}  // namespace Vozira

#include "game/interaction/touch_rules.h"

#include "core/text.h"
#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "engine/content/template.h"
#include "engine/physics/collider.h"
#include "engine/system/json.h"
#include "engine/ui/canvas.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {
namespace {

/// A scene, or a template that is an object of its own: what a finger can meet in the house. A part of an object, such
/// as a door's hinge, is checked in the objects that use it.
bool StandsAlone(Content& content, const std::string& file) {
  if (!file.ends_with(".json")) return false;
  if (IsInFolder(file, "scenes")) return true;
  // Being abstract is not inherited, so only the file itself can say so.
  const Json own = ParseJson(*content.Read(file), JsonComments::Allow);
  if (!own.is_object() || own.value("abstract", false) || own.contains("type")) return false;
  const Json& whole = *content.Document(file);
  return whole.contains(Json::json_pointer("/components/InteractableObjectHolder"));
}

template <class T>
bool IsWithin(const Entity& entity) {
  for (const Entity* each = &entity; each; each = each->parent()) {
    if (each->GetComponent<T>()) return true;
  }
  return false;
}

/// Whether a finger's ray can meet it. One that content leaves off only lends its shape, as the room of a basket does
/// to what is put in; one on a canvas, such as the tray's, lies under the canvas's graphics, which take the touch.
bool IsTouched(const Collider& collider) { return collider.enabled() && !IsWithin<Canvas>(collider.entity()); }

}  // namespace

std::vector<std::string> TouchRules::Check(Content& content) const {
  std::vector<std::string> mistakes;
  for (const std::string& file : content.List("")) {
    if (!StandsAlone(content, file)) continue;
    content.Require<Template>(file)->Inspect([&](Entity& root) {
      for (const Collider* collider : root.GetComponentsInChildren<Collider>(Inactive::Include)) {
        const Entity& entity = collider->entity();
        if (!IsTouched(*collider) || entity.GetComponent<CharacterSelectionSurfaceCollider>()) continue;
        if (!entity.GetComponent<TriggerForwarder>() || !IsWithin<InteractableObjectHolder>(entity)) {
          mistakes.push_back(
              FormatText("{}: `{}` has a collider that belongs to no object, so a tap on it is lost: "
                         "give it a TriggerForwarder within an object",
                         file, entity.path()));
        }
      }
    });
  }
  return mistakes;
}

}  // namespace Vozira

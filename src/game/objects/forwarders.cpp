/*
 * Resolves the holder a forwarder points at and turns a wrong target into an exception, a log
 * entry or a validation error. Describe settles the holder first, and the other methods read the
 * object through it.
 */
#include "game/objects/forwarders.h"

#include "core/log.h"
#include "engine/content/fields.h"

namespace Vozira {

void ObjectForwarder::Describe(Fields& fields) {
  if (const Entity* own = fields.entity()) {
    // Set before the field is added, so the nearest holder is only a default that a "_holder" in
    // content replaces. Holders on inactive entities count too.
    _holder = own->GetComponentInParent<InteractableObjectHolder>(Inactive::Include);
  }
  fields.Add("_holder", _holder).Must([](const auto& holder) { return !!holder; }, "name a holder");
}

void ObjectForwarder::ThrowWrongObject(const std::type_info& wanted) const {
  throw InvalidStateError(FormatText("`{}` is no {}.", holder().entity().path(), ShortTypeName(wanted)));
}

const CustomInteractable& ObjectForwarder::composable() const {
  if (const auto* object = dynamic_cast<const CustomInteractable*>(&holder().interactableObject())) return *object;
  ThrowWrongObject(typeid(CustomInteractable));
}

void ObjectForwarder::LogMissingProperty(const std::type_info& type) const {
  Log::Error(FormatText("No property of type {} found at `{}`.", QualifiedTypeName(type), holder().entity().path()));
}

std::vector<CustomError> ObjectForwarder::ValidateProperty(const std::type_info& type,
                                                           const std::function<bool()>& isPresent) const {
  if (!hasHolder()) return {};
  if (!dynamic_cast<const CustomInteractable*>(&holder().interactableObject())) {
    return {{holder().name() + " must be of type CustomInteractable."}};
  }
  // Asked last because the callback goes through `composable()`, which throws for an object of
  // another kind.
  if (isPresent()) return {};
  return {{FormatText("{} did not have a property of type {}.", holder().name(), QualifiedTypeName(type))}};
}

}  // namespace Vozira

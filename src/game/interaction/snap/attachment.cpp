/*
 * Takes an object off whatever carries it while noting the place, so that another object can be
 * put there, as RecipesSO does with a crafted dish.
 */
#include "game/interaction/snap/attachment.h"

#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_init.h"

namespace Vozira {

Attachment Attachment::Leave(ObjectInit& object) {
  Attachment attachment;
  if (const auto* snapper = object.GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) {
    attachment.place = *snapper->IsSnapped();
  }
  if (const auto* handHeld = object.GetProperty<IHandHeld>(); handHeld && handHeld->IsSnapped()) {
    attachment.place = *handHeld->IsSnapped();
  }
  // Later finds replace earlier ones: a surface wins over a hand, and a hand over a holder. With
  // none, the place stays monostate. All are read before LeaveCarrier ends the attachment.
  if (ISurface* surface = object.IsSnappedToSurface()) attachment.place = surface;
  object.LeaveCarrier(true);
  return attachment;
}

ICustomSnapper* TakeOffOnlySnapper(const ObjectInit& object) {
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  const std::vector<ICustomSnapper*> snappers = holder ? holder->GetSnappers() : std::vector<ICustomSnapper*>();
  // No holder gives an empty list, so it ends here too.
  if (snappers.size() != 1) return nullptr;
  snappers.front()->TryUnsnap(true);
  return snappers.front();
}

bool TryHoldInHand(ObjectInit& object, const HandHeldSnapData& hand) {
  auto* handHeld = object.GetProperty<IHandHeld>();
  if (handHeld) hand.character->HoldInHand(*handHeld, hand.isLeftHand, true);
  // Tells only whether the object has the hand-held property.
  return handHeld != nullptr;
}

}  // namespace Vozira

// Dressing and undressing.
#include "core/log.h"
#include "core/random.h"
#include "engine/physics/collider.h"
#include "game/characters/character_init.h"
#include "game/characters/clothing.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/particles_pool.h"

namespace Vozira {
namespace {

// Dresses and undresses the doll. A garment released over it goes to AddClothing, which reduces
// the spawned object to a ClothingPiece, frees the slots that the piece needs, records it as worn
// and destroys the object. A displaced piece goes the other way: its template address spawns a new
// object, which falls near the doll's feet. The skeleton's sprites and the list in _appliedClothes
// have to change together.
constexpr float kPoofSeconds = 0.85f;
// A garment that comes off appears this far below the doll's feet, and up to this far to either side.
constexpr float kDropBelow = 0.5f;
constexpr float kDropSpread = 0.25f;

}  // namespace

Option<ResolvedInteractions> CharacterInit::ResolveWholeCharacter(const TriggerObject& item) {
  const auto clothing = item.init.As<ClothingInit>();
  if (!clothing) return None;
  const auto putOn = [doll = Handle<CharacterInit>(this), clothing] {
    return doll->AddClothing(*clothing) ? OnReleaseResult::Handled : OnReleaseResult::ShouldDrop;
  };
  return ResolvedInteractions{.type = InteractionType::AddClothing, .onRelease = putOn};
}

bool CharacterInit::AddClothing(ClothingInit& clothing) {
  const SpawnableLocation* location = clothing.objectLocation().AsSpawnable();
  if (!location) {
    Log::Error("This should never happen!");
    return false;
  }

  const ClothingPiece piece = clothing.clothing().AsPiece(location->templateAddress);
  // Has to come before Wear: afterwards the new piece would itself overlap these slots and be
  // taken off again.
  TakeOffWhatCovers(piece.clothingSlots);
  // An inactive doll is dressed all the same, but without the emotion, sound or poof.
  if (isActiveAndEnabled()) {
    Emote(ExpressionType::Positive, CharacterEmotionsLoop::NoLoop, kReactionSeconds);
    ShowPutOn(*_backing._stomachHoldingTransform, GetSkeleton().GetPositionFromClothingSlots(piece.clothingSlots));
  }
  Wear(piece);
  Sort(false);
  Spawning::Destroy(clothing, {.forceDestroy = true});
  return true;
}

void CharacterInit::Wear(ClothingPiece piece) {
  // Applied before the piece is moved into the list, which may leave its sprites empty.
  GetSkeleton().ApplyClothing(piece.clothingSlots, piece.sprites, false);
  std::vector<ClothingPiece> worn = _appliedClothes.value().items();
  worn.push_back(std::move(piece));
  _appliedClothes.Set(std::move(worn));
}

void CharacterInit::TakeOffWhatCovers(ClothingSlots slots) {
  std::vector<ClothingPiece> worn = _appliedClothes.value().items();
  const auto isInTheWay = [slots](const ClothingPiece& piece) { return Overlap(piece.clothingSlots, slots); };
  for (const ClothingPiece& piece : worn | std::views::reverse | std::views::filter(isInTheWay)) {
    // A piece comes off whole even if only part of it is in the way. If it covers slots A and B
    // and the new one needs B, undergarments go on A alone, and B is left for Wear to fill.
    GetSkeleton().ApplyClothing(Without(piece.clothingSlots, slots), _backing._defaultUndergarments, false);
    DropGarment(piece.templateAddress);
  }
  // Only after the loop, whose lazy view still reads this vector.
  std::erase_if(worn, isInTheWay);
  _appliedClothes.Set(std::move(worn));
}

void CharacterInit::DropGarment(const TemplateAddress& address) const {
  const Vector2 spot = sortingPosition() + Vector2(Random::Range(-kDropSpread, kDropSpread), -kDropBelow);
  ObjectInit* garment = Spawning::Spawn({spot, 0}, address, resolver());
  if (!garment) return;
  garment->SetSortingPosition(spot + garment->sortingData().bottomOffset, false);
  // Where it would lie over her tummy, she would seem to wear it still, and a touch on her would take it.
  KeptInSight tummy = PlaceOf(*this, nullptr, nullptr);
  // Without an active body collider, the area that PlaceOf gave stays in use.
  if (const Collider* body = bodyCollider(); body && body->isActiveAndEnabled()) tummy.area = body->bounds();
  Carrying::LetFallClearOf(*garment, tummy, commonArgs().sortingEventHandler);
}

void CharacterInit::ShowPutOn(Transform& fallbackParent, Vector2 position) {
  _applyClothingSound.PlayOnce();
  commonArgs().particlesPool.PlayParticleAtTransform(InFrontOr(fallbackParent), ParticleType::PoofParticle,
                                                     {.worldPosition = position, .duration = kPoofSeconds});
}

}  // namespace Vozira

/*
 * Enters this folder's components, interactables, properties, marker assets and save records into
 * the type registry that the caller passes in.
 */
#include "game/objects/register.h"

#include "game/objects/markers.h"
#include "game/objects/object_group.h"
#include "game/objects/particles_pool.h"
#include "game/objects/tutorial_id.h"
#include "game/objects/washable.h"
#include "game/objects/weighable.h"
#include "game/objects/wire_element.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterObjects(TypeRegistry& types) {
  types.AddComponents<InteractableObjectHolder, ObjectGroupForwarder, SurfaceForwarder, ParticlesPool>();
  types.Add<InteractableObjectBase, CustomInteractable>();
  types.Add<ISerializedInteractable, ObjectGroup, Washable, Weighable, WireElement>();
  types.AddAssets<SnapType, SurfaceType, ZoneTypeObject, LiquidType, LiquidContainerType, FloatersInLiquidType,
                  HologramType, ManyVariantsType, CharacterSnapType, TutorialId>();
  // Records are registered apart from the objects that write them. `EmptySaveData` serves
  // properties that keep the default `CreateSaveData`, so it is needed although no property is
  // listed with it.
  AddSaveRecords<EmptySceneObjectSaveData, CustomInteractable::SaveData, EmptySaveData, Washable::SaveData>(types);
}

}  // namespace Vozira

/*
 * Registers the laboratory's devices as interactable objects and their save records beside them,
 * so a new device needs an entry in both lists.
 */
#include "game/devices/lab/register.h"

#include "game/devices/lab/dna_editor.h"
#include "game/devices/lab/gravity_chamber.h"
#include "game/devices/lab/hologram_board.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterLab(TypeRegistry& types) {
  types.Add<InteractableObjectBase, DnaEditor, GravityChamber, HologramBoard>();
  AddSaveRecords<DnaEditor::SaveData, GravityChamber::SaveData, HologramBoard::SaveData>(types);
}

}  // namespace Vozira

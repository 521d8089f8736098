#include "game/devices/lab/register.h"

#include "game/devices/lab/dna_editor.h"
#include "game/devices/lab/gravity_chamber.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterLab(TypeRegistry& types) {
  types.Add<InteractableObjectBase, DnaEditor, GravityChamber>();
  AddSaveRecords<DnaEditor::SaveData, GravityChamber::SaveData>(types);
}

}  // namespace Vozira

#include "game/devices/lab/register.h"

#include "game/devices/lab/dna_editor.h"
#include "game/save/record_registry.h"

namespace Vozira {

void RegisterLab(TypeRegistry& types) {
  types.Add<InteractableObjectBase, DnaEditor>();
  AddSaveRecords<DnaEditor::SaveData>(types);
}

}  // namespace Vozira

#pragma once

#include <memory>
#include <string>

#include "game/objects/sorting_data.h"

namespace Vozira {

class ObjectInit;
struct ObjectInitArgs;

/// What designers set up for one interactive thing. Its holder owns it, and it builds the thing's running side. It may
/// hold run state, in its properties for one, so no two objects ever share one.
class InteractableObjectBase {
 public:
  using Init = ObjectInit;

  InteractableObjectBase() = default;
  InteractableObjectBase(const InteractableObjectBase&) = delete;
  InteractableObjectBase& operator=(const InteractableObjectBase&) = delete;
  virtual ~InteractableObjectBase() = default;

  /// An override calls this one too.
  virtual void Describe(Fields& fields);
  virtual std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) = 0;

  const SortingData& sortingData() const { return _sortingData; }
  void SetSortingData(const SortingData& sortingData) { _sortingData = sortingData; }
  float GetWidthForCharacterSelection() const { return _sortingData.size.x; }

  /// For messages. The holder sets it to its entity's name when it starts.
  std::string debugName;

 private:
  SortingData _sortingData;
};

}  // namespace Vozira

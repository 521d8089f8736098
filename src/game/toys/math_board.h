#pragma once

#include <array>
#include <memory>

#include "engine/text/text_mesh.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// A board with a slot for a number, one for a sign and one for another number. It shows what the tiles in them make,
/// or an idle face while a slot is empty or holds a tile that is no digit or sign.
class MathBoard final : public InteractableObjectBase {
 public:
  enum class MathSign { Add = 0, Subtract = 1 };

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  /// What the tile stands for, judged by where it comes from.
  Option<int> TryGetNumber(const ObjectInit& tile) const;
  Option<MathSign> TryGetMathSign(const ObjectInit& tile) const;
  static int CalculateResult(int firstNumber, int secondNumber, MathSign sign);

 private:
  friend class MathBoardInit;

  Handle<SnapperHolderForwarder> _firstNumber;
  Handle<SnapperHolderForwarder> _secondNumber;
  Handle<SnapperHolderForwarder> _mathSign;
  // The kind of tile that stands for each digit and sign.
  std::array<InteractableObjectHolderRef, 10> _digits;  ///< 0 first.
  InteractableObjectHolderRef _add;
  InteractableObjectHolderRef _subtract;
  Handle<TextMesh> _resultText;
  Handle<Entity> _idleFace;
};

/// The running side of a maths board. It remembers nothing: the tiles remember where they are.
class MathBoardInit final : public ObjectInit {
 public:
  MathBoardInit(MathBoard& board, const ObjectInitArgs& args);

 private:
  /// The first object in the slot, as the reading gives it.
  template <class T, class Read>
  static IRxVal<Option<T>> ReadSlot(SnapperHolder& slot, Read read);
  void Show(Option<int> first, Option<int> second, Option<MathBoard::MathSign> sign);

  MathBoard& _board;
};

}  // namespace Vozira

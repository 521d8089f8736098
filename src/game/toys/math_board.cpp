/*
 * Turns the tiles lying in three slots into a sum or difference on a text mesh. The init maps each
 * slot's list of snapped objects to an optional digit or sign, zips the three, and hands them to
 * Show, which picks between result and idle face. A tile's meaning comes from comparing its source
 * with the references that Describe binds. No result is stored, so each showing is worked out from
 * the values passed in.
 */
#include "game/toys/math_board.h"

#include "engine/content/fields.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

// Compares the source and not the object itself, so several tiles from one source all stand for
// the same digit or sign.
bool IsSameAs(const ObjectInit& object, const InteractableObjectHolderRef& example) {
  return object.GetSource() == example;
}

}  // namespace

void MathBoard::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_firstNumber", _firstNumber).Required();
  fields.Add("_secondNumber", _secondNumber).Required();
  fields.Add("_mathSign", _mathSign).Required();
  // The order matters: a name's index is the digit that TryGetNumber returns for it, so "_seven"
  // has to stay at index 7.
  static constexpr std::array kDigitNames{"_zero", "_one", "_two",   "_three", "_four",
                                          "_five", "_six", "_seven", "_eight", "_nine"};
  for (std::size_t digit = 0; digit < _digits.size(); ++digit) {
    fields.Add(kDigitNames[digit], _digits[digit]).Required();
  }
  fields.Add("_add", _add).Required();
  fields.Add("_subtract", _subtract).Required();
  fields.Add("_resultText", _resultText).Required();
  fields.Add("_idleFace", _idleFace).Required();
}

std::unique_ptr<ObjectInit> MathBoard::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<MathBoardInit>(*this, args);
}

// The digit is the index of the first match. Were one source bound to both 0 and 5, its tile would
// read as 5.
Option<int> MathBoard::TryGetNumber(const ObjectInit& tile) const {
  // Ones come first, as a designer lists them, and zero last.
  for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
    if (IsSameAs(tile, _digits[static_cast<std::size_t>(digit)])) return digit;
  }
  return None;
}

Option<MathBoard::MathSign> MathBoard::TryGetMathSign(const ObjectInit& tile) const {
  if (IsSameAs(tile, _add)) return MathSign::Add;
  if (IsSameAs(tile, _subtract)) return MathSign::Subtract;
  return None;
}

int MathBoard::CalculateResult(int firstNumber, int secondNumber, MathSign sign) {
  switch (sign) {
    case MathSign::Subtract: return firstNumber - secondNumber;
    case MathSign::Add: return firstNumber + secondNumber;
  }
  throw Exception("Unknown sign " + std::to_string(static_cast<int>(sign)));
}

MathBoardInit::MathBoardInit(MathBoard& board, const ObjectInitArgs& args) : ObjectInit(args), _board(board) {
  const auto number = [&board](const ObjectInit& tile) { return board.TryGetNumber(tile); };
  const auto sign = [&board](const ObjectInit& tile) { return board.TryGetMathSign(tile); };
  RxValOps::ZipSubscribe(ReadSlot<int>(Deref(board._firstNumber->GetProperty()), number),
                         ReadSlot<int>(Deref(board._secondNumber->GetProperty()), number),
                         ReadSlot<MathBoard::MathSign>(Deref(board._mathSign->GetProperty()), sign), tracker(),
                         [this](Option<int> first, Option<int> second, Option<MathBoard::MathSign> mathSign) {
                           Show(first, second, mathSign);
                         });
}

template <class T, class Read>
IRxVal<Option<T>> MathBoardInit::ReadSlot(SnapperHolder& slot, Read read) {
  // The reading is captured by copy, because the mapping outlives the constructor's local lambdas
  // that are passed in.
  return slot.currentlySnapped().Map([read](const SharedList<SnappedState>& snapped) -> Option<T> {
    // The empty check has to come before the index. Objects after the first are ignored.
    if (snapped.empty() || !snapped[0].holderData.snapperObject) return None;
    return read(*snapped[0].holderData.snapperObject);
  });
}

void MathBoardInit::Show(Option<int> first, Option<int> second, Option<MathBoard::MathSign> sign) {
  // A zero tile is a value and not None, so 0 + 0 shows "0". Results may be negative: 3, Subtract,
  // 7 shows "-4".
  const bool hasResult = first.isSome() && second.isSome() && sign.isSome();
  _board._idleFace->SetActive(!hasResult);
  _board._resultText->entity().SetActive(hasResult);
  if (hasResult) {
    _board._resultText->SetText(std::to_string(MathBoard::CalculateResult(*first, *second, *sign)));
  }
}

}  // namespace Vozira

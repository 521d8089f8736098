/*
 * Turns the flags that equal a chosen value into bare signals.
 */
#include "reactive/observable_ops.h"

namespace Quillkit::ObservableOps {

IRxObservable2<Unit> FilterBool(const IRxObservable2<bool>& o, bool emitWhenTrue) {
  return Observable::Derive<Unit>(o, [emitWhenTrue](bool event, const Emit<Unit>& emit) {
    // Repeats are kept: true, true, false emits twice when `emitWhenTrue` is set.
    if (event == emitWhenTrue) emit(Unit{});
  });
}

}  // namespace Quillkit::ObservableOps

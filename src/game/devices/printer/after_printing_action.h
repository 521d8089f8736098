#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/text/text_mesh.h"

namespace Vozira {

class ObjectInit;

/// What a printer does to each object that it has printed, given the printer's count.
class IAfterPrintingAction {
 public:
  virtual ~IAfterPrintingAction() = default;
  virtual void Describe(Fields&) {}
  virtual Task<> Invoke(Handle<ObjectInit> printed, int number) = 0;
};

/// Leaves the object as it is.
class AfterPrintingActionEmpty final : public IAfterPrintingAction {
 public:
  Task<> Invoke(Handle<ObjectInit>, int) override { co_return; }
};

/// Writes the count on an object that can show a number.
class AfterPrintingSetNumber final : public IAfterPrintingAction {
 public:
  Task<> Invoke(Handle<ObjectInit> printed, int number) override;
};

/// Shows a few texts one after another on the printer, then clears it.
class AfterPrintingChangeText final : public IAfterPrintingAction {
 public:
  void Describe(Fields& fields) override;
  Task<> Invoke(Handle<ObjectInit> printed, int number) override;

 private:
  std::vector<std::string> _textVariations;
  Handle<TextMesh> _textMesh;
  float _delay = 0.35f;  ///< Seconds of game time for each text.
};

}  // namespace Vozira

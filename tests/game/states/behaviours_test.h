#pragma once

#include "engine/text/register.h"
#include "engine/ui/register.h"
#include "support/snap_test.h"
#include "toolkit/register.h"

namespace Vozira {

/// A SnapTest that can look at its save, and meddle with it.
class BehavioursTest : public SnapTest {
 protected:
  BehavioursTest() {
    for (const auto add : {RegisterText, RegisterUi, RegisterToolkit}) add(types());
  }

  std::string SavedText() const { return resolver().CreateSaveFiles().mainSave.WriteToJson(); }

  /// Loads the scene again from its own save, with one piece of that replaced.
  void RestartWith(const SceneObjects& objects, std::string_view piece, std::string_view replacement) {
    std::string text = SavedText();
    text.replace(text.find(piece), piece.size(), replacement);
    Load(objects, {.mainSave = SaveFile::ReadFromJson(text, "Save_Global.dat")});
  }

  static void Snap(const ObjectInit& object, const ObjectInit& carrier) {
    EXPECT_TRUE(
        TrySnap(Deref(carrier.GetProperty<ICustomSnapperHolder>()), Deref(object.GetProperty<ICustomSnapper>()), true));
  }

  static std::vector<std::string> TakeNotes() { return std::exchange(notes(), {}); }
};

}  // namespace Vozira

#pragma once

#include <functional>
#include <vector>

#include "services/parents/page_box_group.h"
#include "services/parents/privo_seal.h"

namespace Brimvale {

/// The privacy page's box about the seal, with the seal inside it.
class PrivoPrivacySection final : public Component {
 public:
  static constexpr const char* kTemplate = "PrivoSection";

  void Describe(Fields& fields) override;
  /// Builds the section under `container`. `onVisibilityChanged` runs after its box has opened or closed, for as long
  /// as the section lasts. Null when the template is missing, which is logged.
  static PrivoPrivacySection* Instantiate(Entity& container, Handle<IKidLock> kidLock,
                                          std::function<void()> onVisibilityChanged);

  PopupPageBoxGroupSimple& box() const { return *_privoBoxGroup; }

 private:
  Handle<PopupPageBoxGroupSimple> _privoBoxGroup;
  std::vector<Handle<PrivoSeal>> _seals;
};

}  // namespace Brimvale

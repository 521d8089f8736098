#pragma once

#include "engine/content/template.h"
#include "services/parents/legal_pages.h"
#include "services/parents/page_box_group.h"

namespace Brimvale {

/// The questions that grown-ups ask, each a box whose answer opens under it.
class PopupFAQ final : public SubscriptionPagePopup {
 public:
  static constexpr float kBottomOffset = 50;  ///< Below the last box, so that it never touches the edge.

  void Describe(Fields& fields) override;
  SubscriptionPagePopupType GetPopupType() const override { return SubscriptionPagePopupType::FAQ; }
  void Initialize(const PageArgs& args, std::function<void()> onClose) override;

 private:
  AssetRef<Template> _boxGroupTemplate;
  Handle<Entity> _boxGroupRoot;
  std::vector<BoxGroupFilling> _boxGroups;  ///< In the order shown.
};

}  // namespace Brimvale

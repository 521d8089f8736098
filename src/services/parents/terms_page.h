#pragma once

#include "core/min_max.h"
#include "services/parents/legal_pages.h"

namespace Brimvale {

/// The terms of use, in fonts sized to the screen's shape, with links behind the gate.
class PopupToS final : public SubscriptionPagePopup {
 public:
  void Describe(Fields& fields) override;
  SubscriptionPagePopupType GetPopupType() const override { return SubscriptionPagePopupType::ToS; }
  void Initialize(const PageArgs& args, std::function<void()> onClose) override;

 private:
  MinMaxFloat _headerTextSize{55, 75};
  MinMaxFloat _titleTextSize{40, 55};
  MinMaxFloat _regularTextSize{35, 50};
  Handle<Text> _header;
  std::vector<Handle<Text>> _titles;
  std::vector<Handle<Text>> _regularText;
  std::vector<Handle<RichTextLinkHandler>> _allLinkHandles;
};

}  // namespace Brimvale

#pragma once

#include "engine/ui/text.h"
#include "services/parents/legal_pages.h"
#include "toolkit/ui/rich_text_link_handler.h"

namespace Brimvale {

/// The privacy policy: what the game keeps and sends, in fonts sized to the screen's shape, with links behind the gate
/// and a box about the seal.
class PopupPrivacyPolicy final : public SubscriptionPagePopup {
 public:
  void Describe(Fields& fields) override;
  SubscriptionPagePopupType GetPopupType() const override { return SubscriptionPagePopupType::PrivacyPolicy; }
  void Initialize(const PageArgs& args, std::function<void()> onClose) override;

 private:
  std::vector<Handle<Text>> _allTitles;
  std::vector<Handle<Text>> _allRegularText;
  std::vector<Handle<Text>> _allAdditionalText;
  Handle<Entity> _privoContainer;  ///< Where the box about the seal goes.
  MinMaxInt _titleSizes{42, 52};
  MinMaxInt _textSizes{37, 47};
  MinMaxInt _additionalTextSizes{35, 45};
  std::vector<Handle<RichTextLinkHandler>> _allLinkHandles;
};

}  // namespace Brimvale

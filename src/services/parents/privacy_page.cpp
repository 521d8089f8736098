/*
 * Sets up the privacy policy page: font sizes, the box about the seal and the gated links. The
 * base class is initialized first, then the page adds its own parts from the same `args`.
 */
#include "services/parents/privacy_page.h"

#include "engine/content/fields.h"
#include "services/parents/privo_privacy_section.h"

namespace Brimvale {
void PopupPrivacyPolicy::Describe(Fields& fields) {
  SubscriptionPagePopup::Describe(fields);
  fields.Add("_allTitles", _allTitles);
  fields.Add("_allRegularText", _allRegularText);
  fields.Add("_allAdditionalText", _allAdditionalText);
  fields.Add("_privoContainer", _privoContainer).Required();
  fields.Add("_titleSizes", _titleSizes);
  fields.Add("_textSizes", _textSizes);
  fields.Add("_additionalTextSizes", _additionalTextSizes);
  fields.Add("_allLinkHandles", _allLinkHandles);
}

void PopupPrivacyPolicy::Initialize(const PageArgs& args, std::function<void()> onClose) {
  SubscriptionPagePopup::Initialize(args, std::move(onClose));
  // The ratio picks a point between the two sizes: with the default 42 to 52, a ratio of 0.5 gives
  // titles of 47.
  SetFontSizes(_allTitles, static_cast<float>(_titleSizes.Lerp(args.relativeAspectRatio)));
  SetFontSizes(_allRegularText, static_cast<float>(_textSizes.Lerp(args.relativeAspectRatio)));
  SetFontSizes(_allAdditionalText, static_cast<float>(_additionalTextSizes.Lerp(args.relativeAspectRatio)));
  // The result is not needed: without the template the page simply has no such box.
  PrivoPrivacySection::Instantiate(*_privoContainer, args.kidLock, [this] { OnVisibilityChanged(); });
  OpenLinksBehindGate(_allLinkHandles, args.kidLock);
}

}  // namespace Brimvale

#include "services/parents/privacy_page.h"

#include "engine/content/fields.h"
#include "services/parents/links_library.h"

namespace Brimvale {
namespace {

void SetFontSize(const std::vector<Handle<Text>>& labels, const MinMaxInt& sizes, float t) {
  for (const Handle<Text>& label : labels) label->SetFontSize(static_cast<float>(sizes.Lerp(t)));
}

}  // namespace

void PopupPrivacyPolicy::Describe(Fields& fields) {
  SubscriptionPagePopup::Describe(fields);
  fields.Add("_allTitles", _allTitles);
  fields.Add("_allRegularText", _allRegularText);
  fields.Add("_allAdditionalText", _allAdditionalText);
  fields.Add("_seals", _seals);
  fields.Add("_titleSizes", _titleSizes);
  fields.Add("_textSizes", _textSizes);
  fields.Add("_additionalTextSizes", _additionalTextSizes);
  fields.Add("_allLinkHandles", _allLinkHandles);
}

void PopupPrivacyPolicy::Initialize(const PageArgs& args, std::function<void()> onClose) {
  SubscriptionPagePopup::Initialize(args, std::move(onClose));
  SetFontSize(_allTitles, _titleSizes, args.relativeAspectRatio);
  SetFontSize(_allRegularText, _textSizes, args.relativeAspectRatio);
  SetFontSize(_allAdditionalText, _additionalTextSizes, args.relativeAspectRatio);
  for (const Handle<PrivoSeal>& seal : _seals) seal->Init(args.kidLock);
  for (const Handle<RichTextLinkHandler>& links : _allLinkHandles) {
    tracker().Track(links->onLinkClicked().Subscribe([kidLock = args.kidLock](const std::string& id) {
      if (const Option<std::string> address = LinksLibrary::GetLinkFromLinkId(id)) {
        OpenAddressBehindGate(kidLock, *address);
      }
    }));
  }
}

}  // namespace Brimvale

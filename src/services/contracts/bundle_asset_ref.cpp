/*
 * Turns a content field into an address, completing a bare name and, under a content check,
 * complaining about a file that is not there.
 */
#include "services/contracts/bundle_asset_ref.h"

#include "engine/content/content.h"

namespace Brimvale {

TemplateAddress ReadAddress(const FieldValue& value) {
  std::string address = value.isObject() ? value["_address"].AsText() : value.AsText();
  if (address.empty()) return {};
  // Only the part after the last slash counts, so "a.b/cup" becomes "a.b/cup.json". Without a
  // slash, npos + 1 wraps to 0 and the whole text is searched.
  if (address.find('.', address.rfind('/') + 1) == address.npos) address += ".json";
  if (value.context().validates && !Use<Content>().Exists(address)) value.Complain("there is no `" + address + "`");
  return {address};
}

}  // namespace Brimvale

#pragma once

#include "engine/content/content_check.h"
#include "engine/content/content_source.h"
#include "services/language/language_tables.h"

namespace Brimvale {

/// Every key has one text in each supported language, a hash of its own, and only characters that the fonts can draw.
class TranslationsRule final : public ContentRule {
 public:
  bool Claims(std::string_view path) const override { return IsInFolder(path, kLanguageFolder); }
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Brimvale

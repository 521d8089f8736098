#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

namespace Engine {

class Content;

/// A demand that no single template or data asset can check for itself, such as that every text is translated. A folder
/// adds its own along with its types: `types.Add<ContentRule, TranslationsRule>()`.
class ContentRule {
 public:
  virtual ~ContentRule() = default;

  /// Claims a JSON file of another form than templates and data assets, which this rule then has to check.
  virtual bool Claims(std::string_view /*path*/) const { return false; }

  /// One line for each mistake, beginning with its file.
  virtual std::vector<std::string> Check(Content& content) const = 0;
};

/// Every mistake in the mounted content, each once. The rules run only when the files are sound one by one, so a rule
/// can load whatever it likes.
std::vector<std::string> CheckAllContent(Content& content);

}  // namespace Engine

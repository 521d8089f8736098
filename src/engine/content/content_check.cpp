/*
 * Checks the mounted content in two passes. The first checks the listed JSON files one by one,
 * leaving out the manifest and files that a rule claims. Only if it finds nothing does the second
 * run the registered rules, made afresh for each call, over the content as a whole.
 */
#include "engine/content/content_check.h"

#include "engine/content/archive.h"
#include "engine/content/content.h"

namespace Engine {
namespace {

using Rules = std::vector<std::unique_ptr<ContentRule>>;

Rules MakeRules(const TypeRegistry& types) {
  Rules rules;
  for (const std::string& name : types.Names(typeid(ContentRule))) rules.push_back(types.Make<ContentRule>(name));
  return rules;
}

/// A mistake in a shared file is found again in each file that uses it.
void AddNew(std::vector<std::string>& mistakes, std::vector<std::string> found) {
  for (std::string& mistake : found) {
    if (std::ranges::find(mistakes, mistake) == mistakes.end()) mistakes.push_back(std::move(mistake));
  }
}

}  // namespace

std::vector<std::string> CheckAllContent(Content& content) {
  const Rules rules = MakeRules(content.types());
  std::vector<std::string> mistakes;
  for (const std::string& path : content.List("")) {
    const bool isClaimed = std::ranges::any_of(rules, [&](const auto& rule) { return rule->Claims(path); });
    if (path.ends_with(".json") && path != kManifestFile && !isClaimed) AddNew(mistakes, content.Check(path));
  }
  if (!mistakes.empty()) return mistakes;

  for (const auto& rule : rules) {
    // A rule that throws adds one line, its message, and the rules after it still run.
    try {
      AddNew(mistakes, rule->Check(content));
    } catch (const std::exception& error) {
      AddNew(mistakes, {error.what()});
    }
  }
  return mistakes;
}

}  // namespace Engine

// Loads every packed scene, template and data asset with the game's own types, and prints each mistake.
#include "app/register_types.h"
#include "engine/content/archive.h"
#include "engine/content/content.h"
#include "engine/content/content_check.h"
#include "engine/scene/runtime.h"

namespace Vozira {
namespace {

std::vector<std::string> FindMistakes(const std::filesystem::path& packedFolder) {
  try {
    const Runtime runtime;
    Content& content = Use<Content>();
    RegisterTypes(content.types());
    MountPackedContent(content, packedFolder);
    return CheckAllContent(content);
  } catch (const std::exception& error) {
    return {error.what()};
  }
}

}  // namespace
}  // namespace Vozira

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "Usage: check_content PACKED_FOLDER\n");
    return EXIT_FAILURE;
  }
  const std::vector<std::string> mistakes = Vozira::FindMistakes(argv[1]);
  for (const std::string& mistake : mistakes) fmt::print(stderr, "{}\n", mistake);
  return mistakes.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

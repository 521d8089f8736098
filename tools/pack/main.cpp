/*
 * The command line fills the options, the packer runs against a cache of rendered results, and the
 * cache is pruned once packing has succeeded. An exception on the way is printed to stderr and
 * becomes a failing exit status.
 */
#include <CLI/CLI.hpp>

#include "pack/files.h"
#include "pack/packer.h"

int main(int argc, char** argv) {
  Pack::Options options;
  std::filesystem::path cacheFolder;
  std::filesystem::path self = argv[0];

  CLI::App app("Renders the art and sounds of a content folder and packs it into resources and bundles.");
  app.add_option("content", options.content, "The folder of sources")->required()->check(CLI::ExistingDirectory);
  app.add_option("output", options.output, "The folder to write to")->required();
  app.add_option("--cache", cacheFolder, "Where to keep what has been rendered")->required();
  app.add_option("--font", options.fonts, "A font to add to the resources")->check(CLI::ExistingFile);
  app.add_option("--build-target", options.buildTarget, "The platform that the manifest names");
  // An option on the command line wins over the environment variable.
  app.add_option("--build-time", options.buildTime, "The manifest's time stamp")->envname("SOURCE_DATE_EPOCH");
  app.add_option("--icon", options.icon, "Also write the app's icon here, for the desktop");
  app.add_option("--jobs", options.jobs, "How many sources to render at once (0: one per core)");
  // The macro returns from `main` on bad arguments and on `--help`, so nothing below runs with
  // unchecked options.
  CLI11_PARSE(app, argc, argv);

  try {
    // A changed packer may render differently, so its own bytes are the cache's version.
    Pack::Cache cache(cacheFolder, std::filesystem::exists(self) ? Pack::Hash(Pack::ReadFile(self)) : "");
    Pack::PackContent(options, cache);
    // This stands after the packing, so that a run that throws skips it.
    cache.Prune();
    if (cache.madeCount() > 0) fmt::print("Rendered {} drawings, sounds and atlas pages.\n", cache.madeCount());
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
}

/*
 * Runs a script against the headless app from the command line. The options fill an Arguments,
 * from which Run builds the files, the app and the player that plays the script. What shapes the
 * app is set before Play, because Play is what starts it. Failures come back as text and an exit
 * status.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "engine/system/folder_file_system.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

/// What the command line asks for. An empty text leaves the headless app's own choice.
struct Arguments {
  // A path, or `-` for standard input.
  std::string script;
  std::string dataFolder;
  std::string size;
  std::string language;
  std::string date;
  std::string scene;
  std::uint64_t seed = 1;
  bool verbose = false;
};

// The parser keeps references to these fields and writes them in parse, so `arguments` must
// outlive it. Options not given leave the defaults above.
void Declare(CLI::App& parser, Arguments& arguments) {
  parser.add_option("script", arguments.script, "One command a line; - reads standard input")->required();
  parser.add_option("--data-dir", arguments.dataFolder, "Keep the app's files here, not in memory");
  parser.add_option("--size", arguments.size, "Of the screen; 1280x720 unless given");
  parser.add_option("--seed", arguments.seed, "Of all that is random; 1 unless given");
  parser.add_option("--language", arguments.language, "The system's, as a code such as ru; en unless given");
  parser.add_option("--date", arguments.date, "The local time at the start; 2025-06-04T10:00 unless given");
  parser.add_option("--scene", arguments.scene, "Begin with this scene of the resources");
  parser.add_flag("--verbose", arguments.verbose, "Print every line that is logged");
}

std::unique_ptr<IFileSystem> OpenFiles(const std::string& folder) {
  // Without a folder the files live in memory and vanish with the process, so each run begins with
  // none.
  if (folder.empty()) return std::make_unique<MemoryFileSystem>();
  return std::make_unique<FolderFileSystem>(folder);
}

void SetUp(HeadlessApp& app, const Arguments& arguments) {
  app.SetSeed(arguments.seed);
  if (!arguments.scene.empty()) app.SetFirstScene(arguments.scene);
  if (!arguments.size.empty()) app.platform().screen().SetSize(ParseScreenSize(arguments.size));
  if (!arguments.language.empty()) app.platform().SetLanguage(arguments.language);
  if (!arguments.date.empty()) app.platform().clock().SetLocalTime(ParseDate(arguments.date));
}

void Run(const Arguments& arguments, const Vocabulary& vocabulary) {
  std::ifstream file;
  if (arguments.script != "-") {
    // A directory is refused by name because on some systems it opens like a file and fails only
    // when read.
    if (std::filesystem::is_directory(arguments.script) || !file.rdbuf()->open(arguments.script, std::ios::in)) {
      throw ArgumentError(fmt::format("Cannot read `{}`", arguments.script));
    }
  }
  // Built after the script has been opened, so a wrong path fails before there is any app.
  HeadlessApp app(OpenFiles(arguments.dataFolder));
  SetUp(app, arguments);
  // With `-` the file was never opened, which is how standard input gets chosen.
  Player(app, vocabulary, std::cout, arguments.verbose).Play(file.is_open() ? file : std::cin, arguments.script);
}

}  // namespace
}  // namespace Vozira::Play

int main(int argc, char** argv) {
  using namespace Vozira::Play;
  // Comes before the parser because its help text goes into the footer.
  const Vocabulary vocabulary = Vocabulary::Full();
  CLI::App parser("Plays a script against the real app, on a fixed clock and without a display.", "play");
  parser.footer(fmt::format("{}\n{}", vocabulary.Help(), kTargetHelp));
  Arguments arguments;
  Declare(parser, arguments);
  try {
    parser.parse(argc, argv);
    Run(arguments, vocabulary);
    return EXIT_SUCCESS;
  } catch (const CLI::ParseError& error) {
    return parser.exit(error);
  } catch (const std::exception& error) {
    std::cerr << Brimvale::DescribeException(error) << '\n';
    return EXIT_FAILURE;
  }
}

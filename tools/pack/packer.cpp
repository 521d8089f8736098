#include "pack/packer.h"

#include <set>

#include "engine/content/archive_format.h"
#include "pack/atlas.h"
#include "pack/bundles.h"
#include "pack/jobs.h"
#include "pack/sound.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanFile = "bundles.json";
constexpr const char* kAtlasPlanFile = "atlases.json";
constexpr const char* kStylesheetFile = "style.css";
constexpr const char* kIconFile = "icon.png";

/// What goes into the resources or into one bundle.
struct Contents {
  Files files;
  Sheets sheets;
  std::map<std::string, std::string> atlasOfSheet;  ///< Where atlases.json names one.

  /// A place for the bytes of a file, which stays where it is while others are added.
  std::string& Reserve(const std::string& path) {
    const auto [file, added] = files.try_emplace(path);
    if (!added) throw Error("two sources would become {}", path);
    return file->second;
  }
};

using Archives = std::map<std::string, Contents>;

std::string Take(Files& sources, const char* path) {
  Files::node_type file = sources.extract(path);
  if (!file) throw Error("{} is missing", path);
  return std::move(file.mapped());
}

/// The work that turns one source into its part of an archive.
std::function<void()> Convert(const std::string& path, const std::string& source, const std::string& stylesheet,
                              Contents& contents, Cache& cache) {
  const auto renamed = [&](const char* extension) { return fs::path(path).replace_extension(extension).string(); };
  if (path.ends_with(".png.svg")) {
    return [&, &png = contents.Reserve(renamed(""))] {
      png = cache.Get("picture" + stylesheet + source, [&] { return RenderPicture(source, stylesheet); });
    };
  }
  if (path.ends_with(".svg")) {
    return [&, &sprites = contents.sheets[renamed(".sheet")]] {
      const auto render = [&] { return EncodeSprites(RenderSprites(source, stylesheet)); };
      sprites = DecodeSprites(cache.Get("sprites" + stylesheet + source, render));
    };
  }
  if (path.ends_with(".sound")) {
    return [&, &wave = contents.Reserve(renamed(".wav"))] {
      wave = cache.Get("sound" + source, [&] { return RenderSound(SoundRecipe::Parse(source)); });
    };
  }
  return [&, &copy = contents.Reserve(path)] { copy = source; };
}

/// Without the file, every group is empty.
FolderPlan ReadPlan(Files& sources, const char* file, std::string_view what, bool required) {
  const std::string text = required || sources.contains(file) ? Take(sources, file) : "{}";
  return At(file, [&] { return FolderPlan(text, what); });
}

/// Each entry of the atlases' plan must hold a drawing, so that a misspelt folder does not go unseen.
void CheckAtlasPlan(const FolderPlan& atlases, const Files& sources) {
  std::set<std::string> used;
  for (const auto& [path, source] : sources) {
    if (path.ends_with(".svg") && !path.ends_with(".png.svg")) used.insert(atlases.EntryOf(path));
  }
  for (const auto& [entry, atlas] : atlases.entries()) {
    if (!used.contains(entry))
      At(kAtlasPlanFile, [&] { At(atlas, [&] { throw Error("`{}` holds no drawing", entry); }); });
  }
}

/// Builds the atlases, each of the sheets that share it, wherever they lie. An atlas of a bundle's sheets alone lies in
/// that bundle, since the app loads every bundle before it uses any; one that the resources have a part in lies there,
/// since they are there without the bundles.
void BuildAtlases(Archives& archives, Cache& cache) {
  std::map<std::string, Sheets> sheetsByAtlas;
  std::map<std::string, std::string> archiveOfSheet;
  std::map<std::string, std::string> archiveOfPages;
  for (auto& [archive, contents] : archives) {
    for (auto& [path, sprites] : contents.sheets) {
      const auto named = contents.atlasOfSheet.find(path);
      const std::string& atlas = named == contents.atlasOfSheet.end() ? archive : named->second;
      sheetsByAtlas[atlas][path] = std::move(sprites);
      archiveOfSheet[path] = archive;
      const auto [home, added] = archiveOfPages.try_emplace(atlas, archive);
      if (archive == kResources) home->second = archive;
    }
  }
  for (const auto& [atlas, sheets] : sheetsByAtlas) {
    for (auto& [path, bytes] : BuildAtlas(atlas, sheets, cache)) {
      const auto sheet = archiveOfSheet.find(path);
      archives[sheet == archiveOfSheet.end() ? archiveOfPages.at(atlas) : sheet->second].Reserve(path) =
          std::move(bytes);
    }
  }
}

Archives ConvertSources(Files sources, Cache& cache, unsigned threadCount) {
  const FolderPlan plan = ReadPlan(sources, kPlanFile, "a bundle", true);
  const FolderPlan atlases = ReadPlan(sources, kAtlasPlanFile, "an atlas", false);
  const std::string stylesheet = Take(sources, kStylesheetFile);
  CheckAtlasPlan(atlases, sources);

  Archives archives;
  Jobs jobs;
  for (const auto& [path, source] : sources) {
    Contents& contents = archives[plan.GroupOf(path, kResources)];
    if (const std::string atlas = atlases.GroupOf(path, ""); !atlas.empty()) {
      contents.atlasOfSheet[fs::path(path).replace_extension(".sheet").string()] = atlas;
    }
    jobs.push_back([path, convert = Convert(path, source, stylesheet, contents, cache)] { At(path, convert); });
  }
  RunInParallel(jobs, threadCount);
  BuildAtlases(archives, cache);
  return archives;
}

void WriteBundles(const Archives& bundles, const Options& options) {
  const fs::path folder = options.output / Engine::kBundlesFolder;
  const fs::path manifestFile = folder / Engine::kManifestFile;
  ManifestWriter manifest;
  for (const auto& [name, contents] : bundles) {
    const std::string archive = Engine::EncodeArchive(contents.files);
    WriteFile(folder / name, archive);
    manifest.Add(name, contents.files, archive);
  }
  WriteFile(manifestFile, manifest.Write(options.buildTarget, options.buildTime));

  for (const fs::path& file : fs::directory_iterator(folder)) {
    if (file != manifestFile && !bundles.contains(file.filename())) fs::remove(file);
  }
}

}  // namespace

void PackContent(const Options& options, Cache& cache) {
  Archives archives = ConvertSources(ReadTree(options.content), cache, options.jobs);

  Contents resources = std::move(archives[std::string(kResources)]);
  archives.erase(std::string(kResources));
  for (const fs::path& font : options.fonts) resources.Reserve("fonts" / font.filename()) = ReadFile(font);

  if (!options.icon.empty()) {
    const auto icon = resources.files.find(kIconFile);
    if (icon == resources.files.end()) throw Error("{} is missing", kIconFile);
    WriteFile(options.icon, icon->second);
  }
  WriteFile(options.output / Engine::kResourcesFile, Engine::EncodeArchive(resources.files));
  WriteBundles(archives, options);
}

}  // namespace Pack

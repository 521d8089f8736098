#include "pack/packer.h"

#include "engine/content/archive_format.h"
#include "pack/atlas.h"
#include "pack/bundles.h"
#include "pack/jobs.h"
#include "pack/sound.h"

namespace Pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanFile = "bundles.json";
constexpr const char* kStylesheetFile = "style.css";
constexpr const char* kIconFile = "icon.png";

/// What goes into the resources or into one bundle.
struct Contents {
  Files files;
  Sheets sheets;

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

Archives ConvertSources(Files sources, Cache& cache) {
  const std::string planText = Take(sources, kPlanFile);
  const BundlePlan plan = At(kPlanFile, [&] { return BundlePlan(planText); });
  const std::string stylesheet = Take(sources, kStylesheetFile);

  Archives archives;
  Jobs jobs;
  for (const auto& [path, source] : sources) {
    Contents& contents = archives[plan.ArchiveOf(path)];
    jobs.push_back([path, convert = Convert(path, source, stylesheet, contents, cache)] { At(path, convert); });
  }
  RunInParallel(jobs);

  for (auto& [name, contents] : archives) {
    for (auto& [path, bytes] : BuildAtlas(name, contents.sheets, cache)) contents.Reserve(path) = std::move(bytes);
  }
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
  Archives archives = ConvertSources(ReadTree(options.content), cache);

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

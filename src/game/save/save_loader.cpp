/*
 * Pairs the records of a save with the objects that will take their state. An attempt needs its
 * three steps in order: it matches scene records to holders and groups the others by template
 * address, loads templates for those groups, and then makes an instance for each record whose
 * template was loaded. The first and last steps share the list of results and one count, which
 * drives the loading screen and also keeps the parked groups apart. An exception on the way
 * destroys the instances made so far, and its text is returned instead.
 */
#include "game/save/save_loader.h"

#include "core/log.h"
#include "core/log_time_scope.h"
#include "engine/content/template.h"
#include "engine/scene/transform_exts.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira::SaveLoader {
namespace {

constexpr float kParkingSpacing = 5;
constexpr float kSpawnedProgress = 0.99f;

using HoldersById = OrderedMap<StaticObjectId, std::vector<InteractableObjectHolder*>>;

HoldersById IndexSceneHolders(std::span<InteractableObjectHolder* const> sceneHolders) {
  HoldersById holders;
  for (InteractableObjectHolder* holder : sceneHolders) {
    for (const StaticObjectId& id : holder->GetSource().AsSceneObjectId()) holders[id].push_back(holder);
  }
  // A shared id is reported but does not stop the load: `Partition` takes the first of the
  // namesakes, in the order of `sceneHolders`.
  for (const auto& [id, namesakes] : holders) {
    if (namesakes.size() == 1) continue;
    std::string paths;
    for (const InteractableObjectHolder* holder : namesakes) paths += "\n   " + DebugPath(holder->transform());
    Log::Error(FormatText("Multiple static objects with the same id: `{}`:{}.", id, paths));
  }
  return holders;
}

/// One attempt to find or make the holders of a save.
class Attempt {
 public:
  Attempt(const SaveFiles& saveFiles, ILoadingScreen& loadingScreen)
      : _records(saveFiles.all()), _loadingScreen(loadingScreen) {}

  /// Pairs the records of scene objects, and groups the others by template.
  void Partition(const HoldersById& sceneHolders) {
    const LogTimeScope scope("LoadAndSpawnSavedObjects.partitioning");
    for (const SaveDataPtr& record : _records) {
      const ObjectLocation& location = Deref(record).GetLocation();
      if (const SpawnableLocation* spawnable = location.AsSpawnable()) {
        _groups[spawnable->templateAddress].push_back(record);
        // Skips `Advance`, since these records are counted later, once for their whole group.
        continue;
      }
      // A record whose object is no longer in the scene gets no result, but it still counts as
      // progress.
      if (const auto* holders = sceneHolders.Find(location.AsScene()->objectId)) {
        _results.push_back({record, holders->front()});
      }
      Advance();
    }
  }

  /// Only those that the save names, so that a start does not pay for the others.
  void LoadTemplates(const BundleManager::Initialized& bundleManager, std::span<const std::string> bundles) {
    const LogTimeScope scope("LoadAndSpawnSavedObjects.LocalBundles", true);
    for (const auto& [address, records] : _groups) {
      const Option<std::string> bundle = bundleManager.GetBundleNameForAsset(address.v);
      // A group passed over here stays without a template, so `InstantiateGroups` logs its address
      // and makes nothing for its records.
      if (!bundle || std::ranges::count(bundles, *bundle) == 0) continue;
      for (const AssetRef<Template>& source : bundleManager.Load<Template>(address.v)) {
        // `InstantiateGroup` requires a holder on each instance, so a template without one is
        // treated as not loaded.
        if (source->HasComponent<InteractableObjectHolder>()) _templates[address] = source;
      }
    }
  }

  void InstantiateGroups() {
    // Until now only scene records were counted, so the difference is the number of records in
    // groups: with 10 records, 4 of them of scene objects, it is 6.
    const LogTimeScope scope(
        FormatText("LoadAndSpawnSavedObjects.instantiating groups {}, items={}allDynamicTemplatesLoaded={}",
                   _groups.size(), _records.size() - _spawnedCount, _templates.size()),
        true);
    for (const auto& [address, records] : _groups) {
      if (const AssetRef<Template>* source = _templates.Find(address)) {
        InstantiateGroup(**source, records);
      } else {
        Log::Error(FormatText("Failed loading asset from address: `{}` .", address));
      }
      Advance();
    }
  }

  /// They would otherwise be adopted by the next house, and saved with it.
  void DestroyInstances() const {
    for (const Handle<Entity>& instance : _instances) {
      if (instance) instance->DestroyNow();
    }
  }

  std::vector<SpawnResult> TakeResults() { return std::move(_results); }

 private:
  void InstantiateGroup(const Template& source, const std::vector<SaveDataPtr>& records) {
    // Each group gets its own column, because the count grows after each one. After 4 scene
    // records the first group stands 20 from the origin in x and the second 25, and the instances
    // within a group are 5 apart in y.
    Vector3 place(kParkingOrigin + _spawnedCount * kParkingSpacing, kParkingOrigin, 0);
    for (const SaveDataPtr& record : records) {
      Entity& instance = source.Instantiate({.position = place, .rotation = RotationZ(0)});
      // Noted before the holder is required, so that an instance on which that throws is destroyed
      // as well.
      _instances.emplace_back(instance);
      _results.push_back({record, instance.RequireComponent<InteractableObjectHolder>()});
      place.y += kParkingSpacing;
    }
  }

  // A group has at least one record, so the count cannot pass the total, but it may stop short: 4
  // scene records and 6 others in two groups end at 6 of 10.
  void Advance() { _loadingScreen.SetSpawnProgress(++_spawnedCount, static_cast<unsigned>(_records.size())); }

  std::vector<SaveDataPtr> _records;
  ILoadingScreen& _loadingScreen;
  unsigned _spawnedCount = 0;  ///< One for each record of a scene object, and one for each group.
  OrderedMap<TemplateAddress, std::vector<SaveDataPtr>> _groups;
  OrderedMap<TemplateAddress, AssetRef<Template>> _templates;
  std::vector<Handle<Entity>> _instances;
  std::vector<SpawnResult> _results;
};

}  // namespace

Either<std::string, std::vector<SpawnResult>> LoadAndSpawnSavedObjects(
    const SaveFiles& saveFiles, std::span<InteractableObjectHolder* const> sceneHolders, ILoadingScreen& loadingScreen,
    const BundleManager::Initialized& bundleManager, std::span<const std::string> bundlesToLoad) {
  const LogTimeScope scope("LoadAndSpawnSavedObjects", true);
  Attempt attempt(saveFiles, loadingScreen);
  try {
    attempt.Partition(IndexSceneHolders(sceneHolders));
    attempt.LoadTemplates(bundleManager, bundlesToLoad);
    attempt.InstantiateGroups();
  } catch (const std::exception& failure) {
    attempt.DestroyInstances();
    return ToText(failure);
  }
  loadingScreen.SetGoalProgress(kSpawnedProgress);
  return attempt.TakeResults();
}

}  // namespace Vozira::SaveLoader

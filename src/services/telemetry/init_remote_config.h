#pragma once

#include "toolkit/components/fetch_instance_scene_behaviour.h"

namespace Brimvale {

/// Fetches the remote values, once for each launch, and hands them to `RemoteConfig`. After a failure the defaults
/// hold.
class InitRemoteConfig final : public FetchInstanceSceneBehaviour<InitRemoteConfig> {
 public:
  static constexpr int REFRESH_CACHE_AFTER_MINUTES = 5;

  void OnStart() override;

 private:
  Routine Fetch() override;
  void OnFetched() override;
};

}  // namespace Brimvale

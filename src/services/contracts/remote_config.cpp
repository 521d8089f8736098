/*
 * Builds the configuration readers on top of two sources, the shipped defaults and a future of
 * fetched values. Each read picks its source through currentValues, so readers switch over by
 * themselves once the future completes with values. The fetch hands those over through a promise
 * kept for the app, which ImplWithRemote listens to.
 */
#include "services/contracts/remote_config.h"

#include "core/app_local.h"

namespace Brimvale {

// Members are initialized in the order of their declaration. _remoteFetched has to precede
// _initialized, which is derived from it.
IRemoteConfig::IRemoteConfig(Future<Fetched> remoteFetched)
    : _defaultValues(RemoteConfig::LocalConfigValues::LoadDefaultConfig()),
      _remoteFetched(std::move(remoteFetched)),
      _initialized(_remoteFetched.DiscardValue()),
      _string(MakeReader(&IRemoteValues::GetString)),
      _bool(MakeReader(&IRemoteValues::GetBool)),
      _long(MakeReader(&IRemoteValues::GetLong)) {}

template <class T>
ConfigValue<T> IRemoteConfig::MakeReader(Reading<T> reading) const {
  // In the order that ConfigValue expects: unreliable, local, remote. The functions capture
  // `this`, which ties them to this object's address.
  return {[this, reading](const std::string& key) { return (currentValues().*reading)(key); },
          [this](const std::string& key) { return _defaultValues.Get<T>(key); },
          [this, reading](const std::string& key) { return ReadWhenFetched(reading, key); }};
}

// The key is taken by value, because the coroutine is suspended until the fetch is done and a
// reference could dangle by then.
template <class T>
Task<Option<T>> IRemoteConfig::ReadWhenFetched(Reading<T> reading, std::string key) const {
  co_await ToTask(_initialized);
  try {
    co_return (currentValues().*reading)(key);
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Reading the remote value of key={0} failed: {1}", key, failure));
    co_return None;
  }
}

// A pending fetch and one completed with None both lead to the defaults. The returned reference
// outlives the local copy, since _remoteFetched still shares the fetched values.
const IRemoteValues& IRemoteConfig::currentValues() const {
  const Fetched fetched = _remoteFetched.CurrentValue().GetOrDefault();
  if (fetched) return **fetched;
  return _defaultValues;
}

namespace RemoteConfig {
namespace {

using FetchedValues = std::shared_ptr<const IRemoteFetched>;
using HandOver = Promise<FetchedValues>;

}  // namespace

ImplWithRemote::ImplWithRemote()
    : IRemoteConfig(ImplInit::instance().Map([](const FetchedValues& values) { return Fetched(values); })) {}

// The future is completed from the start with None, so remote reads give the defaults at once
// instead of waiting.
ImplWithoutRemote::ImplWithoutRemote() : IRemoteConfig(Future<Fetched>::CreateCompleted()) {}

void ImplInit::Init(FetchedValues remoteFetched) { AppLocal<HandOver>().Complete(std::move(remoteFetched)); }

// Init and this use the same promise, so either may come first.
Future<FetchedValues> ImplInit::instance() { return AppLocal<HandOver>().future(); }

const IRemoteConfig& instance() { return AppLocal<ImplWithRemote>(); }

}  // namespace RemoteConfig
}  // namespace Brimvale

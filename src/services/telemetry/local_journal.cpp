/*
 * Keeps events, log lines, failures and attribution calls as JSON lines in one string in memory,
 * and writes that string whole to one file. The recording methods go through `Append`, which
 * stamps the time, marks the text dirty and trims it. `Flush` writes nothing until
 * `CheckDependencies` has taken over the earlier file, so records made before that wait in memory.
 */
#include "services/telemetry/local_journal.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/scene/runtime.h"
#include "engine/system/json.h"
#include "engine/system/platform.h"

namespace Brimvale {
namespace {

/// A failure that repeats in every frame costs one write in this time.
constexpr float kFailureFlushSeconds = 1;

}  // namespace

Task<DependencyStatus> LocalJournal::CheckDependencies() {
  co_await Yield(Phase::TimeUpdate);
  IFileSystem& files = Platform::Current().files();
  if (files.Exists(kFile)) {
    const std::string earlier = files.Read(kFile);
    // Earlier lines go before those already recorded in this run. A last line without its line
    // break is cut off; with no line break at all, `npos + 1` is 0 and nothing is taken over.
    _lines.insert(0, earlier, 0, earlier.rfind('\n') + 1);
    DropOldest();
  } else {
    files.Write(kFile, "");
  }
  _isOpen = true;
  co_return DependencyStatus::Available;
}

void LocalJournal::LogEvent(const std::string& name, const Analytics::Parameters& parameters) {
  Json record{{"event", name}};
  for (const auto& [key, value] : parameters)
    std::visit([&](const auto& held) { record["params"][key] = held; }, value);
  Append(std::move(record));
  // No frame follows a pause, and this event may be the answer to it.
  if (Runtime::Current().isPaused()) Flush();
}

void LocalJournal::LogLine(const std::string& line) { Append({{"log", line}}); }

void LocalJournal::RecordNonFatal(const std::exception& failure) {
  Append({{"failure", DescribeException(failure)}});
  // Failures that come while a flush is pending share its write.
  if (!_pendingFlush.isRunning()) _pendingFlush.Start(AppLifetime(), FlushSoon());
}

void LocalJournal::SetCustomKey(const std::string& key, const std::string& value) {
  Append({{"key", key}, {"value", value}});
}

void LocalJournal::LimitDataSharing() { Append({{"attribution", "limited data sharing"}}); }

void LocalJournal::ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) {
  Append({{"attribution", "ad revenue"}, {"adPlatform", adPlatform}, {"currency", currency}, {"revenue", revenue}});
}

void LocalJournal::Flush() {
  if (!_isOpen || !_isDirty) return;
  try {
    Platform::Current().files().Replace(kFile, _lines);
    // Reached only when the write succeeded; after a `FileError` the text stays dirty and the next
    // flush tries again.
    _isDirty = false;
  } catch (const FileError& error) {
    // Any higher level would come straight back here as a crash report.
    Log::Debug(error.what());
  }
}

Task<> LocalJournal::FlushSoon() {
  co_await Delay(kFailureFlushSeconds, TimeKind::Real);
  Flush();
}

void LocalJournal::Append(Json record) {
  const auto sinceEpoch = Platform::Current().clock().UtcNow().time_since_epoch();
  record["time"] = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  _lines += WriteJson(record) + '\n';
  _isDirty = true;
  DropOldest();
}

void LocalJournal::DropOldest() {
  // Cuts to about half, so that trimming is rare. At 262,145 bytes the search starts at 131,073
  // and the cut falls behind the next line break, which keeps lines whole.
  if (_lines.size() > kMaxBytes) _lines.erase(0, _lines.find('\n', _lines.size() - kMaxBytes / 2) + 1);
}

}  // namespace Brimvale

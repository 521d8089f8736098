// Waiting for downloads and for the files that keep them, and the credential that some of them carry.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"
#include "core/unit.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/system/file_system.h"
#include "engine/system/http.h"
#include "engine/system/platform.h"

namespace Brimvale {

/// Sends the request and waits for it, polling once a frame. Dropping the task cancels the transfer.
Task<HttpResponse> Download(HttpRequest request);

/// True where the download credential may go: an https address, or plain http to this machine.
bool MayCarryCredential(std::string_view address);

/// The "Authorization" header that carries the download credential of the operator's settings, for an address that may
/// carry it. None for any other address; an empty list where no credential is set.
Option<std::vector<HttpHeader>> CredentialHeaders(std::string_view address);

/// Fetches a text by GET, and tries again at once, up to `retries` more times, when that fails.
Task<Option<std::string>> GetText(std::string url, std::uint32_t retries);

/// Runs `job` on the platform's worker, and resumes on the frame loop, never inside the call, once the job has ended,
/// with what it returned or the exception that it threw. Dropping the task lets a job that has been posted run to its
/// end. The job is given the files; it must touch nothing else that the frame loop uses.
template <class T>
Task<T> OffFrameLoop(std::function<T(IFileSystem&)> job) {
  struct Outcome {
    std::atomic<bool> done = false;
    std::optional<T> value;
    std::exception_ptr failure;
  };
  const auto outcome = std::make_shared<Outcome>();
  Platform& platform = Platform::Current();
  platform.worker().Post([job = std::move(job), outcome, &files = platform.files()] {
    try {
      outcome->value.emplace(job(files));
    } catch (...) {
      outcome->failure = std::current_exception();
    }
    outcome->done.store(true, std::memory_order_release);
  });
  // Never inside the call, however fast the job.
  do {
    co_await Yield();
  } while (!outcome->done.load(std::memory_order_acquire));
  if (outcome->failure) std::rethrow_exception(outcome->failure);
  co_return std::move(*outcome->value);
}

/// The whole file, or none when there is none. Off the frame loop; a failure to read is thrown.
Task<Option<std::string>> ReadFileIfThere(DataPath path);

/// A cache file as it was found: its bytes, or none when it is not there or could not be read, which is logged.
struct CachedCopy {
  Option<std::string> bytes;
  bool isUnreadable = false;

  bool isThere() const { return bytes || isUnreadable; }
};

/// Off the frame loop.
Task<CachedCopy> ReadCachedCopy(DataPath path);

/// Replaces the file whole, off the frame loop. A failure is thrown.
Task<> ReplaceFile(DataPath path, std::string bytes);

/// Moves a cached file that no longer reads to its name + ".rejected", in place of an older one, so that it is not read
/// again and the next download takes its place. Off the frame loop; a failure is logged.
Task<> SetAsideDamaged(DataPath path);

/// The text with every byte but letters, digits and "-._~" written as "%XX", to be one piece of an address.
std::string PercentEncode(std::string_view text);

}  // namespace Brimvale

/*
 * Threads draw job indices from one shared atomic counter until none are left, and a failure goes
 * into the slot of its own job, so the slots need no lock.
 */
#include "pack/jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "pack/files.h"

namespace Pack {

void RunInParallel(const Jobs& jobs, unsigned threadCount) {
  std::vector<std::string> errors(jobs.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t job = next++; job < jobs.size(); job = next++) {
      try {
        jobs[job]();
      } catch (const std::exception& error) {
        errors[job] = error.what();
      }
    }
  };

  std::vector<std::jthread> threads(threadCount > 0 ? threadCount : std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& thread : threads) thread = std::jthread(work);
  // Clearing joins the threads, so no slot is still being written when they are read.
  threads.clear();

  std::erase(errors, "");
  if (!errors.empty()) throw Error("{}", fmt::join(errors, "\n"));
}

}  // namespace Pack

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "core/namespaces.h"

namespace Engine {

/// One thread beside the frame loop, for work that would hold a frame up, such as reading and writing files. Its jobs
/// run one at a time, in the order in which they were posted. Destroying it waits for every job posted until then, so
/// it must go before whatever its jobs use.
class Worker {
 public:
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// A job must not throw, and must touch nothing that the frame loop uses unguarded.
  void Post(std::function<void()> job);

  /// Returns once every job posted until now has ended. Never from inside a job.
  void WaitUntilIdle();

  /// True inside one of its jobs.
  bool IsCurrentThread() const { return std::this_thread::get_id() == _thread.get_id(); }

 private:
  void Run(const std::stop_token& stop);

  std::mutex _mutex;
  std::condition_variable_any _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  bool _isBusy = false;  ///< A job taken from the queue is running.
  std::jthread _thread;  ///< Last, so that it starts once the rest is there.
};

}  // namespace Engine

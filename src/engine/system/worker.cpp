/*
 * Runs posted jobs one by one on its own thread, with the queue and _isBusy under one mutex. The
 * lock is let go while a job runs, so Post need not wait for it.
 */
#include "engine/system/worker.h"

namespace Engine {

Worker::Worker() : _thread([this](const std::stop_token& stop) { Run(stop); }) {}

Worker::~Worker() {
  _thread.request_stop();
  _thread.join();
}

void Worker::Post(std::function<void()> job) {
  {
    const std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void Worker::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_isBusy; });
}

void Worker::Run(const std::stop_token& stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      // False only when a stop is requested and the queue is empty, so jobs still waiting are run
      // first.
      if (!_wake.wait(lock, stop, [this] { return !_jobs.empty(); })) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
      // Set under the lock that took the job, or WaitUntilIdle could return before it has run.
      _isBusy = true;
    }
    job();
    {
      const std::lock_guard lock(_mutex);
      _isBusy = false;
    }
    _idle.notify_all();
  }
}

}  // namespace Engine

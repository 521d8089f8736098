#pragma once

#include <functional>
#include <vector>

namespace Pack {

/// Pieces of work that do not depend on each other.
using Jobs = std::vector<std::function<void()>>;

/// Runs every job, on as many threads, or one per core if that is 0. If any throw, throws one Error with all their
/// messages, a line each, in job order.
void RunInParallel(const Jobs& jobs, unsigned threadCount = 0);

}  // namespace Pack

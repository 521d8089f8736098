#pragma once

#include <functional>
#include <vector>

namespace Pack {

/// Pieces of work that do not depend on each other.
using Jobs = std::vector<std::function<void()>>;

/// Runs every job, on all cores. If any throw, throws one Error with all their messages, a line each, in job order.
void RunInParallel(const Jobs& jobs);

}  // namespace Pack

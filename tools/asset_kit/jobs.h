#pragma once
// Runs independent generator jobs on all cores.
#include <functional>
#include <vector>

// Each job writes only its own files, so the order does not matter. The first error a job
// throws is thrown again once every job has ended.
void RunAll(const std::vector<std::function<void()>>& jobs);

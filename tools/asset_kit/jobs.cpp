/*
 * Spreads jobs over one thread per reported core. Threads claim indices from a shared atomic
 * counter, so each job runs once. The first exception message is recorded under a lock and thrown
 * again after every thread has joined.
 */
#include "tools/asset_kit/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

void RunAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    std::string error;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (error.empty()) error = e.what();
            }
        }
    };
    // hardware_concurrency may report 0, so at least one thread always runs.
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (!error.empty()) throw std::runtime_error(error);
}

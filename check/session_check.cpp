/*
 * Runs the reference and the learner's program on each session and compares what they wrote.
 * Worker threads draw session numbers from a shared counter, and checkOne builds the report for
 * each. An exception from one session stops the handing out of new ones and is rethrown to the
 * caller once the threads have been joined.
 */
#include "session_check.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>


namespace {

// The reference goes first, because without its output there is nothing to judge by. The verdict
// comes after expected, openFrom and actual are filled in, as it is worked out from them.
SessionReport checkOne(const CheckSession& session, const Runner& learner, const Runner& reference, bool strict) {
    SessionReport report;
    report.checked.session = &session;
    const auto expectedStart = std::chrono::steady_clock::now();
    const RunResult expected = reference.run(session.input);
    report.expectedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - expectedStart).count();
    if (expected.outcome != RunOutcome::exited) {
        throw NoExpectedOutput{session.name, verdictText(expected.outcome == RunOutcome::crashed    ? Verdict::crashed
                                                         : expected.outcome == RunOutcome::timedOut ? Verdict::timedOut
                                                                                                    : Verdict::outputLimit,
                                                         expected)};
    }
    report.checked.expected = expected.output;
    report.expectedStatus = expected.status;
    report.checked.expectedStatus = expected.status;
    report.checked.openFrom = openPart(session.input, expected.output, &report.open);
    const auto start = std::chrono::steady_clock::now();
    report.checked.actual = learner.run(session.input, session.timeScale);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.verdict = verdictOf(report.checked, strict);
    report.difference = firstDifference(report.checked.expected, report.checked.actual.output);
    if (!report.difference.none) {
        report.moment = momentOf(report.checked.expected, report.difference.line, report.difference.column);
    }
    return report;
}

}  // namespace

std::vector<SessionReport> checkSessions(const std::vector<CheckSession>& sessions, const Runner& learner,
                                         const Runner& reference, CheckOptions options) {
    const int jobs = options.jobs;
    // Sized before any thread starts: each worker writes its own element, so the results need no
    // lock.
    std::vector<SessionReport> reports(sessions.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::size_t failedAt = sessions.size();
    std::mutex failureLock;
    const auto work = [&] {
        while (!stop) {
            // Numbers are handed out in rising order and a session once taken runs to its end. So
            // when session 5 fails, 0 to 4 are already done or under way, and if 3 fails later it
            // replaces 5.
            const std::size_t k = next++;
            if (k >= sessions.size()) {
                return;
            }
            try {
                reports[k] = checkOne(sessions[k], learner, reference, options.strict);
            } catch (...) {
                // The failure of the earliest session is the one told.
                const std::lock_guard<std::mutex> hold(failureLock);
                if (k < failedAt) {
                    failedAt = k;
                    failure = std::current_exception();
                }
                stop = true;
            }
        }
    };
    // 8 jobs for 3 sessions make 3 threads, and a job count below 1 counts as 1.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs < 1 ? 1 : jobs), sessions.size());
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too. With no sessions none is started, and
    // work() returns at once.
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    // Read without the lock, since every worker has been joined by now.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return reports;
}

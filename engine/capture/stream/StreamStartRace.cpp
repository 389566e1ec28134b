#include "engine/capture/stream/StreamStartRace.h"

#include <array>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "engine/support/threads/BoundedQueue.h"
#include "engine/support/threads/ThreadName.h"
#include "engine/support/errors/CancellationError.h"

namespace zividadaz {
namespace {

// How one contestant ended.
struct RaceResult {
  enum class Kind { started, cancelled, failed };
  std::size_t contestant = 0;
  Kind kind = Kind::started;
  std::exception_ptr error{};
};

template <class Contest>
RaceResult runContestant(std::size_t contestant, Contest&& contest) {
  try {
    contest();
    return {contestant, RaceResult::Kind::started, nullptr};
  } catch (const CancellationError&) {
    return {contestant, RaceResult::Kind::cancelled, nullptr};
  } catch (...) {
    return {contestant, RaceResult::Kind::failed, std::current_exception()};
  }
}

}  // namespace

void awaitStreamStart(const std::function<void(std::stop_token)>& startCapture,
                      FirstScreenSampleSignal& firstScreenSampleSignal, std::stop_token cancel) {
  BoundedQueue<RaceResult> results(2);
  // Declared after `results`, so both threads are joined before it goes.
  std::array<std::jthread, 2> contestants{
      std::jthread([&](std::stop_token stop) {
        nameCurrentThread("race-start");
        results.push(runContestant(0, [&] { startCapture(stop); }));
      }),
      std::jthread([&](std::stop_token stop) {
        nameCurrentThread("race-sample");
        results.push(runContestant(1, [&] { firstScreenSampleSignal.wait(stop); }));
      }),
  };
  const auto endLoser = [&](std::size_t winner) {
    std::jthread& loser = contestants[1 - winner];
    loser.request_stop();
    loser.join();
  };
  const std::stop_callback onCancel(cancel, [&] {
    for (std::jthread& contestant : contestants) contestant.request_stop();
  });
  for (int received = 0; received < 2; ++received) {
    // Each contestant answers once, also when stopped, so this wait always ends.
    std::optional<RaceResult> result = results.pop();
    if (!result) break;
    switch (result->kind) {
      case RaceResult::Kind::started:
        endLoser(result->contestant);
        return;
      case RaceResult::Kind::failed:
        endLoser(result->contestant);
        std::rethrow_exception(result->error);
      case RaceResult::Kind::cancelled:
        break;
    }
  }
  throw CancellationError();
}

}  // namespace zividadaz

#include "engine/support/threads/BoundedQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace zividadaz {
namespace bounded_queue_test {

TEST(BoundedQueueTest, KeepsOrderAndCountsWhatTryPushCouldNotFit) {
  BoundedQueue<int> queue(2);
  EXPECT_TRUE(queue.tryPush(1));
  EXPECT_TRUE(queue.push(2));
  EXPECT_FALSE(queue.tryPush(3));
  EXPECT_FALSE(queue.tryPush(4));
  EXPECT_EQ(queue.dropped(), 2u);
  EXPECT_EQ(queue.pop(), 1);
  EXPECT_TRUE(queue.tryPush(5));
  EXPECT_EQ(queue.pop(), 2);
  EXPECT_EQ(queue.tryPop(), 5);
  EXPECT_EQ(queue.tryPop(), std::nullopt);
  EXPECT_EQ(BoundedQueue<int>(0).capacity(), 1u);
}

TEST(BoundedQueueTest, CloseLetsConsumersDrainThenEndsAndRefusesProducers) {
  BoundedQueue<std::unique_ptr<int>> queue(3);
  ASSERT_TRUE(queue.push(std::make_unique<int>(7)));
  queue.close();
  EXPECT_FALSE(queue.push(std::make_unique<int>(8)));
  EXPECT_FALSE(queue.tryPush(std::make_unique<int>(9)));
  const auto first = queue.pop();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(**first, 7);
  EXPECT_EQ(queue.pop(), std::nullopt);
}

TEST(BoundedQueueTest, AFullQueueHoldsTheProducerUntilThereIsRoom) {
  BoundedQueue<int> queue(1);
  ASSERT_TRUE(queue.push(1));
  std::atomic<bool> pushed = false;
  std::jthread producer([&] {
    pushed = queue.push(2);
  });
  EXPECT_EQ(queue.pop(), 1);  // makes room; the producer may now finish
  EXPECT_EQ(queue.pop(), 2);  // waits for it
  producer.join();
  EXPECT_TRUE(pushed);
}

TEST(BoundedQueueTest, AStopRequestReleasesWaitingProducersAndConsumers) {
  BoundedQueue<int> full(1);
  ASSERT_TRUE(full.push(1));
  BoundedQueue<int> empty(1);
  std::stop_source stop;
  std::atomic<int> released = 0;
  std::jthread producer([&] {
    if (!full.push(2, stop.get_token())) ++released;
  });
  std::jthread consumer([&] {
    if (!empty.pop(stop.get_token()).has_value()) ++released;
  });
  stop.request_stop();
  producer.join();
  consumer.join();
  EXPECT_EQ(released, 2);
  EXPECT_EQ(full.size(), 1u);
  EXPECT_FALSE(full.push(3, stop.get_token()));  // already stopped: never waits
}

TEST(BoundedQueueTest, EveryItemArrivesExactlyOnceAcrossManyThreads) {
  constexpr int kProducers = 4;
  constexpr int kItemsEach = 5000;
  BoundedQueue<int> queue(3);
  std::atomic<long long> sum = 0;
  std::atomic<int> count = 0;
  {
    std::vector<std::jthread> consumers;
    for (int c = 0; c < 3; ++c) {
      consumers.emplace_back([&] {
        while (const auto item = queue.pop()) {
          sum += *item;
          ++count;
        }
      });
    }
    {
      std::vector<std::jthread> producers;
      for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
          for (int i = 1; i <= kItemsEach; ++i) ASSERT_TRUE(queue.push(p * kItemsEach + i));
        });
      }
    }
    queue.close();
  }
  const long long n = static_cast<long long>(kProducers) * kItemsEach;
  EXPECT_EQ(count, n);
  EXPECT_EQ(sum, n * (n + 1) / 2);
  EXPECT_EQ(queue.dropped(), 0u);
}

}  // namespace bounded_queue_test
}  // namespace zividadaz

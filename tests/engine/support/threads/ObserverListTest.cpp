#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/threads/ObserverList.h"

namespace zividadaz {
namespace observer_list_test {

TEST(ObserverListTest, NotifiesLiveSubscriptionsInOrderUntilTheyEnd) {
  ObserverList<std::string, int> list;
  std::vector<std::string> calls;
  Subscription first =
      list.subscribe([&](std::string text, int n) { calls.push_back("first " + text + std::to_string(n)); });
  std::optional<Subscription> second =
      list.subscribe([&](std::string text, int n) { calls.push_back("second " + text + std::to_string(n)); });
  list.notify("a", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first a1", "second a1"}));

  calls.clear();
  second.reset();  // destroyed
  list.notify("b", 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first b2"}));

  calls.clear();
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.isActive());  // a moved-from handle is empty
  list.notify("c", 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first c3"}));
  moved.reset();
  EXPECT_FALSE(moved.isActive());
  list.notify("d", 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"first c3"}));
}

TEST(ObserverListTest, AssigningOverASubscriptionEndsTheOldOne) {
  ObserverList<> list;
  int oldCalls = 0;
  int newCalls = 0;
  Subscription subscription = list.subscribe([&] { ++oldCalls; });
  subscription = list.subscribe([&] { ++newCalls; });
  list.notify();
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
}

TEST(ObserverListTest, CallbacksMayChangeTheListWhileItNotifies) {
  ObserverList<> list;
  std::vector<std::string> calls;
  Subscription late;
  Subscription added;
  Subscription self;
  self = list.subscribe([&] {
    calls.push_back("self");
    self.reset();  // unsubscribes itself while running
    late.reset();  // stops a later callback of this same notification
    added = list.subscribe([&] { calls.push_back("added"); });
  });
  late = list.subscribe([&] { calls.push_back("late"); });
  list.notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"self"}));  // "added" hears only the next one
  list.notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST(ObserverListTest, ASubscriptionMayOutliveItsList) {
  Subscription subscription;
  {
    ObserverList<int> list;
    subscription = list.subscribe([](int) {});
  }
  EXPECT_TRUE(subscription.isActive());
  subscription.reset();  // must not touch the destroyed list
  EXPECT_FALSE(subscription.isActive());
}

TEST(ObserverListTest, ACallbackStaysAliveForTheCallAlreadyUnderWay) {
  ObserverList<> list;
  auto owner = std::make_shared<int>(7);
  std::weak_ptr<int> watched = owner;
  std::optional<Subscription> subscription;
  int seen = 0;
  subscription = list.subscribe([&, owner = std::move(owner)] {
    subscription.reset();  // destroys the handle, not the callback that is running
    seen = *owner;
  });
  list.notify();
  EXPECT_EQ(seen, 7);
  EXPECT_TRUE(watched.expired());
}

}  // namespace observer_list_test
}  // namespace zividadaz

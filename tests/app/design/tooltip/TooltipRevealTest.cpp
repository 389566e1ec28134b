// When a tooltip bubble shows and hides, on a scripted timer.
#include <gtest/gtest.h>

#include <vector>

#include "app/design/tooltip/TooltipReveal.h"

namespace zividadaz::app {
namespace tooltip_reveal_test {

using namespace std::chrono_literals;

// A timer that fires only when the test moves time on.
class FakeRevealTimer : public RevealTimer {
 public:
  void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
    due_ = now_ + delay;
    fire_ = std::move(fire);
  }
  void cancel() override { fire_ = nullptr; }

  void advance(std::chrono::milliseconds by) {
    now_ += by;
    if (fire_ && now_ >= due_) std::exchange(fire_, nullptr)();
  }

 private:
  std::chrono::milliseconds now_{0};
  std::chrono::milliseconds due_{0};
  std::function<void()> fire_;
};

struct Change {
  bool visible;
  TooltipTransition transition;
  bool operator==(const Change&) const = default;
};

class TooltipRevealTest : public ::testing::Test {
 protected:
  FakeRevealTimer timer;
  std::vector<Change> changes;
  TooltipReveal reveal{timer, [this](bool visible, TooltipTransition transition) {
                         changes.push_back({visible, transition});
                       }};
};

TEST_F(TooltipRevealTest, ShowsAfterTheDelayAndFadesOutOnLeaving) {
  reveal.hover(true);
  EXPECT_EQ(reveal.state(), TooltipRevealState::pending);
  timer.advance(179ms);
  EXPECT_TRUE(changes.empty());
  timer.advance(1ms);
  EXPECT_EQ(reveal.state(), TooltipRevealState::visible);
  reveal.hover(false);
  EXPECT_EQ(reveal.state(), TooltipRevealState::hidden);
  EXPECT_EQ(changes, (std::vector<Change>{{true, TooltipTransition::reveal}, {false, TooltipTransition::fadeOut}}));
}

TEST_F(TooltipRevealTest, InAndOutWithinTheDelayNeverShows) {
  reveal.hover(true);
  timer.advance(100ms);
  reveal.hover(false);
  EXPECT_EQ(reveal.state(), TooltipRevealState::hidden);
  timer.advance(1000ms);
  EXPECT_TRUE(changes.empty());
}

TEST_F(TooltipRevealTest, EachEntryRestartsTheDelay) {
  reveal.hover(true);
  timer.advance(100ms);
  reveal.hover(false);
  timer.advance(50ms);
  reveal.hover(true);
  timer.advance(179ms);
  EXPECT_TRUE(changes.empty());
  timer.advance(1ms);
  EXPECT_EQ(changes, (std::vector<Change>{{true, TooltipTransition::reveal}}));
}

TEST_F(TooltipRevealTest, AControlRemovedWhilePendingNeverShows) {
  reveal.hover(true);
  reveal.remove();
  timer.advance(1000ms);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(reveal.state(), TooltipRevealState::hidden);
}

TEST_F(TooltipRevealTest, AControlRemovedWhileShownLosesItAtOnce) {
  reveal.hover(true);
  timer.advance(180ms);
  reveal.remove();
  EXPECT_EQ(changes.back(), (Change{false, TooltipTransition::instant}));
}

}  // namespace tooltip_reveal_test
}  // namespace zividadaz::app

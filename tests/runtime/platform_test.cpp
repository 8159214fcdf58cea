/*
 * Checks the platform layer against real threads and clocks. Worker lambdas capture locals of the
 * test by reference and spin on an atomic flag, so each test decides when its thread may end and
 * lets it finish with those locals before leaving. Expected timeouts use short waits, and waits
 * that must succeed have no limit.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <thread>

#include "runtime/platform/clock.h"
#include "runtime/platform/debug_output.h"
#include "runtime/platform/sync.h"
#include "runtime/platform/thread.h"

namespace {

TEST(PlatformThread, ReservesTheStackAndReportsItsExitCode) {
  PlatformThread thread;
  std::atomic<bool> release{false};
  std::size_t stack = 0;
  ASSERT_TRUE(thread.start([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    while (!release) std::this_thread::yield();
    return 7;
  }));
  EXPECT_FALSE(thread.wait(20));
  EXPECT_TRUE(thread.running());
  EXPECT_EQ(thread.exit_code(), -1);
  release = true;
  EXPECT_TRUE(thread.wait(WAIT_FOREVER));
  EXPECT_FALSE(thread.running());
  EXPECT_EQ(thread.exit_code(), 7);
  // The thread wrote this value itself, so it is read only after the unlimited wait has returned.
  EXPECT_GE(stack, ENGINE_STACK_SIZE);
  EXPECT_LT(stack, 2 * ENGINE_STACK_SIZE);
}

// The last loop keeps both flags alive until the detached body has made its final access to them.
TEST(PlatformThread, HandleMayGoWhileTheThreadRuns) {
  std::atomic<bool> release{false}, finished{false};
  {
    PlatformThread thread;
    ASSERT_TRUE(thread.start([&] {
      while (!release) std::this_thread::yield();
      finished = true;
      return 0;
    }));
  }
  release = true;
  while (!finished) std::this_thread::yield();
}

TEST(AutoResetEvent, OneSetReleasesOneWaitAndIsKeptUntilThen) {
  AutoResetEvent event;
  EXPECT_FALSE(event.wait(0));
  event.set();
  // A second set on an already set event adds nothing: the next wait takes the signal and the one
  // after it times out.
  event.set();
  EXPECT_TRUE(event.wait(0));
  EXPECT_FALSE(event.wait(10));
  event.set();
  event.reset();
  EXPECT_FALSE(event.wait(0));

  // Either order works, because a set that comes before the wait is kept for it.
  std::thread setter([&] { event.set(); });
  EXPECT_TRUE(event.wait(WAIT_FOREVER));
  setter.join();
}

TEST(AtomicExchange, ReturnsThePreviousValue) {
  std::atomic<int> value{3};
  EXPECT_EQ(atomic_exchange_value(value, 5), 3);
  EXPECT_EQ(value.load(), 5);
}

TEST(Clocks, TickAndThreadTimeMoveForward) {
  std::uint32_t tick = tick_count_ms();
  double cpu = thread_cpu_seconds();
  // Being volatile, the sum must really be computed, so the loop uses CPU time.
  volatile double sink = 0;
  while (tick_count_ms() - tick < 20) sink = sink + 1;
  EXPECT_GT(thread_cpu_seconds(), cpu);
}

TEST(DebugOutput, IsCapturedAndNestedCapturesRestore) {
  DebugCapture outer;
  debug_output(u"one ");
  {
    DebugCapture inner;
    debug_output("zw\xc3\xb6lf");
    EXPECT_EQ(inner.text(), u"zw\u00f6lf");
  }
  debug_output(u"two");
  EXPECT_EQ(outer.text(), u"one two");
}

}  // namespace

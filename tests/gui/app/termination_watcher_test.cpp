#include "app/termination_watcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

namespace tarvosk {
namespace {

// The handler each signal has now.
void (*currentHandler(int signalNumber))(int) {
  struct sigaction now = {};
  sigaction(signalNumber, nullptr, &now);
  return now.sa_handler;
}

TEST(TerminationWatcher, EachWatchedSignalArrivesOnTheEventLoopInsteadOfEndingTheProcess) {
  TerminationWatcher watcher;
  ASSERT_TRUE(watcher.isWatching());
  QSignalSpy requested(&watcher, &TerminationWatcher::terminationRequested);
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    requested.clear();
    // Without the watcher each of these would end the test program here.
    ASSERT_EQ(raise(signalNumber), 0);
    ASSERT_TRUE(requested.wait(2000));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toInt(), signalNumber);
  }
}

TEST(TerminationWatcher, ASecondWatcherInstallsNothingAndTheFirstKeepsWatching) {
  TerminationWatcher first;
  ASSERT_TRUE(first.isWatching());
  QSignalSpy toFirst(&first, &TerminationWatcher::terminationRequested);
  {
    TerminationWatcher second;
    EXPECT_FALSE(second.isWatching());
    QSignalSpy toSecond(&second, &TerminationWatcher::terminationRequested);
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(toFirst.wait(2000));
    EXPECT_EQ(toSecond.count(), 0);
  }
  // The second one's end left the first one's handlers in place.
  toFirst.clear();
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_TRUE(toFirst.wait(2000));
}

TEST(TerminationWatcher, ItsEndPutsBackTheHandlersThatWereThereBefore) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before[3] = {};
  const int watched[3] = {SIGTERM, SIGHUP, SIGINT};
  for (int i = 0; i < 3; ++i) sigaction(watched[i], &ignore, &before[i]);
  {
    TerminationWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    for (const int signalNumber : watched) EXPECT_NE(currentHandler(signalNumber), SIG_IGN) << signalNumber;
  }
  for (const int signalNumber : watched) EXPECT_EQ(currentHandler(signalNumber), SIG_IGN) << signalNumber;
  // A new watcher can be installed once the old one is gone.
  {
    TerminationWatcher again;
    EXPECT_TRUE(again.isWatching());
  }
  for (int i = 0; i < 3; ++i) sigaction(watched[i], &before[i], nullptr);
}

}  // namespace
}  // namespace tarvosk

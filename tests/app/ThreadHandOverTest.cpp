// What one thread writes and hands to another through Qt's own means (a
// contended lock, a wait condition, a semaphore, the end of a thread, a
// queued signal, a posted event) is there for the other, whole. The values
// are plain, ordered by the hand-over alone: the thread-checked build
// (-DTOVI_TSAN=ON) tells a hand-over it cannot see as a race and ends the
// test with a failure.
#include "tests/app/FunctionThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

using AppTest::FunctionThread;

constexpr int kHandOverRounds = 20000;

// Two threads add to one plain count under the lock given, often meeting
// there (the loser waits inside Qt): no round is lost.
void CountUnderLock(const std::function<void(const std::function<void()>&)>& locked) {
  long count = 0;
  std::vector<long> seen;
  auto work = [&]() {
    for (int i = 0; i < kHandOverRounds; ++i)
      locked([&]() {
        ++count;
        seen.push_back(count);
      });
  };
  FunctionThread other(work);
  other.start();
  work();
  ASSERT_TRUE(other.wait());
  EXPECT_EQ(count, 2L * kHandOverRounds);
  ASSERT_EQ(seen.size(), 2u * kHandOverRounds);
  for (size_t i = 0; i < seen.size(); ++i)
    ASSERT_EQ(seen[i], long(i + 1)) << "at " << i;
}

TEST(ThreadHandOver, ALockSharedByTwoThreadsOrdersWhatEachWroteUnderIt) {
  {
    SCOPED_TRACE("QMutex through QMutexLocker");
    QMutex mutex;
    CountUnderLock([&](const std::function<void()>& step) {
      QMutexLocker locker(&mutex);
      step();
    });
  }
  {
    SCOPED_TRACE("QRecursiveMutex taken twice");
    QRecursiveMutex mutex;
    CountUnderLock([&](const std::function<void()>& step) {
      QMutexLocker outer(&mutex);
      QMutexLocker inner(&mutex);
      step();
    });
  }
  {
    SCOPED_TRACE("QBasicMutex's own inline lock and unlock");
    static QBasicMutex mutex;
    CountUnderLock([&](const std::function<void()>& step) {
      mutex.lock();
      step();
      mutex.unlock();
    });
  }
  {
    SCOPED_TRACE("QMutex::tryLock with a limit");
    QMutex mutex;
    CountUnderLock([&](const std::function<void()>& step) {
      while (!mutex.tryLock(1000)) {
      }
      step();
      mutex.unlock();
    });
  }
}

TEST(ThreadHandOver, AWaitConditionHandsOverWhatWasWrittenBeforeTheWake) {
  QMutex mutex;
  QWaitCondition changed;
  bool ready = false;
  std::vector<int> written;
  FunctionThread producer([&]() {
    written.assign(1000, 3);
    QMutexLocker locker(&mutex);
    ready = true;
    changed.wakeAll();
  });
  producer.start();
  {
    QMutexLocker locker(&mutex);
    while (!ready)
      changed.wait(&mutex);
  }
  EXPECT_EQ(written, std::vector<int>(1000, 3));
  ASSERT_TRUE(producer.wait());
}

TEST(ThreadHandOver, ASemaphoreHandsOverWhatWasWrittenBeforeItsRelease) {
  QSemaphore given;
  std::vector<int> first;
  std::vector<int> second;
  FunctionThread producer([&]() {
    first.assign(1000, 4);
    given.release();
    second.assign(1000, 6);
    given.release();
  });
  producer.start();
  given.acquire();
  EXPECT_EQ(first, std::vector<int>(1000, 4));
  while (!given.tryAcquire(1, 1000)) {
  }
  EXPECT_EQ(second, std::vector<int>(1000, 6));
  ASSERT_TRUE(producer.wait());
}

TEST(ThreadHandOver, AThreadsEndHandsOverAllItWroteToItsJoiner) {
  {
    SCOPED_TRACE("joined by wait");
    std::vector<int> written;
    FunctionThread thread([&]() { written.assign(1000, 7); });
    thread.start();
    ASSERT_TRUE(thread.wait());
    EXPECT_EQ(written, std::vector<int>(1000, 7));
    // Asked again once ended: answered from Qt's own record.
    ASSERT_TRUE(thread.wait());
    written.clear();
  }
  {
    SCOPED_TRACE("seen ended by isFinished");
    auto written = std::make_unique<std::vector<int>>();
    FunctionThread thread([&]() { written->assign(1000, 8); });
    thread.start();
    while (!thread.isFinished())
      QThread::yieldCurrentThread();
    EXPECT_EQ(*written, std::vector<int>(1000, 8));
    written.reset();
    ASSERT_TRUE(thread.wait());
  }
}

TEST(ThreadHandOver, AQueuedSignalHandsOverWhatItsEmitterWroteAlsoToSendPostedEvents) {
  // A signal of Qt's own, emitted on the worker: its object's new name.
  QObject emitter;
  QObject receiver;
  std::vector<int> written;
  std::vector<int> seen;
  QString told;
  QObject::connect(
      &emitter, &QObject::objectNameChanged, &receiver,
      [&](const QString& name) {
        told = name;
        seen = written;
      },
      Qt::QueuedConnection);
  // The worker stays until the slot has run, so that nothing but the signal
  // orders its writes before the slot.
  std::atomic<bool> heard{false};
  FunctionThread thread([&]() {
    written.assign(1000, 5);
    emitter.setObjectName("done");
    while (!heard.load(std::memory_order_relaxed))
      QThread::yieldCurrentThread();
  });
  thread.start();
  while (told.isEmpty()) {
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    QThread::yieldCurrentThread();
  }
  heard = true;
  EXPECT_EQ(told, "done");
  EXPECT_EQ(seen, std::vector<int>(1000, 5));
  ASSERT_TRUE(thread.wait());
}

// An event of our own that carries what the poster wrote.
class HandOverEvent : public QEvent {
public:
  static QEvent::Type Kind() {
    static const int kind = QEvent::registerEventType();
    return QEvent::Type(kind);
  }
  explicit HandOverEvent(std::vector<int> values) : QEvent(Kind()), values(std::move(values)) {}
  std::vector<int> values;
};

class HandOverCatcher : public QObject {
public:
  std::vector<int> caught;
  bool got = false;

protected:
  bool event(QEvent* event) override {
    if (event->type() != HandOverEvent::Kind())
      return QObject::event(event);
    caught = static_cast<HandOverEvent*>(event)->values;
    got = true;
    return true;
  }
};

TEST(ThreadHandOver, APostedEventHandsOverWhatItsPosterWrote) {
  HandOverCatcher handOverCatcher;
  std::atomic<bool> heard{false};
  FunctionThread thread([&]() {
    QCoreApplication::postEvent(&handOverCatcher, new HandOverEvent(std::vector<int>(1000, 9)));
    while (!heard.load(std::memory_order_relaxed))
      QThread::yieldCurrentThread();
  });
  thread.start();
  while (!handOverCatcher.got) {
    QCoreApplication::sendPostedEvents(&handOverCatcher, HandOverEvent::Kind());
    QThread::yieldCurrentThread();
  }
  heard = true;
  EXPECT_EQ(handOverCatcher.caught, std::vector<int>(1000, 9));
  ASSERT_TRUE(thread.wait());
}

} // namespace

// The window's works that wait for the library lock: run at once when it is
// free, in order once it is freed, never for a context that went, and never
// leaving the lock held.
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/ConversionDocument.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"

#include <QObject>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// The library's and the engine's locks, either of which another thread may
// hold (busy): trying fails then. What was taken and given back, in order.
class LockedDocument : public Vyk::ConversionDocument {
public:
  bool HasConversionSelection() const override { return false; }
  bool CanDeselectLast() const override { return false; }
  bool TryLockNativeDocument() override {
    if (busy)
      return false;
    ++held;
    steps << "library";
    return true;
  }
  void UnlockNativeDocument() override {
    --held;
    steps << "-library";
  }
  bool TryLockConversionDocument() override {
    if (engineBusy)
      return false;
    ++engineHeld;
    steps << "engine";
    return true;
  }
  void UnlockConversionDocument() override {
    --engineHeld;
    steps << "-engine";
  }

  bool busy = false;
  bool engineBusy = false;
  int held = 0;
  int engineHeld = 0;
  QStringList steps;
};

class DocumentFreeWorksTest : public ::testing::Test {
protected:
  Vyk::DocumentFreeWorks* Works() { return m_document.GetFreeWorks(); }
  // Waits until nothing of any context waits.
  bool Drained() {
    return QTest::qWaitFor([this]() { return !Works()->IsWaiting(); }, 5000);
  }

  LockedDocument m_document;
  QObject m_context;
};

TEST_F(DocumentFreeWorksTest, AFreeDocumentRunsTheWorkAtOnceUnderTheLock) {
  int heldInside = -1;
  Works()->Add(&m_context, [&]() { heldInside = m_document.held; });
  EXPECT_EQ(heldInside, 1) << "run within Add, with the lock";
  EXPECT_EQ(m_document.held, 0) << "and the lock given back";
  EXPECT_FALSE(Works()->IsWaiting());
}

TEST_F(DocumentFreeWorksTest, ABusyDocumentKeepsTheWorksInOrderUntilItIsFree) {
  m_document.busy = true;
  QList<int> ran;
  for (int i = 0; i < 3; ++i)
    Works()->Add(&m_context, [&ran, i]() { ran << i; });
  QTest::qWait(50);
  EXPECT_TRUE(ran.isEmpty()) << "nothing runs while another thread holds the lock";
  EXPECT_TRUE(Works()->IsWaiting(&m_context));
  QObject other;
  EXPECT_FALSE(Works()->IsWaiting(&other));
  m_document.busy = false;
  ASSERT_TRUE(Drained());
  EXPECT_EQ(ran, QList<int>({0, 1, 2}));
  EXPECT_EQ(m_document.held, 0);
}

TEST_F(DocumentFreeWorksTest, AWorkWhoseContextWentIsDropped) {
  m_document.busy = true;
  QList<int> ran;
  auto gone = std::make_unique<QObject>();
  Works()->Add(gone.get(), [&ran]() { ran << 1; });
  Works()->Add(&m_context, [&ran]() { ran << 2; });
  gone.reset();
  m_document.busy = false;
  ASSERT_TRUE(Drained());
  EXPECT_EQ(ran, QList<int>({2}));
}

TEST_F(DocumentFreeWorksTest, AFailingWorkLeavesTheLockFreeAndTheOthersRun) {
  m_document.busy = true;
  QList<int> ran;
  Works()->Add(&m_context, []() { throw KOB::Errors(KOB::GetErrorName(KOB::aborted), "work", __LINE__); });
  Works()->Add(&m_context, []() { throw 7; });
  Works()->Add(&m_context, [&ran]() { ran << 3; });
  m_document.busy = false;
  ASSERT_TRUE(Drained());
  EXPECT_EQ(ran, QList<int>({3}));
  EXPECT_EQ(m_document.held, 0);
  // The queue goes on taking works afterwards.
  Works()->Add(&m_context, [&ran]() { ran << 4; });
  EXPECT_EQ(ran, QList<int>({3, 4}));
}

// A work that reads the engine's pages takes the engine's lock: taken inside
// the work, after the library's, it waited (holding the library) for a copy
// that held the engine and waited for the library.
TEST_F(DocumentFreeWorksTest, TheWorksHoldTheEngineLockTakenBeforeTheLibraryLock) {
  m_document.engineBusy = true;
  QList<int> ran;
  Works()->Add(&m_context, [&]() {
    m_document.steps << "work";
    ran << 1;
  });
  QTest::qWait(50);
  EXPECT_TRUE(ran.isEmpty()) << "nothing runs while another thread holds the engine";
  EXPECT_EQ(m_document.held, 0) << "nor is the library held meanwhile";
  EXPECT_EQ(m_document.engineHeld, 0);
  EXPECT_TRUE(Works()->IsWaiting(&m_context));
  m_document.steps.clear();
  m_document.engineBusy = false;
  // The engine free, the library busy: the engine is given back while the
  // works wait for the library.
  m_document.busy = true;
  QTest::qWait(50);
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_EQ(m_document.engineHeld, 0);
  m_document.steps.clear();
  m_document.busy = false;
  ASSERT_TRUE(Drained());
  EXPECT_EQ(ran, QList<int>({1}));
  EXPECT_EQ(m_document.steps, QStringList({"engine", "library", "work", "-library", "-engine"}));
  EXPECT_EQ(m_document.held, 0);
  EXPECT_EQ(m_document.engineHeld, 0);
}

TEST_F(DocumentFreeWorksTest, AWorkAddedByARunningWorkRunsInTheSameTurnAfterIt) {
  QList<int> ran;
  Works()->Add(&m_context, [&]() {
    Works()->Add(&m_context, [&ran]() { ran << 2; });
    ran << 1;
  });
  EXPECT_EQ(ran, QList<int>({1, 2}));
  EXPECT_EQ(m_document.held, 0);
}

} // namespace

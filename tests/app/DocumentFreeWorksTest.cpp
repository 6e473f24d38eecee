// The window's works that wait for the library lock: run at once when it is
// free, in order once it is freed, never for a context that went, and never
// leaving the lock held.
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/ConversionDocument.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// A lock another thread may hold (busy): trying fails then.
class LockedDocument : public Vyk::ConversionDocument {
public:
  bool HasConversionSelection() const override { return false; }
  bool CanDeselectLast() const override { return false; }
  bool TryLockNativeDocument() override {
    if (busy)
      return false;
    ++held;
    return true;
  }
  void UnlockNativeDocument() override { --held; }

  bool busy = false;
  int held = 0;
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

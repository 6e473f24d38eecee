// File-level undo and redo of the cross-reference table, alone and driven in
// lock-step with a small stand-in for the typed object model, which keeps the
// earlier contents of the objects of each step in a temporary object store.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TempStore.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace UndoTest {

using COS::CRTEntry;
using COS::Document;
using COS::Object;
using COS::ObjID;
using COS::ObjNo;
using COS::TempStore;
using DocumentTestSupport::CodeOf;
using SaveTestSupport::MemoryFile;

class Undo : public DocumentTestSupport::LibraryTest {
protected:
  // A new document holding a saved one-page file, so that it starts unmodified.
  Document::Ptr SavedDocument(size_t maxUndoSteps) {
    file = std::make_shared<MemoryFile>();
    Document::Ptr doc = SaveTestSupport::NewDocument(file, SaveTestSupport::Format(PDF_1_7, false, false), nullptr,
                                                     COS::Options(), maxUndoSteps);
    SaveTestSupport::WriteOnePage(*doc, "undo");
    doc->Finalize(nullptr);
    return doc;
  }
  std::shared_ptr<MemoryFile> file;
};

bool InUse(const Document& doc, ObjNo number) { return doc.CRTGetEntry(number).IsInUse(); }

TEST_F(Undo, WithoutHistoryNothingIsRecorded) {
  Document::Ptr doc = SavedDocument(0);
  EXPECT_EQ(doc->TakeSnapshot(), 0u);
  const ObjID id = doc->CreateIndirectObject();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(CodeOf([&] { doc->Undo(true); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { doc->Redo(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_TRUE(InUse(*doc, id.number));
}

TEST_F(Undo, AllocationUndoneAndRedone) {
  Document::Ptr doc = SavedDocument(10);
  ASSERT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->TakeSnapshot(), 1u);
  const ObjID id = doc->CreateIndirectObject();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->Undo(true), 0u);
  EXPECT_FALSE(InUse(*doc, id.number));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetRedoSteps(), 1u);
  EXPECT_EQ(doc->Redo(), 0u);
  EXPECT_TRUE(InUse(*doc, id.number));
  EXPECT_EQ(doc->CRTGetEntry(id.number).ID.generation, id.generation);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetUndoSteps(), 1u);
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
}

// A change made while every step is undone opens no step and records
// nothing: it sets the modified flag and leaves the redo steps to the owner,
// which drops them with ClearRedo before any change of its own.
TEST_F(Undo, ChangeOutsideAStepIsNotRecorded) {
  Document::Ptr doc = SavedDocument(10);
  doc->TakeSnapshot();
  doc->CreateIndirectObject();
  doc->Undo(true);
  ASSERT_EQ(doc->GetUndoSteps(), 0u);
  ASSERT_EQ(doc->GetRedoSteps(), 1u);
  ASSERT_FALSE(doc->IsModified());
  const ObjID second = doc->CreateIndirectObject();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetUndoSteps(), 0u);
  EXPECT_EQ(doc->GetRedoSteps(), 1u);
  doc->ClearRedo();
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
  EXPECT_EQ(CodeOf([&] { doc->Redo(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_TRUE(InUse(*doc, second.number));
}

TEST_F(Undo, FreeingAndClaimingAgainRestoresTheExactEntry) {
  Document::Ptr doc = SavedDocument(10);
  const ObjID id = doc->CreateIndirectObject();
  doc->WriteIndirectObject(id, Object(int64_t(1)));
  const CRTEntry before = doc->CRTGetEntry(id.number);
  doc->TakeSnapshot();
  doc->DeleteIndirectObject(id);
  const ObjID again(id.number, static_cast<uint16_t>(id.generation + 1));
  doc->CreateIndirectObject(again);
  EXPECT_EQ(doc->CRTGetEntry(id.number).ID.generation, again.generation);
  doc->Undo(true);
  const CRTEntry& after = doc->CRTGetEntry(id.number);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.Flags, before.Flags);
  // Redo brings back the state from just before the undo: claimed again.
  doc->Redo();
  EXPECT_EQ(doc->CRTGetEntry(id.number).ID.generation, again.generation);
  EXPECT_TRUE(InUse(*doc, id.number));
}

TEST_F(Undo, TheOldestStepsGoBeyondTheLimit) {
  Document::Ptr doc = SavedDocument(3);
  std::vector<ObjID> made;
  for (int i = 0; i < 4; ++i) {
    doc->TakeSnapshot();
    made.push_back(doc->CreateIndirectObject());
  }
  EXPECT_EQ(doc->GetUndoSteps(), 3u);
  EXPECT_EQ(doc->Undo(true), 2u);
  EXPECT_EQ(doc->Undo(true), 1u);
  EXPECT_EQ(doc->Undo(true), 0u);
  EXPECT_EQ(CodeOf([&] { doc->Undo(true); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_TRUE(InUse(*doc, made[0].number)); // its step was dropped
  for (size_t i = 1; i < made.size(); ++i) {
    EXPECT_FALSE(InUse(*doc, made[i].number));
  }
}

TEST_F(Undo, ChangesBeforeTheFirstSnapshotStay) {
  Document::Ptr doc = SavedDocument(5);
  const ObjID early = doc->CreateIndirectObject();
  doc->TakeSnapshot();
  const ObjID late = doc->CreateIndirectObject();
  doc->Undo(true);
  EXPECT_TRUE(InUse(*doc, early.number));
  EXPECT_FALSE(InUse(*doc, late.number));
  EXPECT_TRUE(doc->IsModified()); // modified when the snapshot was taken
}

TEST_F(Undo, RedoStepsOnlyWhereAsked) {
  Document::Ptr doc = SavedDocument(5);
  doc->TakeSnapshot();
  const ObjID a = doc->CreateIndirectObject();
  doc->TakeSnapshot();
  const ObjID b = doc->CreateIndirectObject();
  doc->Undo(true);
  doc->Undo(false); // not kept for redo; the earlier redo step stays
  EXPECT_EQ(doc->GetRedoSteps(), 1u);
  EXPECT_FALSE(InUse(*doc, a.number));
  doc->Redo();
  EXPECT_TRUE(InUse(*doc, b.number));
  EXPECT_FALSE(InUse(*doc, a.number)); // the redo step held only b
  // A snapshot or a recorded change discards every redo step.
  doc->Undo(true);
  ASSERT_EQ(doc->GetRedoSteps(), 1u);
  doc->TakeSnapshot();
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
  doc->TakeSnapshot();
  doc->Undo(true);
  ASSERT_EQ(doc->GetRedoSteps(), 1u);
  doc->CreateIndirectObject(); // recorded in the remaining step
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
}

TEST_F(Undo, ASaveDropsTheHistory) {
  Document::Ptr doc = SavedDocument(5);
  doc->TakeSnapshot();
  const ObjID id = doc->CreateIndirectObject();
  doc->WriteIndirectObject(id, Object(int64_t(7)));
  doc->Finalize(nullptr);
  EXPECT_EQ(doc->GetUndoSteps(), 0u);
  EXPECT_EQ(CodeOf([&] { doc->Undo(true); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  doc->TakeSnapshot();
  doc->CreateIndirectObject();
  doc->Undo(true);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(InUse(*doc, id.number));
}

// ---- lock-step with the object contents ----

// What the typed object model does around the file-level history: its own
// step per file-level step, the earlier contents of the objects it touched in
// a temporary object store of the step, and the file-level operation first.
class MiniModel {
public:
  explicit MiniModel(Document& doc) : m_doc(doc) {}

  void Snapshot() {
    if (m_doc.TakeSnapshot() == 0)
      throw std::runtime_error("history off");
    m_redo.clear();
    m_undo.emplace_back();
    while (m_undo.size() > m_doc.GetUndoSteps())
      m_undo.pop_front();
  }
  ObjID Create(const Object& value) {
    Touching();
    const ObjID id = m_doc.CreateIndirectObject();
    Record(id);
    m_live[id.number] = value;
    m_doc.WriteIndirectObject(id, value);
    return id;
  }
  void Change(const ObjID& id, const Object& value) {
    Touching();
    Record(id);
    m_live[id.number] = value;
    m_doc.WriteIndirectObject(id, value);
  }
  void Delete(const ObjID& id) {
    Touching();
    Record(id);
    m_live.erase(id.number);
    m_doc.DeleteIndirectObject(id);
  }
  void Undo() {
    m_doc.Undo(true); // the table first
    Exchange(m_undo, m_redo);
  }
  void Redo() {
    m_doc.Redo();
    Exchange(m_redo, m_undo);
  }
  bool CountsAgree() const { return m_undo.size() == m_doc.GetUndoSteps() && m_redo.size() == m_doc.GetRedoSteps(); }
  // The contents the model holds for a number; null when it holds none.
  const Object* Live(ObjNo number) const {
    auto it = m_live.find(number);
    return it == m_live.end() ? nullptr : &it->second;
  }

private:
  struct Step {
    TempStore store;
    std::vector<ObjID> touched;
    std::set<ObjNo> numbers;
  };

  void Touching() {
    m_redo.clear();
    m_doc.ClearRedo();
  }
  void Record(const ObjID& id) {
    if (m_undo.empty() || m_undo.back().numbers.count(id.number))
      return;
    Step& step = m_undo.back();
    step.numbers.insert(id.number);
    step.touched.push_back(id);
    if (const Object* now = Live(id.number))
      step.store.WriteIndirectObject(id, *now);
  }
  void Exchange(std::list<Step>& from, std::list<Step>& to) {
    Step step = std::move(from.back());
    from.pop_back();
    to.emplace_back();
    Step& back = to.back();
    for (const ObjID& id : step.touched) {
      back.touched.push_back(id);
      back.numbers.insert(id.number);
      if (const Object* now = Live(id.number))
        back.store.WriteIndirectObject(id, *now);
      m_live.erase(id.number);
      if (step.store.FindEntry(id))
        m_live[id.number] = *step.store.ReadIndirectObject(id, false);
    }
  }

  Document& m_doc;
  std::map<ObjNo, Object> m_live;
  std::list<Step> m_undo;
  std::list<Step> m_redo;
};

TEST_F(Undo, TableAndContentsMoveInLockStep) {
  Document::Ptr doc = SavedDocument(10);
  MiniModel model(*doc);
  model.Snapshot();
  const ObjID a = model.Create(*SaveTestSupport::Parse("<< /Name /A /V 1 >>"));
  const ObjID b = model.Create(*SaveTestSupport::Parse("[ (b) 2 ]"));
  model.Snapshot();
  model.Change(a, *SaveTestSupport::Parse("<< /Name /A /V 2 >>"));
  model.Delete(b);
  const ObjID c = model.Create(*SaveTestSupport::Parse("(c)"));
  ASSERT_TRUE(model.CountsAgree());

  struct Expect {
    const char* after;
    bool aUsed, bUsed, cUsed;
    const char* aValue; // text of /V of a, "" when a holds nothing
  };
  auto check = [&](const Expect& e) {
    SCOPED_TRACE(e.after);
    EXPECT_TRUE(model.CountsAgree());
    EXPECT_EQ(InUse(*doc, a.number), e.aUsed);
    EXPECT_EQ(InUse(*doc, b.number), e.bUsed);
    EXPECT_EQ(InUse(*doc, c.number), e.cUsed);
    // The model holds contents exactly for the numbers the table has in use.
    EXPECT_EQ(model.Live(a.number) != nullptr, e.aUsed);
    EXPECT_EQ(model.Live(b.number) != nullptr, e.bUsed);
    EXPECT_EQ(model.Live(c.number) != nullptr, e.cUsed);
    if (model.Live(a.number)) {
      EXPECT_EQ(model.Live(a.number)->dictionary.Get("V")->text, e.aValue);
    }
  };
  check({"the changes", true, false, true, "2"});
  model.Undo();
  check({"one undo", true, true, false, "1"});
  EXPECT_EQ(doc->CRTGetEntry(b.number).ID.generation, b.generation); // b's number is b again
  EXPECT_EQ(model.Live(b.number)->array.Size(), 2u);
  model.Undo();
  check({"two undos", false, false, false, ""});
  EXPECT_FALSE(doc->IsModified());
  model.Redo();
  check({"one redo", true, true, false, "1"});
  model.Redo();
  check({"two redos", true, false, true, "2"});
  EXPECT_EQ(CodeOf([&] { model.Redo(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_TRUE(model.CountsAgree());
}

} // namespace UndoTest
} // namespace MUZ
} // namespace Brevanteclor

// Undo and redo of the typed document: which states the steps keep, how
// both levels (typed objects and cross-reference entries) move together, and
// that a failure in the middle of an undo or redo leaves the document as it
// was.
#include "pdf/Raise.h"
#include "pdf/adp/DocumentSnapshot.h"
#include "pdf/adp/SnapshotSynchronizer.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AdpTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace DocumentUndoTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::ObjID;

// A dictionary kept as read whose serialisation fails on request: the fault
// a test injects into the middle of an undo, a redo or a save.
class Fragile : public ADP::Stub {
public:
  Fragile() {}
  Fragile(Document& document, const COS::ConstObjectPtr& object) : Stub(document, object) {}
  static bool Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Dictionary; }
  COS::ObjectPtr SaveSerialize() const override {
    if (Fail())
      MUZ_THROW(ERR_FILE_IO, L"injected");
    return Stub::SaveSerialize();
  }
  static bool& Fail() {
    static bool fail = false;
    return fail;
  }
};
typedef ADP::Memory::SwapablePtr<Fragile> FragilePtr;

// 1 catalog, 2 pages, 3 to 6 dictionaries << /V 1 >>.
std::string FourValues() {
  PdfBuilder b = PdfBuilder::WithCatalog();
  for (COS::ObjNo n = 3; n <= 6; ++n)
    b.Add(n, "<< /V 1 >>");
  return b.Build();
}

class Recorder : public ADP::SnapshotSynchronizer {
public:
  explicit Recorder(Document& d) : doc(d) {}
  void ClearRedo() override {
    ++calls;
    doc.ClearRedo();
  }
  Document& doc;
  int calls = 0;
};

class DocumentUndoTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fragile::Fail() = false;
    bytes = FourValues();
    doc = OpenTyped(bytes, 10);
  }
  void TearDown() override { Fragile::Fail() = false; }

  FragilePtr Ptr(COS::ObjNo n) { return FragilePtr(doc->GetObjectPtr(ObjID(n, 0))); }

  // /V of an object as the document sees it now (its current COS form).
  int64_t V(COS::ObjNo n) {
    COS::ObjectPtr form = doc->GetCOSObject(ObjID(n, 0), false);
    COS::ObjectPtr v = form && form->type == COS::Object::Type::Dictionary ? form->dictionary.Get("V") : nullptr;
    return v ? v->ToInt() : -1;
  }

  void Set(COS::ObjNo n, int64_t value) {
    FragilePtr p = Ptr(n);
    p.MarkModified();
    auto changed = std::make_shared<COS::Object>(*p->Value);
    changed->dictionary.Set("V", std::make_shared<COS::Object>(value));
    p->Value = changed;
  }

  ADP::Memory::SwapableRef& Record(COS::ObjNo n) { return *doc->GetObjectPtr(ObjID(n, 0)).GetRef(); }

  // Both levels agree (GetUndoSteps/GetRedoSteps raise when they do not).
  void ExpectSteps(size_t undo, size_t redo) {
    EXPECT_EQ(doc->GetUndoSteps(), undo);
    EXPECT_EQ(doc->GetRedoSteps(), redo);
  }

  std::string bytes;
  std::unique_ptr<Document> doc;
};

TEST_F(DocumentUndoTest, WithoutUndoNothingIsRecorded) {
  auto off = OpenTyped(bytes, 0);
  EXPECT_EQ(off->TakeSnapshot(), 0u);
  FragilePtr p(off->GetObjectPtr(ObjID(3, 0)));
  p.MarkModified();
  EXPECT_EQ(CodeOf([&] { off->Undo(true); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(CodeOf([&] { off->Redo(); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(off->GetUndoSteps(), 0u);
  EXPECT_EQ(off->GetRedoSteps(), 0u);
}

TEST_F(DocumentUndoTest, UndoOfCleanObjectReadsFileAgain) {
  EXPECT_EQ(doc->TakeSnapshot(), 1u);
  Set(3, 2);
  EXPECT_EQ(V(3), 2);
  EXPECT_TRUE(Record(3).Dirty);
  EXPECT_EQ(doc->Undo(false), 0u);
  EXPECT_FALSE(Record(3).Dirty);
  EXPECT_EQ(Record(3).Object, nullptr);
  EXPECT_EQ(V(3), 1);
  ExpectSteps(0, 0);
}

TEST_F(DocumentUndoTest, UndoAndRedoWalkTheHistory) {
  // Each row: the step's change, then the values of 3 and 4 after it.
  struct Change {
    COS::ObjNo object;
    int64_t value;
  };
  const std::vector<Change> changes = {{3, 2}, {4, 5}, {3, 7}};
  for (const Change& c : changes) {
    doc->TakeSnapshot();
    Set(c.object, c.value);
  }
  ExpectSteps(3, 0);
  const std::vector<std::pair<int64_t, int64_t>> states = {{1, 1}, {2, 1}, {2, 5}, {7, 5}};
  for (size_t left = 3; left-- > 0;) {
    EXPECT_EQ(doc->Undo(true), left);
    EXPECT_EQ(V(3), states[left].first) << left;
    EXPECT_EQ(V(4), states[left].second) << left;
    ExpectSteps(left, 3 - left);
  }
  for (size_t done = 1; done <= 3; ++done) {
    EXPECT_EQ(doc->Redo(), 3 - done);
    EXPECT_EQ(V(3), states[done].first) << done;
    EXPECT_EQ(V(4), states[done].second) << done;
    ExpectSteps(done, 3 - done);
  }
  // A state restored from a step is a change against the file.
  EXPECT_TRUE(Record(3).Dirty);
  EXPECT_TRUE(Record(4).Dirty);
}

TEST_F(DocumentUndoTest, UndoWithoutRedoKeepsEarlierRedoSteps) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(4, 3);
  doc->Undo(true);
  ExpectSteps(1, 1);
  doc->Undo(false);
  ExpectSteps(0, 1);
  EXPECT_EQ(V(3), 1);
  EXPECT_EQ(V(4), 1);
}

TEST_F(DocumentUndoTest, ChangeAfterUndoVoidsRedoAtBothLevels) {
  Recorder recorder(*doc);
  doc->SetSnapshotSynchronizer(&recorder);
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(3, 3);
  doc->Undo(true);
  ExpectSteps(1, 1);
  const int before = recorder.calls;
  Set(4, 9); // joins the step left open by the undo
  EXPECT_GT(recorder.calls, before);
  ExpectSteps(1, 0);
  EXPECT_EQ(CodeOf([&] { doc->Redo(); }), Code(ERR_OBJECT_NOT_FOUND));
  doc->SetSnapshotSynchronizer(nullptr);
}

TEST_F(DocumentUndoTest, ChangeWithNoOpenStepVoidsRedo) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->Undo(true);
  ExpectSteps(0, 1);
  Set(4, 4); // no step is open: not recorded, but the redo step is stale now
  ExpectSteps(0, 0);
  EXPECT_EQ(V(3), 1);
  EXPECT_EQ(V(4), 4);
}

TEST_F(DocumentUndoTest, OldestStepDropsAtTheLimit) {
  auto one = OpenTyped(bytes, 1);
  EXPECT_EQ(one->TakeSnapshot(), 1u);
  FragilePtr p(one->GetObjectPtr(ObjID(3, 0)));
  p.MarkModified();
  EXPECT_EQ(one->TakeSnapshot(), 1u);
  EXPECT_EQ(one->Undo(true), 0u);
  // The first step's change is beyond reach: the object is still changed.
  EXPECT_TRUE(p.GetRef()->Dirty);
  EXPECT_EQ(one->GetRedoSteps(), 1u);
}

TEST_F(DocumentUndoTest, StatesOfDirtyObjectsTravelThroughTheStores) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(3, 3); // dirty and in memory: its state 2 goes into the step's store
  doc->Undo(true);
  // Restored from the store, out of memory, dirty: the swap store holds 2.
  EXPECT_EQ(Record(3).Object, nullptr);
  EXPECT_TRUE(Record(3).Dirty);
  EXPECT_EQ(V(3), 2);
  EXPECT_EQ(Ptr(3)->Value->dictionary.Get("V")->ToInt(), 2);
  doc->Redo();
  EXPECT_EQ(V(3), 3);
}

TEST_F(DocumentUndoTest, AddedThenDeletedLeavesNoTrace) {
  doc->TakeSnapshot();
  FragilePtr fresh(new Fragile());
  auto value = std::make_shared<COS::Object>();
  value->MakeDictionary();
  fresh->Value = value;
  doc->AddNewObject(fresh);
  const ObjID id = fresh.GetObjID();
  ASSERT_TRUE(id.IsValid());
  EXPECT_TRUE(doc->GetCOSDocument().CheckIfIndirectObjectExists(id));
  doc->DeleteObject(fresh);
  EXPECT_FALSE(doc->GetCOSDocument().CheckIfIndirectObjectExists(id));
  doc->Undo(true);
  EXPECT_FALSE(doc->GetCOSDocument().CheckIfIndirectObjectExists(id));
  ExpectSteps(0, 1);
  // Redo hands the number out again and leaves it deleted, as it was.
  doc->Redo();
  EXPECT_FALSE(doc->GetCOSDocument().CheckIfIndirectObjectExists(id));
}

TEST_F(DocumentUndoTest, ModifiedThenDeletedComesBackAsBefore) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(3, 5);
  FragilePtr p = Ptr(3);
  doc->DeleteObject(p);
  EXPECT_FALSE(doc->GetCOSDocument().CheckIfIndirectObjectExists(ObjID(3, 0)));
  EXPECT_FALSE(Record(3).Dirty);
  // A deleted object may not be touched again within its step.
  EXPECT_EQ(CodeOf([&] { doc->BackupObject(p.GetRef(), Document::Modified); }), Code(ERR_MM_INCONSISTENCY));
  EXPECT_EQ(CodeOf([&] { doc->BackupObject(p.GetRef(), Document::Deleted); }), Code(ERR_MM_INCONSISTENCY));
  doc->Undo(true);
  EXPECT_TRUE(doc->GetCOSDocument().CheckIfIndirectObjectExists(ObjID(3, 0)));
  EXPECT_EQ(V(3), 2);
  EXPECT_TRUE(Record(3).Dirty);
  doc->Redo();
  EXPECT_FALSE(doc->GetCOSDocument().CheckIfIndirectObjectExists(ObjID(3, 0)));
}

TEST_F(DocumentUndoTest, WrongArgumentsAreRefused) {
  EXPECT_EQ(CodeOf([&] { doc->BackupObject(nullptr, Document::Modified); }), Code(ERR_WRONG_PARAM));
  ADP::Memory::SwapableRef direct;
  EXPECT_EQ(CodeOf([&] { doc->BackupObject(&direct, Document::Modified); }), Code(ERR_WRONG_PARAM));
  FragilePtr p = Ptr(3);
  EXPECT_EQ(CodeOf([&] { doc->AddNewObject(p); }), Code(ERR_WRONG_PARAM));
  FragilePtr loose(new Fragile());
  EXPECT_EQ(CodeOf([&] { doc->DeleteObject(loose); }), Code(ERR_WRONG_PARAM));
}

TEST_F(DocumentUndoTest, DeletingAnUnknownObjectChangesNothing) {
  // A record of a number the table does not hold (made outside the table).
  FragilePtr stranger(ADP::Memory::RefPtr(doc.get(), ObjID(77, 0)));
  doc->TakeSnapshot();
  try {
    doc->DeleteObject(stranger);
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetCode(), Code(ERR_OBJECT_NOT_FOUND));
    EXPECT_EQ(errors.back().GetData1(), L"77");
  }
  ExpectSteps(1, 0);
}

TEST_F(DocumentUndoTest, FailedUndoLeavesBothLevelsAsTheyWere) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(4, 6);
  Set(3, 3);
  // The undo must keep 3's present state for the redo step: that fails.
  Fragile::Fail() = true;
  EXPECT_EQ(CodeOf([&] { doc->Undo(true); }), Code(ERR_FILE_IO));
  Fragile::Fail() = false;
  ExpectSteps(2, 0);
  EXPECT_EQ(V(3), 3);
  EXPECT_EQ(V(4), 6);
  EXPECT_NE(Record(3).Object, nullptr);
  // The document goes on working: the same undo now succeeds.
  EXPECT_EQ(doc->Undo(true), 1u);
  EXPECT_EQ(V(3), 2);
  EXPECT_EQ(V(4), 1);
  ExpectSteps(1, 1);
}

TEST_F(DocumentUndoTest, FailedRedoLeavesBothLevelsAsTheyWere) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  Set(3, 3);
  doc->Undo(true);
  EXPECT_EQ(V(3), 2);
  (void)Ptr(3)->Value; // built again from the swap store: dirty and in memory
  ASSERT_NE(Record(3).Object, nullptr);
  Fragile::Fail() = true;
  EXPECT_EQ(CodeOf([&] { doc->Redo(); }), Code(ERR_FILE_IO));
  Fragile::Fail() = false;
  ExpectSteps(1, 1);
  EXPECT_EQ(V(3), 2);
  EXPECT_EQ(doc->Redo(), 0u);
  EXPECT_EQ(V(3), 3);
  ExpectSteps(2, 0);
}

TEST_F(DocumentUndoTest, FailedBackupRecordsNothing) {
  doc->TakeSnapshot();
  Set(3, 2);
  doc->TakeSnapshot();
  // 3 is dirty: opening its entry in the new step needs its state.
  Fragile::Fail() = true;
  EXPECT_EQ(CodeOf([&] { Ptr(3).MarkModified(); }), Code(ERR_FILE_IO));
  Fragile::Fail() = false;
  // Nothing was recorded: a later change records the state then.
  Set(3, 4);
  doc->Undo(true);
  EXPECT_EQ(V(3), 2);
}

// ---- scripted edits with saves in between ----

// Values of objects 3..6 in a saved file, read by qpdf (not by our reader).
std::vector<int64_t> ValuesInFile(const std::string& path) {
  std::vector<int64_t> values;
  for (int n = 3; n <= 6; ++n) {
    std::string out;
    if (Run("qpdf --show-object=" + std::to_string(n) + " '" + path + "'", &out) != 0) {
      values.push_back(-1);
      continue;
    }
    const size_t at = out.find("/V ");
    values.push_back(at == std::string::npos ? -1 : std::stoll(out.substr(at + 3)));
  }
  return values;
}

TEST(DocumentUndoScript, SavesInBetweenGiveTheExpectedFiles) {
  if (AdpTestSupport::Run("qpdf --version") != 0) {
    GTEST_SKIP() << "qpdf not installed";
  }
  const std::string folder = WorkDir("undo-script");
  const std::string path = folder + "/script.pdf";
  WriteFile(path, FourValues());
  auto doc = OpenTypedFile(path, 5);
  auto set = [&](COS::ObjNo n, int64_t value) {
    FragilePtr p(doc->GetObjectPtr(ObjID(n, 0)));
    p.MarkModified();
    auto changed = std::make_shared<COS::Object>(*p->Value);
    changed->dictionary.Set("V", std::make_shared<COS::Object>(value));
    p->Value = changed;
  };
  // Each row: an action and, for a save, the values the file must hold.
  struct Step {
    std::string action; // "set N V", "undo", "redo", "save", "full"
    std::vector<int64_t> expected;
  };
  const std::vector<Step> script = {
      {"set 3 2", {}}, {"set 4 3", {}}, {"undo", {}},           {"save", {2, 1, 1, 1}}, {"set 5 5", {}},
      {"set 3 4", {}}, {"undo", {}},    {"redo", {}},           {"save", {4, 1, 5, 1}}, {"set 6 6", {}},
      {"set 6 7", {}}, {"undo", {}},    {"full", {4, 1, 5, 6}}, {"set 4 8", {}},        {"save", {4, 8, 5, 6}},
  };
  for (size_t i = 0; i < script.size(); ++i) {
    const Step& step = script[i];
    SCOPED_TRACE(std::to_string(i) + ": " + step.action);
    if (step.action.rfind("set ", 0) == 0) {
      doc->TakeSnapshot();
      std::istringstream in(step.action.substr(4));
      COS::ObjNo n = 0;
      int64_t v = 0;
      in >> n >> v;
      set(n, v);
    } else if (step.action == "undo") {
      doc->Undo(true);
    } else if (step.action == "redo") {
      doc->Redo();
    } else {
      if (step.action == "full")
        doc->SetFullSave();
      doc->Save(nullptr);
      EXPECT_EQ(doc->GetUndoSteps(), 0u);
      EXPECT_EQ(doc->GetRedoSteps(), 0u);
      EXPECT_EQ(AdpTestSupport::Run("qpdf --check '" + path + "'"), 0);
      EXPECT_EQ(ValuesInFile(path), step.expected);
    }
  }
}

} // namespace DocumentUndoTestDetail
} // namespace MUZ
} // namespace Brevanteclor

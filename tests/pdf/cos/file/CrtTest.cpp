// The cross-reference table of an open document: allocating, claiming and
// freeing numbers, the undo record of those changes, which objects count as
// existing, dangling references, and the small static helpers.
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include "pdf/Base.h"
#include "pdf/cos/Object.h"

#include <cstdio>
#include <chrono>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace CrtTest {

using namespace DocumentTestSupport;
using COS::CRTEntry;
using COS::Object;
using COS::ObjectPtr;

class CrtTest : public LibraryTest {
protected:
  // Objects 1 (catalog), 2 (information dictionary) and 5; 3 and 4 are gaps.
  static std::string File() {
    ClassicBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 5 0 R >>").Add(2, "<< /Producer (x) >>");
    b.Add(5, "<< /Type /Pages /Kids [] /Count 0 >>");
    b.trailer = "/Root 1 0 R /Info 2 0 R";
    return b.Build();
  }
};

TEST_F(CrtTest, OpenedTableIsSortedAndStartsWithTheFreeListHead) {
  Opened o = Open(File());
  const std::vector<CRTEntry>& crt = o->GetCRT();
  ASSERT_EQ(crt.size(), 6u); // 0..5: the table lists 3 and 4 as free
  for (size_t i = 0; i < crt.size(); ++i) {
    EXPECT_EQ(crt[i].ID.number, i);
  }
  EXPECT_EQ(crt[0].ID.generation, 65535);
  EXPECT_FALSE(crt[0].IsInUse());
  EXPECT_TRUE(crt[0].IsChanged());
  EXPECT_FALSE(o->IsModified());

  // Tables whose subsections come in another order, or that leave out entry
  // 0 (added last when the table is completed): the same sorted table, every
  // object found by its number.
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 5 0 R >>").Add(2, "<< /Producer (x) >>").Add(3, "<< /N 3 >>");
  b.Add(4, "<< /N 4 >>").Add(5, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  b.Build();
  auto entry = [&](ObjNo n) { return ClassicBuilder::Entry(b.offsets[n], 0, 'n'); };
  const std::string head = ClassicBuilder::Entry(0, 65535, 'f');
  const std::vector<std::string> tables = {
      "xref\n4 2\n" + entry(4) + entry(5) + "1 3\n" + entry(1) + entry(2) + entry(3) + "trailer\n",
      "xref\n1 5\n" + entry(1) + entry(2) + entry(3) + entry(4) + entry(5) + "trailer\n",
      "xref\n3 3\n" + entry(3) + entry(4) + entry(5) + "0 3\n" + head + entry(1) + entry(2) + "trailer\n",
  };
  for (const std::string& table : tables) {
    SCOPED_TRACE(table.substr(0, 10));
    Opened shuffled = Open(b.Build(table));
    const std::vector<CRTEntry>& entries = shuffled->GetCRT();
    ASSERT_EQ(entries.size(), 6u);
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(entries[i].ID.number, i);
    EXPECT_FALSE(entries[0].IsInUse());
    for (ObjNo n = 1; n <= 5; ++n) {
      EXPECT_TRUE(entries[n].IsInUse()) << n;
      EXPECT_EQ(entries[n].Pos, b.offsets[n]) << n;
    }
  }
}

TEST_F(CrtTest, AllocationFillsGapsInOrderThenAppends) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< >>").Add(5, "<< >>");
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  // Only 0, 1, 2 and 5 in the table: a subsection per run.
  std::string bytes = b.Build();
  const std::string table = "xref\n0 3\n" + ClassicBuilder::Entry(0, 65535, 'f') +
                            ClassicBuilder::Entry(b.offsets[1], 0, 'n') + ClassicBuilder::Entry(b.offsets[2], 0, 'n') +
                            "5 1\n" + ClassicBuilder::Entry(b.offsets[5], 0, 'n') + "trailer\n";
  bytes = b.Build(table);
  Opened o = Open(bytes);
  ASSERT_EQ(o->GetCRT().size(), 4u);
  EXPECT_EQ(o->CRTGetFreeEntry(true), ObjID(3, 0));
  EXPECT_EQ(o->CRTGetFreeEntry(true), ObjID(4, 0));
  EXPECT_EQ(o->CRTGetFreeEntry(true), ObjID(6, 0));
  const std::vector<CRTEntry>& crt = o->GetCRT();
  for (size_t i = 0; i < crt.size(); ++i) {
    EXPECT_EQ(crt[i].ID.number, i);
  }
  EXPECT_TRUE(o->CRTGetEntry(3).IsInUse());
  EXPECT_TRUE(o->CRTGetEntry(3).IsChanged());
  EXPECT_TRUE(o->IsModified());
}

// Entries added as a loader adds them leave the table out of order until it
// is sorted; a number handed out then would be found by a walk that no longer
// sees the gaps, and could name an object the table already lists.
TEST_F(CrtTest, NoNumberIsHandedOutWhileTheTableIsOutOfOrder) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< >>").Add(5, "<< >>");
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  b.Build(); // the offsets the table names
  const std::string table = "xref\n0 3\n" + ClassicBuilder::Entry(0, 65535, 'f') +
                            ClassicBuilder::Entry(b.offsets[1], 0, 'n') + ClassicBuilder::Entry(b.offsets[2], 0, 'n') +
                            "5 1\n" + ClassicBuilder::Entry(b.offsets[5], 0, 'n') + "trailer\n";
  Opened o = Open(b.Build(table));
  o->CRTAddEntry(CRTEntry(ObjID(3, 0), 0, 0, true, false), false);
  EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(true); }), Code(ERR_INCONSISTENCY));
  EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(ObjID(4, 0)); }), Code(ERR_INCONSISTENCY));
  std::set<ObjNo> numbers;
  for (const CRTEntry& e : o->GetCRT())
    EXPECT_TRUE(numbers.insert(e.ID.number).second) << e.ID.number;
  EXPECT_EQ(numbers, (std::set<ObjNo>{0, 1, 2, 3, 5}));
}

TEST_F(CrtTest, FreedNumberIsNotHandedOutAgainWhileNumbersRemain) {
  Opened o = Open(File());
  // 3 and 4 are listed as free entries, so the first number without an entry is 6.
  const ObjID a = o->CreateIndirectObject();
  EXPECT_EQ(a, ObjID(6, 0));
  o->CRTFreeEntry(a);
  const CRTEntry& freed = o->CRTGetEntry(6);
  EXPECT_FALSE(freed.IsInUse());
  EXPECT_EQ(freed.ID.generation, 1);
  EXPECT_EQ(o->CreateIndirectObject(), ObjID(7, 0));
  // Freeing twice: the old generation no longer names an entry.
  EXPECT_EQ(CodeOf([&] { o->CRTFreeEntry(a); }), Code(ERR_OBJECT_NOT_FOUND));
  // Freeing a free entry with its present generation.
  EXPECT_EQ(CodeOf([&] { o->CRTFreeEntry(ObjID(6, 1)); }), Code(ERR_INCONSISTENCY));
}

TEST_F(CrtTest, ClaimingAGivenIdentifier) {
  Opened o = Open(File());
  o->CreateIndirectObject(ObjID(7, 2)); // absent: inserted in order
  EXPECT_TRUE(o->CheckIfIndirectObjectExists(ObjID(7, 2)));
  o->CRTFreeEntry(ObjID(7, 2)); // now free with generation 3
  EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(ObjID(7, 2)); }), Code(ERR_WRONG_PARAM));
  o->CRTGetFreeEntry(ObjID(7, 3));
  EXPECT_TRUE(o->CRTGetEntry(7).IsInUse());
  // 4 is free with generation 0 in the file: generation 1 may be claimed.
  o->CRTGetFreeEntry(ObjID(4, 1));
  EXPECT_TRUE(o->CheckIfIndirectObjectExists(ObjID(4, 1)));
  struct Case {
    ObjID id;
    const char* why;
  } refused[] = {{ObjID(1, 0), "in use"},
                 {ObjID(0, 0), "number 0"},
                 {ObjID(9, 65535), "generation 65535"},
                 {ObjID(ObjID::MaxNumber + 1, 0), "number too large"}};
  for (const Case& c : refused) {
    EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(c.id); }), Code(ERR_WRONG_PARAM)) << c.why;
  }
  const std::vector<CRTEntry>& crt = o->GetCRT();
  for (size_t i = 1; i < crt.size(); ++i) {
    EXPECT_LT(crt[i - 1].ID.number, crt[i].ID.number);
  }
}

TEST_F(CrtTest, NumbersAfterTheHighestPossibleOneStillFillGaps) {
  Opened o = Open(File());
  o->CreateIndirectObject(ObjID(ObjID::MaxNumber, 0));
  EXPECT_EQ(o->CRTGetFreeEntry(false), ObjID(6, 0));
  EXPECT_EQ(o->GetCRT().back().ID.number, ObjID::MaxNumber);
}

TEST_F(CrtTest, LookupsAndMoves) {
  Opened o = Open(File());
  EXPECT_EQ(CodeOf([&] { o->CRTGetEntry(42); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(CodeOf([&] { o->CRTGetObjEntry(ObjID(3, 0)); }), Code(ERR_OBJECT_NOT_FOUND)); // free
  EXPECT_EQ(CodeOf([&] { o->CRTGetObjEntry(ObjID(5, 1)); }), Code(ERR_OBJECT_NOT_FOUND)); // generation
  o->CRTSetObjContainer(ObjID(5, 0), 9, 4);
  EXPECT_EQ(o->CRTGetObjEntry(ObjID(5, 0)).Container, 9u);
  EXPECT_EQ(o->CRTGetObjEntry(ObjID(5, 0)).Index, 4u);
  EXPECT_TRUE(o->CRTGetObjEntry(ObjID(5, 0)).IsChanged());
  o->CRTSetObjPos(ObjID(5, 0), 1234);
  EXPECT_EQ(o->CRTGetObjEntry(ObjID(5, 0)).Container, 0u);
  EXPECT_EQ(o->CRTGetObjEntry(ObjID(5, 0)).Pos, 1234);
  EXPECT_EQ(CodeOf([&] { o->CRTSetObjPos(ObjID(3, 0), 1); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(CodeOf([&] { o->CRTSetObjContainer(ObjID(4, 0), 9, 1); }), Code(ERR_OBJECT_NOT_FOUND));
}

TEST_F(CrtTest, AddedNumbersJoinTheFirstIntervalThatFits) {
  // Numbers new to the table join the first interval, in list order, that
  // starts just above or ends just below them; a later interval that fits as
  // well is left alone, and intervals are never joined with each other.
  Opened o = Open(File());
  std::vector<std::pair<ObjNo, ObjNo>> expected = o->GetCRTRanges();
  size_t upToFive = 0;
  while (upToFive < expected.size() && expected[upToFive].second != 5)
    ++upToFive;
  ASSERT_LT(upToFive, expected.size());
  for (ObjNo n : {8, 7, 10, 9, 6})
    o->CRTAddEntry(CRTEntry(ObjID(n, 0), 0, 100 * n, true, false), false);
  expected[upToFive].second = 6; // not a new {6, 6}, and not {6, 9}
  expected.emplace_back(7, 9);   // 9 extends {7, 8}, not {10, 10}
  expected.emplace_back(10, 10);
  EXPECT_EQ(o->GetCRTRanges(), expected);
  for (ObjNo n = 6; n <= 10; ++n)
    EXPECT_EQ(o->CRTGetEntry(n).Pos, int64_t(100 * n));

  // A number already there: replace takes the generation and the slot, and
  // keeps the entry's container and flags; without replace nothing changes.
  o->CRTAddEntry(CRTEntry(ObjID(7, 3), 12, 5, false, true), true);
  EXPECT_EQ(o->CRTGetEntry(7).ID.generation, 3);
  EXPECT_EQ(o->CRTGetEntry(7).Container, 0u);
  EXPECT_EQ(o->CRTGetEntry(7).Pos, 5);
  EXPECT_EQ(o->CRTGetEntry(7).Flags, CRTEntry::InUse);
  o->CRTAddEntry(CRTEntry(ObjID(8, 2), 0, 1, false, false), false);
  EXPECT_EQ(o->CRTGetEntry(8).ID.generation, 0);
  EXPECT_EQ(o->CRTGetEntry(8).Pos, 800);
  EXPECT_EQ(o->GetCRTRanges(), expected);

  // Until loading sorts the table, a number cannot be allocated or claimed:
  // the gap search would take 8, 7, 10, 9, 6 for gaps and give a number
  // twice. Nothing changes.
  const std::vector<CRTEntry> before = o->GetCRT();
  EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(true); }), Code(ERR_INCONSISTENCY));
  EXPECT_EQ(CodeOf([&] { o->CRTGetFreeEntry(ObjID(11, 0)); }), Code(ERR_INCONSISTENCY));
  EXPECT_EQ(o->GetCRT(), before);
}

TEST_F(CrtTest, EntryRecord) {
  const CRTEntry direct(ObjID(4, 1), 0, 1000, true, false);
  EXPECT_EQ(direct.Flags, CRTEntry::InUse);
  EXPECT_EQ(direct.Pos, 1000);
  const CRTEntry packed(ObjID(4, 0), 7, 3, true, true);
  EXPECT_EQ(packed.Flags, CRTEntry::InUse | CRTEntry::Changed);
  EXPECT_EQ(packed.Index, 3u);
  EXPECT_EQ(packed.Pos, 3); // the index is the slot's low half, the upper half 0
  CRTEntry copy = packed;
  copy.ClearChanged();
  EXPECT_EQ(copy, packed); // flags take no part
  copy.Index = 4;
  EXPECT_NE(copy, packed);
  EXPECT_TRUE(direct < CRTEntry(ObjID(5, 0), 0, 0, false, false));
}

TEST_F(CrtTest, DeletingObjects) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< >>");
  b.Pack(10, {{3, "<< /A 1 >>"}, {4, "(four)"}});
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  Opened o = Open(b.Build());
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(ObjID(1, 0)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(ObjID(2, 0)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(ObjID(0, 0)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(ObjID(10, 0)); }), Code(ERR_OBJECT_NOT_FOUND)); // object stream
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(ObjID(11, 0)); }), Code(ERR_OBJECT_NOT_FOUND)); // xref stream
  EXPECT_EQ(CodeOf([&] { o->DeleteIndirectObject(Object(int64_t(3))); }), Code(ERR_WRONG_PARAM));
  EXPECT_FALSE(o->IsModified());
  o->DeleteIndirectObject(Object(ObjID(4, 0)));
  EXPECT_FALSE(o->CheckIfIndirectObjectExists(ObjID(4, 0)));
  EXPECT_TRUE(o->IsModified());
}

TEST_F(CrtTest, ExistingObjectsLeaveOutFileStructure) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< >>").Add(6, "<< /Filter /Standard >>");
  b.Pack(10, {{3, "1"}, {4, "2"}, {5, "3"}});
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  Opened o = Open(b.Build());
  std::vector<ObjID> all;
  o->GetExistingIndirectObjects(all, 0, 0);
  EXPECT_EQ(all, (std::vector<ObjID>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
  std::vector<ObjID> two;
  o->GetExistingIndirectObjects(two, 0, 2);
  EXPECT_EQ(two, (std::vector<ObjID>{{1, 0}, {2, 0}}));
  std::vector<ObjID> later;
  o->GetExistingIndirectObjects(later, 4, 0);
  EXPECT_EQ(later, (std::vector<ObjID>{{4, 0}, {5, 0}, {6, 0}}));
  std::vector<ObjID> none{{1, 0}};
  o->GetExistingIndirectObjects(none, 100, 0);
  EXPECT_TRUE(none.empty());

  for (ObjNo internal : {ObjNo(10), ObjNo(11)}) {
    EXPECT_TRUE(o->IsInternalObjNo(internal));
    EXPECT_FALSE(o->CheckIfIndirectObjectExists(ObjID(internal, 0)));
  }
  EXPECT_EQ(CodeOf([&] { o->CheckIfIndirectObjectExists(Object(int64_t(7))); }), Code(ERR_WRONG_PARAM));
  EXPECT_TRUE(o->CheckIfIndirectObjectExists(Object(ObjID(3, 0))));
}

TEST_F(CrtTest, UndoStepsRecordTheStateBeforeTheFirstChange) {
  Opened o = Open(File(), false, nullptr, nullptr, COS::Options(), 3);
  EXPECT_EQ(o->GetUndoSteps(), 0u);
  EXPECT_EQ(o->TakeSnapshot(), 1u);
  const ObjID id = o->CreateIndirectObject();
  o->CRTFreeEntry(id); // second change of the same entry: not recorded again
  o->DeleteIndirectObject(ObjID(5, 0));
  EXPECT_EQ(o->TakeSnapshot(), 2u);
  EXPECT_EQ(o->TakeSnapshot(), 3u);
  EXPECT_EQ(o->TakeSnapshot(), 3u); // the oldest went
  EXPECT_EQ(o->GetUndoSteps(), 3u);

  Opened none = Open(File(), false, nullptr, nullptr, COS::Options(), 0);
  EXPECT_EQ(none->TakeSnapshot(), 0u);
  none->CreateIndirectObject();
  EXPECT_EQ(none->GetUndoSteps(), 0u);
  EXPECT_TRUE(none->IsModified());
}

TEST_F(CrtTest, UndoStepIndexFollowsItsEntries) {
  Document::UndoStep step;
  step.Add(CRTEntry(ObjID(4, 0), 0, 10, true, false));
  step.Add(CRTEntry(ObjID(4, 0), 0, 20, true, false));
  ASSERT_EQ(step.Entries.size(), 1u);
  EXPECT_EQ(step.Entries[0].Pos, 10);
  // Entries changed from outside (as undo and redo do) are seen too.
  step.Entries.push_back(CRTEntry(ObjID(9, 0), 0, 0, false, false));
  EXPECT_TRUE(step.Holds(9));
  step.Entries.clear();
  EXPECT_FALSE(step.Holds(4));
}

TEST_F(CrtTest, CreatingManyObjectsStaysFast) {
  // A large table with a gap near its start: every allocation after the gap
  // is filled appends. A walk per allocation would take minutes here.
  Opened o = Open(File(), false, nullptr, nullptr, COS::Options(), 5);
  o->TakeSnapshot();
  const auto start = std::chrono::steady_clock::now();
  const size_t count = 300000;
  for (size_t i = 0; i < count; ++i)
    o->CreateIndirectObject();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(o->GetCRT().size(), 6 + count);
  EXPECT_EQ(o->GetCRT().back().ID.number, 5 + count);
  std::printf("[ seconds  ] %.3f\n", seconds); // a hang is caught by the suite's time limit
  for (size_t i = 1; i < o->GetCRT().size(); i += 997) {
    EXPECT_EQ(o->GetCRT()[i].ID.number, i);
  }
}

TEST_F(CrtTest, DanglingReferencesAreTakenOut) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(7, "null").Add(8, "null", 1);
  Opened o = Open(b.Build());
  struct Case {
    std::string text;
    std::string expected;
  };
  // Parsed with the library's reader from an object text, then compared.
  auto parse = [&](const std::string& text) {
    ClassicBuilder one;
    one.Add(1, "<< /Type /Catalog >>").Add(7, "null").Add(8, "null", 1).Add(9, text);
    Opened p = Open(one.Build());
    return p->ReadIndirectObjectOrDefault(ObjID(9, 0));
  };
  const Case cases[] = {
      {"<< /A 5 0 R /B [6 0 R 7 0 R] >>", "<< /B [null 7 0 R] >>"},
      {"[8 0 R 8 1 R]", "[null 8 1 R]"}, // generation differs from the table's
      {"<< /A << /B 5 0 R /C [[5 0 R] 1] >> /D 7 0 R >>", "<< /A << /C [[null] 1] >> /D 7 0 R >>"},
  };
  for (const Case& c : cases) {
    Object o1 = *parse(c.text);
    Object o2 = *parse(c.expected);
    // Every read removes dangling references: the object read equals the
    // expected text, which has none.
    EXPECT_TRUE(o1.IsEqual(o2)) << c.text;
  }
  Object raw;
  raw.MakeDictionary();
  raw.dictionary.Set("A", std::make_shared<Object>(ObjID(5, 0)));
  auto array = std::make_shared<Object>();
  array->MakeArray();
  array->array.PushBack(std::make_shared<Object>(ObjID(6, 0)));
  array->array.PushBack(std::make_shared<Object>(ObjID(7, 0)));
  raw.dictionary.Set("B", array);
  o->RemoveDanglingReferences(raw);
  ASSERT_EQ(raw.dictionary.Size(), 1u);
  EXPECT_EQ(raw.dictionary[0].key, "B");
  ASSERT_EQ(array->array.Size(), 2u);
  EXPECT_EQ(array->array[0]->type, Object::Type::Null);
  EXPECT_EQ(array->array[1]->type, Object::Type::Reference);
}

TEST_F(CrtTest, VersionTexts) {
  for (int v = 0; v < 8; ++v) {
    const std::string text = Document::GetVersionStr(static_cast<PDFVersion>(v));
    EXPECT_EQ(text, "1." + std::to_string(v));
    EXPECT_EQ(Document::GetVersionInt(text), v);
  }
  for (const char* bad : {"1.8", "1.4 ", "1.45", "", "2.0", "1,4"}) {
    EXPECT_EQ(CodeOf([&] { Document::GetVersionInt(bad); }), Code(ERR_WRONG_PARAM)) << bad;
  }
  EXPECT_EQ(CodeOf([&] { Document::GetVersionStr(static_cast<PDFVersion>(8)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { Document::GetVersionStr(static_cast<PDFVersion>(-1)); }), Code(ERR_WRONG_PARAM));
}

TEST_F(CrtTest, DefaultObjectsAndFileIdentifiers) {
  ObjectPtr catalog = Document::MakeDefaultCatalog();
  ASSERT_EQ(catalog->dictionary.Size(), 2u);
  EXPECT_EQ(catalog->dictionary[0].key, "Type");
  EXPECT_EQ(catalog->dictionary[0].value->text, "Catalog");
  EXPECT_EQ(catalog->dictionary[0].value->type, Object::Type::Name);
  EXPECT_EQ(catalog->dictionary[1].key, "Pages");
  EXPECT_EQ(catalog->dictionary[1].value->type, Object::Type::Null);
  EXPECT_NE(catalog.get(), Document::MakeDefaultCatalog().get());
  ObjectPtr info = Document::MakeDefaultInfo();
  ASSERT_EQ(info->dictionary.Size(), 1u);
  EXPECT_EQ(info->dictionary[0].key, "Producer");
  EXPECT_EQ(info->dictionary[0].value->type, Object::Type::String);
  EXPECT_EQ(info->dictionary[0].value->text, GetLibraryInfo());

  Opened o = Open(File());
  auto idOf = [](const std::vector<ObjectPtr>& elements) {
    auto a = std::make_shared<Object>();
    a->MakeArray();
    for (const ObjectPtr& e : elements)
      a->array.PushBack(e);
    return a;
  };
  auto str = [](size_t n) { return std::make_shared<Object>(std::string(n, 'x'), false); };
  EXPECT_TRUE(o->IsValidID(nullptr));
  EXPECT_TRUE(o->IsValidID(idOf({str(16), str(16)})));
  EXPECT_FALSE(o->IsValidID(idOf({str(16)})));
  EXPECT_FALSE(o->IsValidID(idOf({str(15), str(15)})));
  EXPECT_FALSE(o->IsValidID(idOf({str(16), Name(std::string(16, 'x'))})));
  EXPECT_FALSE(o->IsValidID(str(16)));
}

} // namespace CrtTest
} // namespace MUZ
} // namespace Brevanteclor

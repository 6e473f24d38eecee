// Records and handles of the typed object model: identity, counting, loading
// on access, pins and the creator rules of a typed pointer.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/adp/memory/ObjRepPtr.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <thread>

namespace Brevanteclor {
namespace MUZ {
namespace SwapablePointerTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::ObjID;

// A small value that counts its live instances, so that a test sees when
// and how often objects are deleted.
class Counted : public ADP::CommonProperties {
public:
  Counted() : CommonProperties(Small) { ++Alive(); }
  Counted(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
    if (object->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    Value = object->ToInt();
    ++Alive();
  }
  ~Counted() override { --Alive(); }
  static bool Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Number; }
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<COS::Object>(Value); }

  static int& Alive() {
    static int alive = 0;
    return alive;
  }
  int64_t Value = 0;
};
typedef ADP::Memory::SwapablePtr<Counted> CountedPtr;

// 1 catalog, 2 pages, 3 a dictionary, 4 an array, 5 the number 42, 6 a stream.
std::string SmallFile() {
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Kind /Thing /N 7 /Pages 2 0 R >>"); // /Pages: a catalog can be built from it
  b.Add(4, "[1 2 3]");
  b.Add(5, "42");
  b.Add(6, PdfBuilder::Stream("/Extra true", "plain data"));
  return b.Build();
}

class SwapablePointerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Counted::Alive() = 0;
    doc = OpenTyped(SmallFile());
  }
  std::unique_ptr<Document> doc;
};

TEST_F(SwapablePointerTest, IndirectRecordIdentifiersAreChecked) {
  const struct {
    ObjID id;
    bool withDocument;
  } refused[] = {
      {ObjID(0, 0), true},
      {ObjID(10000000000ULL, 0), true},
      {ObjID(5, 0xFFFF), true},
      {ObjID(5, 0), false},
  };
  for (const auto& c : refused)
    EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::Memory::RefPtr r(c.withDocument ? doc.get() : nullptr, c.id); }))
        << c.id.number << " " << c.id.generation;

  const uint64_t before = doc->NextUse();
  ADP::Memory::RefPtr highest(doc.get(), ObjID(9999999999ULL, 0xFFFE));
  ASSERT_NE(nullptr, highest.GetRef());
  EXPECT_EQ(before + 1, highest.GetRef()->TimeStamp); // the newest stamp of the document
  EXPECT_TRUE(highest.GetRef()->IsIndirect());
  EXPECT_EQ(1u, highest.GetRef()->RefCount.load());
}

TEST_F(SwapablePointerTest, DirectRecordIsNeverStamped) {
  CountedPtr direct(new Counted);
  const uint64_t before = doc->NextUse();
  for (int i = 0; i < 5; ++i)
    direct->Value = i;
  EXPECT_EQ(0u, direct.GetRef()->TimeStamp);
  EXPECT_EQ(before + 1, doc->NextUse()); // the clock did not move
  EXPECT_FALSE(direct.IsIndirect());
  EXPECT_EQ(ObjID(), direct.GetObjID());
}

TEST_F(SwapablePointerTest, SharedRecordDeletesItsObjectOnceWithTheLastHandle) {
  {
    CountedPtr first(new Counted);
    EXPECT_EQ(1, Counted::Alive());
    {
      CountedPtr second(first);
      CountedPtr third;
      third = second;
      EXPECT_EQ(3u, first.GetRef()->RefCount.load());
      EXPECT_TRUE(first == third);
    }
    EXPECT_EQ(1u, first.GetRef()->RefCount.load());
    EXPECT_EQ(1, Counted::Alive());
    // Reset drops the old record (and its object) before taking the new one.
    first.Reset(new Counted);
    EXPECT_EQ(1, Counted::Alive());
    // Moving transfers the share without counting.
    CountedPtr moved(std::move(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(1u, moved.GetRef()->RefCount.load());
  }
  EXPECT_EQ(0, Counted::Alive());
}

TEST_F(SwapablePointerTest, EmptyHandlesRaiseGeneralFailure) {
  CountedPtr empty;
  EXPECT_EQ(Code(ERR_MM_GENERAL_FAILURE), CodeOf([&] { empty->Value = 1; }));
  EXPECT_EQ(Code(ERR_MM_GENERAL_FAILURE), CodeOf([&] { empty.GetObjID(); }));
  EXPECT_EQ(Code(ERR_MM_GENERAL_FAILURE), CodeOf([&] { empty.IsIndirect(); }));
  EXPECT_EQ(Code(ERR_MM_GENERAL_FAILURE), CodeOf([&] { empty.IncTimeStamp(); }));
  EXPECT_FALSE(empty.IsLoaded());
  // Releasing an empty handle is harmless.
  EXPECT_EQ("", CodeOf([&] { empty.ReleaseRef(); }));
}

TEST_F(SwapablePointerTest, DirectRecordOfAnotherClassRaisesAndKeepsTheRecord) {
  // Direct record holding a Stub, reached through a Counted pointer: there is
  // no document to rebuild it with.
  ADP::StubPtr stub(new ADP::Stub(*doc, std::make_shared<COS::Object>(int64_t(3))));
  CountedPtr wrong(stub);
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { wrong->Value = 1; }));
  EXPECT_EQ(stub, wrong); // the member is not emptied
  EXPECT_EQ(2u, stub.GetRef()->RefCount.load());
  EXPECT_EQ("3", stub->Value->text);
}

TEST_F(SwapablePointerTest, IndirectObjectIsServedToEveryClassThatTakesIt) {
  // The stream 6 reached as a plain object (Stub) and as a typed stream, in turn.
  ADP::StubPtr asStub(doc->GetObjectPtr(ObjID(6, 0)));
  ADP::StreamPtr asStream(doc->GetObjectPtr(ObjID(6, 0)));
  EXPECT_EQ(COS::Object::Type::Stream, asStub->Value->type);
  EXPECT_EQ("plain data", asStream->GetData());
  EXPECT_EQ(COS::Object::Type::Stream, asStub->Value->type);
  EXPECT_EQ(asStub, asStream); // one record throughout

  // A change made through one class is what the other class is built from.
  asStream.MarkModified();
  asStream->SetData("changed data");
  EXPECT_EQ(COS::Object::Type::Stream, asStub->Value->type);
  EXPECT_EQ("changed data", asStream->GetData());
  EXPECT_TRUE(asStream.GetRef()->Dirty);

  // A class that cannot take the object raises and leaves the object as it was.
  CountedPtr number(doc->GetObjectPtr(ObjID(5, 0)));
  EXPECT_EQ(42, number->Value);
  ADP::StreamPtr numberAsStream(doc->GetObjectPtr(ObjID(5, 0)));
  EXPECT_NE("", CodeOf([&] { numberAsStream->GetData(); }));
  EXPECT_EQ(number, numberAsStream);
  EXPECT_TRUE(number.IsLoaded());
  EXPECT_EQ(42, number->Value);

  // A pinned object stays where its guard holds it.
  {
    ADP::Memory::AutoLockPtr pin(number);
    ADP::StubPtr numberAsStub(doc->GetObjectPtr(ObjID(5, 0)));
    EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { numberAsStub->Value; }));
  }
  EXPECT_EQ(42, number->Value);
}

TEST_F(SwapablePointerTest, IndirectObjectIsLoadedOnFirstAccessOnly) {
  CountedPtr number(doc->GetObjectPtr(ObjID(5, 0)));
  EXPECT_FALSE(number.IsLoaded());
  EXPECT_EQ(0, Counted::Alive());
  const uint64_t before = doc->NextUse();
  EXPECT_EQ(42, number->Value);
  EXPECT_TRUE(number.IsLoaded());
  EXPECT_EQ(1, Counted::Alive());
  EXPECT_EQ(before + 1, number.GetRef()->TimeStamp);
  Counted* first = &*number;
  EXPECT_EQ(first, &*number); // not built again
  EXPECT_EQ(before + 3, number.GetRef()->TimeStamp);

  // LoadObject on a loaded, a direct and an empty record changes nothing.
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { number.LoadObject(&CountedPtr::Create); }));
  EXPECT_EQ(first, &*number);
  CountedPtr direct(new Counted);
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { direct.LoadObject(&CountedPtr::Create); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { CountedPtr().LoadObject(&CountedPtr::Create); }));
}

TEST_F(SwapablePointerTest, FailedBuildLeavesTheRecordUnloaded) {
  // Object 3 is a dictionary: the Counted constructor refuses it.
  CountedPtr wrongKind(doc->GetObjectPtr(ObjID(3, 0)));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)wrongKind->Value; }));
  EXPECT_FALSE(wrongKind.IsLoaded());
  // The same record still loads through a fitting class.
  ADP::StubPtr asStub(wrongKind);
  EXPECT_EQ(COS::Object::Type::Dictionary, asStub->Value->type);
}

TEST_F(SwapablePointerTest, PinsOnlyIndirectRecordsAndAreBounded) {
  CountedPtr direct(new Counted);
  {
    ADP::Memory::AutoLockPtr guard(direct);
    // The guard keeps no share of a direct record: it is empty.
    EXPECT_EQ(0u, direct.GetRef()->PinCount);
    EXPECT_EQ(1u, direct.GetRef()->RefCount.load());
  }
  EXPECT_EQ(1u, direct.GetRef()->RefCount.load());
  EXPECT_NO_THROW(ADP::Memory::AutoLockPtr none{CountedPtr()});

  CountedPtr number(doc->GetObjectPtr(ObjID(5, 0)));
  {
    ADP::Memory::AutoLockPtr guard(number);
    EXPECT_EQ(1u, number.GetRef()->PinCount);
    EXPECT_FALSE(number.IsLoaded()); // pinning does not load
  }
  EXPECT_EQ(0u, number.GetRef()->PinCount);

  std::vector<std::unique_ptr<ADP::Memory::AutoLockPtr>> guards;
  guards.reserve(65535);
  for (int i = 0; i < 65535; ++i)
    guards.push_back(std::make_unique<ADP::Memory::AutoLockPtr>(number));
  EXPECT_EQ(65535u, number.GetRef()->PinCount);
  const uint32_t shares = number.GetRef()->RefCount.load();
  EXPECT_EQ(Code(ERR_NOT_ENOUGH_RESOURCES), CodeOf([&] { ADP::Memory::AutoLockPtr more(number); }));
  EXPECT_EQ(65535u, number.GetRef()->PinCount);
  EXPECT_EQ(shares, number.GetRef()->RefCount.load()); // the refused guard let go of the record
  guards.clear();
  EXPECT_EQ(0u, number.GetRef()->PinCount);
}

TEST_F(SwapablePointerTest, CreatorFollowsTheKindRules) {
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogPtr;
  const COS::ConstObjectPtr number = std::make_shared<COS::Object>(int64_t(5));
  const COS::ConstObjectPtr dictionary = std::make_shared<COS::Object>(*doc->GetCOSObject(ObjID(3, 0), true));

  // A direct value of another kind: absent, no error.
  EXPECT_TRUE(CatalogPtr(*doc, number, false).IsEmpty());
  EXPECT_TRUE(CatalogPtr(*doc, nullptr, true).IsEmpty());
  // A direct value of the right kind: built at once in a direct record.
  CatalogPtr direct(*doc, dictionary, false);
  ASSERT_FALSE(direct.IsEmpty());
  EXPECT_TRUE(direct.IsLoaded());
  EXPECT_TRUE(direct.IsDirect());

  // A reference without the kind test shares the table record, unread.
  const size_t tableSize = doc->GetObjectCount();
  CatalogPtr unchecked(*doc, RefTo(4), false);
  EXPECT_EQ(doc->GetObjectPtr(ObjID(4, 0)), unchecked);
  EXPECT_FALSE(unchecked.IsLoaded());
  // With it, a reference to an array (or to nothing) leaves the pointer empty.
  EXPECT_TRUE(CatalogPtr(*doc, RefTo(4), true).IsEmpty());
  EXPECT_TRUE(CatalogPtr(*doc, RefTo(77), true).IsEmpty());
  CatalogPtr checked(*doc, RefTo(3), true);
  EXPECT_EQ(doc->GetObjectPtr(ObjID(3, 0)), checked);
  EXPECT_FALSE(checked.IsLoaded());            // the kind test reads, but does not build
  EXPECT_EQ(tableSize, doc->GetObjectCount()); // a refused reference gets no entry
  // A stub keeps any direct kind.
  ADP::StubPtr stub(*doc, number, true);
  EXPECT_TRUE(stub.IsLoaded());
}

TEST_F(SwapablePointerTest, MarkModifiedOfDirectObjectDoesNothing) {
  CountedPtr direct(new Counted);
  EXPECT_EQ("", CodeOf([&] { direct.MarkModified(); }));
  EXPECT_FALSE(direct.GetRef()->Dirty);
  EXPECT_EQ(0u, doc->GetUndoSteps());
  CountedPtr().MarkModified(); // an empty pointer too
}

TEST_F(SwapablePointerTest, MarkModifiedLoadsThenFlagsTheRecord) {
  doc->TakeSnapshot();
  CountedPtr number(doc->GetObjectPtr(ObjID(5, 0)));
  number.MarkModified();
  EXPECT_TRUE(number.IsLoaded());
  EXPECT_TRUE(number.GetRef()->Dirty);
  EXPECT_TRUE(doc->IsModified());
  number->Value = 43;
  const uint64_t stamp = number.GetRef()->TimeStamp;
  number.MarkModified(); // a second time: backed up again, but neither stamped nor loaded again
  EXPECT_EQ(stamp, number.GetRef()->TimeStamp);
  EXPECT_EQ(43, number->Value);
  EXPECT_EQ(1, Counted::Alive());
  // The current COS form is the changed object's.
  EXPECT_EQ("43", doc->GetCOSObject(ObjID(5, 0), true)->text);
}

TEST_F(SwapablePointerTest, ObjRepPtrChecksBeforeChangingTheRecord) {
  CountedPtr direct(new Counted);
  const struct {
    Document* document;
    ObjID id;
    bool empty;
  } refused[] = {
      {nullptr, ObjID(40, 0), false},
      {doc.get(), ObjID(0, 0), false},
      {doc.get(), ObjID(40, 0xFFFF), false},
      {doc.get(), ObjID(40, 0), true},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Code(ERR_WRONG_PARAM),
              CodeOf([&] { ADP::Memory::ObjRepPtr entry(c.document, c.id, c.empty ? CountedPtr() : direct); }));
    EXPECT_FALSE(direct.GetRef()->Dirty);
    EXPECT_TRUE(direct.IsDirect());
    EXPECT_EQ(1u, direct.GetRef()->RefCount.load());
  }
  CountedPtr other(direct);
  ADP::Memory::ObjRepPtr entry(doc.get(), ObjID(40, 0), direct);
  // Every handle of the record now names the indirect object.
  EXPECT_TRUE(other.IsIndirect());
  EXPECT_EQ(ObjID(40, 0), other.GetObjID());
  EXPECT_TRUE(other.GetRef()->Dirty);
  EXPECT_EQ(doc.get(), other.GetRef()->Doc);
  EXPECT_EQ(3u, other.GetRef()->RefCount.load());
}

TEST_F(SwapablePointerTest, CountsStayRightWhenHandlesAreCopiedOnManyThreads) {
  CountedPtr shared(doc->GetObjectPtr(ObjID(5, 0)));
  const uint32_t before = shared.GetRef()->RefCount.load();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&shared] {
      for (int i = 0; i < 50000; ++i) {
        CountedPtr copy(shared);
        CountedPtr another;
        another = copy;
      }
    });
  for (std::thread& t : threads)
    t.join();
  EXPECT_EQ(before, shared.GetRef()->RefCount.load());
}

} // namespace SwapablePointerTestDetail
} // namespace MUZ
} // namespace Brevanteclor

// The typed document: its object table, the COS forms it hands out, its
// state, and what happens to handles that outlive it.
#include "common/ProgressMonitor.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/AdpTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace TypedDocumentTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::Object;
using COS::ObjID;

const std::string kData = "0 0 m 100 100 l S";

// 3 dictionary, 4 Flate stream, 5 number; 6 is a free entry (a gap), 7 a
// string, 8 a stream of generation 2, 9 the information dictionary.
std::string TableFile() {
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Name (three) /Next 5 0 R >>");
  b.Add(4, PdfBuilder::Stream("/Filter /FlateDecode /Note (four)", Deflate(kData)));
  b.Add(5, "42");
  b.Add(7, "(seven)");
  b.Add(8, PdfBuilder::Stream("", "gen two"), 2);
  b.Add(9, "<< /Title (Table) >>");
  b.trailer = "/Root 1 0 R /Info 9 0 R /ID [<00112233445566778899AABBCCDDEEFF> <FFEEDDCCBBAA99887766554433221100>]";
  return b.Build();
}

class TypedDocumentTest : public ::testing::Test {
protected:
  void SetUp() override { doc = OpenTyped(TableFile()); }
  std::unique_ptr<Document> doc;
};

TEST_F(TypedDocumentTest, NewDocumentHasAnEntryPerObjectAndSharesRootAndInfo) {
  Document fresh(5);
  std::vector<ObjID> ids;
  fresh.GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.size(), fresh.GetObjectCount());
  for (const ObjID& id : ids) {
    EXPECT_FALSE(fresh.GetObjectPtr(id).IsEmpty()) << id.number;
  }
  const ObjID root = fresh.GetCOSDocument().GetRootObjID();
  const ObjID info = fresh.GetCOSDocument().GetInfoObjID();
  EXPECT_EQ(fresh.GetObjectPtr(root), fresh.GetRoot());
  EXPECT_EQ(fresh.GetObjectPtr(info), fresh.GetInfo());
  EXPECT_TRUE(fresh.IsModified());
  EXPECT_EQ(PDF_1_7, fresh.GetFormat().Version);
  EXPECT_TRUE(fresh.GetFormat().CRTStreams);
  // The default catalog, loaded on first use through the shared record.
  const COS::ObjectPtr catalog = fresh.GetRoot()->SaveSerialize();
  ASSERT_TRUE(catalog->dictionary.Get("Type"));
  EXPECT_EQ("Catalog", catalog->dictionary.Get("Type")->text);
  std::string first, second;
  fresh.GetID(first, second);
  EXPECT_EQ(16u, first.size());
  EXPECT_NE(first, second);
}

TEST_F(TypedDocumentTest, OpenedDocumentFillsTheTableFromTheFile) {
  EXPECT_EQ(8u, doc->GetObjectCount()); // 1 to 9 less the gap 6
  EXPECT_EQ(doc->GetObjectPtr(ObjID(1, 0)), doc->GetRoot());
  EXPECT_EQ(doc->GetObjectPtr(ObjID(9, 0)), doc->GetInfo());
  EXPECT_EQ(u"Table", doc->GetInfo()->Title.text);
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { doc->GetObjectPtr(ObjID(8, 0)); }));
  EXPECT_FALSE(doc->GetObjectPtr(ObjID(8, 2)).IsEmpty());
  std::string first, second;
  doc->GetID(first, second);
  EXPECT_EQ(std::string("\x00\x11\x22\x33", 4), first.substr(0, 4));
}

TEST_F(TypedDocumentTest, ReferencesGetEntriesOnceAndLookupsByIdentifierDoNotAdd) {
  const size_t size = doc->GetObjectCount();
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { doc->GetObjectPtr(ObjID(50, 0)); }));
  EXPECT_EQ(size, doc->GetObjectCount());

  const ADP::Memory::ObjRepPtr first = doc->GetObjectPtr(RefTo(50));
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(size + 1, doc->GetObjectCount());
  EXPECT_FALSE(first.GetRef()->Object); // nothing is read
  const uint32_t shares = first.GetRef()->RefCount.load();
  const ADP::Memory::ObjRepPtr second = doc->GetObjectPtr(RefTo(50));
  EXPECT_EQ(first, second);
  EXPECT_EQ(shares + 1, first.GetRef()->RefCount.load());
  EXPECT_EQ(size + 1, doc->GetObjectCount());
  EXPECT_EQ(first, doc->GetObjectPtr(ObjID(50, 0)));

  // Not references: no entry.
  EXPECT_TRUE(doc->GetObjectPtr(COS::ConstObjectPtr()).IsEmpty());
  EXPECT_TRUE(doc->GetObjectPtr(std::make_shared<const Object>(int64_t(50))).IsEmpty());
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { doc->GetObjectPtr(RefTo(0)); }));
  EXPECT_EQ(size + 1, doc->GetObjectCount());
}

// Identifiers are found by number, whatever the number: one far beyond the
// entries' count (a hostile cross-reference section may name object
// 4,000,000,000) and a second generation of a number get entries of their
// own without the table by number growing with them.
TEST_F(TypedDocumentTest, EntriesAreFoundByNumberWhateverTheNumber) {
  const size_t tableBefore = doc->GetNumberTableSize();
  EXPECT_LE(tableBefore, 2 * doc->GetObjectCount() + 1024);
  const COS::ObjNo numbers[] = {4000000000ULL, 10, 3000, 9999999999ULL, 11};
  std::vector<ADP::Memory::ObjRepPtr> made;
  for (const COS::ObjNo number : numbers)
    made.push_back(doc->GetObjectPtr(RefTo(number)));
  const ADP::Memory::ObjRepPtr second = doc->GetObjectPtr(RefTo(10, 3)); // number 10 again, generation 3
  EXPECT_LE(doc->GetNumberTableSize(), 2 * doc->GetObjectCount() + 1024) << "the table grew with a number";
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(numbers[i]);
    ASSERT_FALSE(made[i].IsEmpty());
    EXPECT_EQ(made[i], doc->GetObjectPtr(ObjID(numbers[i], 0)));
    EXPECT_EQ(made[i], doc->GetObjectPtr(RefTo(numbers[i])));
  }
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_NE(second, made[1]);
  EXPECT_EQ(second, doc->GetObjectPtr(ObjID(10, 3)));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { doc->GetObjectPtr(ObjID(10, 1)); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { doc->GetObjectPtr(ObjID(4000000001ULL, 0)); }));
  // The file's own objects are still where they were.
  EXPECT_EQ(doc->GetObjectPtr(ObjID(1, 0)), doc->GetRoot());
  EXPECT_EQ(doc->GetObjectPtr(ObjID(9, 0)), doc->GetInfo());
}

TEST_F(TypedDocumentTest, LoadingChecksTheIdentifierAndTheTable) {
  const struct {
    ObjID id;
    ErrorCode code;
  } cases[] = {
      {ObjID(0, 0), ERR_WRONG_PARAM},    {ObjID(5, 0xFFFF), ERR_WRONG_PARAM}, {ObjID(6, 0), ERR_PDF_STRUCTURE},
      {ObjID(99, 0), ERR_PDF_STRUCTURE}, {ObjID(5, 1), ERR_PDF_STRUCTURE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Code(c.code), CodeOf([&] { doc->LoadCOSObject(c.id, false); })) << c.id.number;
  }
  // A reference to a free entry cannot be loaded through a pointer either.
  ADP::StubPtr free(doc->GetObjectPtr(RefTo(6)));
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { free->SaveSerialize(); }));
  EXPECT_FALSE(free.IsLoaded());

  // The loaded form of a stream keeps its stored bytes; typed streams decode later.
  const COS::ObjectPtr stream = doc->LoadCOSObject(ObjID(4, 0), false);
  EXPECT_EQ(Deflate(kData), stream->text);
  EXPECT_TRUE(stream->dictionary.Get("Filter"));
}

TEST_F(TypedDocumentTest, CurrentFormsOfUnchangedObjects) {
  EXPECT_EQ(kData, doc->GetCOSObject(ObjID(4, 0), true)->text);
  EXPECT_EQ(Deflate(kData), doc->GetCOSObject(ObjID(4, 0), false)->text);
  EXPECT_EQ(kData, doc->GetObject(ObjID(4, 0))->text);
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { doc->GetCOSObject(ObjID(), true); }));

  COS::ObjectPtr result;
  EXPECT_EQ("", CodeOf(doc->GetCOSObject(*RefTo(4), result)));
  ASSERT_TRUE(result);
  EXPECT_EQ(kData, result->text); // the reference form always decodes
  EXPECT_EQ("", CodeOf(doc->GetCOSObjectUndecoded(*RefTo(4), result)));
  EXPECT_EQ(Deflate(kData), result->text);
  EXPECT_EQ("", CodeOf(doc->GetCOSObjectSkeleton(*RefTo(7), result)));
  EXPECT_EQ(Object::Type::String, result->type);
  EXPECT_EQ("", result->text); // skeletons leave strings out
  EXPECT_EQ("", CodeOf(doc->GetCOSObjectSkeleton(ObjID(3, 0), result)));
  EXPECT_EQ(Object::Type::Dictionary, result->type);

  // Not a reference: a returned error and no result.
  const Object number(int64_t(4));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf(doc->GetCOSObjectUndecoded(number, result)));
  EXPECT_FALSE(result);
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf(doc->GetCOSObject(number, result)));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf(doc->GetCOSObjectSkeleton(number, result)));
  EXPECT_FALSE(result);

  // DecodeStream decodes in place; non-streams are refused.
  COS::Object raw(*doc->GetCOSObject(ObjID(4, 0), false));
  doc->DecodeStream(raw);
  EXPECT_EQ(kData, raw.text);
  COS::Object notStream(int64_t(1));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { doc->DecodeStream(notStream); }));
}

TEST_F(TypedDocumentTest, ReadFailuresAreReturnedByTheListForms) {
  // Object 3 made unreadable: its body is cut.
  std::string bytes = TableFile();
  const size_t at = bytes.find("<< /Name (three)");
  bytes.replace(at, 16, "<< /Name (three ");
  std::unique_ptr<Document> damaged = OpenTyped(bytes);
  COS::ObjectPtr result;
  const std::string thrown = CodeOf([&] { damaged->GetCOSObject(ObjID(3, 0), true); });
  if (thrown.empty()) {
    GTEST_SKIP() << "the reader repaired the damage";
  }
  EXPECT_EQ(thrown, CodeOf(damaged->GetCOSObject(*RefTo(3), result)));
  EXPECT_FALSE(result);
  EXPECT_EQ(thrown, CodeOf(damaged->GetCOSObjectUndecoded(*RefTo(3), result)));
  EXPECT_FALSE(result);
}

TEST_F(TypedDocumentTest, ChangedObjectIsServedFromMemoryThenFromTheSwapStore) {
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(4, 0)));
  doc->TakeSnapshot();
  stream.MarkModified();
  stream->SetData("changed data");
  EXPECT_EQ("changed data", doc->GetCOSObject(ObjID(4, 0), true)->text);

  // Every bulky object leaves memory; the changed one goes to the store.
  doc->SetBulkyByteBound(0);
  doc->SwapOne();
  EXPECT_FALSE(stream.IsLoaded());
  EXPECT_TRUE(stream.GetRef()->Dirty);
  EXPECT_TRUE(doc->IsInSwapStore(ObjID(4, 0)));
  // Looking at it reads the store and leaves it there, unloaded.
  EXPECT_EQ("changed data", doc->GetCOSObject(ObjID(4, 0), true)->text);
  COS::ObjectPtr result;
  EXPECT_EQ("", CodeOf(doc->GetCOSObjectSkeleton(ObjID(4, 0), result)));
  EXPECT_EQ(Object::Type::Stream, result->type);
  EXPECT_FALSE(stream.IsLoaded());
  EXPECT_TRUE(doc->IsInSwapStore(ObjID(4, 0)));

  // Loading it takes it out of the store once the typed object is built.
  doc->SetBulkyByteBound(Document::MaxLoadedBulkyBytes);
  EXPECT_EQ("changed data", stream->GetData());
  EXPECT_FALSE(doc->IsInSwapStore(ObjID(4, 0)));
  EXPECT_EQ("changed data", doc->GetCOSObject(ObjID(4, 0), true)->text);
  // The unchanged key travelled with it.
  EXPECT_EQ("four", stream->Unmodelled.GetEntries().Get("Note")->text);
}

// A class that cannot be built from anything, to make a load fail.
struct Refusing : ADP::CommonProperties {
  Refusing() : CommonProperties(Bulky) {}
  Refusing(Document& d, const COS::ConstObjectPtr& o) : CommonProperties(Bulky, d, o) {
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  }
  static bool Accepts(Document&, const Object&) { return true; }
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<Object>(nullptr); }
};

TEST_F(TypedDocumentTest, FailedLoadOfAChangedObjectKeepsTheChange) {
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(4, 0)));
  doc->TakeSnapshot();
  stream.MarkModified();
  stream->SetData("only copy");
  doc->SetBulkyByteBound(0);
  doc->SwapOne();
  doc->SetBulkyByteBound(Document::MaxLoadedBulkyBytes);
  ASSERT_FALSE(stream.IsLoaded());

  ADP::Memory::SwapablePtr<Refusing> refusing(stream);
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { refusing->GetSwappingPriority(); }));
  EXPECT_FALSE(stream.IsLoaded());
  EXPECT_TRUE(stream.GetRef()->Dirty);
  EXPECT_TRUE(doc->IsInSwapStore(ObjID(4, 0)));
  EXPECT_EQ("only copy", stream->GetData());
}

TEST_F(TypedDocumentTest, ModifiedStateAndSecurityHandlers) {
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->HasSecurityHandler());
  EXPECT_FALSE(doc->SetSecurityHandler(nullptr)); // the same (empty) handler
  auto handler = std::make_shared<COS::StandardSecurityHandler>("secret");
  EXPECT_TRUE(doc->SetSecurityHandler(handler));
  EXPECT_TRUE(doc->HasSecurityHandler());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(doc->SetSecurityHandler(handler)); // the same object again: no change
  EXPECT_TRUE(doc->SetSecurityHandler(nullptr));
  EXPECT_FALSE(doc->IsModified());

  doc->SetFullSave();
  EXPECT_TRUE(doc->IsModified());

  std::unique_ptr<Document> other = OpenTyped(TableFile());
  other->GetObjectPtr(ObjID(5, 0)).GetRef()->Dirty = true;
  EXPECT_TRUE(other->IsModified());
  // Loading objects is no change.
  std::unique_ptr<Document> third = OpenTyped(TableFile());
  ADP::StubPtr(third->GetObjectPtr(ObjID(3, 0)))->SaveSerialize();
  ADP::StreamPtr(third->GetObjectPtr(ObjID(4, 0)))->GetData();
  EXPECT_FALSE(third->IsModified());
}

TEST_F(TypedDocumentTest, SignatureCallsAreForwarded) {
  const COS::SigStatus none = doc->SigValidate(ADP::Dictionary_SignaturePtr(), nullptr);
  const COS::SigStatus defaults;
  EXPECT_EQ(defaults.Result, none.Result);
  EXPECT_EQ(1900, none.SigningTime.year);
  EXPECT_FALSE(none.CoversDocument);

  // A certificate selection without a file: the check's failure is returned.
  COS::SigCertSel selection;
  KOB::Errors errors;
  EXPECT_NO_THROW(errors = doc->SigCheckCert(selection));
  EXPECT_FALSE(errors.empty());

  // A signature dictionary that is no real signature: never covers the document.
  std::unique_ptr<Document> signedDoc = OpenTyped([] {
    PdfBuilder b = PdfBuilder::WithCatalog();
    b.Add(3, "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 10 20 30] "
             "/Contents <00> >>");
    return b.Build();
  }());
  ADP::Dictionary_SignaturePtr signature(signedDoc->GetObjectPtr(ObjID(3, 0)));
  COS::SigStatus status;
  try {
    status = signedDoc->SigValidate(signature, nullptr);
  } catch (const KOB::Errors&) {
    // The COS layer may refuse the broken signature outright; that is fine too.
  }
  EXPECT_FALSE(status.CoversDocument);
  EXPECT_NE(COS::SigValid, status.Result);
}

TEST_F(TypedDocumentTest, SignatureOfAChangedDocumentDoesNotCoverIt) {
  std::string tools;
  if (AdpTestSupport::Run("command -v openssl", &tools) != 0) {
    GTEST_SKIP() << "openssl is needed to make a signing certificate";
  }
  const std::string dir = WorkDir("sign");
  ASSERT_EQ(0, AdpTestSupport::Run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + dir + "/key.pem -out " + dir +
                                   "/cert.pem -days 2 -subj /CN=Typed && openssl pkcs12 -export -inkey " + dir +
                                   "/key.pem -in " + dir + "/cert.pem -out " + dir + "/signer.p12 -passout pass:pw"));
  // A one-page file, signed by the COS layer in an incremental update.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] /SigFlags 3 >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [5 0 R] >>");
  b.Add(4, "<< /Producer (test) >>");
  b.Add(5, "<< /FT /Sig /T (S1) /V 6 0 R /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132 /P 3 0 R >>");
  b.trailer = "/Root 1 0 R /Info 4 0 R";
  const std::string path = dir + "/signed.pdf";
  WriteFile(path, b.Build());
  {
    COS::Document cos(FileStream(path), false, nullptr, 0, COS::Options(), nullptr);
    cos.CreateIndirectObject(ObjID(6, 0));
    COS::SigCertSel selection;
    selection.ExtCert = COS::SigExtCert(Wide(dir + "/signer.p12"), L"pw");
    cos.SetSignParams(ObjID(6, 0), selection);
    COS::Object signature;
    signature.MakeDictionary();
    signature.dictionary.Set("Type", std::make_shared<Object>(std::string("Sig"), true));
    cos.WriteIndirectObject(ObjID(6, 0), signature);
    ASSERT_EQ("", CodeOf([&] { cos.Finalize(nullptr); }));
  }
  std::unique_ptr<Document> signedDoc = OpenTypedFile(path, 10, nullptr, true);
  ADP::Dictionary_SignaturePtr signature(signedDoc->GetObjectPtr(ObjID(6, 0)));
  const COS::SigStatus unchanged = signedDoc->SigValidate(signature, nullptr);
  EXPECT_TRUE(unchanged.CoversDocument);
  // A change in memory only: the file on disk is still fully covered, but
  // the document is no longer the signed file.
  signedDoc->GetObjectPtr(ObjID(4, 0)).GetRef()->Dirty = true;
  const COS::SigStatus changed = signedDoc->SigValidate(signature, nullptr);
  EXPECT_FALSE(changed.CoversDocument);
  EXPECT_EQ(unchanged.Result, changed.Result);
  signedDoc->GetObjectPtr(ObjID(4, 0)).GetRef()->Dirty = false;
}

// A monitor that asks to stop at once.
struct Aborting : KOB::ProgressMonitor {
  bool Show(int64_t&, int64_t&) override { return true; }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override { return true; }
};

TEST_F(TypedDocumentTest, AbortedOpenThrowsAndLeavesNoDocumentRegistered) {
  Aborting monitor;
  EXPECT_EQ(KOB::GetErrorName(KOB::aborted),
            CodeOf([&] { Document aborted(StreamOver(TableFile()), nullptr, 10, &monitor); }));
  // A failed constructor left no registration behind: with the test
  // binary's own start taken away, the module stops (and starts again).
  doc.reset();
  ASSERT_EQ("", CodeOf(ADP::UnInitialize()));
  const KOB::Errors again =
      ADP::Initialize({Wide(Environment::Folder())}, Wide(Environment::Folder() + "/temp"), nullptr);
  ASSERT_EQ("", CodeOf(again));
}

TEST_F(TypedDocumentTest, HandlesThatOutliveTheDocumentFailCleanly) {
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(4, 0)));
  ADP::StubPtr dictionary(doc->GetObjectPtr(ObjID(3, 0)));
  ADP::StubPtr unread(doc->GetObjectPtr(ObjID(7, 0)));
  EXPECT_EQ(kData, stream->GetData());
  dictionary->SaveSerialize();
  ADP::Dictionary_CatalogPtr root = doc->GetRoot();
  doc.reset();

  for (ADP::Memory::SwapablePtrBase* handle :
       std::initializer_list<ADP::Memory::SwapablePtrBase*>{&stream, &dictionary, &unread, &root}) {
    EXPECT_FALSE(handle->IsLoaded());
    EXPECT_EQ(nullptr, handle->GetRef()->Doc);
    EXPECT_TRUE(handle->IsIndirect());
  }
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { stream->GetData(); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { unread->SaveSerialize(); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { root->SaveSerialize(); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { dictionary.MarkModified(); }));
  EXPECT_EQ(Code(ERR_MM_INCONSISTENCY), CodeOf([&] { stream.LoadObject(&ADP::StreamPtr::Create); }));
  // Copies and releases stay safe; the last one frees the record.
  ADP::StreamPtr copy(stream);
  EXPECT_EQ(2u, stream.GetRef()->RefCount.load());
  copy.ReleaseRef();
  stream.ReleaseRef();
  EXPECT_TRUE(stream.IsEmpty());
}

} // namespace TypedDocumentTestDetail
} // namespace MUZ
} // namespace Brevanteclor

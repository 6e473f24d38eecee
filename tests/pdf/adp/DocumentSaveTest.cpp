// Saving the typed document (incremental update, full rewrite, into another
// stream or file) and transferring objects between typed documents. A save
// either completes or leaves file, changes and history as they were.
#include "pdf/Raise.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/AdpTestSupport.h"
#include "tests/tools/ThreadBlocked.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentSaveTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::ObjID;

// A dictionary kept as read whose serialisation fails on request.
class Brittle : public ADP::Stub {
public:
  Brittle() {}
  Brittle(Document& document, const COS::ConstObjectPtr& object) : Stub(document, object) {}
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
typedef ADP::Memory::SwapablePtr<Brittle> BrittlePtr;

// 1 catalog, 2 pages, 3 to 5 dictionaries << /V 1 >>, 6 a Flate stream.
std::string SmallFile() {
  PdfBuilder b = PdfBuilder::WithCatalog();
  for (COS::ObjNo n = 3; n <= 5; ++n)
    b.Add(n, "<< /V 1 >>");
  b.Add(6, PdfBuilder::Stream("/Filter /FlateDecode", Deflate("stream data kept as stored")));
  return b.Build();
}

// The shell runner of the support header (a test body's own Run is gtest's).
int Shell(const std::string& command, std::string* output = nullptr, bool withErrors = false) {
  return AdpTestSupport::Run(command, output, withErrors);
}

bool HaveQpdf() { return Shell("qpdf --version") == 0; }

std::string Quote(const std::string& path) { return "'" + path + "'"; }

// /V of object n in a file, read by qpdf; -1 when absent.
int64_t QpdfV(const std::string& path, int n) {
  std::string out;
  if (Shell("qpdf --show-object=" + std::to_string(n) + " " + Quote(path), &out) != 0)
    return -1;
  const size_t at = out.find("/V ");
  return at == std::string::npos ? -1 : std::stoll(out.substr(at + 3));
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DocumentSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    Brittle::Fail() = false;
    folder = WorkDir("save");
    path = folder + "/doc.pdf";
    WriteFile(path, SmallFile());
  }
  void TearDown() override { Brittle::Fail() = false; }

  template <class Ptr = BrittlePtr> static void Set(Document& doc, COS::ObjNo n, int64_t value) {
    Ptr p(doc.GetObjectPtr(ObjID(n, 0)));
    p.MarkModified();
    auto changed = std::make_shared<COS::Object>(*p->Value);
    changed->dictionary.Set("V", std::make_shared<COS::Object>(value));
    p->Value = changed;
  }

  std::string folder;
  std::string path;
};

TEST_F(DocumentSaveTest, SaveWithoutChangesWritesNothing) {
  // With an information dictionary: the file layer makes one for a file
  // without, which is a change of its own.
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Producer (test) >>");
  b.trailer += " /Info 3 0 R";
  WriteFile(path, b.Build());
  const std::string before = ReadFile(path);
  auto doc = OpenTypedFile(path);
  doc->TakeSnapshot();
  doc->Save(nullptr);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(doc->GetUndoSteps(), doc->GetCOSDocument().GetUndoSteps());
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
}

TEST_F(DocumentSaveTest, IncrementalSaveAppendsOnlyTheChange) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  const std::string before = ReadFile(path);
  auto doc = OpenTypedFile(path);
  doc->TakeSnapshot();
  Set(*doc, 4, 9);
  doc->Save(nullptr);
  const std::string after = ReadFile(path);
  ASSERT_GT(after.size(), before.size());
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(Shell("qpdf --check " + Quote(path)), 0);
  EXPECT_EQ(QpdfV(path, 4), 9);
  EXPECT_EQ(QpdfV(path, 3), 1);
  EXPECT_EQ(doc->GetUndoSteps(), 0u);
  EXPECT_FALSE(doc->GetObjectPtr(ObjID(4, 0)).GetRef()->Dirty);
  // The stream nobody touched is still the bytes of the original.
  std::string raw;
  Shell("qpdf --show-object=6 --raw-stream-data " + Quote(path), &raw);
  EXPECT_EQ(raw, Deflate("stream data kept as stored"));
}

TEST_F(DocumentSaveTest, FailedSaveKeepsFileChangesAndHistory) {
  const std::string before = ReadFile(path);
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "incremental");
    auto doc = OpenTypedFile(path);
    doc->TakeSnapshot();
    // 3 is written first (table order) and succeeds; 5 then fails.
    Set<ADP::StubPtr>(*doc, 3, 7);
    Set(*doc, 5, 8);
    if (full)
      doc->SetFullSave();
    Brittle::Fail() = true;
    EXPECT_EQ(CodeOf([&] { doc->Save(nullptr); }), Code(ERR_FILE_IO));
    Brittle::Fail() = false;
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"doc.pdf"});
    EXPECT_TRUE(doc->GetObjectPtr(ObjID(3, 0)).GetRef()->Dirty);
    EXPECT_TRUE(doc->GetObjectPtr(ObjID(5, 0)).GetRef()->Dirty);
    EXPECT_EQ(doc->GetUndoSteps(), 1u);
    // Nothing was lost: the next save writes both changes.
    doc->Save(nullptr);
    if (HaveQpdf()) {
      EXPECT_EQ(Shell("qpdf --check " + Quote(path)), 0);
      EXPECT_EQ(QpdfV(path, 3), 7);
      EXPECT_EQ(QpdfV(path, 5), 8);
    }
    doc.reset();
    WriteFile(path, before);
  }
}

TEST_F(DocumentSaveTest, FullSaveReplacesTheFileAndKeepsNumbers) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  auto doc = OpenTypedFile(path);
  doc->TakeSnapshot();
  Set(*doc, 3, 4);
  // Data of a typed stream read before the rewrite is decoded afterwards.
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(6, 0)));
  ASSERT_FALSE(stream->IsDecoded());
  doc->SetFullSave();
  doc->Save(nullptr);
  EXPECT_EQ(stream->GetData(), "stream data kept as stored");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"doc.pdf"});
  EXPECT_EQ(Shell("qpdf --check " + Quote(path)), 0);
  EXPECT_EQ(QpdfV(path, 3), 4);
  EXPECT_EQ(QpdfV(path, 5), 1);
  // One update section: the file was written anew, not appended to.
  std::string out;
  Shell("qpdf --show-xref " + Quote(path), &out);
  const std::string rewritten = ReadFile(path);
  size_t eofs = 0;
  for (size_t at = rewritten.find("%%EOF"); at != std::string::npos; at = rewritten.find("%%EOF", at + 1))
    ++eofs;
  EXPECT_EQ(eofs, 1u);
  // The flag is spent: the next save is an update again.
  Set(*doc, 5, 6);
  doc->Save(nullptr);
  const std::string updated = ReadFile(path);
  EXPECT_EQ(updated.substr(0, rewritten.size()), rewritten);
  EXPECT_EQ(QpdfV(path, 5), 6);
}

TEST_F(DocumentSaveTest, NewDocumentSavesOnlyToATarget) {
  Document doc(5);
  EXPECT_EQ(CodeOf([&] { doc.Save(nullptr); }), Code(ERR_NOT_INITIALIZED));
  EXPECT_EQ(CodeOf([&] { doc.SaveTo(nullptr, nullptr); }), Code(ERR_WRONG_PARAM));
  IO::Stream::Ptr bytes = StreamOver(std::string());
  doc.SaveTo(bytes, nullptr);
  const int64_t first = bytes->GetSize();
  ASSERT_GT(first, 0);
  // Bound to the target now: a change is appended to it.
  ADP::StubPtr fresh(new ADP::Stub());
  fresh->Value = std::make_shared<COS::Object>(int64_t(12345));
  doc.AddNewObject(fresh);
  doc.Save(nullptr);
  EXPECT_GT(bytes->GetSize(), first);
  if (HaveQpdf()) {
    std::string data;
    bytes->GetChars(0, static_cast<size_t>(bytes->GetSize()), data);
    const std::string file = folder + "/new.pdf";
    WriteFile(file, data);
    // Warnings only: the default catalog of a new document has no page tree
    // until the document layer adds one.
    std::string check;
    EXPECT_NE(Shell("qpdf --check " + Quote(file), &check, true), 2) << check;
    std::string out;
    Shell("qpdf --show-object=" + std::to_string(fresh.GetObjID().number) + " " + Quote(file), &out);
    EXPECT_EQ(out, "12345\n");
  }
}

TEST_F(DocumentSaveTest, SaveToFileLeavesTheSourceAlone) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  const std::string before = ReadFile(path);
  const std::string target = folder + "/copy.pdf";
  WriteFile(target, "old contents of the target");
  for (bool full : {false, true}) {
    auto doc = OpenTypedFile(path, 10, nullptr, true);
    Set(*doc, 4, full ? 3 : 2);
    if (full)
      doc->SetFullSave();
    doc->SaveToFile(Wide(target), nullptr);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(Shell("qpdf --check " + Quote(target)), 0);
    EXPECT_EQ(QpdfV(target, 4), full ? 3 : 2);
    // The copy is the document's file now.
    Set(*doc, 5, 5);
    doc->Save(nullptr);
    EXPECT_EQ(QpdfV(target, 5), 5);
  }
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"copy.pdf", "doc.pdf"}));
}

TEST_F(DocumentSaveTest, StreamsWithoutANameAreRewrittenWhole) {
  // A document over bytes in memory: the rewrite is made aside and copied
  // over the stream once complete; SaveTo another such stream, incremental
  // and full, leaves the source as it was.
  const std::string original = SmallFile();
  IO::Stream::Ptr source = StreamOver(original);
  Document doc(source, nullptr, 10, nullptr);
  Set(doc, 3, 6);
  doc.SetFullSave();
  doc.Save(nullptr);
  std::string rewritten;
  source->GetChars(0, static_cast<size_t>(source->GetSize()), rewritten);
  ASSERT_NE(rewritten, original);
  {
    auto again = OpenTyped(rewritten);
    COS::ObjectPtr three = again->GetCOSObject(ObjID(3, 0), false);
    EXPECT_EQ(three->dictionary.Get("V")->ToInt(), 6);
  }
  for (bool full : {false, true}) {
    IO::Stream::Ptr other = StreamOver("old bytes");
    Set(doc, 4, full ? 8 : 7);
    if (full)
      doc.SetFullSave();
    doc.SaveTo(other, nullptr);
    std::string now;
    source->GetChars(0, static_cast<size_t>(source->GetSize()), now);
    EXPECT_EQ(now, rewritten);
    std::string saved;
    other->GetChars(0, static_cast<size_t>(other->GetSize()), saved);
    auto reopened = OpenTyped(saved);
    EXPECT_EQ(reopened->GetCOSObject(ObjID(4, 0), false)->dictionary.Get("V")->ToInt(), full ? 8 : 7);
    EXPECT_EQ(reopened->GetCOSObject(ObjID(3, 0), false)->dictionary.Get("V")->ToInt(), 6);
    source = other; // the document stands on the target now
    rewritten = saved;
  }
}

TEST_F(DocumentSaveTest, ReadOnlySourceIsRefused) {
  auto doc = OpenTypedFile(path, 10, nullptr, true);
  Set(*doc, 3, 2);
  EXPECT_EQ(CodeOf([&] { doc->Save(nullptr); }), Code(ERR_FILE_READ_ONLY));
  EXPECT_TRUE(doc->GetObjectPtr(ObjID(3, 0)).GetRef()->Dirty);
}

TEST_F(DocumentSaveTest, RemovingEncryptionRewritesOnce) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  const std::string encrypted = folder + "/enc.pdf";
  ASSERT_EQ(Shell("qpdf --preserve-unreferenced --encrypt user owner 128 --use-aes=y -- " + Quote(path) + " " +
                  Quote(encrypted)),
            0);
  COS::SecurityHandler::Ptr handler = std::make_shared<COS::StandardSecurityHandler>("user");
  auto doc = OpenTypedFile(encrypted, 10, handler);
  Set(*doc, 3, 5);
  EXPECT_TRUE(doc->SetSecurityHandler(nullptr));
  doc->Save(nullptr);
  std::string out;
  Shell("qpdf --show-encryption " + Quote(encrypted), &out);
  EXPECT_NE(out.find("File is not encrypted"), std::string::npos) << out;
  EXPECT_EQ(QpdfV(encrypted, 3), 5);
  // Handlers agree again: the next save appends.
  const std::string rewritten = ReadFile(encrypted);
  Set(*doc, 4, 6);
  doc->Save(nullptr);
  EXPECT_EQ(ReadFile(encrypted).substr(0, rewritten.size()), rewritten);
  EXPECT_EQ(QpdfV(encrypted, 4), 6);
  EXPECT_EQ(Shell("qpdf --check " + Quote(encrypted)), 0);
}

TEST_F(DocumentSaveTest, AddingEncryptionRewritesWithTheNewHandler) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  auto doc = OpenTypedFile(path);
  Set(*doc, 3, 4);
  COS::SecurityHandler::Ptr handler = std::make_shared<COS::StandardSecurityHandler>(
      "user", "owner", 0xFFFFFFFCu, true, true, true, COS::SecurityHandler::KeyLengthDefault);
  EXPECT_TRUE(doc->SetSecurityHandler(handler));
  EXPECT_FALSE(doc->SetSecurityHandler(handler));
  doc->Save(nullptr);
  std::string out;
  Shell("qpdf --show-encryption --password=user " + Quote(path), &out);
  EXPECT_EQ(out.find("File is not encrypted"), std::string::npos) << out;
  EXPECT_EQ(Shell("qpdf --check --password=user " + Quote(path)), 0);
  Shell("qpdf --password=user --show-object=3 " + Quote(path), &out);
  EXPECT_NE(out.find("/V 4"), std::string::npos) << out;
  // The stream's data survived the new encryption.
  Shell("qpdf --password=user --show-object=6 --filtered-stream-data " + Quote(path), &out);
  EXPECT_EQ(out, "stream data kept as stored");
}

// A full rewrite writes the file that was read, with its changes: a file that
// was not encrypted stays so even when it was opened with a handler (the
// document layer opens every file with one), and identifiers of another
// length than the new-document constructor takes are replaced rather than
// failing the save.
TEST_F(DocumentSaveTest, FullRewriteKeepsAnUnencryptedFileAndCopesWithOddIdentifiers) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  PdfBuilder odd = PdfBuilder::WithCatalog();
  odd.Add(3, "<< /V 1 >>");
  odd.trailer += " /ID [<0aff> <1234>]";
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"plain", SmallFile()}, {"short identifiers", odd.Build()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.file);
    COS::SecurityHandler::Ptr handler = std::make_shared<COS::StandardSecurityHandler>("user");
    auto doc = OpenTypedFile(path, 10, handler);
    Set(*doc, 3, 7);
    doc->SetFullSave();
    ASSERT_EQ(CodeOf([&] { doc->Save(nullptr); }), "");
    std::string out;
    Shell("qpdf --show-encryption " + Quote(path), &out);
    EXPECT_NE(out.find("File is not encrypted"), std::string::npos) << out;
    EXPECT_EQ(Shell("qpdf --check " + Quote(path)), 0);
    EXPECT_EQ(QpdfV(path, 3), 7);
  }
}

TEST_F(DocumentSaveTest, UnchangedStreamsKeepTheirBytesWhenRewritten) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  // An unfiltered stream, touched but with data unchanged, stays unfiltered;
  // a stream given new data is compressed.
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, PdfBuilder::Stream("/Kind /Plain", "plain bytes"));
  b.Add(4, PdfBuilder::Stream("/Kind /New", "old"));
  WriteFile(path, b.Build());
  auto doc = OpenTypedFile(path);
  ADP::StreamPtr plain(doc->GetObjectPtr(ObjID(3, 0)));
  plain.MarkModified();
  ADP::StreamPtr fresh(doc->GetObjectPtr(ObjID(4, 0)));
  fresh.MarkModified();
  fresh->SetData(std::string(2000, 'x'));
  doc->SetFullSave();
  doc->Save(nullptr);
  std::string out;
  Shell("qpdf --show-object=3 " + Quote(path), &out);
  EXPECT_EQ(out.find("/Filter"), std::string::npos) << out;
  Shell("qpdf --show-object=3 --raw-stream-data " + Quote(path), &out);
  EXPECT_EQ(out, "plain bytes");
  Shell("qpdf --show-object=4 " + Quote(path), &out);
  EXPECT_NE(out.find("/FlateDecode"), std::string::npos) << out;
  Shell("qpdf --show-object=4 --filtered-stream-data " + Quote(path), &out);
  EXPECT_EQ(out, std::string(2000, 'x'));
}

// ---- transfers ----

// A source with two pages sharing one resource dictionary; page 4 refers to
// an object the file does not hold.
std::string TwoPages() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /Resources 5 0 R /Contents 6 0 R /MediaBox [0 0 10 10] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /Resources 5 0 R /Extra 99 0 R /MediaBox [0 0 10 10] >>");
  b.Add(5, "<< /Font << /F1 7 0 R >> >>");
  b.Add(6, PdfBuilder::Stream("/Filter /FlateDecode", Deflate("BT /F1 1 Tf (a) Tj ET")));
  b.Add(7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return b.Build();
}

typedef ADP::Memory::SwapablePtr<ADP::Memory::Swapable> AnyPtr;

class TransferTest : public ::testing::Test {
protected:
  void SetUp() override {
    source = OpenTyped(TwoPages());
    target = OpenTyped(PdfBuilder::WithCatalog().Build());
  }
  AnyPtr Src(COS::ObjNo n) { return AnyPtr(source->GetObjectPtr(ObjID(n, 0))); }
  COS::ObjectPtr Copy(const ADP::Memory::ObjRepPtr& entry) { return target->GetCOSObject(entry.GetRef()->ID, false); }
  COS::ObjectPtr Copy(const ObjID& id) { return target->GetCOSObject(id, false); }

  std::unique_ptr<Document> source;
  std::unique_ptr<Document> target;
};

TEST_F(TransferTest, SharedResourcesAreCopiedOnce) {
  target->TakeSnapshot();
  const size_t before = target->GetObjectCount();
  std::vector<ADP::Memory::ObjRepPtr> copies;
  target->TransferObjs(*source, {Src(2)}, {Src(3), Src(4)}, copies, nullptr);
  ASSERT_EQ(copies.size(), 2u);
  COS::ObjectPtr page3 = Copy(copies[0]);
  COS::ObjectPtr page4 = Copy(copies[1]);
  EXPECT_TRUE(copies[0].GetRef()->Dirty);
  EXPECT_EQ(copies[0].GetRef()->Object, nullptr); // built on first use only
  // New numbers, references rewritten to the copies.
  EXPECT_NE(copies[0].GetRef()->ID, ObjID(3, 0));
  const COS::ConstObjectPtr resources3 = page3->dictionary.Get("Resources");
  const COS::ConstObjectPtr resources4 = page4->dictionary.Get("Resources");
  ASSERT_EQ(resources3->type, COS::Object::Type::Reference);
  EXPECT_EQ(resources3->id, resources4->id);
  EXPECT_NE(resources3->id, ObjID(5, 0));
  // The excluded page tree and the dangling reference become null.
  // (A null dictionary value is the same as no entry: the store drops it.)
  for (const auto& cut : {std::make_pair(page3, "Parent"), std::make_pair(page4, "Extra")}) {
    const COS::ConstObjectPtr value = cut.first->dictionary.Get(cut.second);
    EXPECT_TRUE(!value || value->type == COS::Object::Type::Null) << cut.second;
  }
  // The font two levels down came along; the content stream kept its filter.
  COS::ObjectPtr resources = Copy(resources3->id);
  const COS::ObjID font = resources->dictionary.Get("Font")->dictionary.Get("F1")->id;
  EXPECT_EQ(Copy(font)->dictionary.Get("BaseFont")->text, "Helvetica");
  COS::ObjectPtr content = Copy(page3->dictionary.Get("Contents")->id);
  EXPECT_EQ(content->type, COS::Object::Type::Stream);
  EXPECT_EQ(content->text, Deflate("BT /F1 1 Tf (a) Tj ET"));
  // Numbers go out at first sight: each page after what it references, the
  // objects reached only through those last.
  const COS::ObjNo first = resources3->id.number;
  EXPECT_EQ(page3->dictionary.Get("Contents")->id.number, first + 1);
  EXPECT_EQ(copies[0].GetRef()->ID.number, first + 2);
  EXPECT_EQ(copies[1].GetRef()->ID.number, first + 3);
  EXPECT_EQ(font.number, first + 4);
  // Pages, resources, font and content: five new objects, one undo step.
  EXPECT_EQ(target->GetObjectCount(), before + 5u);
  target->Undo(false);
  EXPECT_FALSE(target->GetCOSDocument().CheckIfIndirectObjectExists(copies[0].GetRef()->ID));
  EXPECT_FALSE(copies[0].GetRef()->Dirty);
}

TEST_F(TransferTest, TransferredObjectsSurviveASave) {
  if (!HaveQpdf()) {
    GTEST_SKIP() << "qpdf not installed";
  }
  std::vector<ADP::Memory::ObjRepPtr> copies;
  target->TransferObjs(*source, {Src(2)}, {Src(3)}, copies, nullptr);
  const std::string file = WorkDir("transfer") + "/target.pdf";
  target->SaveToFile(Wide(file), nullptr);
  EXPECT_EQ(Shell("qpdf --check " + Quote(file)), 0);
  std::string out;
  Shell("qpdf --show-object=" + std::to_string(copies[0].GetRef()->ID.number) + " " + Quote(file), &out);
  EXPECT_NE(out.find("/Type /Page"), std::string::npos) << out;
}

TEST_F(TransferTest, DirectObjectsGetANewNumber) {
  AnyPtr direct(new ADP::Stub());
  auto value = std::make_shared<COS::Object>();
  value->MakeArray();
  value->array.PushBack(std::make_shared<COS::Object>(ObjID(7, 0)));
  static_cast<ADP::Stub*>(direct.GetRef()->Object)->Value = value;
  std::vector<ADP::Memory::ObjRepPtr> copies;
  target->TransferObjs(*source, {}, {direct}, copies, nullptr);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].GetRef()->ID.IsValid());
  COS::ObjectPtr copy = Copy(copies[0]);
  ASSERT_EQ(copy->type, COS::Object::Type::Array);
  const ObjID font = copy->array[0]->id;
  EXPECT_NE(font, ObjID(7, 0));
  EXPECT_NE(font, copies[0].GetRef()->ID);
  EXPECT_EQ(Copy(font)->dictionary.Get("BaseFont")->text, "Helvetica");
}

TEST_F(TransferTest, TransferReadsUnderTheSourceLock) {
  std::recursive_mutex lock;
  source->SetLock(&lock);
  std::atomic<bool> released{false}, done{false};
  std::atomic<pid_t> reader{0};
  std::unique_lock<std::recursive_mutex> held(lock);
  std::thread transfer([&] {
    reader = TestTools::CurrentThreadId();
    std::vector<ADP::Memory::ObjRepPtr> copies;
    target->TransferObjs(*source, {}, {Src(7)}, copies, nullptr);
    // The source was read only once its owner let go of it.
    EXPECT_TRUE(released.load());
    EXPECT_EQ(copies.size(), 1u);
    done = true;
  });
  while (reader == 0)
    std::this_thread::yield();
  // Let go only once the transfer waits for the lock.
  EXPECT_TRUE(TestTools::WaitUntilBlocked(reader, [&] { return done.load(); }))
      << "the transfer went on without the source's lock";
  released = true;
  held.unlock();
  transfer.join();
  source->SetLock(nullptr);
}

TEST_F(TransferTest, BadRequestsChangeNothing) {
  const size_t before = target->GetObjectCount();
  std::vector<ADP::Memory::ObjRepPtr> copies{target->GetObjectPtr(ObjID(1, 0))};
  EXPECT_EQ(CodeOf([&] { target->TransferObjs(*source, {}, {}, copies, nullptr); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(copies.size(), 1u);
  AnyPtr empty;
  EXPECT_EQ(CodeOf([&] { target->TransferObjs(*source, {}, {empty}, copies, nullptr); }), Code(ERR_MM_GENERAL_FAILURE));
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(target->GetObjectCount(), before);
}

TEST(TransferUnreadable, UnreadableSourceObjectsAreReported) {
  // Object 4 is listed in the table but its bytes are not an object.
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Good 4 0 R >>");
  b.Add(4, "<< /Broken (unterminated >>");
  std::string bytes = b.Build();
  const size_t at = bytes.find("4 0 obj");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 7, "9 9 xyz");
  auto source = OpenTyped(bytes);
  auto target = OpenTyped(PdfBuilder::WithCatalog().Build());
  target->TakeSnapshot();
  const size_t before = target->GetObjectCount();
  std::vector<ADP::Memory::ObjRepPtr> copies;
  try {
    target->TransferObjs(*source, {}, {AnyPtr(source->GetObjectPtr(ObjID(3, 0)))}, copies, nullptr);
    // A reader that manages to read object 4 anyway must have copied it.
    ASSERT_EQ(copies.size(), 1u);
  } catch (const KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetCode(), Code(ERR_PDF_OBJECT_DAMAGED));
    EXPECT_EQ(errors.back().GetData1(), L"4");
    // Nothing happened in the target.
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(target->GetObjectCount(), before);
    EXPECT_EQ(target->GetUndoSteps(), 1u);
    target->Undo(false);
  }
}

} // namespace DocumentSaveTestDetail
} // namespace MUZ
} // namespace Brevanteclor

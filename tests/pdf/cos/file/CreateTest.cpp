// Creating new documents: the header, the first table entries, the file
// identifier, the encryption set-up, and new files that qpdf accepts.
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/FileSave.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/ObjectEncryption.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/File.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// The crypt-filter names of a document, {streams, strings, embedded files}.
struct DocumentCryptProbe {
  // Tests compare the whole vector at once, so this order is part of the contract: the stream
  // filter comes before the string filter, although the case table further down lists the string
  // first.
  static std::vector<std::string> Names(const Document& doc) { return {doc.m_stmF, doc.m_strF, doc.m_eff}; }
};

} // namespace COS

namespace CreateTest {

using COS::Document;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using DocumentTestSupport::Code;
using DocumentTestSupport::CodeOf;
using SaveTestSupport::Format;
using SaveTestSupport::MemoryFile;
using SaveTestSupport::NewDocument;
using SaveTestSupport::Parse;
namespace FF = FileFixtures;

// Adds a leak check to the shared library set-up: a test notes the next document number, creates
// or refuses a document, and compares again. An unchanged number means that nothing was kept.
class Create : public DocumentTestSupport::LibraryTest {
protected:
  // The document number the next document would get; taking it and giving it
  // back changes nothing.
  static uint32_t NextDocumentNumber() {
    // The number must go back at once. Otherwise the probe itself would use one up on each call,
    // and the before-and-after comparisons would fail with no leak in the document code.
    const uint32_t number = COS::GetDocumentID();
    COS::ReleaseDocumentID(number);
    return number;
  }
};

TEST_F(Create, NewDocumentHoldsHeaderTableAndIdentifiers) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, true));
  // Creation alone writes the header, before any save. It is 17 bytes long: 10 for the version
  // line, then a percent sign, four bytes above 0x7F and the line end, which make 7. Later tests
  // rely on that length.
  EXPECT_EQ(file->bytes, std::string("%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n"));
  const std::vector<COS::CRTEntry>& table = doc->GetCRT();
  // A fatal assertion, because the lines below index entries 0 to 2. Entry 0 is the free entry
  // with generation 65535; 1 and 2 are already reserved for the catalog and the information
  // dictionary, before either has content.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].ID, ObjID(0, 65535));
  EXPECT_FALSE(table[0].IsInUse());
  EXPECT_EQ(doc->GetRootObjID(), ObjID(1, 0));
  EXPECT_EQ(doc->GetInfoObjID(), ObjID(2, 0));
  EXPECT_TRUE(table[1].IsInUse() && table[1].IsChanged());
  EXPECT_TRUE(table[2].IsInUse() && table[2].IsChanged());
  std::string id0, id1;
  doc->GetID(id0, id1);
  EXPECT_EQ(id0.size(), 16u);
  EXPECT_EQ(id1.size(), 16u);
  EXPECT_NE(id0, id1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(doc->IsEncrypted());
  // Nothing but the header exists yet, so there is no earlier cross-reference section to point
  // back to, and -1 stands for that.
  EXPECT_EQ(doc->GetLastXRefPos(), -1);
  const COS::Compression c = doc->GetCompression();
  EXPECT_EQ(c.ImageMethod, 1);
  EXPECT_EQ(c.ImageQuality, 100);
  EXPECT_EQ(c.MonoImageMethod, 0);
  EXPECT_EQ(c.StreamMethod, 0);
  EXPECT_FALSE(c.ASCII85Wrap);

  // Identifiers come from the cryptographic generator: no two documents share one.
  std::set<std::string> seen{id0, id1};
  // The set starts with the first document's pair, so 20 more documents must bring it to 42
  // distinct values. A failed insert shows a repeat, whether between two documents or within one
  // pair.
  for (int i = 0; i < 20; ++i) {
    Document::Ptr other = NewDocument(std::make_shared<MemoryFile>(), Format(PDF_1_4, false, false));
    other->GetID(id0, id1);
    EXPECT_TRUE(seen.insert(id0).second);
    EXPECT_TRUE(seen.insert(id1).second);
  }
}

// Each bad argument must produce its error code and leave the document number free. What remains
// in the stream depends on when the refusal comes: bad streams are refused before the header is
// written, bad identifiers after it.
TEST_F(Create, RefusedArgumentsTakeNothing) {
  const uint32_t next = NextDocumentNumber();
  struct Refusal {
    const char* name;
    std::function<void()> create;
    std::string code;
  };
  // One identifier has the required 16 bytes and the other is a single byte short, so in the
  // 15-byte case the length of the second one is the sole reason for refusal.
  const std::string id16(16, 'a'), id15(15, 'b');
  auto nonEmpty = std::make_shared<MemoryFile>();
  nonEmpty->bytes = "x";
  auto readOnly = std::make_shared<MemoryFile>();
  readOnly->SetReadOnly(true);
  auto fresh = [] { return std::make_shared<MemoryFile>(); };
  // Calls the constructor directly so that both identifiers can be chosen. The document is local
  // to the lambda, so a creation that wrongly succeeds ends there and shows up as a wrong code.
  auto create = [](IO::Stream::Ptr stream, const std::string& a, const std::string& b) {
    Document doc(stream, false, Format(PDF_1_7, false, false), nullptr, ObjID(), ObjID(), a, b, 0, COS::Options());
  };
  // Identifiers are checked once the header is written: the refused
  // creation leaves the header behind for the caller to discard.
  std::shared_ptr<MemoryFile> oneIdentifier = fresh(), shortIdentifier = fresh();
  // The lambdas capture the streams by reference and run later, in the loop below, so the streams
  // must stay in this scope. The two identifier cases have a stream each, because their contents
  // are examined afterwards.
  const std::vector<Refusal> refusals = {
      {"one byte in the stream", [&] { create(nonEmpty, "", ""); }, Code(ERR_WRONG_PARAM)},
      {"read-only stream", [&] { create(readOnly, "", ""); }, Code(ERR_WRONG_PARAM)},
      {"no stream", [&] { create(nullptr, "", ""); }, Code(ERR_WRONG_PARAM)},
      {"one identifier only", [&] { create(oneIdentifier, id16, ""); }, Code(ERR_WRONG_PARAM)},
      {"15-byte identifier", [&] { create(shortIdentifier, id16, id15); }, Code(ERR_WRONG_PARAM)},
  };
  for (const Refusal& r : refusals) {
    // The creation runs here, not when the table is built, so the number check that follows
    // applies to this case alone.
    EXPECT_EQ(CodeOf(r.create), r.code) << r.name;
    EXPECT_EQ(NextDocumentNumber(), next) << r.name << ": a document number was kept";
  }
  // The single byte is still alone, which shows that the emptiness check comes before the header
  // is written.
  EXPECT_EQ(nonEmpty->bytes, "x");
  for (const auto& file : {oneIdentifier, shortIdentifier})
    EXPECT_EQ(file->bytes, std::string("%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n"));
}

TEST_F(Create, GivenNumbersAndIdentifiersAreKept) {
  auto file = std::make_shared<MemoryFile>();
  const std::string id0(16, '\x01'), id1(16, '\x02');
  // The catalog and information numbers are out of order, leave gaps, and one has a non-zero
  // generation. This shows that the caller's values are taken as they are and not replaced by 1
  // and 2.
  Document doc(file, false, Format(PDF_1_4, false, false), nullptr, ObjID(7, 0), ObjID(4, 2), id0, id1, 0,
               COS::Options());
  EXPECT_EQ(doc.GetRootObjID(), ObjID(7, 0));
  EXPECT_EQ(doc.GetInfoObjID(), ObjID(4, 2));
  std::string a, b;
  doc.GetID(a, b);
  EXPECT_EQ(a, id0);
  EXPECT_EQ(b, id1);
  // Both numbers count as existing although no object has been written under them, so a later
  // allocation cannot hand them out again.
  EXPECT_TRUE(doc.CheckIfIndirectObjectExists(ObjID(7, 0)));
  EXPECT_TRUE(doc.CheckIfIndirectObjectExists(ObjID(4, 2)));
  // The first free number is still 1.
  EXPECT_EQ(doc.CreateIndirectObject(), ObjID(1, 0));
}

TEST_F(Create, DestroyingAnUnsavedDocumentWritesNothing) {
  const uint32_t next = NextDocumentNumber();
  auto file = std::make_shared<MemoryFile>();
  {
    Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, true));
    // A living document holds its number, so the probe must now see a different one. Without this
    // check, the final comparison would also pass if numbers were never taken.
    EXPECT_NE(NextDocumentNumber(), next);
    const ObjID id = doc->CreateIndirectObject();
    // Gives the document real content to lose. The stream must not reach the file, because the
    // scope ends without a call to Finalize.
    doc->WriteIndirectObject(id, SaveTestSupport::MakeStream("<< >>", "never saved"));
  }
  // 17 bytes is exactly the header written at creation.
  EXPECT_EQ(file->bytes.size(), 17u) << "an abandoned save left bytes behind";
  EXPECT_EQ(NextDocumentNumber(), next);
}

TEST_F(Create, EncryptionSetUp) {
  // An RC4 handler (/V 2): a key from the handler, an encrypted file.
  auto rc4 = std::make_shared<COS::StandardSecurityHandler>("user", "owner", 0xFFFFFFFC, true, true, true,
                                                            COS::SecurityHandler::KeyLength128);
  Document::Ptr v2 = NewDocument(std::make_shared<MemoryFile>(), Format(PDF_1_4, false, false), rc4);
  EXPECT_TRUE(v2->IsEncrypted());
  // The version stays at 1.4: a handler does not raise the version the caller asked for.
  EXPECT_EQ(v2->GetFormat().Version, PDF_1_4);

  // Crypt filters (/V 4) are refused below PDF 1.5; the version stays as
  // asked and the header written first carries it.
  auto partial = [] {
    return std::make_shared<COS::StandardSecurityHandler>("user", "owner", 0xFFFFFFFC, true, false, false,
                                                          COS::SecurityHandler::KeyLength128);
  };
  // Held outside the lambda so that its bytes can still be read after the creation has been
  // refused.
  auto v4Refused = std::make_shared<MemoryFile>();
  EXPECT_EQ(CodeOf([&] { NewDocument(v4Refused, Format(PDF_1_4, false, false), partial()); }),
            "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  EXPECT_EQ(v4Refused->bytes, std::string("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n"));
  auto v4File = std::make_shared<MemoryFile>();
  // The handler settings are the same as in the refused case, so the step from 1.4 to 1.5 alone
  // decides the outcome.
  Document::Ptr v4 = NewDocument(v4File, Format(PDF_1_5, false, false), partial());
  EXPECT_EQ(v4->GetFormat().Version, PDF_1_5);
  EXPECT_TRUE(v4->IsEncrypted());
  EXPECT_EQ(v4File->bytes, std::string("%PDF-1.5\r\n%\xE2\xE3\xCF\xD3\r\n"));
}

// A security handler that gives a new document the encryption entries the test
// wrote, hands out fixed keys, and records which crypt filter (by its /Mark)
// each key was asked for.
class HandMadeHandler : public COS::SecurityHandler {
public:
  // 16 bytes, which matches a /Length of 128 bits. It differs from the key given for crypt
  // filters, so data encrypted with the wrong one of the two does not match the expected bytes. It
  // is static so that tests can compute those bytes themselves.
  static std::string FileKey() { return "0123456789abcdef"; }

  explicit HandMadeHandler(std::string entries) : m_entries(std::move(entries)) {}
  // Replaces the whole dictionary instead of adding to it, so the document sees just the entries
  // the test wrote, including missing or malformed ones.
  void OnDocumentCreate(Object& encrypt, PDFVersion, const std::string&, const std::string&) override {
    encrypt.dictionary = Parse("<< " + m_entries + " >>")->dictionary;
  }
  void OnDocumentOpen(const Object&, PDFVersion, const std::string&, const std::string&, uint8_t) override {}
  void GetDefaultEncryptionKey(COS::EncryptionData& key) override {
    ++defaultKeys;
    key = FileKey();
  }
  // A filter without /Mark is recorded as "?", which no test expects, so it appears as a readable
  // mismatch instead of a null access.
  void GetEncryptionKey(const Object& filter, COS::EncryptionData& key) override {
    const COS::ConstObjectPtr mark = filter.dictionary.Get("Mark");
    asked.push_back(mark ? mark->text : std::string("?"));
    key = "fedcba9876543210";
  }
  void Decrypt(const Object&, Object&, const ObjID&) override {}

  int defaultKeys = 0;
  std::vector<std::string> asked;

private:
  std::string m_entries;
};

TEST_F(Create, RefusedEncryptionDictionariesTakeNothing) {
  const std::string cf = "/CF << /A << /CFM /V2 /Mark /A >> >> ";
  // The cases fall into three groups. A /V that is missing, of the wrong type or out of range is
  // an inconsistency; a /V too new for the file version is an unsupported feature; a crypt filter
  // entry of the wrong type is a syntax error.
  struct Case {
    const char* what;
    PDFVersion version;
    std::string entries;
    std::string code;
  } cases[] = {
      {"no V", PDF_1_7, "/Filter /Standard /R 2", Code(ERR_INCONSISTENCY)},
      {"V a name", PDF_1_7, "/V /2", Code(ERR_INCONSISTENCY)},
      {"V a string", PDF_1_7, "/V (2)", Code(ERR_INCONSISTENCY)},
      {"V null", PDF_1_7, "/V null", Code(ERR_INCONSISTENCY)},
      {"V 0", PDF_1_7, "/V 0", Code(ERR_INCONSISTENCY)},
      {"V -1", PDF_1_7, "/V -1", Code(ERR_INCONSISTENCY)},
      {"V 5", PDF_1_7, "/V 5", Code(ERR_INCONSISTENCY)},
      {"V 3 on 1.3", PDF_1_3, "/V 3", Code(ERR_PDF_UNSUPPORTED_FEATURE)},
      {"V 4 on 1.3", PDF_1_3, "/V 4", Code(ERR_PDF_UNSUPPORTED_FEATURE)},
      {"V 4 on 1.4", PDF_1_4, "/V 4", Code(ERR_PDF_UNSUPPORTED_FEATURE)},
      {"CF an array", PDF_1_5, "/V 4 /CF [] /StmF /A", Code(ERR_PDF_SYNTAX)},
      {"CF a name", PDF_1_5, "/V 4 /CF /A", Code(ERR_PDF_SYNTAX)},
      {"StmF a string", PDF_1_5, "/V 4 " + cf + "/StmF (A)", Code(ERR_PDF_SYNTAX)},
      {"StrF a number", PDF_1_5, "/V 4 " + cf + "/StmF /A /StrF 1", Code(ERR_PDF_SYNTAX)},
      {"EFF a string", PDF_1_5, "/V 4 " + cf + "/StmF /A /StrF /A /EFF (A)", Code(ERR_PDF_SYNTAX)},
      {"EFF a dictionary", PDF_1_5, "/V 4 " + cf + "/EFF << /CFM /V2 >>", Code(ERR_PDF_SYNTAX)},
  };
  const uint32_t next = NextDocumentNumber();
  for (const Case& c : cases) {
    auto file = std::make_shared<MemoryFile>();
    auto handler = std::make_shared<HandMadeHandler>(c.entries);
    // Each case gets its own stream and handler, so nothing left by one refusal can affect the
    // next.
    EXPECT_EQ(CodeOf([&] { NewDocument(file, Format(c.version, false, false), handler); }), c.code) << c.what;
    EXPECT_EQ(NextDocumentNumber(), next) << c.what << ": a document number was kept";
    // The header is written before the handler is asked, and stays.
    EXPECT_EQ(file->bytes.substr(0, 5), "%PDF-") << c.what;
    // The length is the same for all versions used here, since each is written with three
    // characters, as in 1.3 or 1.7.
    EXPECT_EQ(file->bytes.size(), 17u) << c.what;
  }
}

// What a new /V 4 document encrypts a string, a stream and an embedded file
// with: the crypt filters its dictionary names, Identity (clear) for a name it
// leaves out, and for embedded files the stream filter unless /EFF names one.
TEST_F(Create, Version4TakesTheNamedCryptFilters) {
  // The three filters differ in nothing but /Mark, so the recorded mark is what tells which one
  // was used.
  const std::string cf =
      "/V 4 /CF << /A << /CFM /V2 /Mark /A >> /B << /CFM /V2 /Mark /B >> /C << /CFM /V2 /Mark /C >> >> ";
  struct Case {
    const char* what;
    std::string names;
    std::string string, stream, embedded; // the filter asked for, "" for clear
    // False in the one row where strings are encrypted but streams are clear. Strings inside an
    // object stream are protected by the encryption of that stream alone, so packing them there
    // would leave them readable. Where strings are clear as well, nothing is lost and object
    // streams are allowed.
    bool objectStreams;
  } cases[] = {
      {"all three", "/StmF /A /StrF /B /EFF /C", "B", "A", "C", true},
      {"no EFF: embedded files as streams", "/StmF /A /StrF /B", "B", "A", "A", true},
      {"no StmF, no EFF: streams and embedded files clear", "/StrF /B", "B", "", "", false},
      {"EFF only", "/EFF /C", "", "", "C", true},
      {"none", "", "", "", "", true},
  };
  for (const Case& c : cases) {
    auto handler = std::make_shared<HandMadeHandler>(cf + c.names);
    Document::Ptr doc = NewDocument(std::make_shared<MemoryFile>(), Format(PDF_1_5, false, false), handler);
    ASSERT_TRUE(doc->IsEncrypted()) << c.what;
    EXPECT_EQ(handler->defaultKeys, 0) << c.what << ": a /V 4 file has no single file key";
    EXPECT_EQ(doc->CryptAllowsObjectStreams(), c.objectStreams) << c.what;
    auto nameOf = [](const std::string& filter) { return filter.empty() ? std::string("Identity") : filter; };
    EXPECT_EQ(COS::DocumentCryptProbe::Names(*doc),
              (std::vector<std::string>{nameOf(c.stream), nameOf(c.string), nameOf(c.embedded)}))
        << c.what;
    // The expected pointers refer to members of the current case, which outlives this array. The
    // objects are copies, because encryption changes them in place.
    struct Target {
      Object object;
      const std::string* expected;
    } targets[] = {
        {*Parse("(a string)"), &c.string},
        {SaveTestSupport::MakeStream("<< >>", "stream data"), &c.stream},
        {SaveTestSupport::MakeStream("<< /Type /EmbeddedFile >>", "embedded data"), &c.embedded},
    };
    for (Target& t : targets) {
      const std::string plain = t.object.text;
      // The handler serves all three targets, so without this the marks of earlier targets would
      // still be in the list.
      handler->asked.clear();
      doc->EncryptObjectData(t.object, ObjID(5, 0));
      const std::vector<std::string> expectedAsked =
          t.expected->empty() ? std::vector<std::string>() : std::vector<std::string>{*t.expected};
      EXPECT_EQ(handler->asked, expectedAsked) << c.what << ": " << plain;
      // Compares two truth values: the text must be unchanged exactly when no filter is expected.
      // This catches data left clear by mistake as well as data encrypted under Identity.
      EXPECT_EQ(t.object.text == plain, t.expected->empty()) << c.what << ": " << plain;
    }
  }
}

// A /V 2 document encrypts everything with the handler's file key; crypt
// filter names in its dictionary belong to /V 4 and are not taken.
TEST_F(Create, Version2UsesTheFileKeyOnly) {
  // The filter names AESV2 while the expected bytes are made with RC4, so a document that wrongly
  // took the filter would produce different data and also leave a mark in the handler.
  auto handler = std::make_shared<HandMadeHandler>(
      "/V 2 /Length 128 /CF << /A << /CFM /AESV2 /Mark /A >> >> /StmF /A /StrF /A /EFF /A");
  Document::Ptr doc = NewDocument(std::make_shared<MemoryFile>(), Format(PDF_1_4, false, false), handler);
  // The file key is fetched once, at creation, before any object is encrypted.
  EXPECT_EQ(handler->defaultKeys, 1);
  EXPECT_TRUE(doc->CryptAllowsObjectStreams());
  // Identity here means that no filter name was taken, not that data stays clear: the checks below
  // require RC4 output.
  EXPECT_EQ(COS::DocumentCryptProbe::Names(*doc), (std::vector<std::string>{"Identity", "Identity", "Identity"}));
  const ObjID id(9, 0);
  for (const std::string& dictionary : {std::string("<< >>"), std::string("<< /Type /EmbeddedFile >>")}) {
    Object stream = SaveTestSupport::MakeStream(dictionary, "some stream data");
    // Starts as a copy of the plain text and is encrypted in place. The object number goes into
    // the key, so both sides must use the same id to get equal bytes.
    std::string expected = stream.text;
    COS::Encrypt_Algorithm_3_1(expected, id, HandMadeHandler::FileKey(), COS::CipherType::RC4, false);
    doc->EncryptObjectData(stream, id);
    EXPECT_EQ(stream.text, expected) << dictionary;
  }
  ObjectPtr string = Parse("(a string)");
  std::string expected = string->text;
  COS::Encrypt_Algorithm_3_1(expected, id, HandMadeHandler::FileKey(), COS::CipherType::RC4, false);
  doc->EncryptObjectData(*string, id);
  EXPECT_EQ(string->text, expected);
  EXPECT_TRUE(handler->asked.empty()) << "a crypt filter was asked for under /V 2";
}

// A new document, given a catalog and a page tree, saved to a file that qpdf
// checks clean and poppler reads the text of; also encrypted.
struct NewFileCase {
  // Used as the suffix of the generated test name, so it must be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  PDFVersion version;
  bool crtStreams;
  bool flate;
  bool encrypted;
};

class NewFile : public DocumentTestSupport::LibraryTest, public ::testing::WithParamInterface<NewFileCase> {};

TEST_P(NewFile, PassesQpdfCheck) {
  if (!FF::HaveTool("qpdf") || !FF::HaveTool("pdftotext")) {
    GTEST_SKIP() << "qpdf and pdftotext are needed";
  }
  const NewFileCase& c = GetParam();
  FF::PrivateFolder folder("tovi-create");
  const std::string path = folder.Path("new.pdf");
  COS::SecurityHandler::Ptr handler;
  if (c.encrypted)
    handler = std::make_shared<COS::StandardSecurityHandler>("user", "owner", 0xFFFFFFFC, true, true, true,
                                                             COS::SecurityHandler::KeyLength128);
  {
    // The inner scope matters: the document must be finalized, then the file closed, before the
    // external tools open the same path.
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), true, false);
    // Leaving both identifiers empty is allowed, while giving just one is refused.
    Document doc(file, false, Format(c.version, c.crtStreams, c.flate), handler, ObjID(), ObjID(), "", "", 0,
                 COS::Options());
    SaveTestSupport::WriteOnePage(doc, "A new document");
    EXPECT_TRUE(doc.Finalize(nullptr));
    file->Close();
  }
  const std::string password = c.encrypted ? "user" : "";
  EXPECT_EQ(FF::QpdfCheck(path, password), 0);
  bool ok = false;
  EXPECT_NE(FF::PdfToText(path, password, ok).find("A new document"), std::string::npos);
  EXPECT_TRUE(ok);
  if (c.encrypted) {
    // Uses the owner password, whereas the checks above use the user password, so both are
    // exercised on the same file.
    EXPECT_NE(FF::QpdfEncryption(path, "owner").find("R = 3"), std::string::npos);
    // This has most force in EncryptedClassic, where Flate is off and unencrypted page text could
    // be found in the raw bytes.
    EXPECT_EQ(FF::ReadFile(path).find("A new document"), std::string::npos) << "text in clear";
  }
  // And it opens here, every object readable.
  const DocumentProbe::Census census = DocumentProbe::OpenAndRead(path, password);
  EXPECT_TRUE(census.ok) << census.error;
  // The file must open through its own cross-reference data; a repair would hide a badly written
  // table.
  EXPECT_FALSE(census.repaired);
}

// Cross-reference streams exist from PDF 1.5 on, so the rows that use them start at that version
// and the older versions use classic tables. Encryption is tried with both forms.
INSTANTIATE_TEST_SUITE_P(Formats, NewFile,
                         ::testing::Values(NewFileCase{"Classic14", PDF_1_4, false, false, false},
                                           NewFileCase{"Classic10", PDF_1_0, false, false, false},
                                           NewFileCase{"Streams17", PDF_1_7, true, true, false},
                                           NewFileCase{"StreamsPlain15", PDF_1_5, true, false, false},
                                           NewFileCase{"EncryptedClassic", PDF_1_4, false, false, true},
                                           NewFileCase{"EncryptedStreams", PDF_1_7, true, true, true}),
                         [](const ::testing::TestParamInfo<NewFileCase>& info) { return info.param.name; });

} // namespace CreateTest
} // namespace MUZ
} // namespace Brevanteclor

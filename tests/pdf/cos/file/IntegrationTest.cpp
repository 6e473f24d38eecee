// End-to-end tests of the file layer: real files and their qpdf-made variants
// are opened (with user and owner passwords), every object is read, stream data
// is compared with what qpdf decodes, damaged copies open through the repair
// scan, and full and incremental saves are judged by qpdf --check, pdftotext
// and a second open. The fixtures are made here, in a private folder, from the
// sample corpus (see FileFixtures.h for the qpdf command of each variant).
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FileIntegrationTest {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;

// ---- shared state of the suites: the object layer and the work folder ----

struct Workspace {
  std::unique_ptr<SuiteLibrary::Session> library;
  std::unique_ptr<FF::PrivateFolder> folder;
  int users = 0;
  int nextName = 0;
  bool haveTools = false;
  // Cached per source: the text poppler extracts from the intact file.
  std::map<std::string, std::string> texts;
};

Workspace& GetWorkspace() {
  static Workspace workspace;
  return workspace;
}

void AcquireWorkspace() {
  Workspace& w = GetWorkspace();
  if (w.users++ == 0) {
    w.library = std::make_unique<SuiteLibrary::Session>();
    w.folder = std::make_unique<FF::PrivateFolder>("tovi-file-it");
    w.haveTools = FF::HaveTool("qpdf") && FF::HaveTool("pdftotext");
  }
}

void ReleaseWorkspace() {
  Workspace& w = GetWorkspace();
  if (--w.users == 0) {
    w.folder.reset();
    w.library.reset();
    w.texts.clear();
  }
}

// A new path in the work folder.
std::string NewPath(const std::string& stem) {
  Workspace& w = GetWorkspace();
  return w.folder->Path(std::to_string(w.nextName++) + "-" + stem + ".pdf");
}

class FileIntegration : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AcquireWorkspace(); }
  static void TearDownTestSuite() { ReleaseWorkspace(); }
  void SetUp() override {
    if (!GetWorkspace().haveTools) {
      GTEST_SKIP() << "qpdf or pdftotext is not installed";
    }
  }
};

// Turns a path or label into a test-name part.
std::string TestName(const std::string& text) {
  std::string out;
  for (char c : text)
    out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

std::string IntactText(const std::string& path, const std::string& password) {
  Workspace& w = GetWorkspace();
  const auto found = w.texts.find(path);
  if (found != w.texts.end())
    return found->second;
  bool ok = false;
  const std::string text = FF::PdfToText(path, password, ok);
  EXPECT_TRUE(ok) << "pdftotext fails on the intact file " << path;
  return w.texts[path] = text;
}

// The "R = n" line of qpdf --show-encryption, "" for an open file.
std::string RevisionLine(const std::string& path, const std::string& password) {
  std::istringstream lines(FF::QpdfEncryption(path, password));
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, 4, "R = ") == 0)
      return line;
  return std::string();
}

// ---- checks on an opened document ----

// The filters whose output qpdf's --filtered-stream-data gives (its default,
// generalized, decode level); streams with any other filter are left out.
bool QpdfDecodesAll(const COS::Object& stream) {
  static const std::set<std::string> names = {"FlateDecode", "Fl",  "LZWDecode",      "LZW", "ASCII85Decode",
                                              "A85",         "AHx", "ASCIIHexDecode", "RL",  "RunLengthDecode"};
  const COS::ConstObjectPtr filter = stream.dictionary.Get("Filter");
  if (!filter)
    return true;
  if (filter->type == COS::Object::Type::Name)
    return names.count(filter->text) != 0;
  if (filter->type != COS::Object::Type::Array)
    return false;
  for (uint64_t i = 0; i < filter->array.Size(); ++i) {
    const COS::ConstObjectPtr name = filter->array[i];
    if (!name || name->type != COS::Object::Type::Name || names.count(name->text) == 0)
      return false;
  }
  return true;
}

// Decodes up to maxStreams streams (spread over the file) and compares their
// data with qpdf's decoding of the same objects.
void ExpectStreamsAsQpdf(const COS::Document& document, const std::string& path, const std::string& password,
                         size_t maxStreams) {
  std::vector<COS::ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  std::vector<std::pair<COS::ObjID, COS::ObjectPtr>> streams;
  for (const COS::ObjID& id : ids) {
    try {
      COS::ObjectPtr object = document.GetObject(id);
      if (object->type == COS::Object::Type::Stream && QpdfDecodesAll(*object))
        streams.emplace_back(id, object);
    } catch (const KOB::Errors&) {
      // reported by the census
    }
  }
  const size_t step = std::max<size_t>(1, streams.size() / std::max<size_t>(1, maxStreams));
  for (size_t i = 0; i < streams.size(); i += step) {
    const COS::ObjID id = streams[i].first;
    COS::Object decoded = *streams[i].second;
    try {
      document.DecodeIndirectObject(decoded);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "decoding stream " << id.number << " fails: " << DP::CodeOf(errors);
      continue;
    }
    int status = 0;
    const std::string expected = FF::QpdfObject(path, password, id.number, true, status);
    if (status != 0 && status != 3)
      continue; // qpdf cannot decode it either
    EXPECT_EQ(decoded.text.size(), expected.size()) << "stream " << id.number;
    EXPECT_TRUE(decoded.text == expected) << "decoded data of stream " << id.number << " differs from qpdf's";
  }
}

// The catalog is the real one (not the stand-in for an unreadable catalog)
// and its page tree counts as many pages as qpdf finds.
void ExpectCatalogAndPages(const COS::Document& document, const std::string& path, const std::string& password) {
  const COS::ObjectPtr catalog = document.GetObject(document.GetRootObjID());
  ASSERT_EQ(catalog->type, COS::Object::Type::Dictionary);
  const COS::ObjectPtr type = catalog->dictionary.Get("Type");
  ASSERT_TRUE(type && type->type == COS::Object::Type::Name && type->text == "Catalog");
  int status = 0;
  const std::string qpdfPages =
      FF::Run("qpdf --show-npages" + (password.empty() ? std::string() : " --password=" + FF::Quote(password)) + " " +
                  FF::Quote(path),
              status);
  const COS::ObjectPtr pagesRef = catalog->dictionary.Get("Pages");
  if ((status == 0 || status == 3) && std::stoll(qpdfPages) == 0 && !pagesRef)
    return; // a file whose catalog really has no page tree (the corpus has one)
  ASSERT_TRUE(pagesRef && pagesRef->type == COS::Object::Type::Reference) << "catalog without a page tree";
  const COS::ObjectPtr pages = document.GetObject(pagesRef->id);
  const COS::ObjectPtr count = pages->dictionary.Get("Count");
  ASSERT_TRUE(count && count->type == COS::Object::Type::Number);
  if (status == 0 || status == 3) {
    EXPECT_EQ(count->ToInt(), std::stoll(qpdfPages));
  }
}

std::string DescribeFailures(const DP::Census& census) {
  std::string out;
  for (size_t i = 0; i < census.failures.size() && i < 10; ++i)
    out += " " + std::to_string(census.failures[i].first.number) + ":" + census.failures[i].second;
  return out;
}

// ---- saves and what the peers say about them ----

struct SaveCase {
  std::string source;
  std::string password;      // opens source and every saved file
  std::string otherPassword; // the other password of an encrypted file ("" when none)
  std::string revisionLine;  // qpdf's "R = n" of the source, "" for an open file
  std::string text;          // pdftotext of the intact document
  bool compareText = true;
  int sourceCheck = 0; // qpdf --check status of the intact document
};

// qpdf --check passes on the saved file (warnings only where the intact file
// had them too), the encryption is that of the source and needs the same
// passwords, the text is unchanged, and we open the file again without repair.
void ExpectSavedFileGood(const SaveCase& c, const std::string& saved, const char* kind) {
  SCOPED_TRACE(std::string(kind) + " save " + saved);
  const int check = FF::QpdfCheck(saved, c.password);
  EXPECT_TRUE(check == 0 || (check == 3 && c.sourceCheck == 3)) << "qpdf --check status " << check;
  EXPECT_EQ(RevisionLine(saved, c.password), c.revisionLine);
  if (!c.revisionLine.empty()) {
    if (!c.otherPassword.empty()) {
      EXPECT_EQ(FF::QpdfCheck(saved, c.otherPassword), check) << "qpdf does not take the other password";
    }
    EXPECT_NE(FF::QpdfCheck(saved, "not-the-password"), 0) << "the saved file opens without its password";
  }
  if (c.compareText) {
    bool ok = false;
    const std::string text = FF::PdfToText(saved, c.password, ok);
    // pdftotext exits with an error for a file without pages, as the corpus
    // file without a page tree becomes once a save drops its stale
    // linearization hints; the text (none) is what counts there.
    EXPECT_TRUE(ok || c.text.empty()) << "pdftotext fails";
    EXPECT_TRUE(text == c.text) << "pdftotext output changed (" << text.size() << " bytes, was " << c.text.size()
                                << ")";
  }
  const DP::Census again = DP::OpenAndRead(saved, c.password);
  EXPECT_TRUE(again.opened) << again.error;
  EXPECT_TRUE(again.ok) << again.error << DescribeFailures(again);
  EXPECT_FALSE(again.repaired) << "the saved file needs the repair scan";
  EXPECT_EQ(again.encrypted, !c.revisionLine.empty());
}

void ExpectGoodSaves(const SaveCase& c, const std::string& stem) {
  const std::string original = FF::ReadFile(c.source);

  const std::string full = NewPath(stem + "-full");
  bool fullSaved = false;
  try {
    const DP::Opened opened = DP::Open(c.source, c.password, false);
    DP::SaveFull(opened, full);
    fullSaved = true;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "full save fails: " << DP::CodeOf(errors);
  }
  if (fullSaved)
    ExpectSavedFileGood(c, full, "full");
  EXPECT_EQ(FF::ReadFile(c.source), original) << "a full save changed its source";

  const std::string incremental = NewPath(stem + "-incremental");
  const std::string mark = "probe mark " + stem;
  bool incrementalSaved = false;
  COS::ObjID infoID;
  bool rewroteHeader = false;
  try {
    DP::SaveIncremental(c.source, incremental, c.password, [&](COS::Document& document) {
      infoID = document.GetInfoObjID();
      rewroteHeader = document.NeedsHeaderRewrite();
      DP::ChangeInfo(document, mark);
    });
    incrementalSaved = true;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "incremental save fails: " << DP::CodeOf(errors);
  }
  if (!incrementalSaved)
    return;
  EXPECT_EQ(FF::ReadFile(c.source), original) << "an incremental save into another file changed its source";
  const std::string saved = FF::ReadFile(incremental);
  ASSERT_GT(saved.size(), original.size());
  // The old bytes stay as they were; only a header that did not stand at
  // offset 0 is written afresh there, in front of the old one.
  size_t keptFrom = 0;
  if (rewroteHeader) {
    keptFrom = original.find("%PDF-");
    EXPECT_EQ(saved.compare(0, 5, "%PDF-"), 0) << "no header at offset 0";
  }
  EXPECT_TRUE(saved.compare(keptFrom, original.size() - keptFrom, original, keptFrom, std::string::npos) == 0)
      << "the incremental save changed bytes of the old file";
  ExpectSavedFileGood(c, incremental, "incremental");

  // The changed object reads back, in qpdf and in our own reader.
  int status = 0;
  const std::string shown = FF::QpdfObject(incremental, c.password, infoID.number, false, status);
  EXPECT_NE(shown.find(mark), std::string::npos) << "qpdf does not see the new /TovProbe: " << shown;
  try {
    const DP::Opened reopened = DP::Open(incremental, c.password, false);
    const COS::ObjectPtr info = reopened.document->GetObject(reopened.document->GetInfoObjID());
    const COS::ObjectPtr probe = info->dictionary.Get("TovProbe");
    ASSERT_TRUE(probe && probe->type == COS::Object::Type::String);
    EXPECT_EQ(probe->text, mark);
    const COS::ObjectPtr producer = info->dictionary.Get("Producer");
    ASSERT_TRUE(producer && producer->type == COS::Object::Type::String);
    EXPECT_EQ(producer->text, GetLibraryInfo());
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "reopening the incremental save fails: " << DP::CodeOf(errors);
  }
}

// ============================================================================
// Every file of the corpus
// ============================================================================

std::vector<std::string> CorpusFiles() { return FF::ListPdfs(FF::CorpusFolder()); }

class CorpusFile : public FileIntegration, public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusFile, OpensReadsEveryObjectAndSavesIntact) {
  const std::string relative = GetParam();
  const std::string path = FF::CorpusFolder() + "/" + relative;
  const std::string password = FF::PasswordFor(relative);

  const DP::Census census = DP::OpenAndRead(path, password);
  ASSERT_TRUE(census.opened) << census.error;
  EXPECT_TRUE(census.ok) << census.error << DescribeFailures(census);
  EXPECT_GT(census.objects, 0u);
  EXPECT_EQ(census.encrypted, !password.empty());

  const DP::Opened opened = DP::Open(path, password, false);
  ExpectCatalogAndPages(*opened.document, path, password);
  ExpectStreamsAsQpdf(*opened.document, path, password, 6);

  SaveCase c;
  c.source = path;
  c.password = password;
  if (!password.empty())
    c.otherPassword = "permissionpassword"; // the owner password the corpus README names
  c.revisionLine = RevisionLine(path, password);
  c.text = IntactText(path, password);
  c.sourceCheck = FF::QpdfCheck(path, password);
  ExpectGoodSaves(c, TestName(relative));
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestName(info.param); });

// The encrypted corpus file needs its password: without one, or with a wrong
// one, the open fails with the error that makes the application ask.
TEST_F(FileIntegration, CorpusEncryptedFileWantsItsPassword) {
  const std::string path = FF::CorpusFolder() + "/005-libreoffice-writer-password/libreoffice-writer-password.pdf";
  for (const std::string password : {"", "wrong", "openpasswor", "openpassword "}) {
    const DP::Census census = DP::OpenAndRead(path, password);
    EXPECT_FALSE(census.opened) << "opened with \"" << password << "\"";
    EXPECT_EQ(census.error, "MUZ::ERR_PDF_WRONG_PASSWORD") << "password \"" << password << "\"";
  }
  EXPECT_TRUE(DP::OpenAndRead(path, "permissionpassword").ok);
}

// A password given for a file that turns out not to be encrypted: the file
// opens, and a full save writes it without encryption (the handler has no
// encryption of the file to copy).
TEST_F(FileIntegration, UnencryptedFileOpenedWithAPasswordSavesInFull) {
  const std::string path = FF::CorpusFolder() + "/011-google-doc-document/google-doc-document.pdf";
  const std::string saved = NewPath("password-on-open-file");
  try {
    const DP::Opened opened = DP::Open(path, "some password", false);
    ASSERT_TRUE(opened.handler);
    EXPECT_FALSE(opened.document->IsEncrypted());
    DP::SaveFull(opened, saved);
  } catch (const KOB::Errors& errors) {
    FAIL() << DP::CodeOf(errors);
  }
  EXPECT_EQ(FF::QpdfCheck(saved, ""), 0);
  EXPECT_EQ(RevisionLine(saved, ""), "");
}

// ============================================================================
// qpdf-made variants: classic tables, object streams, linearized, encrypted
// ============================================================================

// Sources of the variants: a pdfTeX file with object streams, a LibreOffice
// form, a Google Docs file with a classic table, and the encrypted corpus file
// (decrypted by qpdf first).
std::vector<std::string> VariantSources() {
  return {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", "011-google-doc-document/google-doc-document.pdf",
          "012-libreoffice-form/libreoffice-form.pdf",
          "005-libreoffice-writer-password/libreoffice-writer-password.pdf"};
}

// Makes (once per test program) the variant of a corpus file; "" when qpdf
// fails.
std::string MakeVariant(const std::string& relative, const FF::Variant& variant) {
  static std::map<std::string, std::string> made;
  const std::string key = relative + "|" + variant.name;
  const auto found = made.find(key);
  if (found != made.end() && std::filesystem::exists(found->second))
    return found->second;
  const std::string target = NewPath(TestName(relative) + "-" + variant.name);
  std::string command;
  if (!FF::MakeWithQpdf(FF::CorpusFolder() + "/" + relative, FF::PasswordFor(relative), variant.qpdfArgs, target,
                        command)) {
    ADD_FAILURE() << "qpdf could not make the fixture: " << command;
    return std::string();
  }
  return made[key] = target;
}

// The decrypted source as qpdf writes it: the reference text for every variant.
std::string PlainText(const std::string& relative) {
  FF::Variant plain{"plain", "", false, 0};
  const std::string path = MakeVariant(relative, plain);
  return path.empty() ? std::string() : IntactText(path, "");
}

struct VariantParam {
  std::string source;
  FF::Variant variant;
};

std::vector<VariantParam> VariantParams() {
  std::vector<VariantParam> params;
  for (const std::string& source : VariantSources())
    for (const FF::Variant& variant : FF::VariantTable())
      params.push_back({source, variant});
  return params;
}

// Readable names in test output instead of a byte dump.
void PrintTo(const VariantParam& param, std::ostream* out) { *out << param.source << " as " << param.variant.name; }

class QpdfVariant : public FileIntegration, public ::testing::WithParamInterface<VariantParam> {};

TEST_P(QpdfVariant, OpensWithEachPasswordReadsAndSaves) {
  const VariantParam& p = GetParam();
  const std::string path = MakeVariant(p.source, p.variant);
  ASSERT_FALSE(path.empty());
  SCOPED_TRACE("fixture: qpdf " + p.variant.qpdfArgs + " (from " + p.source + ")");
  // Versions after 1.7 are not read.
  if (p.variant.name == "pdf-2-0") {
    EXPECT_EQ(DP::OpenAndRead(path, "").error, "MUZ::ERR_PDF_SYNTAX");
    return;
  }

  const std::vector<std::string> passwords = p.variant.encrypted
                                                 ? std::vector<std::string>{FF::kUserPassword, FF::kOwnerPassword}
                                                 : std::vector<std::string>{""};
  size_t objects = 0;
  for (const std::string& password : passwords) {
    SCOPED_TRACE("opened with " + std::string(password == FF::kOwnerPassword ? "the owner" : "the user") + " password");
    const DP::Census census = DP::OpenAndRead(path, password);
    ASSERT_TRUE(census.opened) << census.error;
    EXPECT_TRUE(census.ok) << census.error << DescribeFailures(census);
    EXPECT_EQ(census.encrypted, p.variant.encrypted);
    EXPECT_FALSE(census.repaired);
    if (objects != 0) {
      EXPECT_EQ(census.objects, objects) << "the two passwords see different objects";
    }
    objects = census.objects;
  }
  if (p.variant.encrypted) {
    for (const std::string wrong : {"", "wrong-pw", "USER-PW"}) {
      const DP::Census census = DP::OpenAndRead(path, wrong);
      EXPECT_FALSE(census.opened);
      EXPECT_EQ(census.error, "MUZ::ERR_PDF_WRONG_PASSWORD") << "password \"" << wrong << "\"";
    }
  }

  const std::string password = passwords.front();
  const DP::Opened opened = DP::Open(path, password, false);
  ExpectCatalogAndPages(*opened.document, path, password);
  ExpectStreamsAsQpdf(*opened.document, path, password, 8);

  // Saved once opened with each password.
  for (const std::string& with : passwords) {
    SaveCase c;
    c.source = path;
    c.password = with;
    if (p.variant.encrypted)
      c.otherPassword = with == FF::kUserPassword ? FF::kOwnerPassword : FF::kUserPassword;
    c.revisionLine = p.variant.encrypted ? "R = " + std::to_string(p.variant.revision) : "";
    EXPECT_EQ(RevisionLine(path, with), c.revisionLine) << "the fixture is not what it should be";
    c.text = PlainText(p.source);
    c.sourceCheck = FF::QpdfCheck(path, with);
    ExpectGoodSaves(c, TestName(p.source) + "-" + p.variant.name + (with == FF::kOwnerPassword ? "-owner" : ""));
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, QpdfVariant, ::testing::ValuesIn(VariantParams()),
                         [](const ::testing::TestParamInfo<VariantParam>& info) {
                           return TestName(info.param.source.substr(0, 3) + "_" + info.param.variant.name);
                         });

// ============================================================================
// Damaged copies open through the repair scan
// ============================================================================

struct DamageParam {
  std::string source;
  std::string variant; // name in FF::VariantTable()
  FF::Damage damage;
};

std::vector<DamageParam> DamageParams() {
  std::vector<DamageParam> params;
  const FF::Damage damages[] = {FF::Damage::StartxrefOffset, FF::Damage::StartxrefBeyondEnd, FF::Damage::XrefCut,
                                FF::Damage::JunkBeforeHeader, FF::Damage::Truncated};
  const std::string withStreams = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  const std::string withTable = "011-google-doc-document/google-doc-document.pdf";
  for (const std::string& source : {withStreams, withTable}) {
    for (const std::string variant : {"classic", "objstm", "r4-aes128"}) {
      for (FF::Damage damage : damages) {
        // An encrypted file whose only trailer is lost (cut off, or the cut
        // cross-reference stream held it) has lost its file identifier and
        // encryption dictionary: no reader can decrypt it.
        if (variant == std::string("r4-aes128") &&
            (damage == FF::Damage::Truncated || (damage == FF::Damage::XrefCut && source == withStreams)))
          continue;
        params.push_back({source, variant, damage});
      }
    }
  }
  return params;
}

FF::Variant VariantNamed(const std::string& name) {
  for (const FF::Variant& variant : FF::VariantTable())
    if (variant.name == name)
      return variant;
  throw std::runtime_error("no variant " + name);
}

void PrintTo(const DamageParam& param, std::ostream* out) {
  *out << param.source << " as " << param.variant << ", " << FF::DamageName(param.damage);
}

class DamagedCopy : public FileIntegration, public ::testing::WithParamInterface<DamageParam> {};

TEST_P(DamagedCopy, OpensThroughRepairAndSavesSound) {
  const DamageParam& p = GetParam();
  const FF::Variant variant = VariantNamed(p.variant);
  const std::string intactPath = MakeVariant(p.source, variant);
  ASSERT_FALSE(intactPath.empty());
  const std::string password = variant.encrypted ? FF::kUserPassword : "";
  std::string description;
  const std::string intactBytes = FF::ReadFile(intactPath);
  const std::string damagedBytes = FF::Damaged(intactBytes, p.damage, description);
  const std::string path = NewPath(TestName(p.source.substr(0, 3)) + "-" + p.variant + "-" + FF::DamageName(p.damage));
  FF::WriteFile(path, damagedBytes);
  SCOPED_TRACE("fixture: qpdf " + variant.qpdfArgs + " (from " + p.source + "), then " + description);
  const bool truncated = p.damage == FF::Damage::Truncated;

  const DP::Census census = DP::OpenAndRead(path, password);
  ASSERT_TRUE(census.opened) << census.error;
  // Junk before the header too: the offsets count from the first byte, so
  // the sections no longer name the objects and the repair scan runs.
  EXPECT_TRUE(census.repaired) << "opened without the repair scan";
  EXPECT_EQ(census.encrypted, variant.encrypted);
  if (!truncated) {
    EXPECT_TRUE(census.ok) << census.error << DescribeFailures(census);
  }

  // Every object of the intact file comes back with the same value; in a
  // truncated file, every object that lies whole before the cut, without its
  // references to objects that were cut off.
  const DP::Opened intact = DP::Open(intactPath, password, false);
  const DP::Opened damaged = DP::Open(path, password, false);
  std::vector<COS::ObjID> ids;
  intact.document->GetExistingIndirectObjects(ids, 0, 0);
  size_t compared = 0;
  for (const COS::ObjID& id : ids) {
    const COS::ObjectPtr expected = intact.document->GetObject(id);
    damaged.document->RemoveDanglingReferences(*expected);
    if (truncated) {
      const COS::CRTEntry& entry = intact.document->CRTGetObjEntry(id);
      const COS::ObjNo container = entry.Container;
      const int64_t at = container == 0 ? entry.Pos : intact.document->CRTGetEntry(container).Pos;
      const size_t end = intactBytes.find("endobj", static_cast<size_t>(at));
      if (end == std::string::npos || end + 6 > damagedBytes.size())
        continue;
    }
    try {
      const COS::ObjectPtr got = damaged.document->GetObject(id);
      EXPECT_TRUE(*got == *expected) << "object " << id.number << " reads differently after the repair";
      ++compared;
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "object " << id.number << " is lost in the repair: " << DP::CodeOf(errors);
    }
  }
  EXPECT_GT(compared, 0u);
  ExpectCatalogAndPages(*damaged.document, intactPath, password);

  SaveCase c;
  c.source = path;
  c.password = password;
  if (variant.encrypted)
    c.otherPassword = FF::kOwnerPassword;
  c.revisionLine = variant.encrypted ? "R = " + std::to_string(variant.revision) : "";
  c.text = PlainText(p.source);
  // What survives of a truncated file depends on how each reader repairs it.
  c.compareText = !truncated;
  c.sourceCheck = 0;
  ExpectGoodSaves(c, TestName(p.source.substr(0, 3)) + "-" + p.variant + "-" + FF::DamageName(p.damage));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedCopy, ::testing::ValuesIn(DamageParams()),
                         [](const ::testing::TestParamInfo<DamageParam>& info) {
                           return TestName(info.param.source.substr(0, 3) + "_" + info.param.variant + "_" +
                                           FF::DamageName(info.param.damage));
                         });

// ============================================================================
// The cosprobe driver
// ============================================================================

std::string Cosprobe() { return std::string(TOVI_BIN_DIR) + "/cosprobe"; }

TEST_F(FileIntegration, CosprobeReportsAndSaves) {
  if (!std::filesystem::exists(Cosprobe())) {
    GTEST_SKIP() << "cosprobe is not built (ninja cosprobe)";
  }
  const std::string source = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  const std::string encrypted = MakeVariant(source, VariantNamed("r4-aes128"));
  ASSERT_FALSE(encrypted.empty());
  const DP::Census census = DP::OpenAndRead(encrypted, FF::kUserPassword);

  int status = 0;
  std::string out =
      FF::Run(Cosprobe() + " objects " + FF::Quote(encrypted) + " --password " + FF::Quote(FF::kUserPassword), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "{\"ok\":true,\"version\":\"" + census.version + "\",\"objects\":" + std::to_string(census.objects) +
                     ",\"streams\":" + std::to_string(census.streams) +
                     ",\"repaired\":false,\"encrypted\":true,\"error\":\"\"}\n");

  // A wrong password: the open fails, the password appears nowhere.
  const std::string secret = "s3cret-guess";
  // (...) 2>&1 inside the command: Run sends the outer standard error away.
  out = FF::Run("(" + Cosprobe() + " objects " + FF::Quote(encrypted) + " --password " + secret + " 2>&1)", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("\"ok\":false"), std::string::npos) << out;
  EXPECT_NE(out.find("\"error\":\"MUZ::ERR_PDF_WRONG_PASSWORD\""), std::string::npos) << out;
  EXPECT_EQ(out.find(secret), std::string::npos) << out;
  out = FF::Run("(" + Cosprobe() + " save " + FF::Quote(encrypted) + " " + FF::Quote(NewPath("never")) +
                    " --full --password " + secret + " 2>&1)",
                status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("MUZ::ERR_PDF_WRONG_PASSWORD"), std::string::npos) << out;
  EXPECT_EQ(out.find(secret), std::string::npos) << out;

  for (const std::string kind : {"--full", "--incremental"}) {
    const std::string saved = NewPath("cosprobe" + kind);
    FF::Run(Cosprobe() + " save " + FF::Quote(encrypted) + " " + FF::Quote(saved) + " " + kind + " --password " +
                FF::Quote(FF::kUserPassword),
            status);
    EXPECT_EQ(status, 0) << kind;
    EXPECT_EQ(FF::QpdfCheck(saved, FF::kUserPassword), 0) << kind;
    EXPECT_EQ(RevisionLine(saved, FF::kUserPassword), "R = 4") << kind;
  }

  // The content-stream mode is still there.
  const std::string content = NewPath("content");
  FF::WriteFile(content, "BT /F1 12 Tf (Hi) Tj ET");
  out = FF::Run(Cosprobe() + " content " + FF::Quote(content), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "BT\n/F1 12 Tf\n(Hi) Tj\nET\n");
  // A missing file or unknown option is a usage error.
  FF::Run(Cosprobe() + " objects", status);
  EXPECT_EQ(status, 2);
  FF::Run(Cosprobe() + " save a b --sideways", status);
  EXPECT_EQ(status, 2);
}

} // namespace FileIntegrationTest
} // namespace MUZ
} // namespace Brevanteclor

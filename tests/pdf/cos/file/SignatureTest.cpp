// Signatures: the OpenSSL services (PKCS#12 files, CMS signing with SHA-256,
// validation against a trust file), the signed byte ranges and the object
// digest, validation of signature dictionaries, and whole signed saves of a
// corpus file checked with poppler's pdfsig.
//
// Fixtures, made here in a private folder:
//   key + self-signed certificate:
//     openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 30
//       -subj "/C=CA/O=Example/CN=Test Signer"
//       -addext "keyUsage=critical,digitalSignature,nonRepudiation,keyCertSign"
//       -addext "extendedKeyUsage=emailProtection"
//   PKCS#12: openssl pkcs12 -export -inkey key.pem -in cert.pem -out signer.p12 -passout pass:s3cret
//   the same with an ECDSA P-256 key (ec.p12), with a UTF-8 subject "CN=Tést" and an empty password
//   (utf8.p12), and a file with the certificate only (certonly.p12, -nokeys);
//   a second, unrelated self-signed certificate as a trust file that does not hold the signer (other.pem);
//   the PDF: qpdf --object-streams=disable 001-trivial/minimal-document.pdf plain.pdf, and an AES-128
//   copy: qpdf --encrypt user-pw owner-pw 128 --use-aes=y -- (aes.pdf).
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/FileSave.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/SHA1.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/cos/sig/OpenSSLServices.h"
#include "pdf/cos/sig/SignatureValidation.h"
#include "pdf/cos/sig/Signing.h"
#include "pdf/io/File.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <openssl/err.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace SignatureTest {

using COS::Document;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using COS::SigExtCert;
using COS::SigStatus;
using DocumentTestSupport::CodeOf;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

const char* const kPassword = "s3cret";
const char* const kSubject = "C = CA, O = Example, CN = Test Signer";

std::wstring Wide(const std::string& text) { return DP::WidePath(text); }

bool AnyCertificateProblem(const COS::SigBasicStatus& status) {
  for (const COS::SigCertStatus& issue : status.certificates)
    if (issue.errors != 0 || issue.issuerErrors != 0)
      return true;
  return false;
}

// ---- the workspace: certificates and PDFs made once for all suites ----

struct Workspace {
  std::unique_ptr<FF::PrivateFolder> folder;
  bool ready = false;
  std::string why; // what is missing when not ready
  std::string Path(const std::string& name) const { return folder->Path(name); }
  SigExtCert Cert(const std::string& file = "signer.p12", const std::string& password = kPassword) const {
    return SigExtCert(Wide(Path(file)), Wide(password));
  }
};

bool Make(const std::string& command, std::string& why) {
  if (FF::Status(command + " 2>/dev/null") == 0)
    return true;
  why = "failed: " + command;
  return false;
}

Workspace& GetWorkspace() {
  static Workspace w;
  if (w.folder)
    return w;
  w.folder = std::make_unique<FF::PrivateFolder>("tovi-sign");
  if (!FF::HaveTool("openssl") || !FF::HaveTool("qpdf")) {
    w.why = "openssl and qpdf are needed";
    return w;
  }
  const std::string d = FF::Quote(w.folder->Path("")) + "/";
  const std::string subject = "-subj '/C=CA/O=Example/CN=Test Signer' -days 30 -addext "
                              "'keyUsage=critical,digitalSignature,nonRepudiation,keyCertSign' -addext "
                              "'extendedKeyUsage=emailProtection'";
  const std::string corpus = FF::CorpusFolder() + "/001-trivial/minimal-document.pdf";
  w.ready =
      Make("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + d + "key.pem -out " + d + "cert.pem " + subject,
           w.why) &&
      Make("openssl pkcs12 -export -inkey " + d + "key.pem -in " + d + "cert.pem -out " + d +
               "signer.p12 -passout pass:" + kPassword,
           w.why) &&
      Make("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + d + "ec-key.pem -out " +
               d + "ec-cert.pem " + subject,
           w.why) &&
      Make("openssl pkcs12 -export -inkey " + d + "ec-key.pem -in " + d + "ec-cert.pem -out " + d +
               "ec.p12 -passout pass:" + kPassword,
           w.why) &&
      Make("openssl pkcs12 -export -nokeys -in " + d + "cert.pem -out " + d + "certonly.p12 -passout pass:" + kPassword,
           w.why) &&
      Make("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + d + "other-key.pem -out " + d +
               "other.pem -days 30 -subj '/CN=Someone Else'",
           w.why) &&
      Make("openssl req -x509 -utf8 -newkey rsa:2048 -nodes -keyout " + d + "utf8-key.pem -out " + d +
               "utf8-cert.pem -days 30 -subj '/CN=T\xC3\xA9st'",
           w.why) &&
      Make("openssl pkcs12 -export -inkey " + d + "utf8-key.pem -in " + d + "utf8-cert.pem -out " + d +
               "utf8.p12 -passout pass:",
           w.why) &&
      Make("qpdf --object-streams=disable " + FF::Quote(corpus) + " " + d + "plain.pdf", w.why) &&
      Make("qpdf --object-streams=disable --encrypt user-pw owner-pw 128 --use-aes=y -- " + FF::Quote(corpus) + " " +
               d + "aes.pdf",
           w.why);
  return w;
}

class Signatures : public DocumentTestSupport::LibraryTest {
protected:
  void SetUp() override {
    w = &GetWorkspace();
    if (!w->ready) {
      GTEST_SKIP() << w->why;
    }
    COS::SetSignatureTrustFile(Wide(w->Path("cert.pem")));
  }
  void TearDown() override { COS::SetSignatureTrustFile(std::wstring()); }

  // A fresh copy of a fixture under a new name.
  std::string Copy(const std::string& fixture) {
    static int count = 0;
    const std::string target = w->Path("case" + std::to_string(++count) + ".pdf");
    std::filesystem::copy_file(w->Path(fixture), target);
    return target;
  }

  Workspace* w = nullptr;
};

// ---- signing a file the way the application does ----

std::string Ref(const ObjID& id) { return std::to_string(id.number) + " " + std::to_string(id.generation) + " R"; }

ObjectPtr Resolve(const Document& doc, const ObjectPtr& value) {
  return value && value->type == Object::Type::Reference ? doc.ReadIndirectObject(*value) : value;
}

// The first page's identifier, down the page tree.
ObjID FirstPage(const Document& doc) {
  ObjectPtr root = doc.ReadIndirectObjectOrDefault(doc.GetRootObjID());
  ObjectPtr node = root->dictionary.Get("Pages");
  for (int depth = 0; depth < 32 && node && node->type == Object::Type::Reference; ++depth) {
    const ObjID id = node->id;
    ObjectPtr value = doc.ReadIndirectObject(*node);
    if (ObjectPtr type = value->dictionary.Get("Type"))
      if (type->text == "Page")
        return id;
    ObjectPtr kids = Resolve(doc, value->dictionary.Get("Kids"));
    node = kids && kids->array.Size() > 0 ? kids->array[0] : ObjectPtr();
  }
  throw std::runtime_error("no page");
}

// Adds a signature field on the first page whose value is a new signature
// dictionary, registers the signature and saves on a copy of the file that
// replaces it once the save, signature included, is complete.
void SignFile(const std::string& path, const std::string& password, const SigExtCert& cert,
              const std::function<void(Object&)>& editSignature = nullptr) {
  DP::Opened opened = DP::Open(path, password, false);
  Document& doc = *opened.document;
  COS::SaveIncrementalToFile(
      doc, Wide(path),
      [&](Document& d) {
        const ObjID sig = d.CreateIndirectObject();
        const ObjID field = d.CreateIndirectObject();
        const ObjID page = FirstPage(d);
        COS::SigCertSel selection;
        selection.ExtCert = cert;
        d.SetSignParams(sig, selection);
        Object signature = *SaveTestSupport::Parse("<< /Type /Sig >>");
        if (editSignature)
          editSignature(signature);
        d.WriteIndirectObject(sig, signature);
        d.WriteIndirectObject(field,
                              *SaveTestSupport::Parse("<< /FT /Sig /T (Signature1) /V " + Ref(sig) +
                                                      " /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132 /P " +
                                                      Ref(page) + " >>"));
        Object pageObject = *d.ReadIndirectObjectOrDefault(page);
        ObjectPtr annots = std::make_shared<Object>();
        annots->MakeArray();
        annots->array.PushBack(std::make_shared<Object>(field));
        pageObject.dictionary.Set("Annots", annots);
        d.WriteIndirectObject(page, pageObject);
        Object root = *d.ReadIndirectObjectOrDefault(d.GetRootObjID());
        root.dictionary.Set("AcroForm", SaveTestSupport::Parse("<< /Fields [" + Ref(field) + "] /SigFlags 3 >>"));
        d.WriteIndirectObject(d.GetRootObjID(), root);
      },
      nullptr);
}

// Opens the file and validates the value of its first signature field.
SigStatus ValidateFile(const std::string& path, const std::string& password, Object* signatureOut = nullptr) {
  DP::Opened opened = DP::Open(path, password, false);
  const Document& doc = *opened.document;
  ObjectPtr root = doc.ReadIndirectObjectOrDefault(doc.GetRootObjID());
  ObjectPtr form = Resolve(doc, root->dictionary.Get("AcroForm"));
  ObjectPtr fields = form ? Resolve(doc, form->dictionary.Get("Fields")) : ObjectPtr();
  if (!fields || fields->array.Size() == 0)
    throw std::runtime_error("no signature field");
  ObjectPtr field = Resolve(doc, fields->array[0]);
  ObjectPtr signature = Resolve(doc, field->dictionary.Get("V"));
  if (signatureOut)
    *signatureOut = *signature;
  return doc.SigValidate(*signature, nullptr);
}

std::string PdfSig(const std::string& path, const std::string& extra = std::string()) {
  int status = 0;
  return FF::Run("pdfsig " + extra + " " + FF::Quote(path) + " 2>&1", status);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Signatures, SignedFileIsValidAndPdfsigAgrees) {
  const std::string path = Copy("plain.pdf");
  const std::string before = FF::ReadFile(path);
  SignFile(path, "", w->Cert());
  const std::string after = FF::ReadFile(path);
  ASSERT_GT(after.size(), before.size());
  EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the signed save only appends";
  EXPECT_EQ(FF::QpdfCheck(path, ""), 0);

  Object signature;
  const SigStatus status = ValidateFile(path, "", &signature);
  EXPECT_FALSE(status.failed);
  EXPECT_TRUE(status.ByteRangeComplete);
  EXPECT_TRUE(status.CoversDocument);
  EXPECT_FALSE(AnyCertificateProblem(status));
  EXPECT_EQ(status.Result, COS::SigValid);
  EXPECT_EQ(status.SignerName, Wide(kSubject));
  EXPECT_GE(status.SigningTime.year, 2024);
  EXPECT_EQ(signature.dictionary.Get("SubFilter")->text, "adbe.pkcs7.detached");
  EXPECT_EQ(signature.dictionary.Get("Filter")->text, "Adobe.PPKLite");

  // The byte ranges: two, from 0 to the end of the file, around "<hex>".
  const ObjectPtr ranges = signature.dictionary.Get("ByteRange");
  ASSERT_EQ(ranges->array.Size(), 4u);
  const int64_t p = ranges->array[1]->ToInt();
  const int64_t q = ranges->array[2]->ToInt();
  EXPECT_EQ(ranges->array[0]->ToInt(), 0);
  EXPECT_EQ(q + ranges->array[3]->ToInt(), static_cast<int64_t>(after.size()));
  EXPECT_EQ(after[static_cast<size_t>(p)], '<');
  EXPECT_EQ(after[static_cast<size_t>(q - 1)], '>');
  EXPECT_EQ(after[static_cast<size_t>(q)], ' ') << "the blank after the value stays";
  // Each filled-in value takes the ten characters its placeholder held, a
  // shorter number padded with blanks, and keeps the blank that followed.
  std::string filled = "[ 0 ";
  for (uint64_t i = 1; i < 4; ++i) {
    std::string value = std::to_string(ranges->array[i]->ToInt());
    value.resize(10, ' ');
    filled += value + " ";
  }
  EXPECT_NE(after.find("/ByteRange " + filled + "]", before.size()), std::string::npos) << filled;

  if (!FF::HaveTool("pdfsig")) {
    GTEST_SKIP() << "pdfsig (poppler-utils) is not installed";
  }
  const std::string report = PdfSig(path);
  EXPECT_TRUE(Contains(report, "Signature is Valid")) << report;
  EXPECT_TRUE(Contains(report, "Total document signed")) << report;
  EXPECT_TRUE(Contains(report, "SHA-256") || Contains(report, "SHA256")) << report;
  EXPECT_TRUE(Contains(report, "adbe.pkcs7.detached")) << report;
}

// The signing time carries the local zone's offset from UTC: "Z" at UTC, a
// signed hour and minute pair elsewhere. A zone less than an hour west has
// no hours to carry the sign: its minus must still be written, or the time
// would read an hour later than it was.
TEST_F(Signatures, SigningTimeEndsWithTheLocalOffset) {
  struct Zone {
    const char* tz;
    const char* ending;
  } const zones[] = {{"UTC0", "Z"},
                     {"<-01>1", "-01'00'"},
                     {"<+0530>-5:30", "+05'30'"},
                     {"<-0030>0:30", "-00'30'"},
                     {"<+0045>-0:45", "+00'45'"}};
  const char* const old = std::getenv("TZ");
  const std::string kept = old ? old : "";
  for (const Zone& zone : zones) {
    SCOPED_TRACE(zone.tz);
    setenv("TZ", zone.tz, 1);
    tzset();
    const std::string path = Copy("plain.pdf");
    SignFile(path, "", w->Cert());
    Object signature;
    ValidateFile(path, "", &signature);
    const ObjectPtr m = signature.dictionary.Get("M");
    ASSERT_TRUE(m);
    const std::string ending = zone.ending;
    ASSERT_GE(m->text.size(), ending.size()) << m->text;
    EXPECT_EQ(m->text.substr(m->text.size() - ending.size()), ending) << m->text;
  }
  if (old)
    setenv("TZ", kept.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(Signatures, TrustDecidesBetweenValidAndUntrusted) {
  const std::string path = Copy("plain.pdf");
  SignFile(path, "", w->Cert());
  COS::SetSignatureTrustFile(Wide(w->Path("other.pem")));
  const SigStatus status = ValidateFile(path, "");
  EXPECT_FALSE(status.failed);
  EXPECT_TRUE(AnyCertificateProblem(status));
  EXPECT_EQ(status.Result, COS::SigUntrusted);
  // The self-signed signer not in the trust file: bit 18.
  bool selfSigned = false;
  for (const COS::SigCertStatus& issue : status.certificates)
    selfSigned = selfSigned || (issue.errors >> 18 & 1);
  EXPECT_TRUE(selfSigned);

  // The trust file the build ships (an empty bundle unless the builder chose
  // one) loads, and does not vouch for a self-signed stranger.
  const std::string shipped = std::string(TOVI_BIN_DIR) + "/../res/Certs/NN-1.crt";
  if (std::filesystem::exists(shipped)) {
    COS::SetSignatureTrustFile(Wide(shipped));
    const SigStatus byShipped = ValidateFile(path, "");
    EXPECT_FALSE(byShipped.failed);
    EXPECT_EQ(byShipped.Result, COS::SigUntrusted);
  }

  // The default trust file is a resource of the program; never fetched: this
  // test library has none, so validation says so instead of trusting anything.
  COS::SetSignatureTrustFile(std::wstring());
  EXPECT_EQ(CodeOf([&] { ValidateFile(path, ""); }), "KOB::externalResourceNotFound");
}

TEST_F(Signatures, OneFlippedSignedByteMakesItInvalid) {
  const std::string path = Copy("plain.pdf");
  SignFile(path, "", w->Cert());
  std::string bytes = FF::ReadFile(path);
  // A byte of the header's binary comment line: the file still opens as before.
  const size_t at = bytes.find('%', 1);
  ASSERT_LT(at, 20u);
  bytes[at + 1] = static_cast<char>(bytes[at + 1] ^ 0x01);
  FF::WriteFile(path, bytes);
  const SigStatus status = ValidateFile(path, "");
  EXPECT_TRUE(status.failed);
  EXPECT_TRUE(status.CoversDocument);
  EXPECT_EQ(status.Result, COS::SigInvalid);
  if (FF::HaveTool("pdfsig")) {
    const std::string report = PdfSig(path);
    EXPECT_FALSE(Contains(report, "Signature is Valid")) << report;
  }
}

TEST_F(Signatures, AnotherIncrementalSaveLeavesTheSignatureShort) {
  const std::string path = Copy("plain.pdf");
  SignFile(path, "", w->Cert());
  DP::SaveIncremental(path, path, "", [](Document& d) { DP::ChangeInfo(d, "after signing"); });
  const SigStatus status = ValidateFile(path, "");
  EXPECT_FALSE(status.failed); // the signed revision is intact
  EXPECT_TRUE(status.ByteRangeComplete);
  EXPECT_FALSE(status.CoversDocument);
  EXPECT_EQ(status.Result, COS::SigUntrusted);
  if (FF::HaveTool("pdfsig")) {
    const std::string report = PdfSig(path);
    EXPECT_TRUE(Contains(report, "Signature is Valid")) << report;
    EXPECT_TRUE(Contains(report, "not total document signed") || Contains(report, "Not total document signed"))
        << report;
  }
}

TEST_F(Signatures, ASignatureThatCannotBeMadeLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    SigExtCert cert;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"wrong password", w->Cert("signer.p12", "wrong"), "OpenSSL::"},
      {"certificate without key", w->Cert("certonly.p12"), "OpenSSL::"},
      {"missing file", w->Cert("absent.p12"), "MUZ::ERR_FILE_OPEN"},
  };
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(w->Path("")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Copy("plain.pdf");
    const std::string before = FF::ReadFile(path);
    const std::vector<std::string> folder = listing();
    try {
      SignFile(path, "", c.cert);
      ADD_FAILURE() << "signed";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode().compare(0, c.code.size(), c.code), 0) << errors.back().GetCode();
      // The password never appears in the error.
      EXPECT_EQ(errors.ToString(true).find(L"wrong"), std::wstring::npos);
      EXPECT_EQ(errors.ToString(true).find(Wide(kPassword)), std::wstring::npos);
    }
    EXPECT_EQ(FF::ReadFile(path), before);
    EXPECT_EQ(listing(), folder) << "no copy is left beside the target";
  }
}

// The signature value of an encrypted file is stored in clear (ISO 32000):
// the reader must leave /Contents of a signature dictionary as it is, or the
// dictionary of an AES file does not even read back.
TEST_F(Signatures, EncryptedFileKeepsTheValueInClearAndEverythingElseEncrypted) {
  const std::string path = Copy("aes.pdf");
  SignFile(path, "user-pw", w->Cert());
  const std::string bytes = FF::ReadFile(path);
  EXPECT_EQ(bytes.find("Test Signer"), std::string::npos) << "/Name is encrypted";
  EXPECT_EQ(FF::QpdfCheck(path, "user-pw"), 0);
  const SigStatus status = ValidateFile(path, "user-pw");
  EXPECT_FALSE(status.failed);
  EXPECT_TRUE(status.ByteRangeComplete);
  EXPECT_EQ(status.SignerName, Wide(kSubject));
  EXPECT_EQ(status.Result, COS::SigValid);
  if (FF::HaveTool("pdfsig")) {
    const std::string report = PdfSig(path, "-upw user-pw");
    EXPECT_TRUE(Contains(report, "Signature is Valid")) << report;
  }
}

// ---- validation of signature dictionaries ----

class Dictionaries : public Signatures {
protected:
  void SetUp() override {
    Signatures::SetUp();
    if (IsSkipped())
      return;
    m_path = Copy("plain.pdf");
    m_opened = DP::Open(m_path, "", false);
  }
  SigStatus Validate(const std::string& text) { return m_opened.document->SigValidate(*Parse(text), nullptr); }
  std::string ValidateCode(const std::string& text) {
    return CodeOf([&] { Validate(text); });
  }
  static ObjectPtr Parse(const std::string& text) { return SaveTestSupport::Parse(text); }
  std::string m_path;
  DP::Opened m_opened;
};

TEST_F(Dictionaries, BadEntriesAreRefused) {
  struct Case {
    const char* dictionary;
    const char* code;
    const char* data; // first data item, "" not checked
  };
  const std::vector<Case> cases = {
      {"<< /Type /Foo >>", "MUZ::ERR_WRONG_PARAM", "Foo"},
      {"<< /Type (Sig) >>", "MUZ::ERR_WRONG_PARAM", "4"},
      {"<< /Filter (x) >>", "MUZ::ERR_WRONG_PARAM", "4"},
      {"<< /SubFilter 1 >>", "MUZ::ERR_WRONG_PARAM", "3"},
      {"<< /Contents /X >>", "MUZ::ERR_PDF_SYNTAX", "5"},
      {"<< /Cert [ (a) 1 ] >>", "MUZ::ERR_PDF_SYNTAX", "3"},
      {"<< /ByteRange 5 >>", "MUZ::ERR_PDF_SYNTAX", "3"},
      {"<< /ByteRange [0 10 20] /SubFilter /adbe.pkcs7.detached >>", "MUZ::ERR_PDF_SYNTAX", "3"},
      {"<< /ByteRange [] >>", "MUZ::ERR_PDF_SYNTAX", "0"},
      {"<< /ByteRange [0 10 20 5] /SubFilter /adbe.x509.rsa_sha1 >>", "MUZ::ERR_NOT_IMPLEMENTED", ""},
      {"<< /ByteRange [0 10 20 5] /SubFilter /my.own >>", "MUZ::ERR_NOT_IMPLEMENTED", "my.own"},
      {"<< /ByteRange [0 10 20 5] >>", "MUZ::ERR_NOT_IMPLEMENTED", ""},
      {"<< /Name /N >>", "MUZ::ERR_PDF_SYNTAX", "5"},
      {"<< /M 20240101 >>", "MUZ::ERR_PDF_SYNTAX", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    try {
      Validate(c.dictionary);
      ADD_FAILURE() << "accepted";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode(), c.code);
      if (*c.data) {
        EXPECT_EQ(errors.back().GetData1(), Wide(c.data));
      }
    }
  }
  EXPECT_EQ(CodeOf([&] { m_opened.document->SigValidate(Object(true), nullptr); }), "MUZ::ERR_WRONG_PARAM");
}

TEST_F(Dictionaries, WithoutByteRangeNothingIsValid) {
  const SigStatus status = Validate("<< /Type /Sig /SubFilter /adbe.pkcs7.detached /Contents <3082> "
                                    "/Name (Someone) /M (not a date) >>");
  EXPECT_TRUE(status.failed);
  EXPECT_FALSE(status.CoversDocument);
  EXPECT_FALSE(status.ByteRangeComplete);
  EXPECT_EQ(status.Result, COS::SigInvalid);
  EXPECT_EQ(status.SignerName, L"Someone");
  EXPECT_EQ(status.SigningTime.year, 1900);
  EXPECT_EQ(status.SigningTime.month, 1);
  EXPECT_EQ(status.SigningTime.day, 1);
  EXPECT_TRUE(status.TimeFromSignerClock);
}

TEST_F(Dictionaries, RangesMustCoverEverythingButTheValue) {
  // Sign, then take the real dictionary and widen its gap by one byte: the
  // signature still matches the bytes it names, but one byte escapes it.
  SignFile(m_path, "", w->Cert());
  Object signature;
  ValidateFile(m_path, "", &signature);
  DP::Opened opened = DP::Open(m_path, "", false);
  ObjectPtr ranges = signature.dictionary.Get("ByteRange");
  struct Case {
    const char* what;
    std::function<void(Object&)> edit;
  };
  const std::vector<Case> cases = {
      {"gap one byte wider", [](Object& r) { r.array[2]->MakeNumber(r.array[2]->ToInt() + 1); }},
      {"first range not from 0", [](Object& r) { r.array[0]->MakeNumber(int64_t(1)); }},
      {"beyond the end of the file", [](Object& r) { r.array[3]->MakeNumber(r.array[3]->ToInt() + 100); }},
      {"overlapping", [](Object& r) { r.array[2]->MakeNumber(r.array[1]->ToInt() - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object edited(signature);
    c.edit(*edited.dictionary.Get("ByteRange"));
    const SigStatus status = opened.document->SigValidate(edited, nullptr);
    EXPECT_FALSE(status.ByteRangeComplete);
    EXPECT_NE(status.Result, COS::SigValid);
    EXPECT_EQ(status.Result, COS::SigInvalid);
  }
  // Ranges that stop short of the end leave the last byte unsigned: never
  // valid (a later revision appended after signing reads the same way).
  {
    Object edited(signature);
    ObjectPtr last = edited.dictionary.Get("ByteRange")->array[3];
    last->MakeNumber(last->ToInt() - 1);
    const SigStatus status = opened.document->SigValidate(edited, nullptr);
    EXPECT_FALSE(status.CoversDocument);
    EXPECT_NE(status.Result, COS::SigValid);
  }
  EXPECT_EQ(opened.document->SigValidate(signature, nullptr).Result, COS::SigValid);
}

TEST_F(Dictionaries, SignedBytesAsPiecesOrSHA1) {
  Document& doc = *m_opened.document;
  const std::string file = FF::ReadFile(m_path);
  const std::vector<std::pair<int64_t, int64_t>> ranges = {{0, 10}, {20, 5}};
  const COS::SigHashOrData pieces = doc.SigGetHashOrData(ranges, COS::SigDigestData, COS::SigSelDocument);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], file.substr(0, 10));
  EXPECT_EQ(pieces[1], file.substr(20, 5));
  const COS::SigHashOrData digest = doc.SigGetHashOrData(ranges, COS::SigDigestSHA1, COS::SigSelDocument);
  ASSERT_EQ(digest.size(), 1u);
  COS::SHA1 sha1;
  sha1.Update(file.substr(0, 10) + file.substr(20, 5));
  EXPECT_EQ(digest[0], sha1.Finish());

  struct Case {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    int type;
    int selection;
    const char* code;
  };
  const int64_t size = static_cast<int64_t>(file.size());
  const std::vector<Case> cases = {
      {ranges, 0, 1, "MUZ::ERR_NOT_IMPLEMENTED"},        {ranges, 2, 0, "MUZ::ERR_INCONSISTENCY"},
      {{{size - 5, 10}}, 0, 0, "MUZ::ERR_WRONG_FORMAT"}, {{{-1, 10}}, 1, 0, "MUZ::ERR_WRONG_FORMAT"},
      {{{0, -10}}, 0, 0, "MUZ::ERR_WRONG_FORMAT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf([&] {
                doc.SigGetHashOrData(c.ranges, static_cast<COS::SigDigestType>(c.type),
                                     static_cast<COS::SigSelection>(c.selection));
              }),
              c.code);
  // Without ranges: the object digest of the catalog and all it reaches.
  const COS::SigHashOrData whole = doc.SigGetHashOrData({}, COS::SigDigestData, COS::SigSelDocument);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0][0], 6); // a dictionary
  EXPECT_EQ(doc.SigGetHashOrData({}, COS::SigDigestSHA1, COS::SigSelDocument)[0].size(), 20u);
}

TEST_F(Dictionaries, ObjectDigestIsCanonicalAndEndsOnCycles) {
  Document& doc = *m_opened.document;
  auto digest = [&](const std::string& text) {
    std::vector<ObjID> visited;
    std::string out;
    doc.SigObjectDigest(*Parse(text), COS::SigSelDocument, visited, out);
    return out;
  };
  EXPECT_EQ(digest("<< /B 2 /A (x) >>"), digest("<< /A (x) /B 2 >>"));
  EXPECT_NE(digest("<< /A (x) >>"), digest("<< /A /x >>"));
  EXPECT_EQ(digest("[ 1 2.5 true null ]"), std::string("\x07\x00\x00\x00\x04"
                                                       "\x01\x00\x00\x00\x01"
                                                       "\x02\x00\x00\x00\x02"
                                                       "\x03\x01"
                                                       "\x01",
                                                       18));
  // The catalog reaches the page tree, whose pages point back at it: each
  // indirect object is expanded once, a second meeting costs five bytes.
  std::vector<ObjID> visited;
  std::string out;
  doc.SigObjectDigest(Object(doc.GetRootObjID()), COS::SigSelDocument, visited, out);
  EXPECT_FALSE(visited.empty());
  EXPECT_EQ(visited.front(), doc.GetRootObjID());
  std::string again;
  doc.SigObjectDigest(Object(doc.GetRootObjID()), COS::SigSelDocument, visited, again);
  EXPECT_EQ(again, std::string("\x06\xFF\xFF\xFF\xFF", 5));
  EXPECT_EQ(CodeOf([&] {
              std::string o;
              doc.SigObjectDigest(Object(), COS::SigSelDocument, visited, o);
            }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

TEST_F(Dictionaries, ObjectDigestFollowsLongChainsWithoutRecursion) {
  // 20,000 objects linked by /Next, as an outline's items are.
  DocumentTestSupport::ClassicBuilder builder;
  const int count = 20000;
  builder.Add(1, "<< /Type /Catalog /Pages 2 0 R /First 3 0 R >>");
  builder.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  for (int i = 0; i < count; ++i)
    builder.Add(3 + i, i + 1 < count ? "<< /Next " + std::to_string(4 + i) + " 0 R /Back 1 0 R >>" : "<< >>");
  DocumentTestSupport::Opened opened = DocumentTestSupport::Open(builder.Build());
  const COS::SigHashOrData whole = opened->SigGetHashOrData({}, COS::SigDigestData, COS::SigSelDocument);
  ASSERT_EQ(whole.size(), 1u);
  // Each link once in full, each way back to the catalog as a five-byte mark.
  EXPECT_GT(whole[0].size(), size_t(count) * 20);
  EXPECT_EQ(opened->SigGetHashOrData({}, COS::SigDigestSHA1, COS::SigSelDocument)[0].size(), 20u);
}

TEST_F(Dictionaries, RegistrationOnceUntilTheSave) {
  Document& doc = *m_opened.document;
  COS::SigCertSel first;
  first.ExtCert = w->Cert();
  doc.SetSignParams(ObjID(90, 0), first);
  COS::SigCertSel second;
  second.ExtCert = w->Cert("other.p12");
  EXPECT_EQ(CodeOf([&] { doc.SetSignParams(ObjID(91, 0), second); }), "MUZ::ERR_OBJECT_ALREADY_EXISTS");
  ObjID id;
  COS::SigCertSel kept;
  doc.GetSignParams(id, kept);
  EXPECT_EQ(id, ObjID(90, 0));
  EXPECT_EQ(kept.ExtCert, first.ExtCert);
  EXPECT_TRUE(doc.IsSignaturePending());

  std::vector<std::tuple<std::wstring, std::wstring, std::string>> list(2);
  EXPECT_EQ(CodeOf([&] { doc.SigListCertificates(list); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(list.empty());
}

// ---- the OpenSSL services on their own ----

// Queues one error of the user library with the given source place, reason
// and data; a null data leaves the error without any (and without flags,
// which a slot of the queue may otherwise keep from its earlier error). Data
// flagged as allocated are handed over as a copy, which OpenSSL frees.
void QueueError(const char* file, int line, const char* function, int reason, char* data, int flags) {
  ERR_new();
  ERR_set_debug(file, line, function);
  ERR_set_error(ERR_LIB_USER, reason, nullptr);
  static char none[] = "";
  if (!data)
    ERR_set_error_data(none, 0);
  else
    ERR_set_error_data((flags & ERR_TXT_MALLOCED) ? OPENSSL_strdup(data) : data, flags);
}

TEST(OpenSSLErrorBundle, DescribesTheFirstFourQueuedErrors) {
  ERR_clear_error();
  const COS::OpenSSLErrorCode none(0);
  EXPECT_EQ(none.GetCode(), "OpenSSL::00000000");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(none.GetText(i), L"");

  static char text[] = "x";
  static char empty[] = "";
  struct TextCase {
    const char* label;
    const char* function;
    char* data;
    int flags;
    std::wstring expect;
  };
  const std::vector<TextCase> cases = {
      {"text data", "fn", text, ERR_TXT_STRING | ERR_TXT_MALLOCED, L"a.c(7): fn(), D: x, F:x00000003"},
      {"empty text data", "fn", empty, ERR_TXT_STRING, L"a.c(7): fn(), F:x00000002"},
      {"data not marked as text", "fn", text, 1, L"a.c(7): fn(), F:x00000001"},
      {"no function, no reason text", nullptr, nullptr, 0, L"a.c(7)"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    ERR_clear_error();
    QueueError("a.c", 7, c.function, 99, c.data, c.flags);
    const unsigned long code = ERR_peek_error();
    const COS::OpenSSLErrorCode bundle(code);
    EXPECT_EQ(bundle.GetText(0), c.expect);
    EXPECT_EQ(bundle.GetText(1), L"");
    EXPECT_EQ(ERR_peek_error(), 0u);
  }

  ERR_clear_error();
  for (int i = 1; i <= 5; ++i)
    QueueError("b.c", i, "fn", 90 + i, nullptr, 0);
  const unsigned long first = ERR_peek_error();
  const COS::OpenSSLErrorCode bundle(first);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%08lx", first);
  EXPECT_EQ(bundle.GetCode(), std::string("OpenSSL::") + digits);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bundle.GetText(i), L"b.c(" + std::to_wstring(i + 1) + L"): fn()");
  EXPECT_EQ(bundle.GetTakenCodes().size(), 4u);
  // The fifth stays queued for whoever looks next.
  const unsigned long fifth = ERR_get_error();
  EXPECT_EQ(ERR_GET_REASON(fifth), 95);
  EXPECT_EQ(ERR_peek_error(), 0u);

  // The error list carries the code and the four texts as its data.
  ERR_clear_error();
  QueueError("c.c", 3, "fn", 99, text, ERR_TXT_STRING);
  const KOB::Errors errors = COS::OpenSSLErrorCode(ERR_peek_error()).ToErrors("f()", 12);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].GetCode().compare(0, 9, "OpenSSL::"), 0);
  EXPECT_EQ(errors[0].GetData(0), L"c.c(3): fn(), D: x, F:x00000002");
  EXPECT_EQ(errors[0].GetData(1), L"");
}


TEST_F(Signatures, CertificateFiles) {
  EXPECT_TRUE(COS::OpenSSLCheckCert(w->Cert()));
  EXPECT_EQ(COS::OpenSSLGetCertIssuedTo(w->Cert()), Wide(kSubject));
  // Bytes above 0x7F of the UTF-8 subject come out escaped; an empty password works.
  EXPECT_EQ(COS::OpenSSLGetCertIssuedTo(w->Cert("utf8.p12", "")), L"CN = T\\C3\\A9st");
  struct Case {
    const char* what;
    SigExtCert cert;
    std::string code; // prefix
  };
  const std::vector<Case> cases = {
      {"wrong password", w->Cert("signer.p12", "wrong"), "OpenSSL::"},
      {"not PKCS#12", w->Cert("cert.pem"), "OpenSSL::"},
      {"missing", w->Cert("absent.p12"), "MUZ::ERR_FILE_OPEN"},
      {"empty path", SigExtCert(L"", L"x"), "KOB::wrongParam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string code = CodeOf([&] { COS::OpenSSLCheckCert(c.cert); });
    EXPECT_EQ(code.compare(0, c.code.size(), c.code), 0) << code;
    const std::string signCode = CodeOf([&] { COS::OpenSSLEstimate(c.cert); });
    EXPECT_EQ(signCode.compare(0, c.code.size(), c.code), 0) << signCode;
  }
  // A file of certificates alone opens, but holds no key to sign with.
  EXPECT_TRUE(COS::OpenSSLCheckCert(w->Cert("certonly.p12")));
  const std::string noKey = CodeOf([&] { COS::OpenSSLEstimate(w->Cert("certonly.p12")); });
  EXPECT_EQ(noKey.compare(0, 9, "OpenSSL::"), 0) << noKey;
}

TEST_F(Signatures, SignaturesHaveTheEstimatedSizeAndVerify) {
  for (const char* file : {"signer.p12", "ec.p12"}) {
    SCOPED_TRACE(file);
    const SigExtCert cert = w->Cert(file);
    const uint64_t size = COS::OpenSSLEstimate(cert);
    ASSERT_GT(size, 500u);
    for (const COS::SigHashOrData& data :
         {COS::SigHashOrData(), COS::SigHashOrData{"a"}, COS::SigHashOrData{std::string(100000, 'x'), "tail"}}) {
      const std::string der = COS::OpenSSLSign(data, cert, static_cast<size_t>(size));
      EXPECT_EQ(der.size(), size);
      const COS::SigBasicStatus basic = COS::OpenSSLValidate(data, der, true, SigStatus::DateTime{2030, 1, 1});
      EXPECT_FALSE(basic.failed);
      COS::SigHashOrData other = data;
      other.push_back("more");
      EXPECT_TRUE(COS::OpenSSLValidate(other, der, true, SigStatus::DateTime{2030, 1, 1}).failed);
    }
    EXPECT_EQ(CodeOf([&] { COS::OpenSSLSign({"a"}, cert, 0); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(CodeOf([&] { COS::OpenSSLSign({"a"}, cert, 100); }), "MUZ::ERR_INCONSISTENCY");
  }
  // The RSA value is exact: a peer verifier accepts the DER as it is.
  const uint64_t size = COS::OpenSSLEstimate(w->Cert());
  const std::string der = COS::OpenSSLSign({"peer ", "check"}, w->Cert(), static_cast<size_t>(size));
  // Exact means the outer DER SEQUENCE fills the whole value, with no zero padding after it (the last byte
  // itself is part of the RSA value and may well be zero).
  ASSERT_GE(der.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(der[0]), 0x30);
  size_t header = 2, length = static_cast<unsigned char>(der[1]);
  if (length & 0x80) {
    const size_t count = length & 0x7F;
    ASSERT_LE(count, 4u);
    length = 0;
    for (size_t i = 0; i < count; ++i)
      length = (length << 8) | static_cast<unsigned char>(der[2 + i]);
    header += count;
  }
  EXPECT_EQ(header + length, der.size());
  FF::WriteFile(w->Path("peer.der"), der);
  FF::WriteFile(w->Path("peer.txt"), "peer check");
  EXPECT_EQ(FF::Status("openssl cms -verify -binary -inform DER -in " + FF::Quote(w->Path("peer.der")) + " -content " +
                       FF::Quote(w->Path("peer.txt")) + " -CAfile " + FF::Quote(w->Path("cert.pem")) +
                       " -purpose any -out /dev/null"),
            0);
  // Detached CMS with the signed attributes content type, signing time and message digest, over SHA-256.
  int status = 0;
  const std::string dump =
      FF::Run("openssl cms -cmsout -print -inform DER -in " + FF::Quote(w->Path("peer.der")), status);
  EXPECT_EQ(status, 0);
  for (const char* part : {"contentType", "signingTime", "messageDigest", "sha256", "eContent: <ABSENT>"}) {
    EXPECT_TRUE(Contains(dump, part)) << part;
  }
}

// ECDSA values vary in length from one signature to the next; the room kept
// for /Contents must hold the longest, so no signed save ever fails late.
TEST_F(Signatures, AnECKeySignsTwentyTimesInARow) {
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const std::string path = Copy("plain.pdf");
    ASSERT_EQ(CodeOf([&] { SignFile(path, "", w->Cert("ec.p12")); }), "");
    const SigStatus status = ValidateFile(path, "");
    EXPECT_FALSE(status.failed);
    EXPECT_TRUE(status.ByteRangeComplete);
  }
}

TEST_F(Signatures, SHA1SignaturesStillValidate) {
  const std::string d = FF::Quote(w->Path("")) + "/";
  FF::WriteFile(w->Path("content.bin"), "signed by an older program");
  COS::SHA1 sha1;
  sha1.Update(std::string("signed by an older program"));
  const std::string digest = sha1.Finish();
  FF::WriteFile(w->Path("digest.bin"), digest);
  ASSERT_EQ(FF::Status("openssl cms -sign -binary -md sha1 -outform DER -signer " + d + "cert.pem -inkey " + d +
                       "key.pem -in " + d + "content.bin -out " + d + "detached-sha1.der"),
            0);
  ASSERT_EQ(FF::Status("openssl cms -sign -binary -nodetach -md sha1 -outform DER -signer " + d + "cert.pem -inkey " +
                       d + "key.pem -in " + d + "digest.bin -out " + d + "embedded-sha1.der"),
            0);
  const SigStatus::DateTime now{2030, 1, 1};
  const COS::SigBasicStatus detached =
      COS::OpenSSLValidate({"signed by an older ", "program"}, FF::ReadFile(w->Path("detached-sha1.der")), true, now);
  EXPECT_FALSE(detached.failed);
  const std::string embedded = FF::ReadFile(w->Path("embedded-sha1.der")) + std::string(64, '\0');
  EXPECT_FALSE(COS::OpenSSLValidate({digest}, embedded, false, now).failed);
  std::string otherDigest = digest;
  otherDigest[0] ^= 1;
  EXPECT_TRUE(COS::OpenSSLValidate({otherDigest}, embedded, false, now).failed);
  EXPECT_EQ(CodeOf([&] { COS::OpenSSLValidate({digest, digest}, embedded, false, now); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(CodeOf([&] { COS::OpenSSLValidate({digest}, "not DER", true, now); }).compare(0, 9, "OpenSSL::"), 0);
}

// Signed data is written piece by piece; a piece that writes nothing is a
// failure raised as such, whichever place it has, while no piece at all is
// the empty content.
TEST_F(Signatures, AnEmptyPieceOfSignedDataIsRefused) {
  const uint64_t size = COS::OpenSSLEstimate(w->Cert());
  const std::string der = COS::OpenSSLSign({"ab"}, w->Cert(), static_cast<size_t>(size));
  const SigStatus::DateTime now{2030, 1, 1};
  ASSERT_FALSE(COS::OpenSSLValidate({"ab"}, der, true, now).failed);
  for (const COS::SigHashOrData& data :
       {COS::SigHashOrData{"a", "", "b"}, COS::SigHashOrData{"", "ab"}, COS::SigHashOrData{"ab", ""}}) {
    const std::string code = CodeOf([&] { COS::OpenSSLValidate(data, der, true, now); });
    EXPECT_EQ(code.compare(0, 9, "OpenSSL::"), 0) << code;
  }
  EXPECT_TRUE(COS::OpenSSLValidate({}, der, true, now).failed);
}

// MD5 collisions are made at will: a signature over an MD5 digest vouches
// for nothing, though OpenSSL itself still verifies it as matching.
TEST_F(Signatures, AnMD5SignatureNeverMatches) {
  const std::string d = FF::Quote(w->Path("")) + "/";
  FF::WriteFile(w->Path("md5.bin"), "the signed text");
  for (const char* digest : {"md5", "sha256"}) {
    SCOPED_TRACE(digest);
    const std::string out = std::string(digest) + ".der";
    ASSERT_EQ(FF::Status(std::string("openssl cms -sign -binary -md ") + digest + " -outform DER -signer " + d +
                         "cert.pem -inkey " + d + "key.pem -in " + d + "md5.bin -out " + d + out),
              0);
    ASSERT_EQ(FF::Status("openssl cms -verify -binary -noverify -inform DER -in " + d + out + " -content " + d +
                         "md5.bin -out /dev/null 2>/dev/null"),
              0)
        << "the peer verifies it";
    const COS::SigBasicStatus status =
        COS::OpenSSLValidate({"the signed text"}, FF::ReadFile(w->Path(out)), true, SigStatus::DateTime{2030, 1, 1});
    EXPECT_EQ(status.failed, std::string(digest) == "md5");
  }
}

// A signature whose data or value was changed is a verdict ("invalid"), found
// from OpenSSL's reasons; one that cannot be checked at all (no signer
// certificate inside it) is an OpenSSL error, not a verdict either way.
TEST_F(Signatures, MismatchIsInvalidButAnUncheckableSignatureIsAnError) {
  const std::string d = FF::Quote(w->Path("")) + "/";
  FF::WriteFile(w->Path("mismatch.bin"), "the signed text");
  ASSERT_EQ(FF::Status("openssl cms -sign -binary -md sha256 -outform DER -signer " + d + "cert.pem -inkey " + d +
                       "key.pem -in " + d + "mismatch.bin -out " + d + "with-attrs.der"),
            0);
  ASSERT_EQ(FF::Status("openssl cms -sign -binary -noattr -md sha256 -outform DER -signer " + d + "cert.pem -inkey " +
                       d + "key.pem -in " + d + "mismatch.bin -out " + d + "no-attrs.der"),
            0);
  ASSERT_EQ(FF::Status("openssl cms -sign -binary -nocerts -md sha256 -outform DER -signer " + d +
                       "cert.pem -inkey " + d + "key.pem -in " + d + "mismatch.bin -out " + d + "no-certs.der"),
            0);
  const SigStatus::DateTime now{2030, 1, 1};
  struct Case {
    const char* what;
    std::string der;
    std::string data;
    int verdict; // -1: an OpenSSL error is raised
  };
  const std::string withAttrs = FF::ReadFile(w->Path("with-attrs.der"));
  const std::string noAttrs = FF::ReadFile(w->Path("no-attrs.der"));
  // The RSA signature value is the last 256 bytes of the DER (no unsigned
  // attributes follow it).
  std::string badValue = withAttrs;
  badValue[badValue.size() - 20] ^= 0x10;
  std::string badRawValue = noAttrs;
  badRawValue[badRawValue.size() - 20] ^= 0x10;
  const Case cases[] = {
      {"matching, signed attributes", withAttrs, "the signed text", 0},
      {"matching, no signed attributes", noAttrs, "the signed text", 0},
      {"changed data, signed attributes", withAttrs, "the signed texT", 1},
      {"changed data, no signed attributes", noAttrs, "the signed texT", 1},
      {"changed signature value", badValue, "the signed text", 1},
      {"changed signature value, no signed attributes", badRawValue, "the signed text", 1},
      {"signer certificate missing", FF::ReadFile(w->Path("no-certs.der")), "the signed text", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.verdict < 0) {
      const std::string code = CodeOf([&] { COS::OpenSSLValidate({c.data}, c.der, true, now); });
      EXPECT_EQ(code.compare(0, 9, "OpenSSL::"), 0) << code;
      EXPECT_EQ(ERR_peek_error(), 0u); // the queue was emptied into the error
    } else {
      COS::SigBasicStatus status;
      ASSERT_EQ(CodeOf([&] { status = COS::OpenSSLValidate({c.data}, c.der, true, now); }), "");
      EXPECT_EQ(status.failed, c.verdict == 1);
    }
  }
}

TEST_F(Signatures, ChainIsJudgedAtTheCheckTime) {
  const uint64_t size = COS::OpenSSLEstimate(w->Cert());
  const std::string der = COS::OpenSSLSign({"x"}, w->Cert(), static_cast<size_t>(size));
  auto bits = [](const COS::SigBasicStatus& s) {
    uint64_t all = 0;
    for (const COS::SigCertStatus& issue : s.certificates)
      all |= issue.errors;
    return all;
  };
  SigStatus::DateTime now;
  {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    now.year = static_cast<uint16_t>(utc.tm_year + 1900);
    now.month = static_cast<uint8_t>(utc.tm_mon + 1);
    now.day = static_cast<uint8_t>(utc.tm_mday);
    now.hour = static_cast<uint8_t>(utc.tm_hour);
    now.minute = static_cast<uint8_t>(utc.tm_min);
    now.second = static_cast<uint8_t>(std::min(utc.tm_sec, 59));
  }
  EXPECT_EQ(bits(COS::OpenSSLValidate({"x"}, der, true, now)), 0u);
  EXPECT_EQ(bits(COS::OpenSSLValidate({"x"}, der, true, SigStatus::DateTime{2001, 1, 1})) >> 9 & 1, 1u);
  EXPECT_EQ(bits(COS::OpenSSLValidate({"x"}, der, true, SigStatus::DateTime{2100, 1, 1})) >> 10 & 1, 1u);
}

TEST(SignatureCheckTime, LocalTimesBecomeUTCSeconds) {
  using DT = SigStatus::DateTime;
  EXPECT_EQ(COS::SignatureCheckTime(DT{2014, 3, 10, 12, 0, 0, 5, 0}), 1394434800);   // 07:00 UT
  EXPECT_EQ(COS::SignatureCheckTime(DT{2014, 3, 10, 12, 0, 0, -5, 30}), 1394472600); // 17:30 UT
  EXPECT_EQ(COS::SignatureCheckTime(DT()), -2208988800LL);
  EXPECT_NO_THROW(COS::SignatureCheckTime(DT{2016, 2, 29}));
  struct Case {
    DT time;
    const char* text;
  };
  const std::vector<Case> cases = {
      {DT{2015, 2, 29}, "Day of month is not valid for year"},
      {DT{1900, 2, 29}, "Day of month is not valid for year"},
      {DT{2015, 13, 0}, "Day of month value is out of range 1..31"},
      {DT{2015, 13, 1}, "Month number is out of range 1..12"},
      {DT{1399, 1, 1}, "Year is out of valid range: 1400..10000"},
  };
  for (const Case& c : cases) {
    try {
      COS::SignatureCheckTime(c.time);
      ADD_FAILURE() << c.text;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(SignatureIssueBits, CodesMapToTheirBits) {
  struct Case {
    int code;
    uint64_t errors;
    uint32_t issuer;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},
      {2, 1u << 2, 0},
      {5, 1u << 4, 0},
      {10, 1u << 10, 0},
      {18, 1u << 18, 0},
      {22, 1u << 1, 0},
      {26, 1u << 26, 0},
      {29, 0, 1u << 0},
      {32, 0, 1u << 3},
      {33, uint64_t(1) << 29, 0},
      {45, 1u << 1, 0},
      {54, uint64_t(1) << 50, 0},
      {55, 1u << 1, 0},
      {61, uint64_t(1) << 56, 0},
      {67, uint64_t(1) << 62, 0},
      {79, 1u << 1, 0},
  };
  for (const Case& c : cases) {
    uint64_t errors = 0;
    uint32_t issuer = 0;
    COS::SignatureIssueBits(c.code, errors, issuer);
    EXPECT_EQ(errors, c.errors) << c.code;
    EXPECT_EQ(issuer, c.issuer) << c.code;
  }
}

TEST(OpenSSLErrors, QueueBecomesOneErrorList) {
  std::lock_guard<std::mutex> lock(COS::OpenSSLMutex());
  ERR_clear_error();
  KOB::Errors empty = COS::OpenSSLErrors("f", 1);
  EXPECT_EQ(empty.back().GetCode(), "OpenSSL::00000000");
  EXPECT_TRUE(empty.back().GetData1().empty());
  EXPECT_EQ(COS::OpenSSLCodeText(255), "OpenSSL::000000ff");
  for (int i = 0; i < 5; ++i)
    ERR_raise_data(ERR_LIB_PKCS12, 113 + i, "item %d", i);
  KOB::Errors five = COS::OpenSSLErrors("f", 1);
  EXPECT_EQ(five.back().GetCode().compare(0, 9, "OpenSSL::"), 0);
  EXPECT_EQ(five.back().GetCode().size(), 17u);
  EXPECT_NE(five.back().GetData1().find(L"D: item 0"), std::wstring::npos);
  EXPECT_NE(five.back().GetData4().find(L"D: item 3"), std::wstring::npos);
  EXPECT_EQ(ERR_peek_error(), 0u); // nothing stale left for the next operation
}

} // namespace SignatureTest
} // namespace MUZ
} // namespace Brevanteclor

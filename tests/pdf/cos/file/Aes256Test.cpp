// AES-256 encryption (/V 5, revisions 5 and 6 of the standard handler, the
// crypt method "AESV3") is not supported. Files that qpdf encrypts at 256 bits
// are refused when they are opened, with any password and before a password is
// checked; the handler refuses their revisions; a new dictionary of /V 5 is
// refused; an "AESV3" crypt filter of a /V 4 file refuses the strings and
// streams it would decrypt; and the object cipher knows no third cipher.
#include "common/Error.h"
#include "common/Errors.h"
#include "pdf/PDFVersion.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/EncryptionData.h"
#include "pdf/cos/ObjID.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectEncryption.h"
#include "pdf/cos/SecurityHandler.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SaveTestSupport.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace Aes256Test {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;
using COS::Object;
using COS::ObjID;

const char* const kUser = "user-256";
const char* const kOwner = "owner-256";
const char* const kWriter = "002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf";
const char* const kPages = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";

// The newest error record, or null when the call raised nothing.
std::shared_ptr<KOB::Error> NewestErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const KOB::Errors& errors) {
    if (errors.empty()) {
      ADD_FAILURE() << "an empty error list was raised";
      return nullptr;
    }
    return std::make_shared<KOB::Error>(errors.back());
  }
  return nullptr;
}

// The standard handler, counting how often the document hands it a dictionary.
class CountingHandler : public COS::StandardSecurityHandler {
public:
  explicit CountingHandler(const std::string& password) : StandardSecurityHandler(password) {}
  void OnDocumentOpen(const Object& encrypt, PDFVersion version, const std::string& id0, const std::string& id1,
                      uint8_t v) override {
    ++opens;
    lastV = v;
    StandardSecurityHandler::OnDocumentOpen(encrypt, version, id0, id1, v);
  }
  int opens = 0;
  uint8_t lastV = 0;
};

// Opens bytes as the application does (lenient) or strictly, with a counting
// handler for the password.
std::shared_ptr<KOB::Error> OpenError(const std::string& bytes, const std::string& password, bool strict,
                                      std::shared_ptr<CountingHandler>& handler) {
  std::string copy = bytes;
  handler = std::make_shared<CountingHandler>(password);
  const COS::SecurityHandler::Ptr given = handler;
  return NewestErrorOf([&] {
    COS::Document document(std::make_shared<IO::StringBuffer>(copy), strict, given, 0, COS::Options(), nullptr);
  });
}

struct Aes256Case {
  std::string name;
  std::string source; // below the corpus' sample-files
  std::string args;   // qpdf options that encrypt
  std::string user;
  int revision;
};

std::vector<Aes256Case> Cases() {
  const std::string u = kUser, o = kOwner;
  return {
      {"r6", kPages, "--object-streams=disable --encrypt " + u + " " + o + " 256 --", u, 6},
      {"r6-objstm", kWriter, "--object-streams=generate --encrypt " + u + " " + o + " 256 --", u, 6},
      {"r5", kPages, "--object-streams=disable --encrypt " + u + " " + o + " 256 --force-R5 --", u, 5},
      {"r5-objstm", kWriter, "--object-streams=generate --encrypt " + u + " " + o + " 256 --force-R5 --", u, 5},
      {"r6-empty-user", kWriter, "--object-streams=disable --encrypt '' " + o + " 256 --", "", 6},
  };
}

class Aes256Files : public ::testing::TestWithParam<Aes256Case> {
protected:
  static void SetUpTestSuite() { s_library = new SuiteLibrary::Session(); }
  static void TearDownTestSuite() {
    delete s_library;
    s_library = nullptr;
  }
  void SetUp() override {
    if (!FF::HaveTool("qpdf")) {
      GTEST_SKIP() << "qpdf is not installed";
    }
    m_folder = std::make_unique<FF::PrivateFolder>("tovi-aes256");
    const Aes256Case& c = GetParam();
    m_path = m_folder->Path(c.name + ".pdf");
    std::string command;
    ASSERT_TRUE(FF::MakeWithQpdf(FF::CorpusFolder() + "/" + c.source, "", c.args, m_path, command)) << command;
    m_bytes = FF::ReadFile(m_path);
    ASSERT_FALSE(m_bytes.empty());
  }

  // The file with one piece of its encryption dictionary replaced.
  std::string Altered(const std::string& from, const std::string& to) const {
    std::string altered = m_bytes;
    const size_t at = altered.find(from);
    if (at != std::string::npos)
      altered.replace(at, from.size(), to);
    return altered;
  }

  std::unique_ptr<FF::PrivateFolder> m_folder;
  std::string m_path;
  std::string m_bytes;
  static SuiteLibrary::Session* s_library;
};
SuiteLibrary::Session* Aes256Files::s_library = nullptr;

TEST_P(Aes256Files, OpeningRefusesTheVersionBeforeAnyPasswordIsTried) {
  const Aes256Case& c = GetParam();
  for (const std::string& password : {c.user, std::string(kOwner), std::string("wrong"), std::string()}) {
    for (bool strict : {false, true}) {
      SCOPED_TRACE(password + (strict ? " strict" : " lenient"));
      std::shared_ptr<CountingHandler> handler;
      const std::shared_ptr<KOB::Error> error = OpenError(m_bytes, password, strict, handler);
      ASSERT_TRUE(error);
      EXPECT_EQ(error->GetCode(), "MUZ::ERR_PDF_SYNTAX");
      EXPECT_EQ(error->GetData1(), L"/V");
      EXPECT_EQ(error->GetData2(), L"5");
      EXPECT_EQ(handler->opens, 0);
    }
  }
  // As the application opens a file: first without a handler, then with one.
  const DP::Census census = DP::OpenAndRead(m_path, c.user);
  EXPECT_FALSE(census.opened);
  EXPECT_EQ(census.error, "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(DP::OpenAndRead(m_path, "").error, "MUZ::ERR_PDF_SYNTAX");
}

TEST_P(Aes256Files, TheHandlerRefusesTheRevision) {
  const Aes256Case& c = GetParam();
  // With /V 4 the document accepts the dictionary and hands it on; the
  // handler refuses revision 5 or 6 whatever the password.
  const std::string v4 = Altered("/V 5", "/V 4");
  ASSERT_NE(v4, m_bytes);
  for (const std::string& password : {c.user, std::string(kOwner)}) {
    SCOPED_TRACE(password);
    std::shared_ptr<CountingHandler> handler;
    const std::shared_ptr<KOB::Error> error = OpenError(v4, password, false, handler);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), "MUZ::ERR_PDF_SYNTAX");
    EXPECT_EQ(error->GetData1(), L"R");
    EXPECT_EQ(handler->opens, 1);
    EXPECT_EQ(handler->lastV, 4);
  }
  // Revision 4 with the 48-byte O and U of a revision 6 dictionary: O is refused.
  const std::string r4 = Altered("/R " + std::to_string(c.revision), "/R 4");
  std::string both = r4;
  both.replace(both.find("/V 5"), 4, "/V 4");
  std::shared_ptr<CountingHandler> handler;
  const std::shared_ptr<KOB::Error> error = OpenError(both, c.user, false, handler);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(error->GetData1(), L"O");
}

INSTANTIATE_TEST_SUITE_P(Qpdf, Aes256Files, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Aes256Case>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-')
                               ch = '_';
                           return name;
                         });

class Aes256Methods : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_library = new SuiteLibrary::Session(); }
  static void TearDownTestSuite() {
    delete s_library;
    s_library = nullptr;
  }
  static SuiteLibrary::Session* s_library;
};
SuiteLibrary::Session* Aes256Methods::s_library = nullptr;

// A /V 4 file whose crypt filter names "AESV3" opens (the method is not the
// handler's business), and then every object holding an encrypted string or
// stream is refused as an unsupported feature; with "AESV2" the same file reads.
TEST_F(Aes256Methods, AnAesV3CryptFilterRefusesWhatItWouldDecrypt) {
  if (!FF::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  FF::PrivateFolder folder("tovi-aesv3");
  const std::string path = folder.Path("aes128.pdf");
  std::string command;
  ASSERT_TRUE(FF::MakeWithQpdf(
      FF::CorpusFolder() + "/" + kWriter, "",
      "--object-streams=disable --encrypt " + std::string(kUser) + " " + kOwner + " 128 --use-aes=y --", path, command))
      << command;
  const std::string bytes = FF::ReadFile(path);
  EXPECT_EQ(DP::OpenAndRead(path, kUser).error, "");

  std::string altered = bytes;
  size_t methods = 0;
  for (size_t at = altered.find("/AESV2"); at != std::string::npos; at = altered.find("/AESV2", at)) {
    altered.replace(at, 6, "/AESV3");
    ++methods;
  }
  ASSERT_GT(methods, 0u);
  const std::string alteredPath = folder.Path("aesv3.pdf");
  FF::WriteFile(alteredPath, altered);
  const DP::Census census = DP::OpenAndRead(alteredPath, kUser);
  EXPECT_TRUE(census.opened);
  EXPECT_FALSE(census.ok);
  EXPECT_EQ(census.error, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE");
  for (const auto& failure : census.failures) {
    EXPECT_EQ(failure.second, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE") << failure.first.number;
  }
}

// A handler whose new dictionary says /V 5.
class V5Handler : public COS::SecurityHandler {
public:
  void OnDocumentCreate(Object& encrypt, PDFVersion, const std::string&, const std::string&) override {
    encrypt.MakeDictionary();
    encrypt.dictionary.Set("Filter", std::make_shared<Object>(std::string("Standard"), true));
    encrypt.dictionary.Set("V", std::make_shared<Object>(int32_t(5)));
    encrypt.dictionary.Set("R", std::make_shared<Object>(int32_t(6)));
  }
  void OnDocumentOpen(const Object&, PDFVersion, const std::string&, const std::string&, uint8_t) override {}
  void GetDefaultEncryptionKey(COS::EncryptionData& key) override { key = std::string(32, 'k'); }
  void GetEncryptionKey(const Object&, COS::EncryptionData& key) override { key = std::string(32, 'k'); }
  void Decrypt(const Object&, Object&, const ObjID&) override {}
};

TEST_F(Aes256Methods, ANewDocumentRefusesAVersionFiveDictionary) {
  for (PDFVersion version : {PDF_1_4, PDF_1_7}) {
    SCOPED_TRACE(int(version));
    auto file = std::make_shared<SaveTestSupport::MemoryFile>();
    const std::shared_ptr<KOB::Error> error = NewestErrorOf([&] {
      COS::Document document(file, false, SaveTestSupport::Format(version, false, false), std::make_shared<V5Handler>(),
                             ObjID(), ObjID(), "", "", 0, COS::Options());
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), "MUZ::ERR_INCONSISTENCY");
  }
  // The standard handler makes no such dictionary: the longest key it gives
  // is 128 bits, under revision 3 or 4.
  for (bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "crypt filters" : "RC4");
    COS::StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, !partial, !partial,
                                       COS::SecurityHandler::KeyLengthMaximum);
    Object made;
    made.MakeDictionary();
    maker.OnDocumentCreate(made, PDF_1_7, std::string(16, 'i'), std::string(16, 'j'));
    EXPECT_EQ(made.dictionary.Get("V")->ToInt(), partial ? 4 : 2);
    EXPECT_EQ(made.dictionary.Get("R")->ToInt(), partial ? 4 : 3);
    EXPECT_EQ(made.dictionary.Get("Length")->ToInt(), 128);
    EXPECT_EQ(maker.GetKeyLength(), COS::SecurityHandler::KeyLength128);
  }
}

TEST(Aes256Cipher, OnlyRc4AndAes128AreObjectCiphers) {
  EXPECT_EQ(static_cast<int32_t>(COS::CipherType::RC4), 0);
  EXPECT_EQ(static_cast<int32_t>(COS::CipherType::AES), 1);
  // A file key of AES-256 length still gives AES-128 under the 16-byte MD5
  // object key: OpenSSL's aes-128-cbc reads the result back.
  const COS::EncryptionData key(32, 'k');
  const ObjID id(5, 0);
  std::string material = key + std::string("\x05\x00\x00\x00\x00sAlT", 9);
  unsigned char objectKey[EVP_MAX_MD_SIZE];
  unsigned int keyLength = 0;
  ASSERT_EQ(EVP_Digest(material.data(), material.size(), objectKey, &keyLength, EVP_md5(), nullptr), 1);
  ASSERT_EQ(keyLength, 16u);

  const std::string clear(40, 'd');
  std::string data = clear;
  COS::Encrypt_Algorithm_3_1(data, id, key, COS::CipherType::AES, false);
  ASSERT_EQ(data.size(), 16u + 48u);
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  ASSERT_EQ(EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, objectKey,
                               reinterpret_cast<const unsigned char*>(data.data())),
            1);
  std::string out(data.size(), '\0');
  int written = 0, last = 0;
  ASSERT_EQ(EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&out[0]), &written,
                              reinterpret_cast<const unsigned char*>(data.data()) + 16, int(data.size() - 16)),
            1);
  ASSERT_EQ(EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(&out[0]) + written, &last), 1);
  out.resize(size_t(written + last));
  EXPECT_EQ(out, clear);
  COS::Encrypt_Algorithm_3_1(data, id, key, COS::CipherType::AES, true);
  EXPECT_EQ(data, clear);
}

} // namespace Aes256Test
} // namespace MUZ
} // namespace Brevanteclor

// AES-256 files of the standard security handler (/V 5, revisions 5 and 6):
// files made by qpdf open with the user and the owner password, decrypt to the
// objects qpdf's own --decrypt gives, refuse a wrong password, and come back
// from a full and an incremental save (every object rewritten) in a form qpdf
// checks and decrypts to the same objects. The key of every fixture is also
// compared with the one qpdf reports, and the AES-256 cipher with OpenSSL's.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectEncryption.h"
#include "pdf/cos/StandardSecurityAlgorithms.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/StreamProbe.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace Aes256Test {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;
using COS::EncryptionData;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;

// Passwords: plain ASCII, and one with letters outside ASCII given as UTF-8
// (ä, ö and the euro sign), which revisions 5 and 6 hash as UTF-8 bytes.
const char* const kUser = "user-256";
const char* const kOwner = "owner-256";
const char* const kUtf8User = "p\xC3\xA4ssw\xC3\xB6rt\xE2\x82\xAC";

std::string CodeOfErrors(const KOB::Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

std::string ErrorOfCall(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const KOB::Errors& errors) {
    return CodeOfErrors(errors);
  }
  return std::string();
}

std::string HexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

struct Aes256Case {
  std::string name;
  std::string source; // below the corpus' sample-files
  std::string args;   // qpdf options that encrypt
  std::string user;
  std::string owner;
  int revision;
};

std::vector<Aes256Case> Cases() {
  const std::string pages = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  const std::string writer = "002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf";
  const std::string u = kUser, o = kOwner;
  return {
      {"r6", pages, "--object-streams=disable --encrypt " + u + " " + o + " 256 --", u, o, 6},
      // The catalog lands in an object stream: the keys must exist before it is read.
      {"r6-objstm", writer, "--object-streams=generate --encrypt " + u + " " + o + " 256 --", u, o, 6},
      {"r5", pages, "--object-streams=disable --encrypt " + u + " " + o + " 256 --force-R5 --", u, o, 5},
      {"r5-objstm", writer, "--object-streams=generate --encrypt " + u + " " + o + " 256 --force-R5 --", u, o, 5},
      {"r6-empty-user", writer, "--object-streams=disable --encrypt '' " + o + " 256 --", "", o, 6},
      {"r6-utf8", writer, "--object-streams=disable --encrypt " + FF::Quote(kUtf8User) + " " + o + " 256 --", kUtf8User,
       o, 6},
      {"r5-utf8", pages, "--object-streams=generate --encrypt " + FF::Quote(kUtf8User) + " " + o + " 256 --force-R5 --",
       kUtf8User, o, 5},
  };
}

// Every object of a document in a comparable form: streams by the SHA-256 of
// their decoded data, other objects by their decrypted text. The encryption
// dictionary and cross-reference streams (which a writer makes afresh) are
// left out.
std::string FlatText(const Object& object) {
  switch (object.type) {
  case Object::Type::Array: {
    std::string out = "[";
    for (const ObjectPtr& e : object.array)
      out += (e ? FlatText(*e) : std::string("?")) + " ";
    return out + "]";
  }
  case Object::Type::Dictionary:
  case Object::Type::Stream: {
    std::string out = "<<";
    for (const COS::DicItem& item : object.dictionary)
      out += "/" + item.key + " " + (item.value ? FlatText(*item.value) : std::string("?")) + " ";
    return out + ">>";
  }
  case Object::Type::Name: return "/" + object.text;
  case Object::Type::String: return "(" + HexOf(object.text) + ")";
  case Object::Type::Null: return "null";
  case Object::Type::Reference: return std::to_string(object.id.number) + " R";
  default: return object.text;
  }
}

std::map<std::string, std::string> Contents(const std::string& path, const std::string& password) {
  const DP::Opened opened = DP::Open(path, password, false);
  const COS::Document& document = *opened.document;
  std::map<std::string, std::string> contents;
  StreamProbe::ForEachStream(document, [&](const StreamProbe::Entry& entry, const std::string&) {
    contents[std::to_string(entry.id.number)] = StreamProbe::Line(entry);
  });
  std::vector<ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  for (const ObjID& id : ids) {
    ObjectPtr object;
    try {
      object = document.GetObject(id);
    } catch (const KOB::Errors& errors) {
      contents[std::to_string(id.number)] = "error " + CodeOfErrors(errors);
      continue;
    }
    if (!object || object->type == Object::Type::Stream)
      continue;
    if (object->type == Object::Type::Dictionary && object->dictionary.Get("Filter") && object->dictionary.Get("O") &&
        object->dictionary.Get("U"))
      continue; // the encryption dictionary
    contents[std::to_string(id.number)] = FlatText(*object);
  }
  // Cross-reference streams are written anew by each writer.
  for (auto it = contents.begin(); it != contents.end();)
    if (it->second.find("/Type /XRef") != std::string::npos)
      it = contents.erase(it);
    else
      ++it;
  return contents;
}

// Lines of "number: content" where the two differ, for a readable failure.
std::string Differences(const std::map<std::string, std::string>& ours,
                        const std::map<std::string, std::string>& theirs) {
  std::string out;
  for (const auto& entry : theirs) {
    auto it = ours.find(entry.first);
    if (it == ours.end())
      out += entry.first + " missing\n";
    else if (it->second != entry.second)
      out += entry.first + ": ours " + it->second.substr(0, 200) + "\n   qpdf " + entry.second.substr(0, 200) + "\n";
  }
  for (const auto& entry : ours)
    if (!theirs.count(entry.first) && entry.second.find("sha256") == std::string::npos)
      out += entry.first + " only ours\n";
  return out;
}

// What a save changes on purpose, taken out before a comparison: the
// information dictionary (a save records its producer) and the catalog's
// /Version (written with the file's version).
std::map<std::string, std::string> Normalised(std::map<std::string, std::string> contents) {
  for (auto it = contents.begin(); it != contents.end();) {
    if (it->second.find("/Producer ") != std::string::npos || it->second.find("/CreationDate ") != std::string::npos) {
      it = contents.erase(it);
      continue;
    }
    const size_t at = it->second.find(" /Version /");
    if (at != std::string::npos && it->second.find("/Type /Catalog") != std::string::npos)
      it->second.erase(at, it->second.find(' ', at + 11) - at);
    ++it;
  }
  return contents;
}

std::string QpdfFileKey(const std::string& path, const std::string& password) {
  int status = 0;
  const std::string text = FF::Run(
      "qpdf --show-encryption --show-encryption-key --password=" + FF::Quote(password) + " " + FF::Quote(path), status);
  const std::string tag = "Encryption key = ";
  const size_t at = text.find(tag);
  if (at == std::string::npos)
    return "<no key from qpdf>";
  const size_t end = text.find('\n', at);
  return text.substr(at + tag.size(), end - at - tag.size());
}

std::string CosprobePath() { return std::string(TOVI_BIN_DIR) + "/cosprobe"; }

class Aes256Files : public ::testing::TestWithParam<Aes256Case> {
protected:
  static void SetUpTestSuite() {
    s_library = new SuiteLibrary::Session();
    s_folder = new FF::PrivateFolder("tovi-aes256");
  }
  static void TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
    delete s_library;
    s_library = nullptr;
  }
  void SetUp() override {
    if (!FF::HaveTool("qpdf")) {
      GTEST_SKIP() << "qpdf is not installed";
    }
    const Aes256Case& c = GetParam();
    std::string command;
    m_path = s_folder->Path(c.name + ".pdf");
    ASSERT_TRUE(FF::MakeWithQpdf(FF::CorpusFolder() + "/" + c.source, "", c.args, m_path, command)) << command;
    m_plain = s_folder->Path(c.name + "-plain.pdf");
    ASSERT_TRUE(FF::MakeWithQpdf(m_path, c.owner, "", m_plain, command)) << command;
  }

  std::string m_path;
  std::string m_plain;
  static SuiteLibrary::Session* s_library;
  static FF::PrivateFolder* s_folder;
};
SuiteLibrary::Session* Aes256Files::s_library = nullptr;
FF::PrivateFolder* Aes256Files::s_folder = nullptr;

TEST_P(Aes256Files, BothPasswordsGiveQpdfsKeyAndObjects) {
  const Aes256Case& c = GetParam();
  const std::map<std::string, std::string> expected = Contents(m_plain, "");
  ASSERT_FALSE(expected.empty());
  for (const std::string& password : {c.user, c.owner}) {
    SCOPED_TRACE(password == c.owner ? "owner" : "user");
    DP::Opened opened;
    ASSERT_EQ(ErrorOfCall([&] { opened = DP::Open(m_path, password, false); }), "");
    const auto used = std::dynamic_pointer_cast<COS::StandardSecurityHandler>(opened.handler);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->GetRevision(), c.revision);
    EXPECT_EQ(used->GetKeyBits(), 256);
    EXPECT_TRUE(used->IsDictionaryIntact());
    EncryptionData key;
    used->GetDefaultEncryptionKey(key);
    EXPECT_EQ(HexOf(key), QpdfFileKey(m_path, password));
    if (password == c.owner) {
      EXPECT_EQ(used->GetPermissions(), 0xFFFFFFFCu);
    }

    const DP::Census census = DP::OpenAndRead(m_path, password);
    EXPECT_TRUE(census.ok) << census.error;
    EXPECT_TRUE(census.encrypted);
    EXPECT_EQ(Differences(Contents(m_path, password), expected), "");
  }
}

TEST_P(Aes256Files, WrongPasswordsAreRefused) {
  const Aes256Case& c = GetParam();
  // A near miss of each password, and the other case's password.
  for (const std::string& wrong : {c.owner + "x", std::string("wrong"), c.user.empty() ? "u" : c.user.substr(1)}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(DP::OpenAndRead(m_path, wrong).error, "MUZ::ERR_PDF_WRONG_PASSWORD");
  }
  if (!c.user.empty()) {
    EXPECT_EQ(DP::OpenAndRead(m_path, "").error, "MUZ::ERR_PDF_WRONG_PASSWORD");
  }
}

TEST_P(Aes256Files, SavesKeepTheEncryptionAndTheObjects) {
  if (!std::filesystem::exists(CosprobePath())) {
    GTEST_SKIP() << "cosprobe is not built (ninja cosprobe)";
  }
  const Aes256Case& c = GetParam();
  const std::map<std::string, std::string> expected = Contents(m_plain, "");
  for (const std::string kind : {"--full", "--incremental"}) {
    SCOPED_TRACE(kind);
    const std::string saved = s_folder->Path(c.name + kind + ".pdf");
    int status = 0;
    // --touch-all rewrites every object, so each string and stream is
    // encrypted by us, not copied.
    const std::string out = FF::Run("(" + CosprobePath() + " save " + FF::Quote(m_path) + " " + FF::Quote(saved) + " " +
                                        kind + " --touch-all --password " + FF::Quote(c.user) + " 2>&1)",
                                    status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(FF::QpdfCheck(saved, c.user), 0);
    const std::string encryption = FF::QpdfEncryption(saved, c.user);
    EXPECT_NE(encryption.find("R = " + std::to_string(c.revision)), std::string::npos) << encryption;
    // The saved file still checks both passwords.
    EXPECT_EQ(QpdfFileKey(saved, c.owner), QpdfFileKey(m_path, c.owner));

    const std::string decrypted = s_folder->Path(c.name + kind + "-plain.pdf");
    std::string command;
    ASSERT_TRUE(FF::MakeWithQpdf(saved, c.user.empty() ? c.owner : c.user, "", decrypted, command)) << command;
    EXPECT_EQ(Differences(Normalised(Contents(decrypted, "")), Normalised(expected)), "");
    // And we read back what we wrote.
    EXPECT_EQ(DP::OpenAndRead(saved, c.user).error, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Qpdf, Aes256Files, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Aes256Case>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-')
                               ch = '_';
                           return name;
                         });

// ---- the dictionary's own checks ----

class Aes256Dictionary : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_library = new SuiteLibrary::Session(); }
  static void TearDownTestSuite() {
    delete s_library;
    s_library = nullptr;
  }
  static SuiteLibrary::Session* s_library;
};
SuiteLibrary::Session* Aes256Dictionary::s_library = nullptr;

// The encrypted bytes of a qpdf R6 file without object streams.
std::string MadeR6(const FF::PrivateFolder& folder, const std::string& extra) {
  const std::string path = folder.Path("made.pdf");
  std::string command;
  if (!FF::MakeWithQpdf(FF::CorpusFolder() + "/002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf", "",
                        "--object-streams=disable --encrypt " + std::string(kUser) + " " + kOwner + " 256 " + extra +
                            " --",
                        path, command))
    return std::string();
  return FF::ReadFile(path);
}

std::string OpenBytesError(const std::string& bytes, const std::string& password, bool strict) {
  std::string copy = bytes;
  return ErrorOfCall([&] {
    auto handler = std::make_shared<COS::StandardSecurityHandler>(password);
    COS::Document document(std::make_shared<IO::StringBuffer>(copy), strict, handler, 0, COS::Options(), nullptr);
  });
}

TEST_F(Aes256Dictionary, PermsMismatchIsDamageOnlyWhenStrict) {
  if (!FF::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  FF::PrivateFolder folder("tovi-aes256-perms");
  const std::string bytes = MadeR6(folder, "--print=none");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(OpenBytesError(bytes, kUser, true), "");
  EXPECT_EQ(OpenBytesError(bytes, kUser, false), "");

  // P is not part of the key from revision 5 on; only /Perms gives away a
  // changed value. qpdf writes P as a number, "/P -2052" for --print=none.
  const size_t at = bytes.find("/P -");
  ASSERT_NE(at, std::string::npos);
  std::string altered = bytes;
  altered[at + 4] = altered[at + 4] == '1' ? '2' : '1';
  EXPECT_EQ(OpenBytesError(altered, kUser, false), "");
  EXPECT_EQ(OpenBytesError(altered, kUser, true), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  EXPECT_EQ(OpenBytesError(altered, kOwner, true), "MUZ::ERR_PDF_OBJECT_DAMAGED");
  // A wrong password stays a wrong password, strict or not.
  EXPECT_EQ(OpenBytesError(altered, "nope", true), "MUZ::ERR_PDF_WRONG_PASSWORD");
}

TEST_F(Aes256Dictionary, DamagedValuesAreSyntaxErrorsNotCrashes) {
  if (!FF::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  FF::PrivateFolder folder("tovi-aes256-damage");
  const std::string bytes = MadeR6(folder, "");
  ASSERT_FALSE(bytes.empty());
  struct Case {
    const char* from;
    const char* to;
    const char* code;
  } cases[] = {
      {"/R 6", "/R 7", "MUZ::ERR_PDF_SYNTAX"},   {"/R 6", "/R 4", "MUZ::ERR_PDF_SYNTAX"},   // revision and /V disagree
      {"/V 5", "/V 6", "MUZ::ERR_PDF_SYNTAX"},   {"/OE <", "/OX <", "MUZ::ERR_PDF_SYNTAX"}, // the owner key missing
      {"/UE <", "/UX <", "MUZ::ERR_PDF_SYNTAX"}, {"/U <", "/Q <", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    std::string altered = bytes;
    altered.replace(at, std::string(c.from).size(), c.to);
    EXPECT_EQ(OpenBytesError(altered, kUser, false), c.code);
  }
}

// ---- algorithms ----

TEST(Aes256Algorithms, CipherAgreesWithOpenSslAndUsesTheFileKeyItself) {
  std::string key(32, '\0');
  for (size_t k = 0; k < key.size(); ++k)
    key[k] = char(k * 7 + 1);
  for (size_t length : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(17), size_t(1000)}) {
    SCOPED_TRACE(length);
    std::string data(length, '\0');
    for (size_t k = 0; k < length; ++k)
      data[k] = char(k * 13);
    std::string ours = data;
    // The object identifier takes no part: two objects decrypt each other's data.
    COS::Encrypt_Algorithm_3_1(ours, ObjID(5, 0), key, COS::CipherType::AES256, false);
    ASSERT_EQ(ours.size(), 16 + (length / 16 + 1) * 16);

    // OpenSSL decrypts it with the vector in front, standard padding.
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string clear(ours.size(), '\0');
    int written = 0, last = 0;
    ASSERT_EQ(EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()),
                                 reinterpret_cast<const unsigned char*>(ours.data())),
              1);
    EXPECT_EQ(EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(&clear[0]), &written,
                                reinterpret_cast<const unsigned char*>(ours.data()) + 16, int(ours.size() - 16)),
              1);
    EXPECT_EQ(EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(&clear[0]) + written, &last), 1);
    EVP_CIPHER_CTX_free(context);
    clear.resize(size_t(written + last));
    EXPECT_EQ(clear, data);

    std::string back = ours;
    COS::Encrypt_Algorithm_3_1(back, ObjID(99, 3), key, COS::CipherType::AES256, true);
    EXPECT_EQ(back, data);
  }
  // Only a 32-byte key is an AES-256 file key.
  std::string data = "abc";
  EXPECT_EQ(ErrorOfCall([&] {
              COS::Encrypt_Algorithm_3_1(data, ObjID(1, 0), std::string(16, 'k'), COS::CipherType::AES256, false);
            }),
            "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(data, "abc");
}

TEST(Aes256Algorithms, RevisionFiveHashIsOneSha256AndSixIteratesOnIt) {
  const std::string password = "pw", salt = "12345678", user(48, 'u');
  unsigned char digest[32];
  unsigned size = 0;
  for (const std::string& userData : {std::string(), user}) {
    const std::string input = password + salt + userData;
    ASSERT_EQ(EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr), 1);
    const std::string sha(reinterpret_cast<const char*>(digest), 32);
    EXPECT_EQ(COS::Hash_Algorithm_2_B(password, salt, userData, 5), sha);
    const std::string r6 = COS::Hash_Algorithm_2_B(password, salt, userData, 6);
    EXPECT_EQ(r6.size(), 32u);
    EXPECT_NE(r6, sha);
  }
  // Only the first 127 bytes of a password count.
  const std::string longPassword(127, 'a');
  EXPECT_EQ(COS::Hash_Algorithm_2_B(longPassword + "tail", salt, "", 6),
            COS::Hash_Algorithm_2_B(longPassword, salt, "", 6));
  // Values too short never match, and leave the key alone.
  std::string key = "untouched";
  EXPECT_FALSE(COS::Check_Algorithm_2_A(password, false, 6, std::string(48, 'o'), std::string(47, 'u'),
                                        std::string(32, 'e'), std::string(32, 'e'), key));
  EXPECT_FALSE(COS::Check_Algorithm_2_A(password, false, 4, std::string(48, 'o'), std::string(48, 'u'),
                                        std::string(32, 'e'), std::string(32, 'e'), key));
  EXPECT_EQ(key, "untouched");
}

} // namespace Aes256Test
} // namespace MUZ
} // namespace Brevanteclor

// The standard security handler: file keys, O and U values and password checks
// against files that qpdf encrypted (qpdf --show-encryption-key gives the key
// to compare with), the checks of the encryption dictionary, new dictionaries,
// and whole documents opened with the user and with the owner password.
//
// Fixtures, made in a private folder from the sample corpus:
//   qpdf --allow-weak-crypto --object-streams=disable --encrypt USER OWNER 40 -- in out             (R2, RC4 40)
//   qpdf --allow-weak-crypto --object-streams=disable --encrypt USER OWNER 128 --use-aes=n -- in out (R3, RC4 128)
//   qpdf --object-streams=disable --encrypt USER OWNER 128 --use-aes=y -- in out                    (R4, AES-128)
// and variants of these with object streams, restricted permissions, an empty
// user password, a UTF-8 password and metadata left in clear (see Fixtures()).
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/StandardSecurityAlgorithms.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace SecurityHandlerTest {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;
using COS::Object;
using COS::ObjectPtr;
using COS::StandardSecurityHandler;

// Both passwords go unquoted into the shell options that Fixtures() builds, so they must stay free
// of spaces and shell characters. They must also differ, because the tests tell the two roles
// apart with password == f.owner.
const char* const kUser = "user-pw";
const char* const kOwner = "owner-pw";
// "pässwört€" in UTF-8; PDFDocEncoding has ä, ö and € (at 0xA0).
const char* const kUtf8User = "p\xC3\xA4ssw\xC3\xB6rt\xE2\x82\xAC";
// The same nine characters at one byte each, against 13 bytes in UTF-8. The bytes are not valid
// UTF-8, since 0xE4 is followed by a plain s, so the handler has to take them as they stand.
const char* const kPdfDocUser = "p\xE4ssw\xF6rt\xA0";

// Two lowercase digits per byte, high half first, so 0x2e gives "2e". Keys and hashes are compared
// in this form because qpdf prints its key in hexadecimal and because a failed comparison then
// stays readable.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The loop variable is unsigned because a byte such as 0xE4 in a signed char would be negative,
  // and c >> 4 would then index before the start of digits.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The last entry of the error list stands for the whole failure. The test for an empty list keeps
// back() from being called where there is no entry.
std::string CodeOf(const KOB::Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

// Code text of what fn raises, "" when it raises nothing.
std::string ErrorOf(const std::function<void()>& fn) {
  // Only KOB::Errors is turned into text. A std::runtime_error, which the helpers below throw for
  // a missing fixture or trailer, passes through and fails the test instead of looking like a
  // result of the handler.
  try {
    fn();
  } catch (const KOB::Errors& errors) {
    return CodeOf(errors);
  }
  return std::string();
}

// The flag separates a name (true) from a string (false) with the same text. The dictionary checks
// further down use the wrong one of the two on purpose, for example /Filter as a string.
ObjectPtr Name(const std::string& name) { return std::make_shared<Object>(name, true); }
ObjectPtr Str(const std::string& bytes) { return std::make_shared<Object>(bytes, false); }
ObjectPtr Num(int64_t value) { return std::make_shared<Object>(value); }

// ---- fixtures ----

struct Fixture {
  // Serves as the key into the maps of Workspace and as the stem of the file names, with "-plain"
  // added for the decrypted copy, so it must be unique and fit for a file name.
  std::string name;
  std::string source; // relative to the corpus' sample-files
  // Shell text, ending in the "--" that closes the --encrypt group. A password with unusual
  // characters has to be quoted before it is put in here.
  std::string args;   // qpdf options
  std::string user;   // user password as given to qpdf (UTF-8)
  std::string owner;
  // The /R expected in the file. The tests derive the key size from it: 5 bytes for revision 2 and
  // 16 bytes for 3 and 4.
  int revision;
  bool classic; // no object streams: the encryption dictionary can be cut out directly
};

// Builds a new vector on each call, so a reference into the result lives no longer than the
// vector; FixtureNamed() keeps one copy of its own for that reason. Several tests ask for rows by
// name, so a renamed row must be renamed there too.
std::vector<Fixture> Fixtures() {
  const std::string u = kUser, o = kOwner;
  const std::string pages = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  const std::string writer = "002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf";
  const std::string xmp = "020-xmp/output_with_metadata_pymupdf.pdf";
  return {
      {"r2", pages, "--allow-weak-crypto --object-streams=disable --encrypt " + u + " " + o + " 40 --", u, o, 2, true},
      {"r3", pages, "--allow-weak-crypto --object-streams=disable --encrypt " + u + " " + o + " 128 --use-aes=n --", u,
       o, 3, true},
      {"r4", pages, "--object-streams=disable --encrypt " + u + " " + o + " 128 --use-aes=y --", u, o, 4, true},
      // The catalog lands in an object stream: the keys must exist before it is read.
      {"r3-objstm", writer,
       "--allow-weak-crypto --object-streams=generate --encrypt " + u + " " + o + " 128 --use-aes=n --", u, o, 3,
       false},
      {"r4-objstm", writer, "--object-streams=generate --encrypt " + u + " " + o + " 128 --use-aes=y --", u, o, 4,
       false},
      {"r3-restricted", pages,
       "--allow-weak-crypto --object-streams=disable --encrypt " + u + " " + o +
           " 128 --use-aes=n --print=none --modify=none --extract=n --",
       u, o, 3, true},
      {"r4-empty-user", writer, "--object-streams=disable --encrypt '' " + o + " 128 --use-aes=y --", "", o, 4, true},
      {"r4-utf8", writer,
       "--object-streams=disable --encrypt " + FF::Quote(kUtf8User) + " " + o + " 128 --use-aes=y --", kUtf8User, o, 4,
       true},
      {"r4-clear-metadata", xmp,
       "--object-streams=disable --encrypt " + u + " " + o + " 128 --use-aes=y --cleartext-metadata --", u, o, 4, true},
  };
}

// State shared by the tests of SecuritySuite. The encrypted files are made once, because each
// needs runs of qpdf, and the tests only read them or add files under other names to the same
// folder.
struct Workspace {
  std::unique_ptr<SuiteLibrary::Session> library;
  std::unique_ptr<FF::PrivateFolder> folder;
  std::map<std::string, std::string> paths;   // fixture name -> encrypted file
  std::map<std::string, std::string> plain;   // fixture name -> the same file made without --encrypt
  std::map<std::string, std::string> failure; // fixture name -> why it could not be made
  bool haveQpdf = false;
  // Number of suite set-ups not yet matched by a tear-down. The first set-up fills the workspace
  // and the last tear-down empties it.
  int users = 0;
};

// The local static is built at the first call, so it exists by the time SetUpTestSuite() needs it
// and does not depend on the order in which globals are initialised.
Workspace& GetWorkspace() {
  static Workspace workspace;
  return workspace;
}

class SecuritySuite : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Workspace& w = GetWorkspace();
    // The old count is tested and the new one stored in a single step: the first caller sees 0 and
    // goes on, a later one sees 1 or more and finds the files already made.
    if (w.users++ > 0)
      return;
    w.library = std::make_unique<SuiteLibrary::Session>();
    w.folder = std::make_unique<FF::PrivateFolder>("tovi-security");
    w.haveQpdf = FF::HaveTool("qpdf");
    if (!w.haveQpdf)
      return;
    for (const Fixture& f : Fixtures()) {
      const std::string source = FF::CorpusFolder() + "/" + f.source;
      std::string command;
      const std::string target = w.folder->Path(f.name + ".pdf");
      // A failed qpdf run is recorded, not thrown, so the other fixtures are still made. A test
      // that asks for the missing one gets the command from PathOf() as the reason.
      if (FF::MakeWithQpdf(source, "", f.args, target, command))
        w.paths[f.name] = target;
      else
        w.failure[f.name] = command;
      // qpdf --decrypt --password=OWNER out plain: the objects under the same
      // numbers in clear, which is what ours must decrypt to.
      const std::string plainTarget = w.folder->Path(f.name + "-plain.pdf");
      // The plain copy is made from the encrypted file, so it is tried only if that exists. The
      // owner password is used since it is set in every row, while the user password can be empty.
      // A copy that fails leaves no entry, which the document test checks with ASSERT_TRUE.
      if (w.paths.count(f.name) && FF::MakeWithQpdf(target, f.owner, "", plainTarget, command))
        w.plain[f.name] = plainTarget;
    }
  }
  static void TearDownTestSuite() {
    Workspace& w = GetWorkspace();
    // The paths point into the folder, so they are dropped together with it; a later set-up starts
    // from empty maps.
    if (--w.users == 0) {
      w.folder.reset();
      w.library.reset();
      w.paths.clear();
      w.plain.clear();
    }
  }
  // GTEST_SKIP in SetUp() keeps the test body from running. Without qpdf the maps are empty, and
  // each PathOf() call would otherwise throw.
  void SetUp() override {
    if (!GetWorkspace().haveQpdf) {
      GTEST_SKIP() << "qpdf is not installed";
    }
  }

  // The vector is static so that the returned reference stays valid after the call. A reference
  // into the temporary that Fixtures() returns would dangle.
  static const Fixture& FixtureNamed(const std::string& name) {
    static const std::vector<Fixture> all = Fixtures();
    for (const Fixture& f : all)
      if (f.name == name)
        return f;
    throw std::runtime_error("no fixture " + name);
  }
  static std::string PathOf(const std::string& name) {
    Workspace& w = GetWorkspace();
    // find() leaves the map as it is, whereas operator[] would add an empty path for an unknown
    // name, and the caller would then try to read a file without a name.
    auto it = w.paths.find(name);
    if (it == w.paths.end())
      throw std::runtime_error("fixture " + name + " not made: " + w.failure[name]);
    return it->second;
  }
};

// The encryption dictionary, the first file identifier and /V of a file
// without object streams, cut out of its bytes with the object parser.
struct Encryption {
  // O and U in here are the bytes of the file as they stand. The encryption dictionary's own
  // strings are not encrypted, so they can be read before any key exists.
  Object dictionary;
  std::string id0;
  // Handed to OnDocumentOpen() as a separate argument. It stays 0 when the dictionary has no /V.
  uint8_t v = 0;
};

// Works on the raw bytes: parse the dictionary behind the last "trailer", take the /Encrypt
// reference and the /ID from it, then look for the text "N G obj" and parse what follows. The
// reader is given no document, so nothing is resolved or decrypted on the way.
Encryption ReadEncryption(const std::string& path) {
  const std::string bytes = FF::ReadFile(path);
  auto stream = std::make_shared<IO::ConstStringBuffer>(bytes);
  COS::Reader reader(stream, nullptr, PDF_1_7, false);
  // The search runs from the end, so the last trailer counts. A file whose cross-reference table
  // is a stream has no such keyword and ends in the exception, which is why only rows marked
  // classic come here.
  const size_t trailerAt = bytes.rfind("trailer");
  if (trailerAt == std::string::npos)
    throw std::runtime_error("no trailer in " + path);
  // 7 is the length of "trailer"; the reader starts right behind the keyword, at the dictionary.
  reader.SetStreamPos(int64_t(trailerAt + 7));
  const ObjectPtr trailer = reader.Read(false, true);
  const ObjectPtr ref = trailer->dictionary.Get("Encrypt");
  const ObjectPtr ids = trailer->dictionary.Get("ID");
  if (!ref || ref->type != Object::Type::Reference || !ids)
    throw std::runtime_error("no /Encrypt reference or /ID in " + path);
  const std::string header = std::to_string(ref->id.number) + " " + std::to_string(ref->id.generation) + " obj";
  // The leading line feed ties the number to the start of a line. Without it a search for "5 0
  // obj" would also stop inside "15 0 obj".
  size_t at = bytes.find("\n" + header);
  if (at == std::string::npos)
    throw std::runtime_error("no " + header + " in " + path);
  // The match begins at the line feed, hence the 1 added to the length of the header.
  reader.SetStreamPos(int64_t(at + 1 + header.size()));
  Encryption result;
  result.dictionary = *reader.Read(false, true);
  // Of the two identifiers in /ID only the first enters the key.
  result.id0 = ids->array[0]->text;
  const ObjectPtr v = result.dictionary.dictionary.Get("V");
  result.v = v ? uint8_t(v->ToInt()) : 0;
  return result;
}

// qpdf's file key for the password, in hexadecimal.
std::string QpdfKey(const std::string& path, const std::string& password) {
  int status = 0;
  const std::string text = FF::Run(
      "qpdf --show-encryption --show-encryption-key --password=" + FF::Quote(password) + " " + FF::Quote(path), status);
  const std::string tag = "Encryption key = ";
  const size_t at = text.find(tag);
  // The text returned here cannot equal a hexadecimal key, so a failed qpdf run shows up as a
  // mismatch in the caller's comparison and names its cause.
  if (at == std::string::npos)
    return "<no key from qpdf>";
  // If the key is on the last line without a line feed, end is npos. The count is then far too
  // large, and substr() cuts it to what is left.
  const size_t end = text.find('\n', at);
  return text.substr(at + tag.size(), end - at - tag.size());
}

// ---- the handler against qpdf's files ----

TEST_F(SecuritySuite, KeysAgreeWithQpdfForUserAndOwnerPasswords) {
  for (const Fixture& f : Fixtures()) {
    if (!f.classic)
      continue;
    SCOPED_TRACE(f.name);
    const std::string path = PathOf(f.name);
    const Encryption e = ReadEncryption(path);
    // /P is a signed 32-bit number in the file, the permissions are unsigned in the handler. The
    // cast keeps the bits: -4 becomes 0xFFFFFFFC.
    const uint32_t p = uint32_t(e.dictionary.dictionary.Get("P")->ToInt());
    for (const std::string& password : {f.user, f.owner}) {
      SCOPED_TRACE(password == f.owner ? "owner" : "user");
      StandardSecurityHandler handler(password);
      handler.OnDocumentOpen(e.dictionary, PDF_1_7, e.id0, std::string(), e.v);
      COS::EncryptionData key;
      handler.GetDefaultEncryptionKey(key);
      // One key is expected for both passwords. The owner password does not have a key of its own:
      // it unlocks the user password held in O, and the file key is then derived from that.
      EXPECT_EQ(Hex(key), QpdfKey(path, password));
      EXPECT_EQ(key.size(), f.revision == 2 ? 5u : 16u);
      // The user password leaves P as read; the owner password gives everything.
      EXPECT_EQ(handler.GetPermissions(), password == f.owner ? 0xFFFFFFFCu : p);
    }
    // Also where the user password is empty: a password given is checked as it is.
    StandardSecurityHandler wrong("not-the-password");
    EXPECT_EQ(ErrorOf([&] { wrong.OnDocumentOpen(e.dictionary, PDF_1_7, e.id0, std::string(), e.v); }),
              "MUZ::ERR_PDF_WRONG_PASSWORD");
  }
}

// Computes O and U anew from the passwords and compares them with what qpdf stored. This tests the
// algorithms alone, without the password checks of the handler.
TEST_F(SecuritySuite, OwnerAndUserValuesMatchQpdfs) {
  for (const char* name : {"r2", "r3", "r4", "r3-restricted"}) {
    SCOPED_TRACE(name);
    const Fixture& f = FixtureNamed(name);
    const Encryption e = ReadEncryption(PathOf(name));
    const std::string o = e.dictionary.dictionary.Get("O")->text;
    const std::string u = e.dictionary.dictionary.Get("U")->text;
    const uint32_t p = uint32_t(e.dictionary.dictionary.Get("P")->ToInt());
    const uint8_t bits = f.revision == 2 ? 40 : 128;
    // O depends on the two passwords, the key length and the revision, but not on the file, so no
    // identifier is passed.
    EXPECT_EQ(Hex(COS::Encrypt_Algorithm_3_3(f.owner, f.user, bits, uint8_t(f.revision))), Hex(o));
    // Revision 2 defines all 32 bytes of U, later revisions only 16, which are the 32 hexadecimal
    // digits kept by substr(). The O of the file is passed in, not the one computed above, so a
    // fault in O does not also show as one in U. The final true says that metadata is encrypted,
    // as it is in these four files.
    if (f.revision == 2) {
      EXPECT_EQ(Hex(COS::Encrypt_Algorithm_3_4(f.user, e.id0, bits, 2, o, p, true)), Hex(u));
    }
    else // only the first 16 bytes of U are defined
      EXPECT_EQ(Hex(COS::Encrypt_Algorithm_3_5(f.user, e.id0, bits, uint8_t(f.revision), o, p, true)).substr(0, 32),
                Hex(u).substr(0, 32));
  }
}

TEST_F(SecuritySuite, Utf8PasswordIsConvertedToPdfDocEncoding) {
  const std::string path = PathOf("r4-utf8");
  const Encryption e = ReadEncryption(path);
  COS::EncryptionData fromUtf8, fromBytes;
  // One handler has to convert its password, the other gets the converted bytes. Both must open
  // the file, and the calls below raise if either password is refused.
  StandardSecurityHandler utf8(kUtf8User), bytes(kPdfDocUser);
  utf8.OnDocumentOpen(e.dictionary, PDF_1_7, e.id0, std::string(), e.v);
  bytes.OnDocumentOpen(e.dictionary, PDF_1_7, e.id0, std::string(), e.v);
  utf8.GetDefaultEncryptionKey(fromUtf8);
  bytes.GetDefaultEncryptionKey(fromBytes);
  EXPECT_EQ(Hex(fromUtf8), Hex(fromBytes));
  // Comparing the two handlers alone would not notice a conversion that is wrong for both, so the
  // key is also held against qpdf's.
  EXPECT_EQ(Hex(fromUtf8), QpdfKey(path, kUtf8User));
}

TEST_F(SecuritySuite, ClearMetadataEntersTheKey) {
  const std::string path = PathOf("r4-clear-metadata");
  const Encryption e = ReadEncryption(path);
  // Asserted, not expected, because the next line follows the pointer. It also proves that the
  // fixture carries the flag; without it the rest would test nothing.
  ASSERT_TRUE(e.dictionary.dictionary.Get("EncryptMetadata"));
  EXPECT_EQ(e.dictionary.dictionary.Get("EncryptMetadata")->text, "false");
  StandardSecurityHandler handler(kUser);
  handler.OnDocumentOpen(e.dictionary, PDF_1_7, e.id0, std::string(), e.v);
  COS::EncryptionData key;
  handler.GetDefaultEncryptionKey(key);
  EXPECT_EQ(Hex(key), QpdfKey(path, kUser));
  // The same dictionary read as if EncryptMetadata were true gives another key:
  // the flag really takes part.
  Object flipped = e.dictionary;
  // For revision 4, an /EncryptMetadata of false adds four 0xFF bytes to what is hashed into the
  // key. With true they are left out, the derived key changes, and U no longer matches even though
  // the password is right.
  flipped.dictionary.Set("EncryptMetadata", std::make_shared<Object>(true));
  StandardSecurityHandler other(kUser);
  EXPECT_EQ(ErrorOf([&] { other.OnDocumentOpen(flipped, PDF_1_7, e.id0, std::string(), e.v); }),
            "MUZ::ERR_PDF_WRONG_PASSWORD");
}

// ---- whole documents ----

// Every object of the encrypted file reads, and strings and stream data equal
// those of the same file written by qpdf without encryption.
TEST_F(SecuritySuite, DocumentsOpenWithEitherPasswordAndReadFully) {
  Workspace& w = GetWorkspace();
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::string path = PathOf(f.name);
    ASSERT_TRUE(w.plain.count(f.name));
    // The reference copy has no encryption, hence the empty password. It is opened once per
    // fixture and serves both passwords.
    const DP::Opened plain = DP::Open(w.plain[f.name], "", false);
    for (const std::string& password : {f.user, f.owner}) {
      SCOPED_TRACE(password == f.owner ? "owner" : "user");
      DP::Opened opened;
      // The document is assigned through the capture because it must outlive the lambda. The
      // assertion stops here on an error, since the lines below follow opened.document.
      ASSERT_EQ(ErrorOf([&] { opened = DP::Open(path, password, false); }), "");
      DP::Census census;
      DP::ReadEverything(*opened.document, census);
      EXPECT_TRUE(census.ok) << census.error;
      EXPECT_TRUE(census.encrypted);
      EXPECT_GT(census.objects, 3u);

      // The encryption dictionary is the only extra object.
      std::vector<COS::ObjID> ids;
      // The numbers come from the plain file, so the encryption dictionary, which has no
      // counterpart there, is not asked for.
      plain.document->GetExistingIndirectObjects(ids, 0, 0);
      size_t compared = 0;
      for (const COS::ObjID& id : ids) {
        Object expected, actual;
        // Both reads share one lambda, so an error from either is reported with the number of its
        // object and the loop goes on to the next.
        const std::string error = ErrorOf([&] {
          expected = *plain.document->GetObject(id);
          actual = *opened.document->GetObject(id);
        });
        EXPECT_EQ(error, "") << "object " << id.number;
        // Cross-reference and object streams are rebuilt by qpdf; the objects
        // inside the latter are compared one by one.
        const COS::ConstObjectPtr type = expected.dictionary.Get("Type");
        // An object that failed to read has nothing to compare. The pointer type is tested before
        // its text because many streams have no /Type.
        if (!error.empty() ||
            (expected.type == Object::Type::Stream && type && (type->text == "XRef" || type->text == "ObjStm")))
          continue;
        // Encrypted stream data is longer (AES adds a vector and padding).
        expected.dictionary.Erase("Length");
        actual.dictionary.Erase("Length");
        EXPECT_TRUE(actual.IsEqual(expected)) << "object " << id.number;
        EXPECT_EQ(actual.text, expected.text) << "text or stream data of " << id.number;
        ++compared;
      }
      // Guards against a loop that passes because every object was skipped.
      EXPECT_GT(compared, 3u);
    }
    // Also run for the fixture with an empty user password: a wrong password must be refused there
    // and not quietly replaced by the empty one.
    EXPECT_EQ(DP::OpenAndRead(path, "wrong password").error, "MUZ::ERR_PDF_WRONG_PASSWORD");
  }
}

TEST_F(SecuritySuite, ClearMetadataStreamStaysReadable) {
  const DP::Opened opened = DP::Open(PathOf("r4-clear-metadata"), kUser, false);
  const ObjectPtr catalog = opened.document->GetObject(opened.document->GetRootObjID());
  const ObjectPtr ref = catalog->dictionary.Get("Metadata");
  ASSERT_TRUE(ref && ref->type == Object::Type::Reference);
  // A copy is taken because DecodeIndirectObject() and EncryptObjectData() change the object they
  // are given.
  Object metadata = *opened.document->GetObject(ref->id);
  opened.document->DecodeIndirectObject(metadata);
  // The marker is legible only if the stream was left alone. Decrypting data that was never
  // encrypted would have turned it into noise.
  EXPECT_NE(metadata.text.find("xmpmeta"), std::string::npos);
  // Writing it back leaves it in clear as well; another stream is encrypted.
  const std::string clear = metadata.text;
  opened.document->EncryptObjectData(metadata, ref->id);
  EXPECT_EQ(metadata.text, clear);
  Object other;
  other.MakeStream("some stream data");
  // The object number is the same as for the metadata, so the different outcome comes from the
  // stream itself and not from its number.
  opened.document->EncryptObjectData(other, ref->id);
  EXPECT_NE(other.text, "some stream data");
}

// Uses a file from the corpus as it is, so the handler is also tried on a document that was not
// encrypted by the fixtures' qpdf commands.
TEST_F(SecuritySuite, CorpusFileOpensWithItsTwoPasswords) {
  const std::string path = FF::CorpusFolder() + "/005-libreoffice-writer-password/libreoffice-writer-password.pdf";
  for (const char* password : {"openpassword", "permissionpassword"}) {
    SCOPED_TRACE(password);
    const DP::Census census = DP::OpenAndRead(path, password);
    EXPECT_TRUE(census.ok) << census.error;
    EXPECT_TRUE(census.encrypted);
  }
  EXPECT_EQ(DP::OpenAndRead(path, "").error, "MUZ::ERR_PDF_WRONG_PASSWORD");
  // A trailing space makes another password: what is given is neither trimmed nor matched by its
  // beginning.
  EXPECT_EQ(DP::OpenAndRead(path, "openpassword ").error, "MUZ::ERR_PDF_WRONG_PASSWORD");
}

// The first file identifier enters the key as it stands, whatever its
// length: qpdf keeps a 32-byte /ID of its input when it encrypts, and the
// right password must open the result.
TEST_F(SecuritySuite, FileIdentifierOfAnotherLengthOpensWithItsPassword) {
  // 64 hexadecimal digits make an identifier of 32 bytes, each 0xAA, twice the usual 16.
  const std::string id = "<" + std::string(64, 'a') + ">";
  std::string plain = "%PDF-1.4\n";
  // Each offset is taken just before its object is appended, so it is the position of the object's
  // first byte. The header has 9 bytes, so the catalog starts at 9; its object has 49, so the page
  // tree starts at 58.
  const size_t catalog = plain.size();
  plain += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  const size_t pages = plain.size();
  plain += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
  const size_t xref = plain.size();
  char entries[64];
  // A cross-reference entry must be exactly 20 bytes long, which is why a space stands before each
  // line feed. The catalog's begins with 0000000009. Two entries and the closing zero take 41 of
  // the 64 bytes.
  snprintf(entries, sizeof entries, "%010zu 00000 n \n%010zu 00000 n \n", catalog, pages);
  // startxref gets the offset saved before this line, that of the word xref. The first entry is
  // the fixed head of the list of free objects, and /Size 3 counts it along with the two objects.
  plain += "xref\n0 3\n0000000000 65535 f \n" + std::string(entries) + "trailer\n<< /Size 3 /Root 1 0 R /ID [" + id +
           id + "] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  const FF::PrivateFolder folder("tovi-id-length");
  FF::WriteFile(folder.Path("plain.pdf"), plain);
  std::string command;
  ASSERT_TRUE(
      FF::MakeWithQpdf(folder.Path("plain.pdf"), "",
                       "--allow-weak-crypto --encrypt " + std::string(kUser) + " " + kOwner + " 128 --use-aes=n --",
                       folder.Path("encrypted.pdf"), command))
      << command;
  // Confirms the premise: if qpdf had replaced the identifier with one of 16 bytes, opening the
  // file would prove nothing about other lengths.
  ASSERT_EQ(ReadEncryption(folder.Path("encrypted.pdf")).id0.size(), 32u);
  const DP::Census census = DP::OpenAndRead(folder.Path("encrypted.pdf"), kUser);
  EXPECT_TRUE(census.ok) << census.error;
  EXPECT_EQ(DP::OpenAndRead(folder.Path("encrypted.pdf"), "wrong").error, "MUZ::ERR_PDF_WRONG_PASSWORD");
}

// ---- new encrypted documents, judged by qpdf ----

// A one-page document written through a new file-level document with the
// handler; answers its path.
std::string WriteNewDocument(const std::string& path, const COS::SecurityHandler::Ptr& handler, bool objectStreams) {
  // The order matters: reserve object numbers, write the objects, finalize, let the document go,
  // and only then flush and close the file. The caller can read the file from the path as soon as
  // this returns.
  COS::PDFFormat format;
  format.Version = PDF_1_5;
  format.CRTStreams = objectStreams;
  format.FlateCRTStreams = objectStreams;
  auto file = std::make_shared<IO::File>(DP::WidePath(path), true, false);
  {
    COS::Document doc(file, false, format, handler, COS::ObjID(), COS::ObjID(), "", "", 0, COS::Options());
    // The numbers are reserved before anything is written because the objects point at each other:
    // the page tree names the page and the page names its parent.
    const COS::ObjID pages = doc.CreateIndirectObject(), page = doc.CreateIndirectObject(),
                     content = doc.CreateIndirectObject(), metadata = doc.CreateIndirectObject();
    // Turns PDF text into an object. It returns a copy, since the stream and the reader end with
    // the call.
    auto parse = [](const std::string& text) {
      auto stream = std::make_shared<IO::ConstStringBuffer>(text);
      COS::Reader reader(stream, nullptr, PDF_1_7, false);
      return *reader.Read(false, true);
    };
    // Writes generation 0, as the objects are new in this file.
    auto ref = [](COS::ObjID id) { return std::to_string(id.number) + " 0 R"; };
    doc.WriteIndirectObject(doc.GetRootObjID(),
                            parse("<< /Type /Catalog /Pages " + ref(pages) + " /Metadata " + ref(metadata) + " >>"));
    doc.WriteIndirectObject(pages, parse("<< /Type /Pages /Kids [" + ref(page) + "] /Count 1 >>"));
    doc.WriteIndirectObject(page, parse("<< /Type /Page /Parent " + ref(pages) + " /MediaBox [0 0 200 200] /Contents " +
                                        ref(content) + " >>"));
    Object stream;
    stream.MakeStream("0 0 m 100 100 l S % clear-content-marker");
    doc.WriteIndirectObject(content, stream);
    Object xmp;
    xmp.MakeStream("<x:xmpmeta>clear-metadata-marker</x:xmpmeta>");
    // Replaces the whole dictionary, including whatever MakeStream() put there, so it has to come
    // after that call. The /Type marks the stream as metadata.
    xmp.dictionary = parse("<< /Type /Metadata /Subtype /XML >>").dictionary;
    doc.WriteIndirectObject(metadata, xmp);
    // The only marker that sits in a string; the other two sit in streams. Together they show
    // which of the two kinds was encrypted.
    doc.WriteIndirectObject(doc.GetInfoObjID(), parse("<< /Title (secret-title-marker) >>"));
    // Must run while the document and the file are still open. The block then ends the document
    // before the file is flushed and closed.
    doc.Finalize(nullptr);
  }
  file->Flush();
  file->Close();
  return path;
}

TEST_F(SecuritySuite, NewDocumentsOpenInQpdfAndKeepWhatMustBeSecret) {
  using KL = COS::SecurityHandler::KeyLength;
  // The flags go in and the other fields tell what must come out. Strings and streams treated
  // alike give revision 3; treating them differently needs crypt filters and so revision 4.
  struct Case {
    const char* what;
    bool strings, streams, objectStreams;
    int revision;
    bool contentClear, metadataClear;
  } cases[] = {
      {"everything, RC4 128", true, true, false, 3, false, false},
      {"everything with object streams", true, true, true, 3, false, false},
      // Strings only: streams stay in clear and objects are not packed into
      // (clear) object streams even though the format asks for them.
      {"strings only", true, false, true, 4, true, true},
  };
  Workspace& w = GetWorkspace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // c.streams is passed twice, for streams and for embedded files, because the handler refuses
    // to create a dictionary when those two differ (see CreateChecksItsOwnSettings).
    auto handler = std::make_shared<StandardSecurityHandler>(kUser, kOwner, 0xFFFFFFFC, c.strings, c.streams, c.streams,
                                                             KL::KeyLength128);
    const std::string path =
        WriteNewDocument(w.folder->Path(std::string("new-") + c.what + ".pdf"), handler, c.objectStreams);
    EXPECT_EQ(FF::QpdfCheck(path, kUser), 0);
    EXPECT_EQ(FF::QpdfCheck(path, kOwner), 0);
    EXPECT_NE(FF::QpdfEncryption(path, kUser).find("R = " + std::to_string(c.revision)), std::string::npos);
    const std::string bytes = FF::ReadFile(path);
    // Strings are encrypted in all three cases, so the title must not be found in the raw bytes of
    // any of the files.
    EXPECT_EQ(bytes.find("secret-title-marker"), std::string::npos);
    EXPECT_EQ(bytes.find("clear-content-marker") != std::string::npos, c.contentClear);
    EXPECT_EQ(bytes.find("clear-metadata-marker") != std::string::npos, c.metadataClear);
    if (!c.streams) {
      EXPECT_EQ(bytes.find("/ObjStm"), std::string::npos);
    }
    // Crypt filters or not, the file keeps the version it was made with.
    EXPECT_EQ(bytes.compare(0, 8, "%PDF-1.5"), 0);
    // qpdf decrypts everything to what was written; so do we.
    int status = 0;
    // --qdf writes the streams uncompressed, so the markers can be searched for, and the final "-"
    // sends the file to standard output, whose text comes back as the result.
    const std::string clear = FF::Run("qpdf --password=" + std::string(kUser) +
                                          " --qdf --object-streams=disable --decrypt " + FF::Quote(path) + " -",
                                      status);
    for (const char* marker : {"secret-title-marker", "clear-content-marker", "clear-metadata-marker"}) {
      EXPECT_NE(clear.find(marker), std::string::npos) << marker;
    }
    // The full read uses the owner password and the one below the user password, so both ways to
    // the key are tried on a file of our own.
    const DP::Census census = DP::OpenAndRead(path, kOwner);
    EXPECT_TRUE(census.ok) << census.error;
    const DP::Opened back = DP::Open(path, kUser, false);
    const ObjectPtr title = back.document->GetObject(back.document->GetInfoObjID())->dictionary.Get("Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "secret-title-marker");
  }
}

// ---- constructors ----

TEST(StandardSecurityHandler, OnePasswordConstructorChecksThePassword) {
  // data1 is what the error reports besides its code: 33 for a password of 33 characters, or the
  // position, counted from 1, of the character refused. In a, tab, b that is 2. The limit of 32
  // applies after conversion: 15 + é + 16 is 33 bytes in UTF-8 but 32 converted and passes, while
  // 16 + é + 16 converts to 33 and fails.
  struct Case {
    std::string password;
    std::string code;
    std::wstring data1;
  } cases[] = {
      {"", "", L""},
      {std::string(32, 'x'), "", L""},
      {std::string(33, 'x'), "MUZ::ERR_WRONG_PARAM", L"33"},
      {"ab\x85", "MUZ::ERR_WRONG_PARAM", L"3"}, // not UTF-8: a control byte, at position 3
      {"a\tb", "MUZ::ERR_WRONG_PARAM", L"2"},
      {"\xE9t\xE9", "", L""},                         // Latin-1 bytes stay as they are
      {"\xC3\xA9t\xC3\xA9", "", L""},                 // the same in UTF-8
      {"\xE6\x97\xA5", "MUZ::ERR_WRONG_PARAM", L"1"}, // no 8-bit form
      {std::string(16, 'x') + "\xC3\xA9" + std::string(16, 'x'), "MUZ::ERR_WRONG_PARAM", L"33"},
      {std::string(15, 'x') + "\xC3\xA9" + std::string(16, 'x'), "", L""}, // 32 bytes once converted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    // ErrorOf() would give the code only, and data1 is wanted too. The line after the constructor
    // runs only if the password was accepted, so it fails the rows that expect an error.
    try {
      StandardSecurityHandler handler(c.password);
      EXPECT_EQ(c.code, "");
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(CodeOf(errors), c.code);
      EXPECT_EQ(errors.back().GetData1(), c.data1);
    }
  }
}

// The control byte makes the constructor refuse the password. The full error text may then contain
// neither the beginning of the password nor the refused byte itself.
TEST(StandardSecurityHandler, ErrorsNeverCarryThePassword) {
  const std::string secret = "S3cr\x01t";
  try {
    StandardSecurityHandler handler(secret);
    // Reached only when the password is accepted, in which case there would be no error text to
    // look at.
    FAIL();
  } catch (const KOB::Errors& errors) {
    const std::wstring text = errors.ToString(true);
    EXPECT_EQ(text.find(L"S3cr"), std::wstring::npos);
    EXPECT_EQ(text.find(L"\x01"), std::wstring::npos);
  }
}

TEST(StandardSecurityHandler, FullConstructorChecks) {
  using KL = COS::SecurityHandler::KeyLength;
  struct Case {
    std::string user, owner;
    // The lowest two bits must be 0, and the reserved high bits must be 1. 0xFFFFF0C0 passes as
    // the value that grants nothing; 0xFFFFFFFE fails for its second bit and 0x7FFFFFFC for its
    // missing top bit.
    uint32_t permissions;
    // At least one of the three must be set. A mix such as strings alone is accepted here; whether
    // a dictionary can be made from it is decided in OnDocumentCreate().
    bool strings, streams, files;
    std::string code;
  } cases[] = {
      {"u", "o", 0xFFFFF0C0, true, true, true, ""},
      {"u", "o", 0xFFFFFFFC, true, false, false, ""},
      {"", "o", 0xFFFFFFFC, false, true, true, ""},
      {"u", "", 0xFFFFFFFC, true, true, true, ""},
      {"", "", 0xFFFFFFFC, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o", 0, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o", 0xFFFFFFFF, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o", 0xFFFFFFFE, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o", 0x7FFFFFFC, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o", 0xFFFFFFFC, false, false, false, "MUZ::ERR_WRONG_PARAM"},
      {std::string(33, 'u'), "o", 0xFFFFFFFC, true, true, true, "MUZ::ERR_WRONG_PARAM"},
      {"u", "o\x7F", 0xFFFFFFFC, true, true, true, "MUZ::ERR_WRONG_PARAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user + "/" + c.owner + "/" + std::to_string(c.permissions));
    EXPECT_EQ(ErrorOf([&] {
                StandardSecurityHandler h(c.user, c.owner, c.permissions, c.strings, c.streams, c.files,
                                          KL::KeyLength128);
              }),
              c.code);
  }
}

// ---- new dictionaries ----

const std::string kID0 = std::string("0123456789abcdef");

// A missing entry gives "<absent>", which differs from an entry with empty text and can be used as
// an expected value. Numbers and booleans are compared by their text as well.
std::string EntryText(const Object& dict, const char* key) {
  const COS::ConstObjectPtr value = dict.dictionary.Get(key);
  return value ? value->text : std::string("<absent>");
}

TEST(StandardSecurityHandler, CreatedDictionariesFollowVersionAndFlags) {
  using KL = COS::SecurityHandler::KeyLength;
  // Version and key length select V 1 or 2 as long as strings and streams are treated alike. Once
  // they differ the dictionary is V 4, even for a 1.4 file. A 1.3 file can have only 40 bits, so
  // asking for 128 there is an error, while maximum and default settle for 40.
  struct Case {
    PDFVersion version;
    KL keyLength;
    bool strings, streams;
    std::string code, v, r, length;
    bool cryptFilters;
  } cases[] = {
      {PDF_1_3, KL::KeyLengthMaximum, true, true, "", "1", "2", "<absent>", false},
      {PDF_1_3, KL::KeyLengthDefault, true, true, "", "1", "2", "<absent>", false},
      {PDF_1_3, KL::KeyLength128, true, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", "", "", "", false},
      {PDF_1_4, KL::KeyLength128, true, true, "", "2", "3", "128", false},
      {PDF_1_4, KL::KeyLength56, true, true, "", "2", "3", "56", false},
      {PDF_1_5, KL::KeyLengthMaximum, true, true, "", "2", "3", "128", false},
      // Crypt filters: AES-128 whatever length was asked for.
      {PDF_1_6, KL::KeyLength40, true, false, "", "4", "4", "128", true},
      {PDF_1_4, KL::KeyLength128, true, false, "", "4", "4", "128", true},
      {PDF_1_7, KL::KeyLength128, false, true, "", "4", "4", "128", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.version)) + "/" + std::to_string(int(c.keyLength)));
    StandardSecurityHandler handler("user", "owner", 0xFFFFF0C4, c.strings, c.streams, c.streams, c.keyLength);
    Object dict;
    dict.MakeDictionary();
    EXPECT_EQ(ErrorOf([&] { handler.OnDocumentCreate(dict, c.version, kID0, kID0); }), c.code);
    // The failing row has no dictionary to inspect, and its empty v would make std::stoi() further
    // down throw.
    if (!c.code.empty())
      continue;
    EXPECT_EQ(EntryText(dict, "Filter"), "Standard");
    EXPECT_EQ(EntryText(dict, "V"), c.v);
    EXPECT_EQ(EntryText(dict, "R"), c.r);
    EXPECT_EQ(EntryText(dict, "Length"), c.length);
    EXPECT_EQ(EntryText(dict, "O").size(), 32u);
    EXPECT_EQ(EntryText(dict, "U").size(), 32u);
    // Written as a signed number: 0xFFFFF0C4 is 3900 below 2^32, so the text is "-3900".
    EXPECT_EQ(EntryText(dict, "P"), std::to_string(int32_t(0xFFFFF0C4)));
    // The dictionary carries the restricted value, but whoever made the file counts as its owner
    // and is granted everything.
    EXPECT_EQ(handler.GetPermissions(), 0xFFFFFFFCu);
    EXPECT_EQ(dict.dictionary.Contains("CF"), c.cryptFilters);
    if (c.cryptFilters) {
      const COS::ConstObjectPtr stdCF = dict.dictionary.Get("CF")->dictionary.Get("StdCF");
      ASSERT_TRUE(stdCF);
      EXPECT_EQ(EntryText(*stdCF, "CFM"), "AESV2");
      EXPECT_EQ(EntryText(*stdCF, "Length"), "16");
      EXPECT_EQ(EntryText(dict, "StrF"), c.strings ? "StdCF" : "Identity");
      EXPECT_EQ(EntryText(dict, "StmF"), c.streams ? "StdCF" : "Identity");
      EXPECT_EQ(EntryText(dict, "EFF"), c.streams ? "StdCF" : "Identity");
      // Written from version 1.5 on. The 1.4 row with crypt filters therefore has V 4 without this
      // entry.
      EXPECT_EQ(EntryText(dict, "EncryptMetadata"), c.version >= PDF_1_5 ? "true" : "<absent>");
      COS::EncryptionData key;
      handler.GetEncryptionKey(*stdCF, key);
      EXPECT_EQ(key.size(), 16u);
    }

    // A fresh handler opens what was made, with either password, to the same key.
    COS::EncryptionData made;
    handler.GetDefaultEncryptionKey(made);
    const uint8_t v = uint8_t(std::stoi(c.v));
    for (const char* password : {"user", "owner"}) {
      // A new reader for each password, so the key must come from the dictionary and the password
      // and cannot be left over from the maker.
      StandardSecurityHandler reader(password);
      reader.OnDocumentOpen(dict, c.version, kID0, kID0, v);
      COS::EncryptionData key;
      reader.GetDefaultEncryptionKey(key);
      EXPECT_EQ(Hex(key), Hex(made)) << password;
      EXPECT_EQ(reader.GetPermissions(), std::string(password) == "owner" ? 0xFFFFFFFCu : 0xFFFFF0C4u);
    }
  }
}

// Three refusals: strings and streams encrypted but embedded files not, a handler built with one
// password, which can open but not create, and a request for the key before any dictionary was
// made or opened.
TEST(StandardSecurityHandler, CreateChecksItsOwnSettings) {
  using KL = COS::SecurityHandler::KeyLength;
  Object dict;
  StandardSecurityHandler mixed("u", "o", 0xFFFFFFFC, true, true, false, KL::KeyLength128);
  EXPECT_EQ(ErrorOf([&] { mixed.OnDocumentCreate(dict, PDF_1_6, kID0, kID0); }), "MUZ::ERR_NOT_IMPLEMENTED");
  StandardSecurityHandler opening("u");
  EXPECT_EQ(ErrorOf([&] { opening.OnDocumentCreate(dict, PDF_1_6, kID0, kID0); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Nothing is handed out before a key exists.
  COS::EncryptionData key;
  EXPECT_EQ(ErrorOf([&] { opening.GetDefaultEncryptionKey(key); }), "MUZ::ERR_NOT_INITIALIZED");
}

// The full constructor accepts an empty owner password, so the refusal comes only when the
// dictionary is to be made. The failed call must not leave a key behind.
TEST(StandardSecurityHandler, EmptyOwnerPasswordMakesNoDictionary) {
  StandardSecurityHandler handler("user", "", 0xFFFFF0C4, true, true, true, COS::SecurityHandler::KeyLength128);
  Object dict;
  EXPECT_EQ(ErrorOf([&] { handler.OnDocumentCreate(dict, PDF_1_7, kID0, kID0); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Nor is a key handed out for a file it did not make.
  COS::EncryptionData key;
  EXPECT_EQ(ErrorOf([&] { handler.GetDefaultEncryptionKey(key); }), "MUZ::ERR_NOT_INITIALIZED");
}

// After the first dictionary GetPermissions() reports full rights. Were /P of the second taken
// from there, the restrictions given to the constructor would be lost in every file after the
// first.
TEST(StandardSecurityHandler, SecondDictionaryKeepsTheGivenPermissions) {
  StandardSecurityHandler handler("u", "o", 0xFFFFF0C4, true, true, true, COS::SecurityHandler::KeyLength128);
  Object first, second;
  handler.OnDocumentCreate(first, PDF_1_7, kID0, kID0);
  handler.OnDocumentCreate(second, PDF_1_7, std::string(16, 'z'), kID0);
  EXPECT_EQ(EntryText(second, "P"), EntryText(first, "P"));
  // U takes in the file identifier, so another first identifier gives another U although passwords
  // and permissions are the same.
  EXPECT_NE(EntryText(second, "U"), EntryText(first, "U"));
}

// A handler that opened a file can write its dictionary again without knowing the owner password.
// The first identifier and the version must be those of the opened file; the second identifier may
// change, as it does when a file is saved.
TEST(StandardSecurityHandler, OpenedDictionaryIsReusedForTheSameFile) {
  StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, true, true, COS::SecurityHandler::KeyLength128);
  Object made;
  maker.OnDocumentCreate(made, PDF_1_5, kID0, kID0);
  StandardSecurityHandler handler("u");
  handler.OnDocumentOpen(made, PDF_1_5, kID0, kID0, 2);
  Object again;
  handler.OnDocumentCreate(again, PDF_1_5, kID0, std::string(16, 'y'));
  EXPECT_TRUE(again.IsEqual(made));
  Object other;
  // Here the version is 1.6 instead of 1.5, and that alone is enough for the refusal.
  EXPECT_EQ(ErrorOf([&] { handler.OnDocumentCreate(other, PDF_1_6, kID0, kID0); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// ---- checks of an opened dictionary ----

TEST(StandardSecurityHandler, OpenChecksTheDictionary) {
  StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, true, true, COS::SecurityHandler::KeyLength128);
  Object base; // V 2, R 3, Length 128
  maker.OnDocumentCreate(base, PDF_1_7, kID0, kID0);
  Object aes; // V 4, R 4
  StandardSecurityHandler aesMaker("u", "o", 0xFFFFFFFC, true, false, false, COS::SecurityHandler::KeyLength128);
  aesMaker.OnDocumentCreate(aes, PDF_1_7, kID0, kID0);

  // Each row takes one of the two good dictionaries, changes one thing and names the error. Wrong
  // types, missing entries and impossible revisions are found by the checks; a well-formed but
  // altered value passes them and fails at the password. So /P set to -8 instead of -4 reports a
  // wrong password, because /P is part of what the key is made from.
  struct Case {
    const char* what;
    const Object* start;
    std::function<void(Object&)> change;
    // The handler goes by this argument: the rows that combine R 3 with V 4 or R 4 with V 2 leave
    // the dictionary untouched and change only this number.
    uint8_t v;
    std::string id0;
    std::string code;
  } cases[] = {
      {"intact", &base, [](Object&) {}, 2, kID0, ""},
      {"intact V4", &aes, [](Object&) {}, 4, kID0, ""},
      // /Length belongs to V 2 and 3; the AES-128 crypt filter of a V 4
      // dictionary has a 128-bit key whether /Length is there or not.
      {"V4 without Length", &aes, [](Object& d) { d.dictionary.Erase("Length"); }, 4, kID0, ""},
      {"no Filter", &base, [](Object& d) { d.dictionary.Erase("Filter"); }, 2, kID0, "MUZ::ERR_PDF_STRUCTURE"},
      {"Filter a string", &base, [](Object& d) { d.dictionary.Set("Filter", Str("Standard")); }, 2, kID0,
       "MUZ::ERR_PDF_SYNTAX"},
      {"other handler", &base, [](Object& d) { d.dictionary.Set("Filter", Name("Adobe.PubSec")); }, 2, kID0,
       "MUZ::ERR_PDF_INCOMPATIBLE_SEC_HANDLER"},
      {"SubFilter a number", &base, [](Object& d) { d.dictionary.Set("SubFilter", Num(1)); }, 2, kID0,
       "MUZ::ERR_PDF_SYNTAX"},
      // A /Length no key can have counts as none: the key is taken as 40
      // bits, which a 128-bit key does not match.
      {"Length 44", &base, [](Object& d) { d.dictionary.Set("Length", Num(44)); }, 2, kID0,
       "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"Length 136", &base, [](Object& d) { d.dictionary.Set("Length", Num(136)); }, 2, kID0,
       "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"Length 16 (bytes)", &base, [](Object& d) { d.dictionary.Set("Length", Num(16)); }, 2, kID0,
       "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"no Length", &base, [](Object& d) { d.dictionary.Erase("Length"); }, 2, kID0, "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"Length 40 and the wrong password", &base, [](Object& d) { d.dictionary.Set("Length", Num(40)); }, 2,
       std::string(16, 'q'), "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"no R", &base, [](Object& d) { d.dictionary.Erase("R"); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"R 5", &base, [](Object& d) { d.dictionary.Set("R", Num(5)); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"R 6", &base, [](Object& d) { d.dictionary.Set("R", Num(6)); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"R 6 with V 5", &base, [](Object& d) { d.dictionary.Set("R", Num(6)); }, 5, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"R 3 with V 4", &base, [](Object&) {}, 4, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"R 4 with V 2", &aes, [](Object&) {}, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"no O", &base, [](Object& d) { d.dictionary.Erase("O"); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"no U", &base, [](Object& d) { d.dictionary.Erase("U"); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"O of 31 bytes", &base, [](Object& d) { d.dictionary.Set("O", Str(std::string(31, 'o'))); }, 2, kID0,
       "MUZ::ERR_PDF_SYNTAX"},
      {"U a name", &base, [](Object& d) { d.dictionary.Set("U", Name(std::string(32, 'u'))); }, 2, kID0,
       "MUZ::ERR_PDF_SYNTAX"},
      {"P a name", &base, [](Object& d) { d.dictionary.Set("P", Name("all")); }, 2, kID0, "MUZ::ERR_PDF_SYNTAX"},
      {"P changed", &base, [](Object& d) { d.dictionary.Set("P", Num(-8)); }, 2, kID0, "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"EncryptMetadata a number", &aes, [](Object& d) { d.dictionary.Set("EncryptMetadata", Num(0)); }, 4, kID0,
       "MUZ::ERR_PDF_SYNTAX"},
      {"other file identifier", &base, [](Object&) {}, 2, std::string(16, 'q'), "MUZ::ERR_PDF_WRONG_PASSWORD"},
      {"not a dictionary", &base, [](Object& d) { d.MakeNull(); }, 2, kID0, "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The change is made on a copy, because base and aes serve many rows and must still be intact
    // for the next.
    Object dict = *c.start;
    c.change(dict);
    StandardSecurityHandler handler("u");
    EXPECT_EQ(ErrorOf([&] { handler.OnDocumentOpen(dict, PDF_1_7, c.id0, kID0, c.v); }), c.code);
  }
}

// The header may name 1.4 while the catalog's /Version, read only once the
// file is decrypted, names 1.5 or later: a revision 4 dictionary's
// /EncryptMetadata false counts whatever the header says.
TEST(StandardSecurityHandler, ClearMetadataOfRevisionFourCountsUnderAnOlderHeader) {
  const uint32_t p = 0xFFFFFFFC;
  // O comes first because U is computed from a key that takes it in. The final false of the U call
  // leaves metadata in clear and has to agree with the /EncryptMetadata set below, or the password
  // would not match.
  const std::string o = COS::Encrypt_Algorithm_3_3("o", "u", 128, 4);
  const std::string u = COS::Encrypt_Algorithm_3_5("u", kID0, 128, 4, o, p, false);
  Object dict;
  dict.MakeDictionary();
  dict.dictionary.Set("Filter", Name("Standard"));
  dict.dictionary.Set("V", Num(4));
  dict.dictionary.Set("Length", Num(128));
  dict.dictionary.Set("R", Num(4));
  dict.dictionary.Set("O", Str(o));
  dict.dictionary.Set("U", Str(u));
  // Stored as the signed number -4, the form /P has in a file.
  dict.dictionary.Set("P", Num(int32_t(p)));
  dict.dictionary.Set("EncryptMetadata", std::make_shared<Object>(false));
  // One version below 1.5 and one above. The password is accepted in both only if the flag is used
  // in both.
  for (const PDFVersion version : {PDF_1_4, PDF_1_6}) {
    SCOPED_TRACE(int(version));
    StandardSecurityHandler handler("u");
    EXPECT_EQ(ErrorOf([&] { handler.OnDocumentOpen(dict, version, kID0, kID0, 4); }), "");
  }
}

// Tries lengths of 0, 8 and 32 bytes, none of them the usual 16. The stranger's identifier has one
// byte more: after 32 bytes that is the 33rd, so cutting the identifier at 16 or 32 would let the
// stranger in and fail the test.
TEST(StandardSecurityHandler, FileIdentifierOfAnyLengthIsHashedAsItIs) {
  for (const std::string& id : {std::string(), std::string("12345678"), std::string(32, 'i')}) {
    SCOPED_TRACE(id.size());
    StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, true, true, COS::SecurityHandler::KeyLength128);
    Object dict;
    maker.OnDocumentCreate(dict, PDF_1_7, id, id);
    StandardSecurityHandler reader("u");
    reader.OnDocumentOpen(dict, PDF_1_7, id, id, 2);
    StandardSecurityHandler stranger("u");
    EXPECT_EQ(ErrorOf([&] { stranger.OnDocumentOpen(dict, PDF_1_7, id + "x", id, 2); }), "MUZ::ERR_PDF_WRONG_PASSWORD");
  }
}

// Version 1.3 gives V 1 and revision 2, whose key is 5 bytes long. The /Length of 128 added
// afterwards has to be ignored, here on the way through the owner password.
TEST(StandardSecurityHandler, RevisionTwoKeyHasFortyBitsWhateverLengthSays) {
  StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, true, true, COS::SecurityHandler::KeyLengthMaximum);
  Object dict;
  maker.OnDocumentCreate(dict, PDF_1_3, kID0, kID0);
  dict.dictionary.Set("Length", Num(128));
  StandardSecurityHandler reader("o");
  reader.OnDocumentOpen(dict, PDF_1_3, kID0, kID0, 1);
  COS::EncryptionData key;
  reader.GetDefaultEncryptionKey(key);
  EXPECT_EQ(key.size(), 5u);
  EXPECT_EQ(reader.GetKeyLength(), COS::SecurityHandler::KeyLength40);
}

// /Length of a crypt filter is found both in bytes and in bits, so 16 and 128 mean the same key
// and so do 5 and 40. The 40-bit forms are valid but not implemented; 4 and 300 fit neither unit
// and are a syntax error. No /Length counts as 128 bits.
TEST(StandardSecurityHandler, CryptFilterKeys) {
  StandardSecurityHandler maker("u", "o", 0xFFFFFFFC, true, false, false, COS::SecurityHandler::KeyLength128);
  Object dict;
  maker.OnDocumentCreate(dict, PDF_1_7, kID0, kID0);
  COS::EncryptionData expected;
  maker.GetDefaultEncryptionKey(expected);
  struct Case {
    const char* what;
    ObjectPtr length; // null: no /Length
    std::string code;
  } cases[] = {
      {"no Length", nullptr, ""},
      {"16 bytes", Num(16), ""},
      {"128 bits", Num(128), ""},
      {"5 bytes", Num(5), "MUZ::ERR_NOT_IMPLEMENTED"},
      {"40 bits", Num(40), "MUZ::ERR_NOT_IMPLEMENTED"},
      {"a name", Name("long"), "MUZ::ERR_PDF_SYNTAX"},
      {"300", Num(300), "MUZ::ERR_PDF_SYNTAX"},
      {"4 bytes", Num(4), "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object filter;
    filter.MakeDictionary();
    filter.dictionary.Set("CFM", Name("AESV2"));
    if (c.length)
      filter.dictionary.Set("Length", c.length);
    COS::EncryptionData key;
    EXPECT_EQ(ErrorOf([&] { maker.GetEncryptionKey(filter, key); }), c.code);
    if (c.code.empty()) {
      EXPECT_EQ(Hex(key), Hex(expected));
    }
  }
  // Neither object was made a dictionary, so the call must stop at the filter before it looks at
  // any data.
  Object filter, object;
  EXPECT_EQ(ErrorOf([&] { maker.Decrypt(filter, object, COS::ObjID(1, 0)); }), "MUZ::ERR_PDF_STRUCTURE");
}

// The result has 32 bytes: the password, then the padding from its start for as long as there is
// room. "abc" takes three bytes, so the last three of the padding, 53697a, drop out. With 32
// characters or more no padding is added and the rest of the password is cut off.
TEST(StandardSecurityHandler, PadPassword) {
  EXPECT_EQ(Hex(COS::PadPassword("")), "28bf7f20dcef9844d386e1df6054b3f17c49251d70ecaeea260402c5bb9e582a");
  EXPECT_EQ(Hex(COS::PadPassword("abc")), "61611481b1cfb3297a7a9d725891ed8101c331b5392b7e66a1847bdfd0f3edd5");
  EXPECT_EQ(COS::PadPassword(std::string(40, 'z')), std::string(32, 'z'));
}

} // namespace SecurityHandlerTest
} // namespace MUZ
} // namespace Brevanteclor

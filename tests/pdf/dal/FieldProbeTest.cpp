// `cosprobe form` setting text and choice values and adding text, choice and
// signature fields, on corpus forms and a blank document, saved both ways:
// every result passes qpdf --check, `cosprobe fields` agrees with qpdf, and
// qpdf reads the values we set.
#include "tests/pdf/dal/FieldTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace FieldTestSupport;

std::string FieldProbe() { return std::string(TOVI_BIN_DIR) + "/cosprobe"; }

TEST(DalFieldProbe, ValuesSetAndFieldsAddedAgreeWithQpdf) {
  const std::string corpus = std::string(TOVI_CORPUS_DIR) + "/sample-files";
  const std::string dir = WorkDir("field-probe");
  const std::string blank = dir + "/blank.pdf";
  WriteFile(blank, FieldBlankDocument());
  const struct {
    std::string in;
    std::string ops;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {corpus + "/010-pdflatex-forms/pdflatex-forms.pdf", "--set 'Name=Ada Lovelace'", {{"Name", "u:Ada Lovelace"}}},
      {corpus + "/012-libreoffice-form/libreoffice-form.pdf",
       "--set 'Last Name=Smith' --select Nationality=2 --set 'First Name_2=two\nlines'",
       {{"Last Name", "u:Smith"}, {"Nationality", "u:Indonesian"}, {"First Name_2", "u:two\\nlines"}}},
      {blank,
       "--add text 1 10,10,150,30 t --add combo 1 10,40,150,60 c --add list 1 10,70,150,130 l "
       "--add signature 1 200,10,300,60 s --set t=hello",
       {{"t", "u:hello"}}},
  };
  for (const auto& c : cases) {
    for (const char* way : {"--full", "--incremental"}) {
      SCOPED_TRACE(c.in + " " + c.ops + " " + way);
      const std::string out = dir + "/out.pdf";
      std::string text;
      AdpTestSupport::Run("'" + FieldProbe() + "' form '" + c.in + "' '" + out + "' " + way + " " + c.ops, &text, true);
      std::string report;
      ASSERT_TRUE(QpdfCheck(out, &report)) << report << text;
      const auto values = QpdfValues(out);
      for (const auto& e : c.expected) {
        ASSERT_EQ(values.count(e.first), 1u) << e.first;
        EXPECT_EQ(values.at(e.first), e.second) << e.first;
      }
      const std::string script = std::string(TOVI_SOURCE_DIR) + "/tests/tools/fields_check.py";
      EXPECT_EQ(AdpTestSupport::Run("python3 '" + script + "' '" + FieldProbe() + "' '" + out + "'", &report, true), 0)
          << report;
    }
  }
  // A typed value in a combo box without Edit is refused, and said so.
  std::string text;
  EXPECT_NE(AdpTestSupport::Run("'" + FieldProbe() + "' form '" + blank + "' '" + dir +
                                    "/refused.pdf' --full --add combo 1 10,40,150,60 c --set c=typed",
                                &text),
            0);
  EXPECT_NE(text.find("\"op\":2,\"ok\":false,\"error\":\"MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION\""), std::string::npos)
      << text;
}

// `--sign` on a new document, saved incrementally, with a PNG (alpha) and a
// JPEG picture: pdfsig finds the signature valid and its signer untrusted (the
// test CA is not installed); the password, read from a file, is in neither
// the saved bytes nor the probe's output. A wrong password and a file that is
// no picture are refused.
TEST(DalFieldProbe, SignsWithAPictureFileAndAPasswordFile) {
  const std::string dir = WorkDir("field-probe-sign");
  const std::string password = "pw-Kq7-unlikely";
  ASSERT_EQ(AdpTestSupport::Run(
                "cd '" + dir +
                "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "
                "'/CN=Tovi Test CA' && openssl req -newkey rsa:2048 -nodes -keyout key.pem -out req.csr -subj "
                "'/CN=Tovi Signer' && openssl x509 -req -in req.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out "
                "cert.pem -days 2 && openssl pkcs12 -export -inkey key.pem -in cert.pem -certfile ca.pem -out "
                "signer.p12 -passout pass:" + password +
                " && gs -q -sDEVICE=jpeg -g16x8 -o blue.jpg -c '0 0 1 setrgbcolor clippath fill showpage'"),
            0);
  // An 8 by 4 half-transparent red PNG.
  ASSERT_EQ(AdpTestSupport::Run(
                "cd '" + dir +
                "' && python3 -c \"import zlib,struct\n"
                "def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
                "raw=b''.join(b'\\x00'+bytes([255,0,0,128]*8) for _ in range(4))\n"
                "open('red.png','wb').write(b'\\x89PNG\\r\\n\\x1a\\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',8,4,8,6,0,0,0))"
                "+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b''))\""),
            0);
  WriteFile(dir + "/pass.txt", password + "\n");
  WriteFile(dir + "/wrong.txt", "not-the-password\n");
  WriteFile(dir + "/blank.pdf", FieldBlankDocument());
  for (const char* image : {"red.png", "blue.jpg"}) {
    SCOPED_TRACE(image);
    const std::string out = dir + "/signed.pdf";
    std::string text;
    EXPECT_EQ(AdpTestSupport::Run("'" + FieldProbe() + "' form '" + dir + "/blank.pdf' '" + out +
                                      "' --incremental --sign 1 50,50,250,150 '" + dir + "/" + image + "' '" + dir +
                                      "/signer.p12' '" + dir + "/pass.txt'",
                                  &text, true),
              0)
        << text;
    EXPECT_EQ(text.find(password), std::string::npos);
    std::string report;
    ASSERT_TRUE(QpdfCheck(out, &report)) << report << text;
    AdpTestSupport::Run("pdfsig '" + out + "'", &report, true);
    EXPECT_NE(report.find("Signature is Valid."), std::string::npos) << report;
    EXPECT_NE(report.find("Certificate issuer isn't Trusted."), std::string::npos) << report;
    EXPECT_EQ(AdpTestSupport::ReadFile(out).find(password), std::string::npos);
    // The look holds the picture.
    AdpTestSupport::Run("'" + FieldProbe() + "' fields '" + out + "'", &report, true);
    EXPECT_NE(report.find("\"kind\":\"signature\""), std::string::npos) << report;
    AdpTestSupport::Run("qpdf --qdf --object-streams=disable '" + out + "' -", &report);
    EXPECT_NE(report.find("/Im0 Do"), std::string::npos);
  }
  const struct {
    std::string image, passFile, error;
  } refused[] = {
      {"blank.pdf", "pass.txt", "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"},
      {"missing.png", "pass.txt", "MUZ::ERR_FILE_OPEN"},
      {"red.png", "missing.txt", "MUZ::ERR_FILE_OPEN"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.image + " " + c.passFile);
    std::string text;
    EXPECT_NE(AdpTestSupport::Run("'" + FieldProbe() + "' form '" + dir + "/blank.pdf' '" + dir +
                                      "/refused.pdf' --incremental --sign 1 50,50,250,150 '" + dir + "/" + c.image +
                                      "' '" + dir + "/signer.p12' '" + dir + "/" + c.passFile + "'",
                                  &text, true),
              0);
    EXPECT_NE(text.find("\"op\":1,\"ok\":false,\"error\":\"" + c.error + "\""), std::string::npos) << text;
  }
  // A wrong password fails the save and is not printed.
  std::string text;
  EXPECT_NE(AdpTestSupport::Run("'" + FieldProbe() + "' form '" + dir + "/blank.pdf' '" + dir +
                                    "/wrong.pdf' --incremental --sign 1 50,50,250,150 '" + dir + "/red.png' '" + dir +
                                    "/signer.p12' '" + dir + "/wrong.txt'",
                                &text, true),
            0);
  EXPECT_EQ(text.find("not-the-password"), std::string::npos) << text;
}

// Random text, choice and radio edits on the LibreOffice form, each a step:
// all undone, the saved field objects read as in the original; all redone,
// as after the edits alone.
TEST(DalFieldProbe, RandomFieldEditsUndoneGiveTheObjectsBackAndRedoneTheEdits) {
  const std::string in = std::string(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf";
  const std::string dir = WorkDir("field-probe-undo");
  // The fields' objects (texts 4, 6, 10, 13, the combo box 14, the radio
  // group 8 with its widgets 7 and 9).
  const int objects[] = {4, 6, 7, 8, 9, 10, 13, 14};
  auto show = [](const std::string& path, int number) {
    std::string text;
    AdpTestSupport::Run("qpdf --show-object=" + std::to_string(number) + " '" + path + "'", &text, true);
    return text;
  };
  const char* texts[] = {"First Name", "Last Name", "Birthday", "First Name_2"};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string ops;
    const int count = 4 + static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i) {
      switch (random() % 3) {
      case 0:
        ops += std::string(" --set '") + texts[random() % 4] + "=edit " + std::to_string(random() % 1000) + "'";
        break;
      case 1:
        ops += " --select Nationality=" + std::to_string(random() % 4);
        break;
      default:
        // The group has NoToggleToOff: a button is turned on, never off.
        ops += " --check female on";
      }
    }
    std::string undo, redo;
    for (int i = 0; i < count; ++i) {
      undo += " --undo";
      redo += " --redo";
    }
    const std::string edited = dir + "/edited.pdf", undone = dir + "/undone.pdf", redone = dir + "/redone.pdf";
    std::string text;
    const std::string probe = "'" + FieldProbe() + "' form '" + in + "' ";
    ASSERT_EQ(AdpTestSupport::Run(probe + "'" + edited + "' --incremental" + ops, &text, true), 0) << ops << text;
    ASSERT_EQ(AdpTestSupport::Run(probe + "'" + undone + "' --incremental" + ops + undo, &text, true), 0) << text;
    ASSERT_EQ(AdpTestSupport::Run(probe + "'" + redone + "' --incremental" + ops + undo + redo, &text, true), 0)
        << text;
    bool changed = false;
    for (int number : objects) {
      SCOPED_TRACE(number);
      const std::string original = show(in, number);
      changed = changed || show(edited, number) != original;
      EXPECT_EQ(show(undone, number), original) << ops;
      EXPECT_EQ(show(redone, number), show(edited, number)) << ops;
    }
    EXPECT_TRUE(changed) << ops;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

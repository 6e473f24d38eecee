// The peers' view of our form fields: `cosprobe fields` agrees with qpdf's
// acroform listing on every corpus file and on files we changed with
// `cosprobe form` (checked boxes and radio buttons, reset, new and joined boxes, both ways of saving);
// every result passes qpdf --check, and undone steps leave the fields as read.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

std::string Probe() { return std::string(TOVI_BIN_DIR) + "/cosprobe"; }

void ExpectAgreesWithQpdf(const std::string& path, const std::string& password = "") {
  const std::string script = std::string(TOVI_SOURCE_DIR) + "/tests/tools/fields_check.py";
  std::string report;
  const int status = Run("python3 '" + script + "' '" + Probe() + "' '" + path + "'" +
                             (password.empty() ? "" : " " + password),
                         &report, true);
  EXPECT_EQ(status, 0) << path << "\n" << report;
}

std::string Fields(const std::string& path) {
  std::string out;
  Run("'" + Probe() + "' fields '" + path + "'", &out);
  return out;
}

TEST(DalFormProbe, CosprobeFieldsAgreesWithQpdfOnTheCorpus) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files)
    ExpectAgreesWithQpdf(path, path.find("password") != std::string::npos ? "openpassword" : "");
}

TEST(DalFormProbe, ChangedFormsPassQpdfReopenAndUndo) {
  const std::vector<std::string> files = CorpusFiles();
  auto find = [&files](const std::string& suffix) {
    for (const std::string& file : files)
      if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        return file;
    return std::string();
  };
  const std::string dir = WorkDir("form-probe");
  const struct {
    const char* file;
    const char* ops;
    const char* expect; // a piece of the fields listing afterwards
  } cases[] = {
      {"/010-pdflatex-forms/pdflatex-forms.pdf",
       "--check Check on --add-checkbox 1 100,100,120,120 Box --check Box on --join-checkbox Box 1 130,100,150,120",
       "\"full\":\"Box\""},
      {"/012-libreoffice-form/libreoffice-form.pdf", "--check gdpr on --check other on --reset gdpr",
       "\"full\":\"other\",\"partial\":\"other\",\"alternate\":\"other\",\"mapping\":\"other\",\"kind\":\"checkbox\","
       "\"FT\":\"/Btn\",\"Ff\":0,\"Q\":0,\"V\":\"/Yes\""},
      {"/012-libreoffice-form/libreoffice-form.pdf", "--check female on",
       "\"V\":\"/1\",\"DV\":\"/Off\",\"page\":1,\"rect\":[57.799,649.44,68.851,660.488],\"F\":4,\"AS\":\"/1\","
       "\"states\":[\"1\",\"Off\"],\"checked\":true"},
      {"/012-libreoffice-form/libreoffice-form.pdf", "--check gdpr on --reset-all",
       "\"V\":null,\"DV\":\"/Off\",\"page\":1,\"rect\":[57.799,555.59,68.851,566.638],\"F\":4,\"AS\":\"/Off\""},
  };
  for (const auto& c : cases) {
    const std::string in = find(c.file);
    ASSERT_FALSE(in.empty()) << c.file;
    for (const char* way : {"--full", "--incremental"}) {
      SCOPED_TRACE(std::string(c.file) + " " + c.ops + " " + way);
      const std::string out = dir + "/out.pdf";
      std::string text;
      ASSERT_EQ(AdpTestSupport::Run("'" + Probe() + "' form '" + in + "' '" + out + "' " + way + " " + c.ops, &text, true), 0) << text;
      std::string report;
      EXPECT_TRUE(QpdfCheck(out, &report)) << report;
      ExpectAgreesWithQpdf(out);
      EXPECT_NE(Fields(out).find(c.expect), std::string::npos) << Fields(out);
      // Every step undone: the fields read as in the original.
      std::string undo;
      for (const char* op = c.ops; *op; ++op)
        if (op[0] == '-' && op[1] == '-')
          undo += " --undo";
      ASSERT_EQ(AdpTestSupport::Run("'" + Probe() + "' form '" + in + "' '" + out + "' " + way + " " + c.ops + undo, &text, true), 0)
          << text;
      EXPECT_TRUE(QpdfCheck(out, &report)) << report;
      EXPECT_EQ(Fields(out), Fields(in));
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

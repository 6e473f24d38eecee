// `cosprobe form` setting text and choice values and adding text, choice and
// signature fields, on corpus forms and a blank document, saved both ways:
// every result passes qpdf --check, `cosprobe fields` agrees with qpdf, and
// qpdf reads the values we set.
#include "tests/pdf/dal/FieldTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

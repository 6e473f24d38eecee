// A text field without a stored look is drawn from its value without the
// look's content being written out and read back: every pixel equals the
// look drawn from the stream built for the same value, for each layout the
// field builder has (plain, aligned, multi-line, comb, password, framed,
// turned, auto-sized, empty), and a changed value is drawn as the new one.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/forms/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string OneFieldPage(const std::string& widgetKeys) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DA (/Helv 10 Tf 0 g) "
           "/DR << /Font << /Helv 5 0 R >> >> >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 /P 3 0 R /T (f) " + widgetKeys + " >>");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return b.Build();
}

std::shared_ptr<DAL::Text> OnlyField(const DAL::Document& document) {
  std::vector<std::shared_ptr<DAL::FormField>> fields;
  document.GetPage(1)->GetFormFields(fields);
  return fields.empty() ? nullptr : std::dynamic_pointer_cast<DAL::Text>(fields[0]);
}

// The normal look over the field's rectangle at 2.5 pixels a point, RGBA.
std::vector<uint8_t> Look(const DAL::Text& field) {
  const RectAltUS rect = field.GetRect();
  const uint32_t w = static_cast<uint32_t>(2.5 * (rect.x2 - rect.x1) + 0.5);
  const uint32_t h = static_cast<uint32_t>(2.5 * (rect.y2 - rect.y1) + 0.5);
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  field.Render(DAL::FormField::Normal, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true, -int32_t(w * 4), rect, {});
  return pixels;
}

size_t Inked(const std::vector<uint8_t>& rgba) {
  size_t n = 0;
  for (size_t i = 3; i < rgba.size(); i += 4)
    n += rgba[i] > 0;
  return n;
}

struct LookCase {
  const char* name;
  std::string keys;
  bool inked; // the value shows ink (an empty value with no frame shows none)
};

TEST(TextFieldValueLook, DrawnFromTheValueItIsTheLookOfTheStreamBuiltForIt) {
  const std::string rect = "/Rect [10 10 150 40] ";
  const std::vector<LookCase> cases = {
      {"plain", rect + "/V (Value 12.5) /DA (/Helv 12 Tf 0 g)", true},
      {"centred", rect + "/Q 1 /V (Mid) /DA (/Helv 11 Tf 0 0 1 rg)", true},
      {"right", rect + "/Q 2 /V (Right side) /DA (/Helv 9 Tf 1 0 0 rg)", true},
      {"multi-line", "/Rect [10 10 90 90] /Ff 4096 /V (one two three four five six seven eight nine ten) "
                     "/DA (/Helv 10 Tf 0 g)",
       true},
      {"comb", rect + "/Ff 16777216 /MaxLen 6 /V (123456) /DA (/Helv 12 Tf 0 g)", true},
      {"password", rect + "/Ff 8192 /V (secret) /DA (/Helv 12 Tf 0 g)", true},
      {"framed", rect + "/V (Framed) /DA (/Helv 12 Tf 0 g) /MK << /BC [1 0 0] /BG [0.9 0.9 1] >> "
                        "/BS << /W 2 /S /D /D [3 1] >>",
       true},
      {"turned", "/Rect [10 10 40 150] /V (Turned) /DA (/Helv 12 Tf 0 g) /MK << /R 90 /BC [0 0 0] >>", true},
      {"auto size", rect + "/V (Auto sized words) /DA (/Helv 0 Tf 0 g)", true},
      {"gray text", rect + "/V (Gray) /DA (0.5 g /Helv 12 Tf)", true},
      {"empty", rect + "/V () /DA (/Helv 12 Tf 0 g)", false},
      {"empty framed", rect + "/DA (/Helv 12 Tf 0 g) /MK << /BC [0 0 1] /BG [1 1 0] >>", true},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OneFieldPage(c.keys), path);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto field = OnlyField(*document);
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->GetAppStm(DAL::FormField::Normal).IsEmpty()) << "drawn from the value";
    const std::vector<uint8_t> fromValue = Look(*field);
    EXPECT_EQ(c.inked, Inked(fromValue) > 20) << Inked(fromValue);
    field->BuildAppStms(field->GetText());
    ASSERT_FALSE(field->GetAppStm(DAL::FormField::Normal).IsEmpty()) << "now drawn from the stream's text";
    EXPECT_EQ(fromValue, Look(*field));
  }
}

TEST(TextFieldValueLook, ANewValueIsDrawnAsTheNewValue) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OneFieldPage("/Rect [10 10 150 40] /V (First) /DA (/Helv 12 Tf 0 g)"), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto field = OnlyField(*document);
  ASSERT_TRUE(field);
  const std::vector<uint8_t> first = Look(*field);
  EXPECT_EQ(first, Look(*field)) << "the same value draws the same pixels";
  field->SetText(u"Second value");
  // The value is written with its look; a fresh document of the same keys
  // but no look draws the new value from its value alone.
  const std::vector<uint8_t> stored = Look(*field);
  EXPECT_NE(first, stored);
  const DAL::Document::Ptr other =
      OpenDocument(OneFieldPage("/Rect [10 10 150 40] /V (Second value) /DA (/Helv 12 Tf 0 g)"), path);
  DAL::Core::AutoLock otherLock(other->GetCore());
  const auto fresh = OnlyField(*other);
  ASSERT_TRUE(fresh);
  ASSERT_TRUE(fresh->GetAppStm(DAL::FormField::Normal).IsEmpty());
  EXPECT_EQ(stored, Look(*fresh));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Fields of one document drawn one after another share what their looks read
// (the font of a default-appearance string, the operators of a frame): each
// look is still the look the field has drawn alone in a document of its own,
// whatever was drawn before it, and a change of the document is seen by the
// next look even where the field's own entries stay the same.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/forms/FormField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A page of one text field per entry of widgets (its own keys after /T),
// the form's /DR naming Helvetica as Helv and Courier as Cour.
std::string FieldsPage(const std::vector<std::string>& widgets) {
  PdfBuilder b;
  std::string refs;
  for (size_t i = 0; i < widgets.size(); ++i)
    refs += std::to_string(10 + i) + " 0 R ";
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs +
               "] /DA (/Helv 10 Tf 0 g) /DR 7 0 R >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + refs + "] >>");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(6, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  b.Add(7, "<< /Font << /Helv 5 0 R /Cour 6 0 R >> >>");
  for (size_t i = 0; i < widgets.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), "<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 /P 3 0 R /T (f" +
                                               std::to_string(i) + ") " + widgets[i] + " >>");
  return b.Build();
}

std::vector<std::shared_ptr<DAL::FormField>> Fields(const DAL::Document& document) {
  std::vector<std::shared_ptr<DAL::FormField>> fields;
  document.GetPage(1)->GetFormFields(fields);
  return fields;
}

// The normal look over the field's rectangle at 2 pixels a point, RGBA.
std::vector<uint8_t> Look(const DAL::FormField& field) {
  const RectAltUS rect = field.GetRect();
  const uint32_t w = static_cast<uint32_t>(2 * (rect.x2 - rect.x1) + 0.5);
  const uint32_t h = static_cast<uint32_t>(2 * (rect.y2 - rect.y1) + 0.5);
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  field.Render(DAL::FormField::Normal, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true, -int32_t(w * 4), rect, {});
  return pixels;
}

// The look of a field alone in a document of its own.
std::vector<uint8_t> LookAlone(const std::string& keys) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsPage({keys}), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = Fields(*document);
  return fields.empty() ? std::vector<uint8_t>() : Look(*fields[0]);
}

TEST(FieldLooksOfOneDocument, EachFieldDrawnInTurnLooksAsItDoesAlone) {
  const std::string frame = "/MK << /BC [1 0 0] /BG [0.9 0.9 1] >> /BS << /W 2 /S /D /D [3 1] >>";
  // Same string and frame, then each differing in one of them, then the
  // first kind again after the others.
  const std::vector<std::string> widgets = {
      "/Rect [10 10 90 40] /V (One) /DA (/Helv 12 Tf 0 g) " + frame,
      "/Rect [100 10 180 40] /V (Two) /DA (/Helv 12 Tf 0 g) " + frame,
      "/Rect [10 50 90 80] /V (Three) /DA (/Cour 12 Tf 0 0 1 rg) " + frame,
      "/Rect [100 50 180 80] /V (Four) /DA (/Helv 12 Tf 0 g) /MK << /BC [0 0 1] >>",
      "/Rect [10 90 90 120] /V (Five) /DA (/Helv 12 Tf 0 g)",
      "/Rect [100 90 140 170] /V (Six) /DA (/Helv 12 Tf 0 g) /MK << /R 90 /BC [0 0 0] >>",
      "/Rect [10 130 90 160] /V (Seven) /DA (/Helv 12 Tf 0 g) " + frame,
  };
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsPage(widgets), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = Fields(*document);
  ASSERT_EQ(widgets.size(), fields.size());
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < fields.size(); ++i) {
      SCOPED_TRACE(widgets[i]);
      SCOPED_TRACE(round);
      const std::vector<uint8_t> look = Look(*fields[i]);
      ASSERT_FALSE(look.empty());
      EXPECT_EQ(LookAlone(widgets[i]), look);
    }
  EXPECT_NE(Look(*fields[0]), Look(*fields[2])) << "another font and colour show";
}

TEST(FieldLooksOfOneDocument, AChangedFormFontIsSeenByTheNextLookOfTheSameString) {
  const std::string keys = "/Rect [10 10 150 40] /V (Mmm iii) /DA (/Helv 12 Tf 0 g)";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldsPage({keys}), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = Fields(*document);
  ASSERT_EQ(1u, fields.size());
  const std::vector<uint8_t> helvetica = Look(*fields[0]);
  EXPECT_EQ(helvetica, Look(*fields[0]));
  // The same /DA now names Courier: only the form's resources changed.
  auto catalog = document->GetCore()->GetCatalog();
  ASSERT_FALSE(catalog->AcroForm.IsEmpty());
  auto resources = catalog->AcroForm->DR;
  ASSERT_FALSE(resources.IsEmpty());
  resources.MarkModified();
  resources->Font.items["Helv"] = resources->Font.items["Cour"];
  const std::vector<uint8_t> courier = Look(*fields[0]);
  EXPECT_NE(helvetica, courier);
  EXPECT_EQ(LookAlone("/Rect [10 10 150 40] /V (Mmm iii) /DA (/Cour 12 Tf 0 g)"), courier);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

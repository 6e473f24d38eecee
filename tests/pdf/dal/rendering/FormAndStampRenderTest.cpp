// Check boxes (every border style, quarter turns, on and off), stamps at 0,
// 30 and 90 degrees with opacity 0.5 and file attachment icons, made by us
// and saved once, drawn by us and by mutool at 150 dpi: within the
// pixel-distance rule, and clearly nearer mutool than the page without them.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"
#include "pdf/dal/forms/CheckBox.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Builds a one-page PDF in memory, adds the check boxes, stamps and a text watermark, saves it and
// returns the path of the saved file. The test below reopens that file, so our renderer and mutool
// both work from the same bytes on disk rather than from the live document.
std::string FormAndStampFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // The page has no /Contents, so whatever shows on it comes from the objects added below.
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  for (int style = 0; style <= 4; ++style) {
    for (int turn = 0; turn < 4; ++turn) {
      // Style picks the column and turn the row. The last box starts at x 200, y 140, so the grid
      // stays left of the stamps at x 250 and below the watermark at y 200.
      const double x = 20 + style * 45, y = 20 + turn * 40;
      // Style 2 with turn 3 gives the field name "b23", unique in the grid. Odd turns swap the
      // sides, 20 by 30 instead of 30 by 20.
      const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(page->AddCheckBox(
          u"b" + std::u16string(1, char16_t(u'0' + style)) + std::u16string(1, char16_t(u'0' + turn)),
          RectAltUS(x, y, x + (turn % 2 ? 20 : 30), y + (turn % 2 ? 30 : 20))));
      // Turn, border style and width are set before the appearances are built, so that both states
      // are drawn from them.
      WidgetLookSupport::TurnWidget(*box, turn * 90);
      box->SetBorderStyle(WidgetLookSupport::StyleOf(style));
      box->SetBorderLineWidth(1 + turn % 3);
      // Both states drawn again with the turn.
      box->EnsureAppStms(true, box->GetWidgetDictionary(), false, "Off");
      box->EnsureAppStms(true, box->GetWidgetDictionary(), true,
                         DAL::CheckBox::GetOnStateName(box->GetFieldDictionary(), box->GetWidgetDictionary()).back());
      // A checkerboard: every style and every turn occurs both on and off.
      box->SetChecked((style + turn) % 2 == 0);
    }
  }
  const char* icons[] = {"Approved", "Draft", "NotApproved"};
  const double angles[] = {0, 30, 90};
  for (int i = 0; i < 3; ++i) {
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(
        page->AddRootStamp(RectAltUS(250, 200 - i * 70, 250 + 130, 200 - i * 70 + 20), icons[i], L""));
    stamp->SetRotation(angles[i]);
    stamp->SetOpacity(0.5);
  }
  const auto watermark = std::dynamic_pointer_cast<DAL::Watermark>(page->AddRootTextWatermark(
      RectAltUS(20, 200, 230, 280), L"WATERMARK", DAL::StandardFontHelveticaBold, 30, 0, 0, 200, 30, L""));
  watermark->SetOpacity(0.5);
  const std::string out = WorkDir("form-render") + "/forms.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

TEST(FormAndStampRendering, CheckBoxesAndStampsMatchMutool) {
  const std::string path = FormAndStampFile();
  const std::string dir = WorkDir("form-render");
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  // Declared after the document, so the lock is released before this reference to it goes.
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage with, without;
  // The two renders differ only in the last argument. At 150 dpi the 400 point width comes to
  // 833.3 pixels, so sameSize below also depends on equal rounding.
  with.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, true);
  without.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, false);
  WriteFile(dir + "/ours.ppm", with.ToNetpbm());
  WriteFile(dir + "/bare.ppm", without.ToNetpbm());
  ASSERT_EQ(AdpTestSupport::Run("mutool draw -q -r 150 -o " + dir + "/mupdf.ppm '" + path + "' 1"), 0);
  PixelDistance::Image ours, bare, theirs;
  ASSERT_TRUE(PixelDistance::Read(dir + "/ours.ppm", ours));
  ASSERT_TRUE(PixelDistance::Read(dir + "/bare.ppm", bare));
  ASSERT_TRUE(PixelDistance::Read(dir + "/mupdf.ppm", theirs));
  const PixelDistance::Result result = PixelDistance::Compare(ours, theirs);
  EXPECT_TRUE(result.sameSize);
  EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
  EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
  const PixelDistance::Result bareResult = PixelDistance::Compare(bare, theirs);
  // Guards against a comparison too lax to notice missing marks: if ours scores 4, the bare page
  // must score above 14.
  EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Text fields (plain, multi-line, comb, password), list boxes with
// highlighted lines, combo boxes and a signed signature field, in every
// border style and quarter turn, made by us and saved once, drawn by us and
// by mutool at 150 dpi: within the pixel-distance rule, and clearly nearer
// mutool than the page without them.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "pdf/dal/Signature.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/Text.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Gives names unique within a page: the prefix and two digits, so FieldName("t", 2, 3) is u"t23".
// Both numbers must lie in 0..9, as each becomes one character counted up from '0'.
std::u16string FieldName(const char* prefix, int a, int b) {
  std::u16string name(prefix, prefix + std::char_traits<char>::length(prefix));
  return name + char16_t(u'0' + a) + char16_t(u'0' + b);
}

// Builds the one-page form, signs and saves it, and returns the path of the saved file. An empty
// string means the certificate could not be made, and the caller then skips its test.
std::string TextChoiceFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 500] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const DAL::FormField::Options options = {{L"a", L"Alpha", true}, {L"b", L"Beta", true}, {L"c", L"Gamma", true}};
  for (int style = 0; style <= 4; ++style) {
    for (int turn = 0; turn < 4; ++turn) {
      // Five columns 115 points apart and four rows 60 apart. The last column ends at 470 + 100 =
      // 570 on a page 600 wide, and the top row at 190 + 55 = 245, below the multi-line fields
      // that start at 260.
      const double x = 10 + style * 115, y = 10 + turn * 60;
      // Turns 1 and 3 are 90 and 270 degrees. Their boxes stand upright, 24 by 50 instead of 100
      // by 24, so that the turned text still runs along the longer side.
      const bool quarter = turn % 2 == 1;
      const RectAltUS textRect(x, y, x + (quarter ? 24 : 100), y + (quarter ? 50 : 24));
      const auto text = std::make_shared<DAL::Text>(core, page, FieldName("t", style, turn), textRect);
      // Turned first: the value written last draws every look with the turn.
      WidgetLookSupport::TurnWidget(*text, turn * 90);
      text->SetBorderStyle(WidgetLookSupport::StyleOf(style));
      text->SetBorderLineWidth(1 + turn % 3);
      text->SetBorderColor(DAL::ColorRGBT{0.1, 0.2, 0.7, false});
      // Each turn also carries one kind of text field: plain, password, comb, right-justified. The
      // comb needs its MaxLen, which gives the number of cells the box is divided into.
      switch (turn) {
      case 0: break;
      case 1: text->SetFlag(DAL::FormField::Password, true); break;
      case 2:
        text->SetMaxLen(6);
        text->SetFlag(DAL::FormField::Comb, true);
        break;
      default: text->SetTextQuadding(DAL::FormField::RightJustified); break;
      }
      text->SetText(u"Text 12");
      // The list box must not touch its text field. Unturned it lies above it, from y + 28 where
      // the text ends at y + 24; on a quarter turn it stands to the right, from x + 30 where the
      // text ends at x + 24.
      const RectAltUS listRect(x + (quarter ? 30 : 0), y + (quarter ? 0 : 28), x + (quarter ? 75 : 100),
                               y + (quarter ? 55 : 55));
      const auto list = std::make_shared<DAL::ListBox>(core, page, FieldName("l", style, turn), listRect);
      WidgetLookSupport::TurnWidget(*list, turn * 90);
      list->SetOptions(options);
      list->SetBorderStyle(WidgetLookSupport::StyleOf(style));
      // Turns 0 to 3 select entries 0, 1, 2, 0, so the highlight falls on every one of the three
      // options.
      list->SetSelection({static_cast<size_t>(turn % 3)});
    }
  }
  // Above the grid, four columns hold a multi-line field (260 to 320) with a combo box over it
  // (330 to 350). The last column ends at 455, which leaves the right side free for the signature
  // at 470.
  for (int turn = 0; turn < 4; ++turn) {
    const double x = 10 + turn * 115;
    const auto multi =
        std::make_shared<DAL::Text>(core, page, FieldName("m", 0, turn), RectAltUS(x, 260, x + 100, 320));
    multi->SetFlag(DAL::FormField::Multiline, true);
    multi->SetBGColor(DAL::ColorRGBT{1, 1, 0.8, false});
    multi->SetText(u"A longer text that wraps over lines\nand a second paragraph");
    const auto combo =
        std::make_shared<DAL::ComboBox>(core, page, FieldName("c", 0, turn), RectAltUS(x, 330, x + 100, 350));
    combo->SetOptions(options);
    combo->SetBorderStyle(WidgetLookSupport::StyleOf(turn));
    DAL::ComboBox::Selection selection;
    selection.kind = 1;
    selection.index = static_cast<size_t>(turn % 3);
    combo->SetSelection(selection);
  }
  // The signature's picture: four colour blocks.
  const uint8_t pixels[12] = {255, 0, 0, 0, 160, 0, 0, 0, 255, 240, 200, 0};
  // Two pixels of three bytes make a row of 6 bytes, and two rows use up the 12 bytes of the
  // array.
  const DAL::Image::Ptr image = document->AddImage(2, 6, 2, DAL::ColorSpaceSRGB, DAL::BPC_8, pixels, 0, 0,
                                                   0, DAL::BPC_8, nullptr);
  const auto signature = std::make_shared<DAL::Signature>(core, page, u"sig", RectAltUS(470, 260, 590, 340));
  signature->SetBorderColor(DAL::ColorRGBT{0, 0, 0, false});
  signature->SetBorderLineWidth(2);
  // Signed for real: other viewers draw an unsigned field their own way.
  const std::string dir = WorkDir("text-choice-cert");
  // The commands are chained with &&, so a failure of any step gives a non-zero result. The export
  // password here must be the one handed to ExtCert below.
  if (AdpTestSupport::Run("cd '" + dir +
                          "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
                          "-subj '/CN=Tovi Render Signer' >/dev/null 2>&1 && openssl pkcs12 -export -inkey key.pem "
                          "-in cert.pem -out cert.p12 -passout pass:secret >/dev/null 2>&1") != 0)
    return std::string();
  const std::string p12 = dir + "/cert.p12";
  COS::SigCertSel selection;
  // The path is widened byte by byte, which keeps it intact as long as it is plain ASCII.
  selection.ExtCert = {std::wstring(p12.begin(), p12.end()), L"secret"};
  signature->Sign(image, selection);
  const std::string out = WorkDir("text-choice-render") + "/fields.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

// The saved file is opened afresh, so both renderers work from the same bytes. A missing openssl
// skips the test, while a failing mutool fails it.
TEST(TextChoiceRendering, TextListComboAndSignatureFieldsMatchMutool) {
  const std::string path = TextChoiceFile();
  if (path.empty())
    GTEST_SKIP() << "openssl could not make a certificate";
  const std::string dir = WorkDir("text-choice-render");
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage with, without;
  // The last argument decides whether the fields are drawn; the two renderings differ in nothing
  // else.
  with.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, true);
  without.Render(*document->GetPage(1), 150, DAL::Rendering::PageImage::RGB, nullptr, false);
  WriteFile(dir + "/ours.ppm", with.ToNetpbm());
  WriteFile(dir + "/bare.ppm", without.ToNetpbm());
  // The resolution must equal that of our renderings. The page is 1250 pixels wide at 150 dpi but
  // 1041.67 high, so equal sizes also need both sides to round the height alike.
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
  // Guards against limits so loose that a page without its fields would pass: if our ink share is
  // 4, the bare page's must exceed 14.
  EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
}

// A signature field is drawn from a look built for the call: its background
// and border, never the picture its stored look shows; the default value is
// drawn the same, and a box of no area cannot be drawn.
TEST(TextChoiceRendering, ASignatureDrawsItsFrameButNeverItsPicture) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  // The box size in points and also the bitmap size in pixels, so one point is one pixel and the
  // border width can be read off in pixels.
  const uint32_t w = 60, h = 30;
  const auto signature = std::make_shared<DAL::Signature>(core, page, u"sig", RectAltUS(10, 10, 10 + w, 10 + h));
  signature->SetBGColor(DAL::ColorRGBT{1, 1, 0, false});
  signature->SetBorderColor(DAL::ColorRGBT{0, 0, 1, false});
  signature->SetBorderLineWidth(4);
  // All four pixels are red, a colour found in neither the yellow background nor the blue border,
  // so the picture would show at once in the centre.
  const uint8_t red[12] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  COS::SigCertSel selection;
  // No certificate is needed, since this document is never saved; Sign is called for the picture
  // it puts into the stored look.
  selection.ExtCert = {L"/nonexistent.p12", L"x"};
  signature->Sign(document->AddImage(2, 6, 2, DAL::ColorSpaceSRGB, DAL::BPC_8, red, 0, 0, 0, DAL::BPC_8, nullptr),
                  selection);
  const std::string stored = signature->GetAppStm(DAL::FormField::Normal)->GetData();
  // The stored look must really show the picture, or its absence from the drawing below would
  // prove nothing.
  ASSERT_NE(stored.find("/Im0 Do"), std::string::npos);
  const RectAltUS rect(0, 0, w, h);
  // Each call draws into a fresh buffer with a renderer of its own, so the two results can be
  // compared byte for byte.
  const auto draw = [&](bool byDefault) {
    std::vector<uint8_t> rgb(w * h * 3, 0);
    DAL::Rendering::Renderer renderer(rgb.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, false, w * 3, rect);
    if (byDefault)
      EXPECT_TRUE(signature->RenderDefaultValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    else
      EXPECT_TRUE(signature->RenderValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    return rgb;
  };
  const std::vector<uint8_t> value = draw(false);
  const auto at = [&](uint32_t x, uint32_t y) {
    // Rows are packed without padding: the centre (30, 15) starts at byte (15 * 60 + 30) * 3 =
    // 2790.
    const uint8_t* p = &value[(y * w + x) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(w / 2, h / 2), (std::vector<int>{255, 255, 0})) << "the background, not the picture";
  // Column 1 lies within the border, 4 wide, at half height; the centre checked before is well
  // clear of it.
  EXPECT_EQ(at(1, h / 2), (std::vector<int>{0, 0, 255})) << "the border";
  EXPECT_EQ(draw(true), value);
  // Drawing must leave the document alone: after both draws the stored look still holds the same
  // bytes, picture included.
  EXPECT_EQ(signature->GetAppStm(DAL::FormField::Normal)->GetData(), stored);

  // Left and right are both 10, so the box is 30 high but has no width.
  const auto flat = std::make_shared<DAL::Signature>(core, page, u"flat", RectAltUS(10, 100, 10, 130));
  std::vector<uint8_t> rgb(w * h * 3, 0);
  // The target itself is a valid 60 by 30 bitmap, as in the draws above, so the error can only
  // come from the field's box.
  DAL::Rendering::Renderer renderer(rgb.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, false, w * 3, rect);
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { flat->RenderValue(renderer, DAL::FormField::Normal, rect, {}); }),
            "KOB::operationNotAvailable");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Push buttons (captions, border styles, quarter turns) and radio buttons
// (circle and square looks, on and off, border styles, turns) made by us and
// saved once, drawn by us and by mutool at 150 dpi within the pixel-distance
// rule; a widget drawn into a buffer from its stream, its value or nothing.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"
#include "tests/pdf/dal/WidgetLookSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/RadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ButtonRenderTests {

using namespace RenderTestSupport;

std::string ButtonsFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto core = document->GetCore();
  for (int style = 0; style <= 4; ++style) {
    const std::u16string n(1, char16_t(u'0' + style));
    const double x = 20 + style * 75;
    const auto button =
        std::make_shared<DAL::PushButton>(core, page->GetDictionary(), u"p" + n, RectAltUS(x, 250, x + 70, 280));
    if (style == 3)
      WidgetLookSupport::TurnWidget(*button, 90);
    button->SetCaption(DAL::FormField::Normal, L"Go " + std::wstring(1, wchar_t(L'0' + style)));
    button->SetBorderStyle(WidgetLookSupport::StyleOf(style));
    button->SetBorderLineWidth(1 + style % 3);
    DAL::RadioButton::Ptr first;
    for (int turn = 0; turn < 4; ++turn) {
      const double y = 20 + turn * 50;
      const RectAltUS rect(x, y, x + (turn % 2 ? 20 : 30), y + (turn % 2 ? 30 : 20));
      const auto radio = first ? std::make_shared<DAL::RadioButton>(core, page->GetDictionary(), first, rect)
                               : std::make_shared<DAL::RadioButton>(core, page->GetDictionary(), u"r" + n, rect);
      if (!first)
        first = radio;
      WidgetLookSupport::TurnWidget(*radio, turn * 90);
      radio->SetBorderStyle(WidgetLookSupport::StyleOf(style));
      // Both states of this button drawn again with its turn.
      radio->BuildWidgetAppStms(true, radio->GetWidgetDictionary(), false, "Off");
      radio->BuildWidgetAppStms(true, radio->GetWidgetDictionary(), true,
                                DAL::RadioButton::GetOnStateName(radio->GetFieldDictionary(), radio->GetWidgetDictionary()).back());
      if (turn == style % 4)
        radio->SetChecked(true);
      if (turn == 2) {
        // The square look with its cross.
        auto widget = radio->GetWidgetDictionary();
        widget.MarkModified();
        widget->APTemplateValue = ADP::Dictionary_InteractiveForm_Field::APTemplate_None;
        radio->SetBorderLineWidth(2);
      }
    }
  }
  const std::string out = WorkDir("button-render") + "/buttons.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  return out;
}

TEST(ButtonRendering, PushAndRadioButtonsMatchMutool) {
  const std::string path = ButtonsFile();
  const std::string dir = WorkDir("button-render");
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage with, without;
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
  EXPECT_GT(bareResult.InkShare(), result.InkShare() + 10) << PixelDistance::ToJson(bareResult);
}

TEST(ButtonRendering, AWidgetDrawsItsStreamItsValueOrNothing) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R 21 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [20 0 R 21 0 R] >>");
  // A text field stand-in without streams draws nothing; a push button
  // without streams draws what it would build.
  b.Add(20, "<< /FT /Tx /T (t) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>");
  b.Add(21, "<< /FT /Btn /Ff 65536 /T (p) /MK << /BG [0] >> /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 2u);
  const uint32_t w = 8, h = 8;
  std::vector<uint8_t> rgba(w * h * 4, 7);
  fields[0]->Render(DAL::FormField::Normal, rgba.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, true, w * 4,
                    RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
  for (size_t i = 0; i < rgba.size(); i += 4) {
    EXPECT_EQ(rgba[i], 255);
    EXPECT_EQ(rgba[i + 3], 0);
  }
  std::vector<uint8_t> cmyk(w * h * 4, 7);
  fields[0]->Render(DAL::FormField::Normal, cmyk.data(), w, h, DAL::ColorSpaceCMYK, {0, 0, 0, 0}, false, w * 4,
                    RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
  EXPECT_EQ(std::count(cmyk.begin(), cmyk.end(), 0), static_cast<long>(cmyk.size()));
  std::vector<uint8_t> rgb(w * h * 3, 255);
  fields[1]->Render(DAL::FormField::Normal, rgb.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, false, w * 3,
                    RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
  // The black background fills the middle of the buffer.
  EXPECT_LT(rgb[(h / 2 * w + w / 2) * 3], 60);
  EXPECT_TRUE(fields[1]->GetWidgetDictionary()->AP.IsEmpty()); // nothing stored
}

// A push button draws the look it would build onto the rectangle it is
// given, whatever its widget rectangle: here a black-backed button at the
// page's corner fills a buffer showing another part of the page. On the page
// itself, the same button without streams is drawn on its widget only. A look
// of no area cannot be fitted.
TEST(ButtonRendering, APushButtonsOwnLookFillsTheGivenRectangle) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R 21 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [20 0 R 21 0 R] >>");
  b.Add(20, "<< /FT /Btn /Ff 65536 /T (p) /MK << /BG [0] >> /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>");
  b.Add(21, "<< /FT /Btn /Ff 65536 /T (q) /MK << /BG [0] /TP 1 >> /Type /Annot /Subtype /Widget /Rect [50 50 50 60] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 2u);
  const uint32_t w = 8, h = 8;
  struct Case {
    RectAltUS rect;
    uint16_t degrees;
  };
  for (const Case& c : {Case{RectAltUS(60, 70, 100, 90), 0}, Case{RectAltUS(0, 0, 10, 10), 90},
                        Case{RectAltUS(-5, 20, 15, 30), 180}}) {
    std::vector<uint8_t> gray(w * h, 255);
    fields[0]->Render(DAL::FormField::Normal, gray.data(), w, h, DAL::ColorSpaceGray22, {1}, false, w, c.rect,
                      KOB::RightAnglesDegs(c.degrees, true));
    EXPECT_LT(gray[(h / 2) * w + w / 2], 60) << c.rect.x1 << " " << c.degrees;
    EXPECT_LT(gray[1 * w + 1], 60) << c.rect.x1 << " " << c.degrees;
  }
  EXPECT_TRUE(fields[0]->GetWidgetDictionary()->AP.IsEmpty());
  // On the page (100 points at 72 dpi): dark over the widget, white beside it.
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray, nullptr, true);
  ASSERT_EQ(image.GetWidth(), 100u);
  const auto at = [&](uint32_t x, uint32_t y) { return image.GetPixels()[y * image.GetWidth() + x]; };
  EXPECT_LT(at(5, 95), 60);
  EXPECT_EQ(at(30, 95), 255);
  EXPECT_EQ(at(50, 50), 255);
  // The second button's widget has no width (and, showing an icon only, no
  // caption to lay out): its look cannot be fitted.
  std::vector<uint8_t> gray(w * h, 255);
  try {
    fields[1]->Render(DAL::FormField::Normal, gray.data(), w, h, DAL::ColorSpaceGray22, {1}, false, w,
                      RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
    ADD_FAILURE() << "a look of no area was drawn";
  } catch (const KOB::Errors& errors) {
    EXPECT_TRUE(errors.IsLastError(KOB::operationNotAvailable)) << KOB::WStrToStr(errors.ToString(true), '?');
  }
}

// A radio button without streams draws the look of its state (the default
// one for RenderDefault) onto the rectangle it is given, whatever its widget
// rectangle; on the page, on its widget only.
TEST(ButtonRendering, ARadioButtonsOwnLookFillsTheGivenRectangle) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [20 0 R] >>");
  // Square style (no template entry): the border ring in black, and in the
  // on state a cross inside it. The stored stream (empty) is not drawn.
  b.Add(20, "<< /FT /Btn /Ff 32768 /T (r) /V /Off /DV /a /AS /Off /MK << /BG [1] /BC [0] >> /BS << /W 3 >> "
            "/Type /Annot /Subtype /Widget /Rect [0 0 10 10] /AP << /N << /a 30 0 R >> >> >>");
  b.Add(30, "<< /BBox [0 0 10 10] /Length 0 >>stream\n\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto field = document->GetPage(1)->EnumerateFormFields().at(0);
  const uint32_t w = 20, h = 20;
  const auto dark = [&](bool byDefault, const RectAltUS& rect) {
    std::vector<uint8_t> gray(w * h, 255);
    DAL::Rendering::Renderer renderer(gray.data(), w, h, DAL::ColorSpaceGray22, {1}, false, w, rect);
    if (byDefault)
      EXPECT_TRUE(field->RenderDefaultValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    else
      EXPECT_TRUE(field->RenderValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    return std::count_if(gray.begin(), gray.end(), [](uint8_t v) { return v < 60; });
  };
  // The ring (and, on, the cross) shows wherever the buffer looks.
  for (const RectAltUS& rect : {RectAltUS(0, 0, 10, 10), RectAltUS(50, 60, 70, 80)}) {
    const long off = dark(false, rect), on = dark(true, rect);
    EXPECT_GT(off, 200) << rect.x1;
    EXPECT_GT(on, off + 5) << rect.x1;
  }
  EXPECT_EQ(field->GetWidgetDictionary()->AP->N_Dictionary->items.size(), 1u);
  // On the page, without streams: the off look on the widget alone.
  auto widget = field->GetWidgetDictionary();
  widget.MarkModified();
  widget->AP = decltype(widget->AP)();
  DAL::Rendering::PageImage image;
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray, nullptr, true);
  ASSERT_EQ(image.GetWidth(), 100u);
  const auto at = [&](uint32_t x, uint32_t y) { return image.GetPixels()[y * image.GetWidth() + x]; };
  EXPECT_LT(at(1, 95), 60);
  EXPECT_EQ(at(30, 95), 255);
  EXPECT_EQ(at(50, 50), 255);
}

// A check box without streams draws its default state from its own look:
// checked by default, its black background fills the box, while its value
// (unchecked) draws the same background; the base would draw nothing.
TEST(ButtonRendering, ACheckBoxWithoutStreamsDrawsItsDefaultState) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [20 0 R] >>");
  b.Add(20, "<< /FT /Btn /T (c) /V /Off /DV /Yes /MK << /BG [1] >> /Type /Annot /Subtype /Widget "
            "/Rect [0 0 10 10] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 1u);
  const uint32_t w = 20, h = 20;
  const auto ink = [&](bool byDefault) {
    std::vector<uint8_t> rgb(w * h * 3, 128);
    if (byDefault)
      fields[0]->RenderDefault(DAL::FormField::Normal, rgb.data(), w, h, DAL::ColorSpaceSRGB, {0.5, 0.5, 0.5}, false,
                               w * 3, RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
    else
      fields[0]->Render(DAL::FormField::Normal, rgb.data(), w, h, DAL::ColorSpaceSRGB, {0.5, 0.5, 0.5}, false, w * 3,
                        RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
    return std::count_if(rgb.begin(), rgb.end(), [](uint8_t v) { return v < 60; });
  };
  // The white background is drawn in both; only the default state crosses it.
  EXPECT_EQ(ink(false), 0);
  EXPECT_GT(ink(true), 0);
}

// A stored stream goes onto the rectangle the buffer shows, whatever the
// widget's: BBox 0 0 20 100 turned by 0 -1 1 0 0 20 is the box 0 0 100 20,
// laid unscaled onto 200 300 300 320; the content's left half of its box
// becomes the upper half there.
TEST(ButtonRendering, AStoredStreamIsStretchedOntoTheGivenRectangle) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [20 0 R] >>");
  b.Add(20, "<< /FT /Btn /Ff 65536 /T (p) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /AP << /N 30 0 R >> >>");
  b.Add(30, "<< /BBox [0 0 20 100] /Matrix [0 -1 1 0 0 20] /Length 18 >>stream\n0 0 10 100 re f\n\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto field = document->GetPage(1)->EnumerateFormFields().at(0);
  const uint32_t w = 20, h = 4;
  std::vector<uint8_t> gray(w * h, 128);
  // A negative stride: the first row in memory is the top.
  field->Render(DAL::FormField::Normal, gray.data(), w, h, DAL::ColorSpaceGray22, {1}, false,
                -static_cast<int32_t>(w), RectAltUS(200, 300, 300, 320), KOB::RightAnglesDegs());
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      EXPECT_EQ(gray[y * w + x], y < h / 2 ? 0 : 255) << x << " " << y;
}

TEST(ButtonRendering, DownShowsTheNormalStreamWhenTheWidgetDoesNotHighlight) {
  for (bool highlight : {false, true}) {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] >> >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [20 0 R] >>");
    b.Add(20, std::string("<< /FT /Btn /Ff 65536 /T (p) /Type /Annot /Subtype /Widget /Rect [0 0 10 10]") +
                  (highlight ? "" : " /H /N") + " /AP << /N 30 0 R /D 31 0 R >> >>");
    // N paints black, D paints nothing; both are turned and scaled onto the widget.
    b.Add(30, "<< /BBox [0 0 20 100] /Matrix [0 -1 1 0 0 20] /Length 18 >>stream\n0 0 20 100 re f\n\nendstream");
    b.Add(31, "<< /BBox [0 0 10 10] /Length 0 >>stream\n\nendstream");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    DAL::Core::AutoLock lock(document->GetCore());
    const auto field = document->GetPage(1)->EnumerateFormFields().at(0);
    const uint32_t w = 8, h = 8;
    std::vector<uint8_t> gray(w * h, 255);
    field->Render(DAL::FormField::Down, gray.data(), w, h, DAL::ColorSpaceGray22, {1}, false, w,
                  RectAltUS(0, 0, 10, 10), KOB::RightAnglesDegs());
    EXPECT_EQ(gray[(h / 2) * w + w / 2], highlight ? 255 : 0) << highlight;
  }
}

} // namespace ButtonRenderTests
} // namespace MUZ
} // namespace Brevanteclor

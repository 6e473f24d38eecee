// The soft mask a gs loads, read back through what it lets through: black
// painted over the whole page under the mask shows each pixel's mask byte
// m as 255 - m on RGB and gray outputs and as m of black ink on CMYK.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::PageImage;

// The page: the mask of the dictionary mask over black paint; object 10 is
// the mask's form, 11 and on are further objects.
PageImage DrawUnderMask(const std::string& mask, const std::string& form, PageImage::Format format,
                        const std::vector<std::string>& more = {}) {
  std::vector<std::string> extra = {form};
  extra.insert(extra.end(), more.begin(), more.end());
  const std::string black = format == PageImage::CMYK ? "0 0 0 1 k" : "0 g";
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/M gs " + black + " 0 0 200 200 re f", "<< /ExtGState << /M << /SMask " + mask + " >> >> >>",
                           extra),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, format);
  return image;
}

// The mask byte that the page shows at (x, y), in points from the top left.
int MaskAt(const PageImage& image, PageImage::Format format, uint32_t x, uint32_t y) {
  const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * image.GetChannels();
  return format == PageImage::CMYK ? p[3] : 255 - p[0];
}

// What the page shows of a mask byte m under its black fill: white moves
// to black by the weight m, giving back m; no ink moves to full black ink
// by ((255 - 0) x m) >> 8, one below m for m from 1 on.
int Shown(PageImage::Format format, int m) { return format == PageImage::CMYK ? (255 * m) >> 8 : m; }

std::string Form(const std::string& group, const std::string& content, const std::string& resources = "") {
  return PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] " + group +
                                (resources.empty() ? "" : " /Resources " + resources),
                            content);
}

TEST(RenderSoftMask, EachPixelGivesItsLuminosityOrAlpha) {
  const std::string rgbGroup = "/Group << /S /Transparency /CS /DeviceRGB >>";
  const std::string cmykGroup = "/Group << /S /Transparency /CS /DeviceCMYK >>";
  const std::string half = "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >>";
  const struct {
    const char* name;
    std::string mask, form;
    PageImage::Format format;
    int painted, unpainted; // the left half paints, the right half does not
    std::vector<std::string> more;
  } cases[] = {
      // Unpainted pixels show the black backdrop: fully masked.
      {"white on RGB", "<< /S /Luminosity /G 10 0 R >>", Form(rgbGroup, "1 1 1 rg 0 0 100 200 re f"),
       PageImage::RGB, 255, 0},
      // 77, 150 and 29 of 256: a pure red weighs 76.
      {"red by the weights", "<< /S /Luminosity /G 10 0 R >>", Form(rgbGroup, "1 0 0 rg 0 0 100 200 re f"),
       PageImage::RGB, 76, 0},
      // Each component of BC a byte of the drawing model; its luminosity
      // shows where nothing is painted.
      {"backdrop colour", "<< /S /Luminosity /G 10 0 R /BC [0 1 0] >>", Form(rgbGroup, "1 1 1 rg 0 0 100 200 re f"),
       PageImage::RGB, 255, 149},
      // White ink-free CMYK divides by 65536: 254; full black gives 0
      // whatever the other inks.
      {"no ink on CMYK", "<< /S /Luminosity /G 10 0 R >>", Form(cmykGroup, "0 0 0 0 k 0 0 100 200 re f"),
       PageImage::CMYK, 254, 0},
      {"black ink on CMYK", "<< /S /Luminosity /G 10 0 R /BC [0 0 0 0] >>",
       Form(cmykGroup, "0.3 0.6 0.9 1 k 0 0 100 200 re f"), PageImage::CMYK, 0, 254},
      // A CMYK group on an RGB output is drawn in CMYK all the same.
      {"CMYK group on RGB", "<< /S /Luminosity /G 10 0 R /BC [0 0 0 0] >>", Form(cmykGroup, "0 0 0 1 k 0 0 100 200 re f"),
       PageImage::RGB, 0, 254},
      // A gray mask without alpha bytes (its form no group) on a gray
      // output is drawn straight into the mask.
      {"gray without a group", "<< /S /Luminosity /G 10 0 R >>", Form("", "0.6 g 0 0 100 200 re f"), PageImage::Gray,
       153, 0},
      // An alpha mask records what its group paints, at the alpha it
      // paints with.
      {"alpha", "<< /S /Alpha /G 10 0 R /BC [1 1 1] >>",
       Form("/Group << /S /Transparency >>", "/H gs 0 g 0 0 100 200 re f", "<< /ExtGState << /H << /ca 0.5 >> >> >>"),
       PageImage::RGB, 128, 0},
      // The transfer: y = 1 - x inverts, and values become bytes by
      // truncation (0.5 gives 127).
      {"inverting transfer", "<< /S /Luminosity /G 10 0 R /TR 11 0 R >>", Form(rgbGroup, "1 1 1 rg 0 0 100 200 re f"),
       PageImage::RGB, 0, 255, {"<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"}},
      {"constant transfer", "<< /S /Luminosity /G 10 0 R /TR " + half + " >>",
       Form(rgbGroup, "1 1 1 rg 0 0 100 200 re f"), PageImage::RGB, 127, 127},
      {"identity transfer", "<< /S /Luminosity /G 10 0 R /TR /Identity >>",
       Form(rgbGroup, "0.5 0.5 0.5 rg 0 0 100 200 re f"), PageImage::RGB, 128, 0},
  };
  for (const auto& c : cases) {
    const PageImage image = DrawUnderMask(c.mask, c.form, c.format, c.more);
    EXPECT_EQ(MaskAt(image, c.format, 50, 100), Shown(c.format, c.painted)) << c.name;
    EXPECT_EQ(MaskAt(image, c.format, 150, 100), Shown(c.format, c.unpainted)) << c.name;
  }
}

// The mask's group looks its names up in its own Resources, and without
// them in the resources of the content whose gs loaded the mask.
TEST(RenderSoftMask, TheMasksGroupFindsItsNamesInTheResourcesOfTheGs) {
  const std::string white = Form("", "1 1 1 rg 0 0 100 200 re f");
  const struct {
    const char* name;
    std::string group;
    int painted;
  } cases[] = {
      {"no resources of its own", Form("/Group << /S /Transparency /CS /DeviceRGB >>", "/W Do"), 255},
      {"its own resources first",
       Form("/Group << /S /Transparency /CS /DeviceRGB >>", "/W Do", "<< /XObject << /W 12 0 R >> >>"), 128},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        OnePage("/M gs 0 g 0 0 200 200 re f",
                "<< /ExtGState << /M << /SMask << /S /Luminosity /G 10 0 R >> >> >> /XObject << /W 11 0 R >> >>",
                {c.group, white, Form("", "0.5 0.5 0.5 rg 0 0 100 200 re f")}),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    PageImage image;
    image.Render(*document->GetPage(1), 72, PageImage::RGB);
    EXPECT_EQ(MaskAt(image, PageImage::RGB, 50, 100), c.painted) << c.name;
    EXPECT_EQ(MaskAt(image, PageImage::RGB, 150, 100), 0) << c.name;
  }
}

// The mask in force at a group's Do applies to the group as a whole, once:
// its content is painted unmasked inside the group, as the PDF standard
// resets the soft mask at the start of a group.
TEST(RenderSoftMask, AMaskInForceAtAGroupMasksTheGroupOnce) {
  // A mask of 128 once: 255 - 128 over the backdrop (a non-isolated group
  // is mixed with it by the integer rule); composited apart, 255 (1 - 128 /
  // 255) in single precision is 126.99998, truncated to 126. Masked twice
  // the page would keep 191.
  const struct {
    const char* group;
    int shown;
  } cases[] = {{"/I true", 129}, {"", 128}, {"/K true", 129}};
  for (const auto& c : cases) {
    const char* group = c.group;
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        OnePage("/M gs /Fm Do",
                "<< /ExtGState << /M << /SMask << /S /Alpha /G 10 0 R >> >> >> /XObject << /Fm 11 0 R >> >>",
                {Form("/Group << /S /Transparency >>", "/H gs 0 g 0 0 200 200 re f",
                      "<< /ExtGState << /H << /ca 0.5 >> >> >>"),
                 Form(std::string("/Group << /S /Transparency ") + group + " >>", "0 g 50 50 100 100 re f")}),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    PageImage image;
    image.Render(*document->GetPage(1), 72, PageImage::RGB);
    EXPECT_EQ(MaskAt(image, PageImage::RGB, 100, 100), c.shown) << group;
    EXPECT_EQ(MaskAt(image, PageImage::RGB, 20, 20), 0) << group;
  }
}

// The mask's group is drawn with the alphas in force at the gs, which may
// set them with the mask: white at fill alpha 0.5 gives a mask of 127, and
// the black then painted at 0.5 through it covers a quarter.
TEST(RenderSoftMask, TheMasksGroupPaintsWithTheAlphaInForce) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/M gs 0 g 0 0 200 200 re f",
                           "<< /ExtGState << /M << /ca 0.5 /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
                           {Form("/Group << /S /Transparency /CS /DeviceGray >>", "1 g 0 0 100 200 re f")}),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, PageImage::RGB);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 50, 100), 64);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 150, 100), 0);
}

// The blend mode a gs sets with the mask is the page's: the mask's group
// paints Normal, as pdftoppm and mutool draw it. White multiplied onto the
// black backdrop would mask everything.
TEST(RenderSoftMask, TheMasksGroupPaintsInNormalBlend) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/M gs 0 g 0 0 200 200 re f",
                           "<< /ExtGState << /M << /BM /Multiply /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
                           {Form("/Group << /S /Transparency /CS /DeviceGray >>", "1 g 0 0 100 200 re f")}),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, PageImage::RGB);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 50, 100), 255);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 150, 100), 0);
}

// The colour in force at the gs paints in the mask's group as that colour:
// red (76 by the weights) in an RGB group on an RGB output and on a CMYK
// one alike.
TEST(RenderSoftMask, TheColourInForceIsTheGroupsColourToo) {
  for (PageImage::Format format : {PageImage::RGB, PageImage::CMYK}) {
    const std::string black = format == PageImage::CMYK ? "0 0 0 1 k" : "0 g";
    std::string path;
    DAL::Document::Ptr document =
        OpenDocument(OnePage("1 0 0 rg /M gs " + black + " 0 0 200 200 re f",
                             "<< /ExtGState << /M << /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
                             {Form("/Group << /S /Transparency /CS /DeviceRGB >>", "0 0 100 200 re f")}),
                     path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    PageImage image;
    image.Render(*document->GetPage(1), 72, format);
    EXPECT_EQ(MaskAt(image, format, 50, 100), Shown(format, 76)) << (format == PageImage::CMYK ? "CMYK" : "RGB");
    EXPECT_EQ(MaskAt(image, format, 150, 100), 0);
  }
}

// A state's transfer function (not read) changes neither the mask's group
// nor the paint: under an inverting transfer the group's white lets the
// black paint through whole, and nothing shows beside it.
TEST(RenderSoftMask, TheMasksGroupAndThePaintTakeNoTransfer) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("/T gs /M gs 0 g 0 0 200 200 re f",
                           "<< /ExtGState << /T << /TR 11 0 R >> /M << /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
                           {Form("/Group << /S /Transparency /CS /DeviceRGB >>", "1 1 1 rg 0 0 100 200 re f"),
                            "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"}),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, PageImage::RGB);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 50, 100), 255);
  EXPECT_EQ(MaskAt(image, PageImage::RGB, 150, 100), 0);
}

// A mask loaded inside a knockout group is the same mask: its group is
// drawn alone, not knocked out against the enclosing group's backdrop.
TEST(RenderSoftMask, AMaskLoadedInAKnockoutGroupIsDrawnAlone) {
  for (const char* k : {"false", "true"}) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        OnePage("0.5 g 0 0 200 200 re f /Fm Do", "<< /XObject << /Fm 11 0 R >> >>",
                {Form("/Group << /S /Transparency /CS /DeviceGray >>", "0.8 g 0 0 100 200 re f"),
                 Form(std::string("/Group << /S /Transparency /K ") + k + " >>", "/M gs 0 g 0 0 200 200 re f",
                      "<< /ExtGState << /M << /SMask << /S /Luminosity /G 10 0 R >> >> >> >>")}),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    PageImage image;
    image.Render(*document->GetPage(1), 72, PageImage::RGB);
    // Black through a mask of 204 over the page's gray, which shows
    // unmasked at the right.
    const uint8_t* left = image.GetPixels().data() + (static_cast<size_t>(100) * image.GetWidth() + 50) * 3;
    const uint8_t* right = image.GetPixels().data() + (static_cast<size_t>(100) * image.GetWidth() + 150) * 3;
    EXPECT_NEAR(left[0], right[0] * (255 - 204) / 255.0, 1) << k;
    EXPECT_GT(right[0], 100) << k;
  }
}

TEST(RenderSoftMask, MasksThatCannotBeMadeFailTheDrawing) {
  const struct {
    const char* name;
    std::string mask, form;
    const char* code;
  } cases[] = {
      // An alpha mask needs alpha bytes, which only a group has.
      {"alpha without a group", "<< /S /Alpha /G 10 0 R >>", Form("", "0 g 0 0 100 200 re f"),
       "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      // A backdrop of fewer components than the drawing model has.
      {"short backdrop", "<< /S /Luminosity /G 10 0 R /BC [0.5] >>",
       Form("/Group << /S /Transparency /CS /DeviceRGB >>", "1 g 0 0 100 200 re f"), "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const auto& c : cases) {
    std::string code;
    try {
      DrawUnderMask(c.mask, c.form, PageImage::RGB);
    } catch (const KOB::Errors& errors) {
      code = errors.back().GetCode();
    }
    EXPECT_EQ(code, c.code) << c.name;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

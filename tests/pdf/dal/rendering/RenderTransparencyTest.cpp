// Transparency groups beyond plain compositing: knockout groups, whose
// paints replace each other, groups nested in them, which knock out as a
// whole where they painted, and isolated and non-isolated groups, whose
// blend modes see a clear start or the backdrop, and whose colour space
// they are composited in; and the overprint entries, which leave every
// paint replacing all the inks below it.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Initialization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::PageImage;

PageImage Draw(const std::string& content, const std::string& resources, const std::vector<std::string>& extra,
               PageImage::Format format = PageImage::RGB) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(content, resources, extra), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, format);
  return image;
}

// Pixel (x, y) of a page drawn at 72 dpi, x and y in points from the top left.
std::vector<int> At(const PageImage& image, uint32_t x, uint32_t y) {
  const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * image.GetChannels();
  return std::vector<int>(p, p + image.GetChannels());
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 2) << where << " channel " << i;
}

// A group of a half-transparent red square and a half-transparent blue one
// over it, knockout or not.
std::string GroupForm(bool knockout, const std::string& more = "") {
  return PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency "
                                        "/K ") +
                                (knockout ? "true" : "false") +
                                " >> /Resources << /ExtGState << /A << /ca 0.5 >> >> /XObject << /Fm2 11 0 R >> >>",
                            "/A gs 1 0 0 rg 20 20 120 120 re f 0 0 1 rg 60 60 120 120 re f" + more);
}

TEST(RenderGroups, KnockoutPaintsReplaceEarlierOnesOfTheGroup) {
  const std::string resources = "<< /XObject << /Fm1 10 0 R >> >>";
  // (100, 100): both squares; (40, 160): red alone; (170, 30): blue alone.
  const PageImage knockout = Draw("/Fm1 Do", resources, {GroupForm(true)});
  ExpectNear(At(knockout, 100, 100), {127, 127, 255}, "overlap, knockout");
  ExpectNear(At(knockout, 40, 160), {255, 127, 127}, "red alone, knockout");
  ExpectNear(At(knockout, 170, 30), {127, 127, 255}, "blue alone, knockout");
  const PageImage plain = Draw("/Fm1 Do", resources, {GroupForm(false)});
  ExpectNear(At(plain, 100, 100), {127, 63, 191}, "overlap, no knockout");
  ExpectNear(At(plain, 40, 160), {255, 127, 127}, "red alone, no knockout");
}

TEST(RenderGroups, AGroupInsideAKnockoutGroupKnocksOutOnlyWhereItPainted) {
  const std::string resources = "<< /XObject << /Fm1 10 0 R >> >>";
  // The inner group paints an opaque green bar over the middle only.
  const std::string inner = PdfBuilder::Stream(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >>", "0 1 0 rg 0 90 200 20 re f");
  const PageImage image = Draw("/Fm1 Do", resources, {GroupForm(true, " 1 0 0 0 cm /Fm2 Do"), inner});
  // Away from the bar the squares stay; on it the bar (at the group's
  // alpha 0.5, over the group's clear start) replaces them.
  ExpectNear(At(image, 40, 160), {255, 127, 127}, "red away from the bar");
  ExpectNear(At(image, 100, 100), {127, 255, 127}, "on the bar");
  ExpectNear(At(image, 10, 100), {127, 255, 127}, "bar alone");
}

TEST(RenderGroups, KnockoutInEveryOutputFormat) {
  const std::string resources = "<< /XObject << /Fm1 10 0 R >> >>";
  for (PageImage::Format format : {PageImage::Gray, PageImage::CMYK, PageImage::RGBA}) {
    const PageImage knockout = Draw("/Fm1 Do", resources, {GroupForm(true)}, format);
    const PageImage plain = Draw("/Fm1 Do", resources, {GroupForm(false)}, format);
    // Where the squares overlap the knockout group shows blue alone: the
    // same as where blue is alone; the plain group shows a mix.
    EXPECT_EQ(At(knockout, 100, 100), At(knockout, 170, 30)) << format;
    EXPECT_NE(At(plain, 100, 100), At(plain, 170, 30)) << format;
  }
}

TEST(RenderGroups, OnlyNonIsolatedGroupsBlendWithTheBackdrop) {
  // A blue backdrop; a group multiplies yellow over it. Isolated, the
  // yellow multiplies with nothing and shows as yellow; non-isolated, it
  // multiplies with the blue and darkens it.
  const std::vector<int> blue = {51, 102, 229};
  for (const char* alpha : {"1", "0.5"}) {
    for (bool isolated : {false, true}) {
      SCOPED_TRACE(std::string("alpha ") + alpha + (isolated ? " isolated" : " non-isolated"));
      const PageImage image = Draw(
          "0.2 0.4 0.9 rg 20 20 110 160 re f /G gs /Fm1 Do",
          std::string("<< /XObject << /Fm1 10 0 R >> /ExtGState << /G << /ca ") + alpha + " >> >> >>",
          {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S "
                                          "/Transparency /I ") +
                                  (isolated ? "true" : "false") + " >> /Resources << /ExtGState << /M << /BM /Multiply "
                                                                  ">> >> >>",
                              "/M gs 0.9 0.8 0.1 rg 70 40 110 120 re f")});
      const double a = std::atof(alpha);
      // Multiply of blue and yellow, or yellow alone, mixed with the blue
      // by the group's alpha.
      const std::vector<int> yellow = {230, 204, 25};
      std::vector<int> expected(3);
      for (int c = 0; c < 3; ++c) {
        const double result = isolated ? yellow[c] : blue[c] * yellow[c] / 255.0;
        expected[c] = static_cast<int>(blue[c] + (result - blue[c]) * a + 0.5);
      }
      ExpectNear(At(image, 100, 100), expected, "over the backdrop");
      // Off the backdrop (the page's white) both show yellow at the alpha.
      std::vector<int> onWhite(3);
      for (int c = 0; c < 3; ++c)
        onWhite[c] = static_cast<int>(255 + (yellow[c] - 255) * a + 0.5);
      ExpectNear(At(image, 160, 100), onWhite, "over the page");
    }
  }
}

// The blend mode in force at a group's Do applies once, when the group is
// composited: the group's own objects start in Normal (ISO 32000-1 11.6.6).
// Red and green overlapping inside the group show green there, and the
// whole group then multiplies with the gray backdrop; a Multiply inside
// the group as well would make the overlap black.
TEST(RenderGroups, TheBlendModeAtTheDoAppliesOnceWhenTheGroupIsComposited) {
  const PageImage image =
      Draw("0.5 0.5 0.5 rg 0 0 200 200 re f /M gs /Fm1 Do",
           "<< /XObject << /Fm1 10 0 R >> /ExtGState << /M << /BM /Multiply >> >> >>",
           {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >>",
                               "1 0 0 rg 20 20 120 120 re f 0 1 0 rg 60 60 120 120 re f")});
  ExpectNear(At(image, 100, 100), {0, 128, 0}, "the overlap");
  ExpectNear(At(image, 40, 160), {128, 0, 0}, "red alone");
  ExpectNear(At(image, 170, 30), {0, 128, 0}, "green alone");
  ExpectNear(At(image, 10, 10), {128, 128, 128}, "the backdrop");
}

// A group's strokes start from a stroke alpha of one whichever road the
// group takes: painted straight onto the page (fill alpha one, Normal, no
// mask), or apart in a buffer of its own (isolated, knockout, or under a
// fill alpha that composites it). A stroke alpha at the Do reaches only a
// form that is no group, and one set inside the group applies there.
TEST(RenderGroups, AGroupsStrokesStartFromAStrokeAlphaOfOne) {
  const struct {
    const char* state; // the ExtGState in force at the Do
    const char* group; // the form's Group entry, or none
    const char* inside; // operators run before the stroke inside the form
    int shown;         // the stroke's gray on the white page
  } cases[] = {
      {"/CA 0.5", "/Group << /S /Transparency >>", "", 0},                  // painted straight
      {"/CA 0.5", "/Group << /S /Transparency /I true >>", "", 0},          // painted apart
      {"/CA 0.5", "/Group << /S /Transparency /K true >>", "", 0},          // apart, knockout
      {"/CA 0.5 /ca 0.5", "/Group << /S /Transparency >>", "", 128},        // apart, composited at 0.5
      {"/CA 0.5", "", "", 128},                                             // no group: the Do's alpha
      {"/CA 0.5", "/Group << /S /Transparency >>", "/H gs ", 128},          // set inside the group
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " | " + c.group + " | " + c.inside);
    const PageImage image = Draw(
        "/A gs /Fm1 Do",
        std::string("<< /XObject << /Fm1 10 0 R >> /ExtGState << /A << ") + c.state + " >> >> >>",
        {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] ") + c.group +
                                " /Resources << /ExtGState << /H << /CA 0.5 >> >> >>",
                            std::string(c.inside) + "0 G 20 w 20 100 m 180 100 l S")});
    // On the stroke, and on the page beside it.
    ExpectNear(At(image, 100, 100), {c.shown, c.shown, c.shown}, "the stroke");
    EXPECT_EQ(At(image, 100, 40), (std::vector<int>{255, 255, 255}));
  }
}

TEST(RenderGroups, AGroupIsCompositedWithItsAlphaTruncatedToACover) {
  // Black painted opaque inside the group shows the cover c on the white
  // page as the float compositing gives it: 255 (1 - c / 255) in single
  // precision, truncated, which for some covers lies just under 255 - c.
  // A non-isolated group over its backdrop is mixed with it by the integer
  // rule: 255 - c.
  const struct {
    const char* alpha;
    const char* group;
    int shown;
  } cases[] = {
      {"0.5", "/I true", 127},           // cover 127 (not 128): 127.99999 truncated
      {"0.5", "", 128},                  // a group over its backdrop: 255 - 127
      {"0.999", "/I true", 0},           // 254.7 gives 254: 0.99999 truncated
      {"0.2", "/K true", 204},           // 51: exactly 204
      {"1.5", "/I true", 0},             // limited to 1 first
  };
  for (const auto& c : cases) {
    const PageImage image =
        Draw("/A gs /Fm1 Do", std::string("<< /XObject << /Fm1 10 0 R >> /ExtGState << /A << /ca ") + c.alpha + " >> >> >>",
             {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S "
                                             "/Transparency ") +
                                     c.group + " >>",
                                 "0 g 50 50 100 100 re f")});
    EXPECT_EQ(At(image, 100, 100), (std::vector<int>{c.shown, c.shown, c.shown})) << c.alpha << " " << c.group;
    EXPECT_EQ(At(image, 10, 10), (std::vector<int>{255, 255, 255})) << c.alpha << " " << c.group;
  }
}

TEST(RenderGroups, AGroupOnATargetWithAlphaBytesKeepsTheCompositedAlpha) {
  // A transparent page (RGBA) and a group of opaque black at alpha 0.5:
  // cover 127, so the pixel's alpha becomes 255 x 127/255 truncated and its
  // colour the black; where the group painted nothing the page stays
  // transparent. The same group drawn inside an isolated group (whose
  // buffer has alpha bytes) comes out alike.
  const std::string inner = PdfBuilder::Stream(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /I true >>",
      "0 g 50 50 100 100 re f");
  const struct {
    const char* name;
    std::string content, resources;
    std::vector<std::string> extra;
  } cases[] = {
      {"on the page", "/A gs /Fm1 Do", "<< /XObject << /Fm1 10 0 R >> /ExtGState << /A << /ca 0.5 >> >> >>", {inner}},
      {"inside a group", "/Fm2 Do", "<< /XObject << /Fm2 11 0 R >> >>",
       {inner, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /I "
                                  "true >> /Resources << /XObject << /Fm1 10 0 R >> /ExtGState << /A << /ca 0.5 >> "
                                  ">> >>",
                                  "/A gs /Fm1 Do")}},
  };
  for (const auto& c : cases) {
    const PageImage image = Draw(c.content, c.resources, c.extra, PageImage::RGBA);
    const std::vector<int> inside = At(image, 100, 100);
    ASSERT_EQ(inside.size(), 4u) << c.name;
    EXPECT_EQ(inside, (std::vector<int>{0, 0, 0, 127})) << c.name;
    EXPECT_EQ(At(image, 10, 10)[3], 0) << c.name;
  }
  // (200, 200, 200) opaque composited at full cover over black of alpha 65: the
  // single-precision sums come to just under 200/255, so the colour is 199
  // and the alpha 255 (a copy would give 200).
  const PageImage over = Draw("q /B gs 0 g 0 0 200 200 re f Q /Fm1 Do",
                              "<< /XObject << /Fm1 10 0 R >> /ExtGState << /B << /ca 0.255 >> >> >>",
                              {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S "
                                                  "/Transparency /I true >>",
                                                  "0.784314 0.784314 0.784314 rg 50 50 100 100 re f")},
                              PageImage::RGBA);
  ASSERT_EQ(At(over, 10, 10), (std::vector<int>{0, 0, 0, 65}));
  EXPECT_EQ(At(over, 100, 100), (std::vector<int>{199, 199, 199, 255}));
}

TEST(RenderGroups, GroupsBlendInkAndNonSeparableModesAsMutoolDoes) {
  // Half black ink multiplied over half black ink on a CMYK page: the
  // blend works on the inks' complements (the light they let through), so
  // the result is 0.75 ink, as mutool draws it (191); multiplying the ink
  // amounts themselves would lighten it to 0.25. Yellow over blue in Hue
  // takes the yellow's hue at the blue's saturation and luminosity: mutool
  // draws (123, 108, 0); compositing it as Normal would show the yellow
  // (230, 204, 25).
  const struct {
    const char* name;
    const char* backdrop;
    const char* mode;
    const char* group;
    const char* paint;
    PageImage::Format format;
    std::vector<int> shown, around;
  } cases[] = {
      {"multiply on inks", "0 0 0 0.5 k", "Multiply", " /CS /DeviceCMYK", "0 0 0 0.5 k", PageImage::CMYK,
       {0, 0, 0, 191}, {0, 0, 0, 128}},
      {"hue", "0.2 0.4 0.9 rg", "Hue", "", "0.9 0.8 0.1 rg", PageImage::RGB, {123, 108, 0}, {51, 102, 230}},
  };
  for (const auto& c : cases) {
    const PageImage image =
        Draw(std::string(c.backdrop) + " 0 0 200 200 re f /M gs /Fm1 Do",
             std::string("<< /ExtGState << /M << /BM /") + c.mode + " >> >> /XObject << /Fm1 10 0 R >> >>",
             {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S "
                                             "/Transparency /I true") +
                                     c.group + " >>",
                                 std::string(c.paint) + " 50 50 100 100 re f")},
             c.format);
    ExpectNear(At(image, 100, 100), c.shown, c.name);
    ExpectNear(At(image, 10, 10), c.around, std::string(c.name) + " backdrop");
  }
}

TEST(RenderGroups, AGroupUnderAClipIsCutToItOnceAsAPlainFillIs) {
  // A clip whose left side halves column 20 and a black fill over it, once
  // painted straight and once as the content of a group (isolated, with
  // alpha, and knockout): the group's pixels were cut to the clip when they
  // were painted, so its edge column shows the same half cover (an edge cut
  // twice would show a quarter), to within the one level the float
  // compositing's truncation can take off.
  const std::string clip = "q 20.5 20 100 100 re W n ";
  const PageImage plain = Draw(clip + "0 g 0 0 200 200 re f Q", "<< >>", {});
  ASSERT_NEAR(At(plain, 20, 100)[0], 128, 2);
  for (const char* group : {"/I true", "", "/K true"}) {
    const PageImage image =
        Draw(clip + "/Fm1 Do Q", "<< /XObject << /Fm1 10 0 R >> >>",
             {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S "
                                             "/Transparency ") +
                                     group + " >>",
                                 "0 g 0 0 200 200 re f")});
    for (uint32_t x : {19u, 20u, 21u, 120u}) {
      const std::vector<int> shown = At(image, x, 100), expected = At(plain, x, 100);
      for (size_t c = 0; c < shown.size(); ++c) {
        EXPECT_LE(shown[c], expected[c]) << group << " column " << x;
        EXPECT_GE(shown[c], expected[c] - 1) << group << " column " << x;
      }
    }
  }
}

TEST(RenderClip, AShadingPatternOfOneColourPaintsUnderAClipWhatTheSolidColourPaints) {
  // Both are cut to the clip (a slanted triangle) before the rasteriser: the
  // pattern's paint area is the same clipped path, and so are the stroke
  // outlines, so each pixel is covered alike.
  const std::string clip = "q 20.5 20.3 m 180.2 40.7 l 100.1 180.6 l h W n ";
  const std::string shape = "30 10 m 190 100 l 40 190 l h ";
  const std::string resources = "<< /Pattern << /P 10 0 R >> >>";
  const std::string pattern = "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] "
                              "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.2 0.4 0.6] /C1 [0.2 0.4 0.6] /N 1 >> "
                              "/Extend [true true] >> >>";
  const struct {
    const char* name;
    std::string solid, patterned;
  } cases[] = {
      {"a fill", "0.2 0.4 0.6 rg " + shape + "f Q", "/Pattern cs /P scn " + shape + "f Q"},
      {"an even-odd fill", "0.2 0.4 0.6 rg " + shape + "f* Q", "/Pattern cs /P scn " + shape + "f* Q"},
      {"a stroke", "0.2 0.4 0.6 RG 7 w " + shape + "s Q", "/Pattern CS /P SCN 7 w " + shape + "s Q"},
  };
  for (const auto& c : cases) {
    const PageImage solid = Draw(clip + c.solid, resources, {pattern});
    const PageImage patterned = Draw(clip + c.patterned, resources, {pattern});
    ASSERT_EQ(solid.GetPixels().size(), patterned.GetPixels().size()) << c.name;
    int differing = 0, edge = 0;
    for (uint32_t y = 0; y < solid.GetHeight(); ++y)
      for (uint32_t x = 0; x < solid.GetWidth(); ++x) {
        const std::vector<int> a = At(solid, x, y), b = At(patterned, x, y);
        // (The span road and the renderer base blend a partly covered pixel
        // with their own rounding: a level apart at most.)
        bool apart = false;
        for (size_t k = 0; k < a.size(); ++k)
          apart = apart || std::abs(a[k] - b[k]) > 1;
        if (apart && ++differing <= 3)
          ADD_FAILURE() << c.name << " at " << x << ", " << y << ": " << a[0] << " " << a[1] << " " << a[2] << " and "
                        << b[0] << " " << b[1] << " " << b[2];
        edge += a[0] != 255 && a[0] != 51;
      }
    EXPECT_EQ(0, differing) << c.name;
    EXPECT_GT(edge, 100) << c.name << ": the clip's edges are anti-aliased";
  }
}

TEST(RenderClip, TheTextClipIsTheGlyphsGatheredAndTheModeAtTheEndOfTheTextObject) {
  // A blue page filled after each text object shows what clip the object
  // left: all of the page, none of it, or the glyphs "HI" alone.
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  const std::string fill = " 0 0 1 rg 0 0 200 200 re f";
  enum Left { Page, Nothing, Glyphs };
  const struct {
    const char* name;
    std::string content;
    Left left;
  } cases[] = {
      {"a clipping mode at ET and no glyphs empty the clip", "BT /F1 20 Tf 7 Tr ET", Nothing},
      {"glyphs shown unclipped, then a clipping mode at ET", "BT /F1 80 Tf 10 60 Td (HI) Tj 7 Tr ET", Nothing},
      {"glyphs shown in mode 7 clip to themselves", "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj ET", Glyphs},
      {"glyphs shown in mode 7 clip after the mode goes back", "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj 0 Tr ET", Glyphs},
      {"no clipping mode leaves the clip", "BT /F1 80 Tf 10 60 Td (HI) Tj ET", Page},
      {"ET outside a text object does nothing", "7 Tr ET", Page},
      {"a BT inside an open text object keeps its glyphs", "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj BT 0 Tr ET", Glyphs},
      {"a BT inside a path begins no text object", "7 Tr 0 0 m BT n /F1 80 Tf 10 60 Td (HI) Tj ET", Page},
      {"a BT with a clip pending begins no text object", "7 Tr 0 0 200 200 re W BT n /F1 80 Tf 10 60 Td (HI) Tj ET",
       Page},
      {"the restore gives the clip back", "q BT /F1 20 Tf 7 Tr ET Q", Page},
  };
  for (const auto& c : cases) {
    const PageImage image = Draw(c.content + fill, "<< /Font << /F1 10 0 R >> >>", {font});
    int blue = 0;
    for (uint32_t y = 0; y < 200; ++y)
      for (uint32_t x = 0; x < 200; ++x) {
        const std::vector<int> p = At(image, x, y);
        blue += p[0] < 128 && p[2] > 128;
      }
    if (c.left == Page)
      EXPECT_EQ(blue, 200 * 200) << c.name;
    else if (c.left == Nothing)
      EXPECT_EQ(blue, 0) << c.name;
    else
      EXPECT_TRUE(blue > 500 && blue < 200 * 200 / 5) << c.name << ": " << blue;
  }
}

TEST(RenderClip, AModeBeyondSevenPaintsAndGathersNothingButAppliesTheClipAtET) {
  // No content stream can set such a mode (Tr refuses it), so the page's
  // parsed operators are given one: the Tr operators listed, counted from
  // 0, are set to 8.
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  const std::string fill = " 0 0 1 rg 0 0 200 200 re f";
  enum Left { Page, Nothing, Glyphs };
  const struct {
    const char* name;
    std::string content;
    std::vector<int> eights;
    bool filled;
    Left left;
  } cases[] = {
      {"mode 8 paints nothing", "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj ET", {0}, false, Page},
      {"mode 8 gathers nothing and at ET clips to that nothing",
       "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj ET" + fill,
       {0},
       true,
       Nothing},
      {"mode 8 at ET applies the glyphs gathered before it",
       "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj 7 Tr 0 -40 Td (HI) Tj ET" + fill,
       {1},
       true,
       Glyphs},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(c.content, "<< /Font << /F1 10 0 R >> >>", {font}), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Page::Ptr page = document->GetPage(1);
    const ADP::Content::Operators& operators = page->GetContent()->GetOperators();
    int tr = 0;
    for (ADP::Content::Operator* op : operators)
      if (op->GetType() == ADP::Content::OP_Tr) {
        for (int eight : c.eights)
          if (eight == tr)
            static_cast<ADP::Content::Operator_Tr*>(op)->mode =
                static_cast<ADP::Content::Operator_Tr::TextRenderingMode>(8);
        ++tr;
      }
    std::vector<uint8_t> rgb(200 * 200 * 3);
    DAL::Rendering::Renderer renderer(rgb.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600,
                                      DAL::Rendering::RectAltUS(0, 0, 200, 200));
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(),
                    DAL::Rendering::Renderer::NoAdjustment, operators, page->GetDictionary()->Resources,
                    DAL::Rendering::Renderer::Options(), nullptr, nullptr);
    int blue = 0;
    int white = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
      blue += rgb[i] < 128 && rgb[i + 2] > 128;
      white += rgb[i] == 255 && rgb[i + 1] == 255 && rgb[i + 2] == 255;
    }
    if (!c.filled)
      EXPECT_EQ(white, 200 * 200) << c.name;
    else if (c.left == Nothing)
      EXPECT_EQ(blue, 0) << c.name;
    else
      EXPECT_TRUE(blue > 500 && blue < 200 * 200 / 5) << c.name << ": " << blue;
  }
}

TEST(RenderClip, AShadingWithoutABoxPaintsWithinTheClipsOwnCoverage) {
  // A shading of one colour and no BBox painted by sh under a clip paints
  // each pixel by the clip's coverage alone, as a fill of that colour under
  // the same clip does: edges across pixels and a slanted side alike.
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << "
                              "/FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [0 0 0] /N 1 >> /Extend [true true] >>";
  for (const char* clip : {"20.5 20.3 100.4 100.2 re", "30.25 20 m 170.5 40.75 l 90 180.5 l h"}) {
    const PageImage plain = Draw(std::string("q ") + clip + " W n 0 0 0 rg 0 0 200 200 re f Q", "<< >>", {});
    const PageImage shaded =
        Draw(std::string("q ") + clip + " W n /S sh Q", "<< /Shading << /S 10 0 R >> >>", {shading});
    int edges = 0;
    for (uint32_t y = 0; y < 200; ++y)
      for (uint32_t x = 0; x < 200; ++x) {
        const std::vector<int> expected = At(plain, x, y);
        edges += expected[0] != 0 && expected[0] != 255;
        ASSERT_EQ(At(shaded, x, y), expected) << clip << " at " << x << ", " << y;
      }
    EXPECT_GT(edges, 100) << clip;
  }
}

TEST(RenderClip, AShadingPatternIsPlacedByItsMatrixAndTheFormsSpaceAlone) {
  // A form with Matrix [1 0 0 1 0 10] drawn after cm [1 0 0 1 50 0] fills
  // its box with a pattern of Matrix [2 0 0 2 100 100] whose shading runs
  // red from x 0 to 10 only: the red starts at device x 150 and ends at
  // 170, whatever CTM the fill is made under (here turned and moved); the
  // blue square filled after it lies where the form's space puts it.
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 10 0] /Function << "
                              "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >> /Extend [false false] >>";
  for (const char* cm : {"", "0 1 -1 0 150 -20 cm "}) {
    const PageImage image = Draw(
        "1 0 0 1 50 0 cm /Fm1 Do", "<< /XObject << /Fm1 10 0 R >> >>",
        {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [-100 -100 300 300] /Matrix [1 0 0 1 0 10] "
                            "/Resources << /Pattern << /P 11 0 R >> >>",
                            std::string("q ") + cm + "/Pattern cs /P scn -400 -400 800 800 re f Q 0 0 1 rg 0 0 10 10 re f"),
         "<< /PatternType 2 /Matrix [2 0 0 2 100 100] /Shading 12 0 R >>", shading});
    // Rows counted from the top of the 200-point page.
    for (uint32_t y : {20u, 100u}) {
      EXPECT_EQ(At(image, 149, y), (std::vector<int>{255, 255, 255})) << cm << y;
      EXPECT_EQ(At(image, 150, y), (std::vector<int>{255, 0, 0})) << cm << y;
      EXPECT_EQ(At(image, 169, y), (std::vector<int>{255, 0, 0})) << cm << y;
      EXPECT_EQ(At(image, 170, y), (std::vector<int>{255, 255, 255})) << cm << y;
    }
    EXPECT_EQ(At(image, 55, 200 - 15), (std::vector<int>{0, 0, 255})) << cm;
    EXPECT_EQ(At(image, 45, 200 - 15), (std::vector<int>{255, 255, 255})) << cm;
  }
}

TEST(RenderClip, AShadingPatternsBoxOnThePathsEdgeLeavesTheEdgeAsAFillDrawsIt) {
  // A square filled with a constant red shading pattern whose BBox is the
  // square itself, its sides halfway across pixels: the box cuts the path
  // before its coverage is taken, so the half-covered edge pixels are the
  // half-red ones a plain red fill of the square gives. Intersecting two
  // coverages instead would weigh them by half twice (a quarter red).
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /BBox [20.5 20.5 100.5 100.5] "
                              "/Coords [0 0 200 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] "
                              "/C1 [1 0 0] /N 1 >> /Extend [true true] >>";
  for (const char* paint : {"f", "W n 0 0 200 200 re f"}) {
    SCOPED_TRACE(paint);
    const PageImage patterned =
        Draw(std::string("/Pattern cs /P0 scn 20.5 20.5 80 80 re ") + paint, "<< /Pattern << /P0 10 0 R >> >>",
             {"<< /PatternType 2 /Shading 11 0 R >>", shading});
    const PageImage solid = Draw("1 0 0 rg 20.5 20.5 80 80 re f", "<< >>", {});
    // Rows from the top: the square spans 99.5 to 179.5.
    for (uint32_t y : {99u, 140u, 179u})
      for (uint32_t x : {20u, 21u, 60u, 100u})
        EXPECT_EQ(At(patterned, x, y), At(solid, x, y)) << x << ", " << y;
    const std::vector<int> edge = At(patterned, 20, 140);
    EXPECT_EQ(edge[0], 255);
    EXPECT_NEAR(edge[1], 128, 2);
  }
}

TEST(RenderClip, AShadingPatternWithoutItsShadingPaintsNothingAndThePageDrawsOn) {
  // Both peers draw the rest of such a page (mutool reports "missing
  // shading dictionary"): the fill leaves its area white, the blue square
  // after it shows.
  const PageImage image = Draw("/Pattern cs /P0 scn 10 10 80 80 re f 0 0 1 rg 100 100 80 80 re f",
                               "<< /Pattern << /P0 10 0 R >> >>", {"<< /PatternType 2 >>"});
  EXPECT_EQ(At(image, 50, 150), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(At(image, 140, 60), (std::vector<int>{0, 0, 255}));
}

TEST(RenderClip, AShadingsBoxLimitsAFunctionBasedShadingToo) {
  // A function-based shading of constant red with a BBox over the left
  // half of the page: both peers paint the left half only, as sh paints
  // every shading type within its box.
  const PageImage image =
      Draw("/S sh", "<< /Shading << /S 10 0 R >> >>",
           {"<< /ShadingType 1 /ColorSpace /DeviceRGB /BBox [0 0 100 200] /Domain [0 1 0 1] /Matrix [200 0 0 200 0 0] "
            "/Function 11 0 R >>",
            PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{pop pop 1 0 0}")});
  EXPECT_EQ(At(image, 50, 100), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(At(image, 150, 100), (std::vector<int>{255, 255, 255}));
}

TEST(RenderClip, AFillUnderAClipIsTheClipsShapeAntiAliasedOnce) {
  // A fill over the whole page under a clip paints what a fill of the clip's
  // own path paints: the clip's edges anti-aliased once, like the path's.
  // (Paths that do not cross themselves: where a path crosses itself within
  // a pixel, the rasteriser alone sums the windings there, the intersection
  // does not.)
  const std::string frame = "20.3 20.7 160.2 160.1 re 60.45 60.2 80.3 80.6 re ";
  const std::string star = "100 180 m 147 35 l 24 125 l 176 125 l 53 35 l h ";
  const std::string slivers = "5 5 m 195 8.5 l 6 11 l h 180.3 20.2 m 190.6 190.4 l 170.2 30.1 l h 80.2 80.7 40 40 re ";
  const struct {
    const char* name;
    std::string clipped, alone;
    std::vector<int> centre; // pixel (100, 100)
  } cases[] = {
      {"a rectangle off the pixel grid", "q 20.3 30.6 100.45 80.25 re W n 0 g 0 0 200 200 re f Q",
       "0 g 20.3 30.6 100.45 80.25 re f", {0, 0, 0}},
      {"a frame, non-zero", "q " + frame + "W n 0 g 0 0 200 200 re f Q", "0 g " + frame + "f", {0, 0, 0}},
      {"a frame, even-odd", "q " + frame + "W* n 0 g 0 0 200 200 re f Q", "0 g " + frame + "f*", {255, 255, 255}},
      {"an even-odd fill under a rectangle", "q 10.5 10.5 180 180 re W n 0 g " + frame + "f* Q",
       "0 g " + frame + "f*", {255, 255, 255}},
      // Polygons far from the fill's rows are part of the clip the fill meets.
      {"slivers apart", "q " + slivers + "W n 0 g 0 0 200 200 re f Q", "0 g " + slivers + "f", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const PageImage clipped = Draw(c.clipped, "<< >>", {});
    const PageImage alone = Draw(c.alone, "<< >>", {});
    int apart = 0, partly = 0;
    for (uint32_t y = 0; y < alone.GetHeight(); ++y)
      for (uint32_t x = 0; x < alone.GetWidth(); ++x) {
        const int a = At(clipped, x, y)[0], b = At(alone, x, y)[0];
        // (The clip's corners lie on 1/100 pixel: a level or two at most.)
        apart += std::abs(a - b) > 2;
        partly += b != 0 && b != 255;
      }
    EXPECT_EQ(0, apart) << c.name;
    EXPECT_GT(partly, 50) << c.name << ": the edges are anti-aliased";
    EXPECT_EQ(c.centre, At(clipped, 100, 100)) << c.name;
  }
  // A five-pointed star that crosses itself: W* leaves its inner pentagon
  // out, W takes it in.
  for (const auto& [rule, centre] : {std::make_pair("W", 0), std::make_pair("W*", 255)})
    EXPECT_EQ(centre, At(Draw("q " + star + rule + " n 0 g 0 0 200 200 re f Q", "<< >>", {}), 100, 105)[0])
        << rule;
}

TEST(RenderClip, AClipIsInForceFromItsIntersectionUntilTheRestoreThatDropsIt) {
  // Before any W the clip is the whole buffer and cuts nothing; an empty
  // intersection is still a clip in force; a restore brings back the state
  // of no clip at all.
  const std::string fill = " 0 g 0 0 200 200 re f";
  const struct {
    const char* name;
    std::string content;
    int inside, outside; // pixels (40, 160) and (150, 50)
  } cases[] = {
      {"no clip", fill, 0, 0},
      {"a rectangle", "q 20 20 40 40 re W n" + fill + " Q", 0, 255},
      {"a rectangle, restored", "q 20 20 40 40 re W n Q" + fill, 0, 0},
      {"an open segment", "q 20 20 m 100 100 l W n" + fill + " Q", 255, 255},
      {"an open segment, restored", "q 20 20 m 100 100 l W n Q" + fill, 0, 0},
      {"two restores", "q 20 20 40 40 re W n q 0 0 1 1 re W n Q" + fill + " Q", 0, 255},
  };
  for (const auto& c : cases) {
    const PageImage image = Draw(c.content, "<< >>", {});
    EXPECT_EQ(c.inside, At(image, 40, 160)[0]) << c.name;
    EXPECT_EQ(c.outside, At(image, 150, 50)[0]) << c.name;
    // The whole buffer's edges are not a clip's: the corner pixels are
    // painted whole while no clip is in force.
    if (c.outside == 0) {
      EXPECT_EQ(0, At(image, 0, 0)[0]) << c.name;
      EXPECT_EQ(0, At(image, image.GetWidth() - 1, image.GetHeight() - 1)[0]) << c.name;
    }
  }
}

TEST(RenderGroups, AGroupCompositedApartTakesItsColoursThroughItsColourSpace) {
  // A red and a blue square in a group whose colour space is gray.
  auto draw = [](const std::string& group, PageImage::Format format) {
    return Draw("/Fm1 Do", "<< /XObject << /Fm1 10 0 R >> >>",
                {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency " +
                                        group + " >>",
                                    "1 0 0 rg 20 20 80 80 re f 0 0 1 rg 100 100 80 80 re f")},
                format);
  };
  // Isolated, it is composited apart: its colours come out gray.
  const PageImage gray = draw("/I true /CS /DeviceGray", PageImage::RGB);
  for (const std::vector<int>& pixel : {At(gray, 60, 140), At(gray, 140, 60)}) {
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[1], pixel[2]);
    EXPECT_LT(pixel[0], 220); // ink, not the page
  }
  // Red stays lighter than blue in gray, as their luminances are.
  EXPECT_GT(At(gray, 60, 140)[0], At(gray, 140, 60)[0]);
  // Painted straight onto the page, the group keeps its colours.
  const PageImage straight = draw("/CS /DeviceGray", PageImage::RGB);
  EXPECT_EQ(At(straight, 60, 140), (std::vector<int>{255, 0, 0}));
  // A CMYK group on a CMYK output, and an RGB group on an RGB output, need
  // no conversion: the colours are those of the plain page.
  const PageImage same = draw("/I true /CS /DeviceRGB", PageImage::RGB);
  EXPECT_EQ(At(same, 60, 140), (std::vector<int>{255, 0, 0}));
  // A gray group on a CMYK output paints a neutral: magenta and yellow
  // alike, where the red of the plain page has no cyan.
  const PageImage cmyk = draw("/I true /CS /DeviceGray", PageImage::CMYK);
  const std::vector<int> ink = At(cmyk, 60, 140);
  EXPECT_NEAR(ink[1], ink[2], 3);
  EXPECT_GT(ink[0], 30);
  EXPECT_LT(At(draw("/I true", PageImage::CMYK), 60, 140)[0], 10);
}

TEST(RenderGroups, AGroupTakenThroughItsColourSpaceConvertsEachPixelAsTheWholePictureWould) {
  // An image of side x side samples, each sample of its own colour, drawn a
  // sample a pixel in the middle of a group beside a fill: every pixel must
  // come out as its colour does when the colour service takes the whole
  // picture through the group's model and back, whatever colours its
  // neighbours have. 10,000 colours go as a list of distinct ones, each
  // converted exactly (the service's road of an image with alpha); 90,000
  // pixel by pixel through the service's road of a picture without alpha
  // (on RGB output, where the image's colours stay distinct).
  auto image = [](int side) {
    std::string samples;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        samples += static_cast<char>(x & 255);
        samples += static_cast<char>(y & 255);
        samples += static_cast<char>(((x >> 8) | ((y >> 8) << 1)) * 60 + (x * 7 + y * 13) % 60);
      }
    return PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
                                  std::to_string(side) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                              samples);
  };
  auto draw = [&](int side, const std::string& group, PageImage::Format format) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(
        OnePage("/Fm1 Do", "<< /XObject << /Fm1 10 0 R >> >>",
                {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Group << /S /Transparency " +
                                        group + " >> /Resources << /XObject << /Im 11 0 R >> >>",
                                    "0.2 0.6 0.9 rg 10 10 30 30 re f q " + std::to_string(side) + " 0 0 " +
                                        std::to_string(side) + " 50 50 cm /Im Do Q"),
                 image(side)},
                400, 400),
        path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    PageImage drawn;
    drawn.Render(*document->GetPage(1), 72, format);
    return drawn;
  };
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(""), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Colors& service = document->GetCore()->GetColors();
  auto device = [](int colors) {
    ADP::ColorSpacePtr space;
    space.Reset(new ADP::ColorSpace(colors == 1   ? ADP::ColorSpace::DeviceGray
                                    : colors == 3 ? ADP::ColorSpace::DeviceRGB
                                                  : ADP::ColorSpace::DeviceCMYK));
    return space;
  };
  const struct {
    int side;
    const char* space;
    int groupColors;
    DAL::ColorSpace middle;
    PageImage::Format format;
  } cases[] = {
      {100, "/DeviceGray", 1, DAL::GetDeviceGrayCS(), PageImage::RGB},
      {100, "/DeviceCMYK", 4, DAL::ColorSpaceCMYK, PageImage::RGB},
      {100, "/DeviceGray", 1, DAL::GetDeviceGrayCS(), PageImage::CMYK},
      {100, "/DeviceRGB", 3, DAL::ColorSpaceSRGB, PageImage::CMYK},
      {300, "/DeviceCMYK", 4, DAL::ColorSpaceCMYK, PageImage::RGB},
      {300, "/DeviceGray", 1, DAL::GetDeviceGrayCS(), PageImage::RGB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + c.space + (c.format == PageImage::CMYK ? " on CMYK" : " on RGB"));
    // Painted straight onto the page, the group shows the output's colours
    // before any conversion.
    const PageImage straight = draw(c.side, std::string("/CS ") + c.space, c.format);
    const PageImage apart = draw(c.side, std::string("/I true /CS ") + c.space, c.format);
    const int n = static_cast<int>(straight.GetChannels());
    const uint32_t width = straight.GetWidth(), height = straight.GetHeight();
    const uint32_t end = 50 + static_cast<uint32_t>(c.side);
    const bool alpha = c.side == 100;
    const int bytes = n + (alpha ? 1 : 0);
    std::vector<uint8_t> painted, middle, expected;
    std::vector<std::pair<uint32_t, uint32_t>> where;
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        if ((x >= 50 && x < end && y >= 400 - end && y < 350) || (x >= 12 && x < 38 && y >= 362 && y < 388)) {
          const std::vector<int> pixel = At(straight, x, y);
          painted.insert(painted.end(), pixel.begin(), pixel.end());
          if (alpha)
            painted.push_back(255);
          where.emplace_back(x, y);
        }
    const uint32_t count = static_cast<uint32_t>(where.size());
    middle.resize(static_cast<size_t>(count) * (c.groupColors + (alpha ? 1 : 0)));
    expected.resize(painted.size());
    DAL::ColorTableHolder there, back;
    ASSERT_TRUE(service.ConvertWholeImage(count, 1, device(n), alpha, {}, 8, static_cast<int32_t>(painted.size()),
                                          painted.data(), painted.size(), c.middle, alpha, DAL::BPC_8,
                                          static_cast<int32_t>(middle.size()), middle.data(), middle.size(),
                                          ADP::FunctionPtr(), ADP::FunctionPtr(), there));
    const DAL::ColorSpace output = c.format == PageImage::CMYK ? DAL::ColorSpaceCMYK : DAL::ColorSpaceSRGB;
    ASSERT_TRUE(service.ConvertWholeImage(count, 1, device(c.groupColors), alpha, {}, 8,
                                          static_cast<int32_t>(middle.size()), middle.data(), middle.size(), output,
                                          alpha, DAL::BPC_8, static_cast<int32_t>(expected.size()),
                                          expected.data(), expected.size(), ADP::FunctionPtr(), ADP::FunctionPtr(),
                                          back));
    int wrong = 0;
    for (uint32_t i = 0; i < count && wrong < 5; ++i) {
      const std::vector<int> want(expected.begin() + i * bytes, expected.begin() + i * bytes + n);
      const std::vector<int> got = At(apart, where[i].first, where[i].second);
      if (got != want) {
        ++wrong;
        ADD_FAILURE() << "pixel " << where[i].first << ", " << where[i].second;
      }
    }
    // The conversion moved colours: the check above compares converted ones.
    EXPECT_NE(At(apart, 25, 375), At(straight, 25, 375));
  }
}

TEST(RenderOverprint, PaintsReplaceEveryInkBelowThemWhateverTheOverprintEntries) {
  // Yellow below; over it cyan or a magenta separation, under each
  // overprint setting: the paint replaces the yellow.
  const std::string resources =
      "<< /ExtGState << /O << /OP true /op true /OPM 1 >> /O0 << /op true /OPM 0 >> /N << /op false >> >> "
      "/ColorSpace << /S [/Separation /Magenta /DeviceCMYK 10 0 R] /Spot [/Separation /Gold /DeviceCMYK 10 0 R] >> "
      ">>";
  const std::string tint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>";
  struct Case {
    std::string name, state, paint;
    std::vector<int> expected; // C, M, Y, K at (100, 100) over yellow
  };
  const Case cases[] = {
      {"no overprint", "", "1 0 0 0 k", {255, 0, 0, 0}},
      {"mode 1, zero components", "/O gs", "1 0 0 0 k", {255, 0, 0, 0}},
      {"mode 1, every component given", "/O gs", "1 0 0.5 0 k", {255, 0, 128, 0}},
      {"mode 0", "/O0 gs", "1 0 0 0 k", {255, 0, 0, 0}},
      {"a process separation under mode 0", "/O0 gs", "/S cs 1 sc", {0, 255, 0, 0}},
      {"a separation without overprint", "/N gs", "/S cs 1 sc", {0, 255, 0, 0}},
      {"a spot separation under mode 1", "/O gs", "/Spot cs 1 sc", {0, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = "0 0 1 0 k 0 0 200 200 re f " + c.state + " " + c.paint + " 50 50 100 100 re f";
    const std::string plainContent = "0 0 1 0 k 0 0 200 200 re f " + c.paint + " 50 50 100 100 re f";
    for (PageImage::Format format : {PageImage::CMYK, PageImage::RGB}) {
      const PageImage image = Draw(content, resources, {tint}, format);
      const PageImage plain = Draw(plainContent, resources, {tint}, format);
      EXPECT_EQ(At(image, 100, 100), At(plain, 100, 100));
      if (format == PageImage::CMYK)
        ExpectNear(At(image, 100, 100), c.expected, "CMYK");
    }
  }
}

TEST(RenderOverprint, TextAndImagesReplaceTheInksBelowToo) {
  const std::string resources =
      "<< /ExtGState << /O << /OP true /op true /OPM 1 >> >> /Font << /F1 11 0 R >> /XObject << /Im 12 0 R >> "
      "/ColorSpace << /S [/Separation /Magenta /DeviceCMYK 10 0 R] >> >>";
  const std::vector<std::string> extra = {
      "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace [/Separation /Magenta "
                         "/DeviceCMYK 10 0 R] /BitsPerComponent 8",
                         std::string(1, '\xFF'))};
  const PageImage cmyk = Draw("0 0 1 0 k 0 0 200 200 re f /O gs 1 0 0 0 k BT /F1 120 Tf 10 100 Td (I) Tj ET "
                              "q 50 0 0 50 140 10 cm /Im Do Q",
                              resources, extra, PageImage::CMYK);
  // The stem of the I (x 20 to 30 at 120 points) is cyan alone.
  ExpectNear(At(cmyk, 25, 60), {255, 0, 0, 0}, "text");
  // The image paints magenta alone.
  ExpectNear(At(cmyk, 165, 165), {0, 255, 0, 0}, "image");
}

// A stencil mask is one more paint: the blend mode, the fill alpha, the output's alpha bytes and the outline of a
// tiling pattern's fill apply to it as to the other paints. Its plain sample drawing knows no blend mode: such stencils
// take the general road. Overprint entries leave it replacing every ink, as other paints do.
TEST(RenderStencil, AStencilUnderAClipPaintsTheClipsWholeShape) {
  // The stencil's scanlines meet the whole clip in the clip rasteriser: a
  // clip of several polygons, some far from the stencil's rows, leaves the
  // stencil what a fill of the page under that clip paints.
  const std::string stencil = PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true "
                                                 "/Filter /ASCIIHexDecode",
                                                 "00>");
  const std::string star = "100 180 m 147 35 l 24 125 l 176 125 l 53 35 l h ";
  const std::string spike = "5 5 m 195 8.5 l 6 11 l h 180.3 20.2 m 190.6 190.4 l 170.2 30.1 l h ";
  const struct {
    const char* name;
    std::string path, clip;
  } cases[] = {
      {"a star, non-zero", star, "W"},
      {"a star, even-odd", star, "W*"},
      {"slivers apart", spike + star, "W"},
  };
  for (const auto& c : cases) {
    const PageImage stencilled = Draw("q " + c.path + c.clip + " n 0 g q 200 0 0 200 0 0 cm /Im Do Q Q",
                                      "<< /XObject << /Im 10 0 R >> >>", {stencil});
    const PageImage filled = Draw("q " + c.path + c.clip + " n 0 g 0 0 200 200 re f Q", "<< >>", {});
    int apart = 0, partly = 0;
    for (uint32_t y = 0; y < filled.GetHeight(); ++y)
      for (uint32_t x = 0; x < filled.GetWidth(); ++x) {
        const int a = At(stencilled, x, y)[0], b = At(filled, x, y)[0];
        // (The scanline product and the polygon cut round a partly covered
        // pixel a level or two apart.)
        apart += std::abs(a - b) > 2;
        partly += b != 0 && b != 255;
      }
    EXPECT_EQ(0, apart) << c.name;
    EXPECT_GT(partly, 50) << c.name;
  }
}

TEST(RenderStencil, AStencilBlendsAndKeepsToAPatternsOutlineAsOtherPaintsDo) {
  const std::string stencil = PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true "
                                                 "/Filter /ASCIIHexDecode",
                                                 "00>");
  const std::string cell =
      PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 "
                         "/Resources << /XObject << /Im 10 0 R >> >>",
                         "1 0 0 rg q 20 0 0 20 0 0 cm /Im Do Q");
  struct Case {
    const char* name;
    std::string content;
    std::string resources;
    PageImage::Format format;
    std::vector<int> inside, outside;
  } cases[] = {
      // Multiply: 0.2 0.4 0.9 under 0.9 0.8 0.1.
      {"multiply",
       "0.2 0.4 0.9 rg 0 0 200 200 re f /M gs 0.9 0.8 0.1 rg q 100 0 0 100 50 50 cm /Im Do Q",
       "<< /ExtGState << /M << /BM /Multiply >> >> /XObject << /Im 10 0 R >> >>",
       PageImage::RGB,
       {46, 82, 23},
       {51, 102, 230}},
      // Cyan in mode 1 replaces the yellow under it.
      {"overprint",
       "0 0 1 0 k 0 0 200 200 re f /O gs 1 0 0 0 k q 100 0 0 100 50 50 cm /Im Do Q",
       "<< /ExtGState << /O << /OP true /op true /OPM 1 >> >> /XObject << /Im 10 0 R >> >>",
       PageImage::CMYK,
       {255, 0, 0, 0},
       {0, 0, 255, 0}},
      // On an output with alpha bytes the stencil is opaque where it paints.
      {"alpha output",
       "0 1 0 rg 0 0 200 200 re f 0 0 1 rg q 100 0 0 100 50 50 cm /Im Do Q",
       "<< /XObject << /Im 10 0 R >> >>",
       PageImage::RGBA,
       {0, 0, 255, 255},
       {0, 255, 0, 255}},
      // Half the fill alpha lets half the backdrop through.
      {"fill alpha",
       "1 0 0 rg 0 0 200 200 re f /H gs 0 0 1 rg q 100 0 0 100 50 50 cm /Im Do Q",
       "<< /ExtGState << /H << /ca 0.5 >> >> /XObject << /Im 10 0 R >> >>",
       PageImage::RGB,
       {127, 0, 128},
       {255, 0, 0}},
      // The cell's stencil covers the whole cell; only the filled square shows it.
      {"pattern cell",
       "/Pattern cs /P scn 50 50 100 100 re f",
       "<< /Pattern << /P 11 0 R >> >>",
       PageImage::RGB,
       {255, 0, 0},
       {255, 255, 255}},
  };
  for (const Case& c : cases) {
    const PageImage image = Draw(c.content, c.resources, {stencil, cell}, c.format);
    ExpectNear(At(image, 100, 100), c.inside, std::string(c.name) + ", inside");
    ExpectNear(At(image, 20, 20), c.outside, std::string(c.name) + ", outside");
  }
  // Over an opaque page the alpha bytes change no colour: the stencil's
  // anti-aliased edges on an output with alpha are those without it.
  const std::string edges = "0 1 0 rg 0 0 200 200 re f 0 0 1 rg q 99.3 0 0 99.6 50.4 50.7 cm /Im Do Q";
  const std::string resources = "<< /XObject << /Im 10 0 R >> >>";
  const PageImage rgb = Draw(edges, resources, {stencil}, PageImage::RGB);
  const PageImage rgba = Draw(edges, resources, {stencil}, PageImage::RGBA);
  for (uint32_t x : {49u, 50u, 51u, 100u, 149u, 150u})
    for (uint32_t y : {49u, 50u, 51u, 100u, 148u, 149u, 150u}) {
      std::vector<int> expected = At(rgb, x, y);
      expected.push_back(255);
      ExpectNear(At(rgba, x, y), expected, "edge " + std::to_string(x) + " " + std::to_string(y));
    }
}

// A graphics state's transfer functions (TR, TR2, by function, array or
// name) are not read: the page is drawn as without them.
TEST(RenderTransfer, TransferFunctionsOfAStateChangeNoColour) {
  const std::string invert = "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>";
  const std::string square = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>";
  const std::string resources =
      "<< /ExtGState << /T << /TR " + invert + " >> /T2 << /TR " + square + " /TR2 " + invert +
      " >> /Id << /TR /Identity >> /Def << /TR2 /Default >> /Arr << /TR [" + square +
      " /Identity /Identity /Identity] >> >> /XObject << /Im 10 0 R >> >>";
  const std::vector<std::string> extra = {PdfBuilder::Stream(
      "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
      std::string("\xFF\x00\x00", 3))};
  // Left: a gray fill; right: a red image.
  const std::string paint = " 0.2 g 0 0 100 200 re f q 100 0 0 200 100 0 cm /Im Do Q";
  for (PageImage::Format format : {PageImage::Gray, PageImage::RGB, PageImage::CMYK}) {
    SCOPED_TRACE(format);
    const PageImage plain = Draw(paint, resources, extra, format);
    for (const char* state : {"/T gs", "/T2 gs", "/T gs /Id gs", "/T gs /Def gs", "/Arr gs"}) {
      const PageImage image = Draw(state + paint, resources, extra, format);
      EXPECT_EQ(At(image, 50, 100), At(plain, 50, 100)) << state;
      EXPECT_EQ(At(image, 150, 100), At(plain, 150, 100)) << state;
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Optional content: sections, forms, images and annotations of a layer that
// the default configuration turns off are not drawn; the rest is. Each page
// is checked against both peers (and, without annotations, against pdftoppm
// -hide-annotations) and at the pixels of the shapes it hides or shows.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Groups: 10 "Shown", 11 "Hidden", 12 "Third"; memberships from 13; a form
// 20, images 21 (hidden) and 22 (shown), annotation appearances 23.
std::string LayeredDocument(const std::string& configuration, const std::string& content,
                            const std::string& annots = std::string()) {
  // All three configurations used below leave group 10 on and group 11 off, so each membership
  // here has one fixed result; only group 12 changes between them.
  PdfBuilder b;
  b.Add(1,
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [10 0 R 11 0 R 12 0 R] /D " + configuration + " >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // The names in /Properties are what a section's "/OC /name BDC" refers to, so a new section in
  // the content needs an entry here as well.
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Properties << "
           "/S 10 0 R /H 11 0 R /T 12 0 R /AllOn 13 0 R /AnyOn 14 0 R /AnyOff 15 0 R /AllOff 16 0 R /NotH 17 0 R "
           "/AndSH 18 0 R /OrNot 19 0 R >> /XObject << /Fx 20 0 R /ImH 21 0 R /ImS 22 0 R >> >>" +
               (annots.empty() ? std::string() : " /Annots [" + annots + "]") + " >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(10, "<< /Type /OCG /Name (Shown) >>");
  b.Add(11, "<< /Type /OCG /Name (Hidden) >>");
  b.Add(12, "<< /Type /OCG /Name (Third) >>");
  // With 10 on and 11 off, the four policies give: AllOn hidden, AnyOn shown, AnyOff shown, AllOff
  // hidden.
  b.Add(13, "<< /Type /OCMD /OCGs [10 0 R 11 0 R] /P /AllOn >>");
  b.Add(14, "<< /Type /OCMD /OCGs [10 0 R 11 0 R] /P /AnyOn >>");
  b.Add(15, "<< /Type /OCMD /OCGs [10 0 R 11 0 R] /P /AnyOff >>");
  b.Add(16, "<< /Type /OCMD /OCGs [10 0 R 11 0 R] /P /AllOff >>");
  b.Add(17, "<< /Type /OCMD /VE [/Not 11 0 R] >>");
  // Carries both keys on purpose of contrast: /OCGs alone, with the default AnyOn policy, would
  // show the section because 10 is on, while /VE asks for 10 and 11 together and hides it. The
  // expected blank spot therefore holds only if /VE takes precedence.
  b.Add(18, "<< /Type /OCMD /OCGs 10 0 R /VE [/And 10 0 R 11 0 R] >>");
  // Both operands are false, since 11 is off and the nested /Not turns 10's on into false, so the
  // section is hidden.
  b.Add(19, "<< /Type /OCMD /VE [/Or 11 0 R [/Not 10 0 R]] >>");
  b.Add(20,
        PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 11 0 R", "1 0 0 rg 0 0 30 30 re f"));
  // Hidden through a membership rather than a group: AllOff fails because 10 is on. The explicit
  // length 3 is needed because the pixel contains zero bytes, at which a plain C string would end.
  b.Add(21, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                               "/BitsPerComponent 8 /OC 16 0 R",
                               std::string("\xff\x00\x00", 3)));
  b.Add(22, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                               "/BitsPerComponent 8 /OC 10 0 R",
                               std::string("\x00\x80\x00", 3)));
  b.Add(23, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 1 rg 0 0 20 20 re f"));
  // The three annotations share appearance 23, which has no /OC, so only the annotation's own /OC
  // decides: 24 is hidden by its group, 25 shown through AnyOn, 26 shown by its group.
  b.Add(24, "<< /Type /Annot /Subtype /Square /Rect [150 150 170 170] /AP << /N 23 0 R >> /OC 11 0 R >>");
  b.Add(25, "<< /Type /Annot /Subtype /Square /Rect [175 150 195 170] /AP << /N 23 0 R >> /OC 14 0 R >>");
  b.Add(26, "<< /Type /Annot /Subtype /Square /Rect [150 175 170 195] /AP << /N 23 0 R >> /OC 10 0 R >>");
  return b.Build();
}

// A square of a colour at (x, y), 20 points, inside a section.
std::string LayerSection(const std::string& name, int x, int y, const std::string& color = "1 0 0 rg") {
  // There is no q/Q around the section, so the fill colour is not restored at EMC; whatever is
  // drawn next has to set its own.
  return "/OC /" + name + " BDC " + color + " " + std::to_string(x) + " " + std::to_string(y) + " 20 20 re f EMC\n";
}

struct LayerSpot {
  // Page content counts y from the bottom, so a 20 point square at (5, 170) on the 200 point page
  // spans 10 to 30 from the top and has its centre at (15, 20).
  int x, y; // points from the top left
  bool painted;
};

TEST(OptionalContentRender, HiddenLayersAreNotDrawnAsBothPeersDraw) {
  // Beyond the plain sections, the content nests H inside S, where the blue square after the inner
  // EMC must appear again, and starts a path inside H that ends before any painting, where the
  // green square that follows must still be drawn.
  const std::string content = LayerSection("S", 5, 170) + LayerSection("H", 30, 170) + LayerSection("AllOn", 55, 170) +
                              LayerSection("AnyOn", 80, 170) + LayerSection("AnyOff", 105, 170) +
                              LayerSection("AllOff", 130, 170) + LayerSection("NotH", 5, 140) +
                              LayerSection("AndSH", 30, 140) + LayerSection("OrNot", 55, 140) +
                              "/OC /S BDC /OC /H BDC 1 0 0 rg 80 140 20 20 re f EMC 0 0 1 rg 105 140 20 20 re f EMC\n"
                              "/OC /H BDC 0 g 130 140 m EMC 0 1 0 rg 130 140 20 20 re f\n"
                              "/Fx Do q 20 0 0 20 5 100 cm /ImH Do Q q 20 0 0 20 30 100 cm /ImS Do Q\n"
                              "/OC /T BDC 0 1 1 rg 55 100 20 20 re f EMC";
  struct Case {
    const char* name;
    std::string configuration;
    // Group 12 is shown when it is merely absent from /OFF, as the base state defaults to on; it
    // is hidden when the base is off and /ON omits it, or when /OFF lists it.
    bool thirdShown;
  } cases[] = {
      {"off-list", "<< /OFF [11 0 R] /Order [10 0 R 11 0 R] >>", true},
      {"base-off", "<< /BaseState /OFF /ON [10 0 R] >>", false},
      {"base-on-unchanged", "<< /BaseState /ON /OFF [11 0 R 12 0 R] /ON [10 0 R] >>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(LayeredDocument(c.configuration, content, "24 0 R 25 0 R 26 0 R"), path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, true, true);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
      EXPECT_TRUE(figures.RightWithoutAnnotations()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
    // Rows follow the drawing order of the content: six sections, then three more with the nested
    // and split ones, then the two images and group 12's square, and last the annotations 24, 25
    // and 26.
    const LayerSpot spots[] = {
        {15, 20, true},  {40, 20, false}, {65, 20, false},        {90, 20, true},   {115, 20, true}, {140, 20, false},
        {15, 50, true},  {40, 50, false}, {65, 50, false},        {90, 50, false},  {115, 50, true}, {140, 50, true},
        {15, 90, false}, {40, 90, true},  {65, 90, c.thirdShown}, {160, 40, false}, {185, 40, true}, {160, 15, true},
    };
    const DAL::Rendering::PageImage image = Drawn(path, true);
    // White is the bare page and no shape uses it, so any other value counts as painted; the
    // colour itself is not compared here.
    for (const LayerSpot& s : spots)
      EXPECT_EQ(s.painted, PixelOf(image, s.x, s.y) != 0xFFFFFF) << "at " << s.x << "," << s.y;
  }
}

TEST(OptionalContentRender, ADocumentWithoutConfigurationShowsEverything) {
  // The same content in a document whose catalog names no optional content.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // /H still resolves to a real group, so the square is shown because no configuration turns the
  // group off, not because the name is unknown.
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Properties << /H "
           "11 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", LayerSection("H", 30, 170)));
  b.Add(11, "<< /Type /OCG /Name (Hidden) >>");
  std::string path;
  OpenDocument(b.Build(), path, 0);
  // This is the centre of the square at (30, 170), the same spot that must stay blank in the test
  // above.
  EXPECT_NE(0xFFFFFFu, DrawnPixelAt(path, 40, 20, false));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

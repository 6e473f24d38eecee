// The annotation kinds on a blank page against mutool by the pixel-distance
// rule: their stored appearances, and the drawings generated for
// annotations without one (saved as forms for mutool to draw the same).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/StickyNote.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
typedef KOB::Point<UserSpace> Pt;
typedef ADP::Dictionary_Annotation::LineEndingStyle LE;

// Builds a one-page PDF of 300 by 300 units without /Contents, so whatever ink a rendering shows
// comes from annotations. The text in annots goes as it stands between the brackets of /Annots; an
// empty string gives an empty array. Numbers 1 to 3 are taken by the catalog, page tree and page,
// so the objects passed in need other numbers, and references in annots must match them.
std::string BlankPage(const std::string& annots, const std::vector<std::pair<int, std::string>>& objects) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + annots + "] >>");
  for (const auto& o : objects)
    b.Add(static_cast<COS::ObjNo>(o.first), o.second);
  return b.Build();
}

// Both are measured against the same mutool picture: result for our drawing with annotations, bare
// for our drawing without them.
struct Distances {
  PixelDistance::Result result, bare;
};

// Renders page 1 of ourFile with and without annotations, has mutool draw page 1 of peerFile, and
// measures both of ours against that. The checks are EXPECT because ASSERT macros need a function
// returning void; after a failure the rest still runs. The three pictures keep fixed names in dir,
// so each call replaces those of the call before.
Distances Compare(const std::string& ourFile, const std::string& peerFile, int dpi, const std::string& dir) {
  Distances d;
  DAL::Document::Ptr document = OpenDocumentFile(ourFile, 0);
  // Declared after document, so the lock is released before the document pointer goes.
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage with, without;
  with.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, true);
  without.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, false);
  WriteImage(with, dir + "/ours.ppm");
  WriteImage(without, dir + "/bare.ppm");
  // The resolution is the one used for our pictures, as the sizes must agree: 300 units give 300
  // pixels at 72 dpi and 625 at 150.
  EXPECT_EQ(AdpTestSupport::Run("mutool draw -q -r " + std::to_string(dpi) + " -o " + dir + "/mupdf.ppm '" + peerFile +
                                "' 1"),
            0);
  PixelDistance::Image ours, bare, theirs;
  EXPECT_TRUE(PixelDistance::Read(dir + "/ours.ppm", ours));
  EXPECT_TRUE(PixelDistance::Read(dir + "/bare.ppm", bare));
  EXPECT_TRUE(PixelDistance::Read(dir + "/mupdf.ppm", theirs));
  d.result = PixelDistance::Compare(ours, theirs);
  d.bare = PixelDistance::Compare(bare, theirs);
  return d;
}

TEST(AnnotationKindsRendering, StoredAppearancesMatchMutool) {
  // Made by us: squiggly, strike-out and notes store their appearance;
  // lines, polygons, polylines and squares store theirs when their geometry is set.
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(BlankPage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  // Corners run round from the lower left: lower left, lower right, upper right, upper left. The
  // /QuadPoints arrays of the test below go upper left, upper right, lower left, lower right
  // instead.
  page->AddRootTextMarkup(10, {Pt(20, 250), Pt(200, 250), Pt(200, 270), Pt(20, 270)}, L"");
  page->AddRootTextMarkup(11, {Pt(20, 210), Pt(200, 210), Pt(200, 235), Pt(20, 235)}, L"");
  // Six icons of 24 units, 40 apart: the first starts at x 20, the last at 220 and ends at 244,
  // inside the page.
  int x = 20;
  for (const char* icon : {"Note", "Comment", "Key", "Help", "Star", "Check"}) {
    const auto note =
        std::dynamic_pointer_cast<DAL::StickyNote>(page->AddRootMarkup(0, RectAltUS(x, 170, x + 24, 194), L""));
    note->SetIcon(icon);
    note->SetColor(DAL::Annotation::ColorRGB(255, 200, 0));
    x += 40;
  }
  const auto line = std::dynamic_pointer_cast<DAL::Line>(page->AddRootLine(RectAltUS(10, 100, 150, 160), L""));
  line->SetColor(DAL::Annotation::ColorRGB(0, 0, 255));
  line->SetBorderLineWidth(2);
  line->SetLineEnding(LE::Circle, LE::ClosedArrow);
  // Comes after colour, width and endings, because setting the geometry stores the appearance and
  // those must be known by then. The segment stays 20 units inside the rectangle at the sides and
  // 10 above and below, leaving room for the endings.
  line->SetCoordinates(DAL::SegmentUS(Pt(30, 110), Pt(130, 150)));
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(page->AddRootPolygon(RectAltUS(160, 90, 290, 160), L""));
  // No interior colour: mutool fills a polygon with it, where it belongs to
  // the line endings.
  polygon->SetColor(DAL::Annotation::ColorRGB(0, 128, 0));
  polygon->SetPoints({Pt(170, 100), Pt(280, 100), Pt(230, 150)});
  const auto square = std::dynamic_pointer_cast<DAL::Square>(page->AddRootSquare(RectAltUS(20, 20, 140, 80), L""));
  square->SetColor(DAL::Annotation::ColorRGB(255, 0, 0));
  square->SetBorderLineWidth(3);
  square->SetInteriorColor(DAL::Annotation::ColorRGB(255, 230, 230));
  // The square has no points to set; a default indent is its geometry call, again made last.
  square->SetInnerIndent(DAL::InnerIndent());
  const std::string dir = WorkDir("kinds-render");
  const std::string out = dir + "/stored.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    // One file serves both sides, so both programs draw the same stored appearances.
    const Distances d = Compare(out, out, dpi, dir);
    EXPECT_TRUE(d.result.sameSize);
    EXPECT_LT(d.result.PageShare(), 1.0) << PixelDistance::ToJson(d.result);
    EXPECT_LT(d.result.InkShare(), 5.0) << PixelDistance::ToJson(d.result);
    // Guards against a match that proves nothing: if neither program drew the annotations, both
    // shares would be alike and this would fail. With a result of 3, bare has to exceed 13.
    EXPECT_GT(d.bare.InkShare(), d.result.InkShare() + 10) << PixelDistance::ToJson(d.bare);
  }
}

// Our side draws the file without appearances, generating the pictures while rendering. mutool
// would make its own for such annotations, so it gets a copy where each drawing from
// AnnotationLooks is stored as the normal appearance. Annotation 18 has an icon name that reads
// ../../secret once its #2F escapes are resolved; a drawing must be built for it as for the
// others.
TEST(AnnotationKindsRendering, GeneratedDrawingsMatchMutoolDrawingThemAsForms) {
  // Annotations without appearance, as other programs write them.
  const std::string bytes = BlankPage(
      "10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R 19 0 R",
      {{10, "<< /Type /Annot /Subtype /Square /Rect [20 20 120 80] /C [1 0 0] /IC [1 0.9 0.9] /BS << /W 3 >> >>"},
       {11, "<< /Type /Annot /Subtype /Circle /Rect [140 20 280 80] /C [0 0 1] /BS << /W 2 /S /D /D [6 3] >> >>"},
       {12, "<< /Type /Annot /Subtype /Line /Rect [10 90 150 160] /C [0 0.5 0] /L [30 110 130 140] "
            "/LE [/OpenArrow /Diamond] /IC [1 1 0] /BS << /W 2 >> >>"},
       {13, "<< /Type /Annot /Subtype /Polygon /Rect [160 90 290 160] /C [0 0 0] /IC [0.8 0.8 1] "
            "/Vertices [170 100 280 100 230 150] >>"},
       {14, "<< /Type /Annot /Subtype /PolyLine /Rect [10 170 150 230] /C [1 0 1] /Vertices [30 180 80 220 130 180] "
            "/LE [/Circle /ClosedArrow] >>"},
       {15, "<< /Type /Annot /Subtype /Squiggly /Rect [160 180 280 195] /C [1 0 0] "
            "/QuadPoints [160 195 280 195 160 180 280 180] >>"},
       {16, "<< /Type /Annot /Subtype /StrikeOut /Rect [160 200 280 215] /C [0 0 0] "
            "/QuadPoints [160 215 280 215 160 200 280 200] >>"},
       {17, "<< /Type /Annot /Subtype /Text /Rect [20 250 44 274] /C [0 0.6 1] /Name /Comment >>"},
       {18, "<< /Type /Annot /Subtype /Text /Rect [60 250 84 274] /C [1 1 0] /Name /..#2F..#2Fsecret >>"},
       {19, "<< /Type /Annot /Subtype /FreeText /Rect [110 240 290 290] /C [1 1 0.8] /DA (0 0 0.6 rg /Helv 14 Tf) "
            "/Q 1 /Contents (Free text drawn from its keys) >>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const std::string dir = WorkDir("kinds-generated");
  const std::string ours = dir + "/generated.pdf";
  {
    // No appearance is added before this save, so this file keeps its annotations bare for our
    // side.
    document->GetCore()->GetDocument().SetFullSave();
    document->SaveTo(FileStream(ours, true), nullptr);
  }
  // The peer's copy: each generated drawing stored as the annotation's form.
  const std::string peer = dir + "/peer.pdf";
  {
    // The forms go into a second document opened from the saved file, leaving ours unchanged.
    DAL::Document::Ptr copy = OpenDocumentFile(ours, 0);
    const DAL::Page::Ptr page = copy->GetPage(1);
    size_t stored = 0;
    for (const auto& entry : *page->GetDictionary()->Annots) {
      DAL::AnnotationPtrADP dictionary = entry.second;
      const DAL::Annotation::Ptr annotation =
          DAL::Annotation::Create(copy->GetCore(), page->GetDictionary(), dictionary);
      DAL::AnnotationLooks::Look look;
      // The qualified call takes the base class's rectangle even where a kind has its own GetRect.
      // Build and StoreForm get the same value, so the drawing and its form agree on the area.
      const RectAltUS rect = annotation->Annotation::GetRect();
      // Stops the test at the first kind without a drawing, before any pictures are compared.
      ASSERT_TRUE(DAL::AnnotationLooks::Build(*annotation, DAL::Annotation::N, rect, look));
      dictionary.MarkModified();
      // The appearance dictionary has to exist before N_Form can be set through it.
      dictionary->AP.New();
      DAL::FormPtrADP form = DAL::AnnotationGeometry::StoreForm(*copy->GetCore(), look.operators, rect);
      // The operators name their resources, such as a font for the free text, and mutool looks
      // those names up in the form.
      form->Resources = look.resources;
      dictionary->AP->N_Form = form;
      ++stored;
    }
    // Ten objects were listed in /Annots; a lower count would mean the loop passed over some.
    EXPECT_EQ(stored, 10u);
    copy->GetCore()->GetDocument().SetFullSave();
    copy->SaveTo(FileStream(peer, true), nullptr);
    std::string output;
    // Checks the file's structure first, so that a badly written copy shows up as such and not
    // just as a difference in pixels.
    EXPECT_TRUE(QpdfCheck(peer, &output)) << output;
  }
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    // Here the bare picture is our file without annotations against the copy with stored forms, so
    // the last check below shows that the generated drawings really reach the page.
    const Distances d = Compare(ours, peer, dpi, dir);
    EXPECT_TRUE(d.result.sameSize);
    EXPECT_LT(d.result.PageShare(), 1.0) << PixelDistance::ToJson(d.result);
    EXPECT_LT(d.result.InkShare(), 5.0) << PixelDistance::ToJson(d.result);
    EXPECT_GT(d.bare.InkShare(), d.result.InkShare() + 10) << PixelDistance::ToJson(d.bare);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

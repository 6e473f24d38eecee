// DAL::Page: boxes with their inheritance and fallbacks, the box setters'
// bookkeeping, rotation, user unit, identity and page numbers, root
// annotations and the form-field count; `cosprobe pages` against pdfinfo
// -box and qpdf --json on every corpus page and on a file made to exercise
// inherited and odd boxes.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/Annotation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

RectAltUS PageBox(double x1, double y1, double x2, double y2) {
  RectAltUS box;
  box.x1 = x1;
  box.y1 = y1;
  box.x2 = x2;
  box.y2 = y2;
  return box;
}

std::string BoxText(const RectAltUS& box) {
  char text[128];
  snprintf(text, sizeof text, "%g %g %g %g", box.x1, box.y1, box.x2, box.y2);
  return text;
}

// Pages under two nodes: node 3 carries a media box, a crop box and a
// rotation that its pages inherit.
//   10: own media box only, stored upside down
//   11: nothing of its own (all from node 3)
//   12: own boxes of every kind, Rotate -90, UserUnit 2
//   13: under the root, which has nothing: defaults, Rotate 450
//   14: Rotate 45
std::string BoxDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 13 0 R 14 0 R] /Count 5 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [10 0 R 11 0 R 12 0 R] /Count 3 /MediaBox [0 0 500 700] "
           "/CropBox [10 10 490 690] /Rotate 180 >>");
  b.Add(10, "<< /Type /Page /Parent 3 0 R /MediaBox [612 792 0 0] >>");
  b.Add(11, "<< /Type /Page /Parent 3 0 R >>");
  b.Add(12, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 400 400] /CropBox [5 5 395 395] /BleedBox [4 4 396 396] "
            "/TrimBox [20 20 380 380] /ArtBox [30 30 370 370] /Rotate -90 /UserUnit 2 >>");
  b.Add(13, "<< /Type /Page /Parent 2 0 R /Rotate 450 >>");
  b.Add(14, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Rotate 45 >>");
  return b.Build();
}

TEST(DalPage, BoxesInheritAndFallBack) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(BoxDocument(), path);
  const struct {
    uint32_t page;
    const char *media, *crop, *bleed, *trim, *art;
  } cases[] = {
      {1, "0 0 612 792", "10 10 490 690", "10 10 490 690", "10 10 490 690", "10 10 490 690"},
      {2, "0 0 500 700", "10 10 490 690", "10 10 490 690", "10 10 490 690", "10 10 490 690"},
      {3, "0 0 400 400", "5 5 395 395", "4 4 396 396", "20 20 380 380", "30 30 370 370"},
      {4, "0 0 612 792", "0 0 612 792", "0 0 612 792", "0 0 612 792", "0 0 612 792"},
  };
  for (const auto& c : cases) {
    const DAL::Page::Ptr page = document->GetPage(c.page);
    EXPECT_EQ(BoxText(page->GetMediaBox()), c.media) << c.page;
    EXPECT_EQ(BoxText(page->GetCropBox()), c.crop) << c.page;
    EXPECT_EQ(BoxText(page->GetBleedBox()), c.bleed) << c.page;
    EXPECT_EQ(BoxText(page->GetTrimBox()), c.trim) << c.page;
    EXPECT_EQ(BoxText(page->GetArtBox()), c.art) << c.page;
  }
  // The default media box is derived, never written.
  EXPECT_TRUE(document->GetPage(4)->GetDictionary()->MediaBox.IsEmpty());
  EXPECT_FALSE(document->IsModified());
}

TEST(DalPage, RotationUserUnitAndIdentity) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(BoxDocument(), path);
  const struct {
    uint32_t page;
    int degrees;
  } rotations[] = {{1, 180}, {2, 180}, {3, 270}, {4, 90}};
  for (const auto& c : rotations)
    EXPECT_EQ(document->GetPage(c.page)->GetRotation().degrees, c.degrees) << c.page;
  EXPECT_EQ(CodeOf([&] { document->GetPage(5)->GetRotation(); }), "KOB::wrongParam");
  EXPECT_EQ(DataOf([&] { document->GetPage(5)->GetRotation(); }, 1), "45");
  EXPECT_EQ(document->GetPage(5)->GetRotate(), 0); // the listing form counts it as 0

  EXPECT_EQ(document->GetPage(1)->GetUserUnit(), 1.0);
  EXPECT_EQ(document->GetPage(3)->GetUserUnit(), 2.0);

  EXPECT_TRUE(*document->GetPage(2) == *document->GetPage(2));
  EXPECT_TRUE(*document->GetPage(2) != *document->GetPage(3));
  std::string otherPath;
  const DAL::Document::Ptr other = OpenDocument(BoxDocument(), otherPath);
  EXPECT_TRUE(*document->GetPage(1) != *other->GetPage(1));
  EXPECT_EQ(document->GetPage(3)->GetPageNo(), 3u);

  const DAL::Page::Ptr third = document->GetPage(3);
  document->TakeSnapshot();
  document->DeletePage(3, false);
  EXPECT_EQ(CodeOf([&] { third->GetPageNo(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { third->GetPageNo(); }, 1), "12");
  EXPECT_EQ(CodeOf([&] { document->GetPage(1)->GetLastModified(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { DAL::Page(document->GetCore(), ADP::Dictionary_PagePtr()); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalPage, SettersWriteOnlyChangesAndKeepTheVisibleArea) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(BoxDocument(), path);
    document->TakeSnapshot();
    // A trim box equal to the derived one writes nothing.
    document->GetPage(2)->SetTrimBox(PageBox(10, 10, 490, 690));
    document->GetPage(4)->SetUserUnit(1.0);
    document->GetPage(2)->SetRotation(KOB::RightAnglesDegs(180, true)); // inherited already
    EXPECT_FALSE(document->IsModified()) << NameOf(way);

    // Page 4 has no crop box anywhere: the old media box becomes its crop box.
    document->GetPage(4)->SetMediaBox(PageBox(0, 0, 200, 300));
    // Page 2 inherits a crop box: only the media box is written.
    document->GetPage(2)->SetMediaBox(PageBox(0, 0, 800, 900));
    // Page 1 lacks bleed, trim and art: they keep the old crop box.
    document->GetPage(1)->SetCropBox(PageBox(50, 50, 300, 300));
    document->GetPage(3)->SetArtBox(PageBox(300, 300, 31, 31)); // stored as given
    document->GetPage(2)->SetRotation(KOB::RightAnglesDegs(90, true));
    document->GetPage(3)->SetUserUnit(0.0);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_NE(ShowObject(path, "13").find("/CropBox [ 0 0 612 792 ]"), std::string::npos)
        << ShowObject(path, "13") << NameOf(way);
    EXPECT_NE(ShowObject(path, "13").find("/MediaBox [ 0 0 200 300 ]"), std::string::npos) << NameOf(way);
    EXPECT_EQ(ShowObject(path, "11").find("/CropBox"), std::string::npos) << ShowObject(path, "11");
    const std::string first = ShowObject(path, "10");
    for (const char* key : {"/BleedBox [ 10 10 490 690 ]", "/TrimBox [ 10 10 490 690 ]", "/ArtBox [ 10 10 490 690 ]",
                            "/CropBox [ 50 50 300 300 ]"})
      EXPECT_NE(first.find(key), std::string::npos) << key << " in " << first;
    EXPECT_NE(ShowObject(path, "12").find("/ArtBox [ 300 300 31 31 ]"), std::string::npos) << ShowObject(path, "12");
    EXPECT_NE(ShowObject(path, "11").find("/Rotate 90"), std::string::npos) << ShowObject(path, "11");
    EXPECT_NE(ShowObject(path, "3").find("/Rotate 180"), std::string::npos); // the node is left alone
    document = OpenDocumentFile(path);
    EXPECT_EQ(BoxText(document->GetPage(3)->GetArtBox()), "31 31 300 300");
    EXPECT_EQ(document->GetPage(3)->GetUserUnit(), 0.0);
    EXPECT_EQ(document->GetPage(2)->GetRotation().degrees, 90);
    EXPECT_EQ(BoxText(document->GetPage(4)->GetCropBox()), "0 0 612 792");
  }
}

TEST(DalPage, RootAnnotationsAndFormFieldCount) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R 21 0 R 22 0 R 23 0 R 24 0 R "
            "25 0 R 26 0 R 27 0 R] >>");
  b.Add(11, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  b.Add(20, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /Popup 21 0 R >>");
  b.Add(21, "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] /Parent 20 0 R >>");
  b.Add(22, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /IRT 20 0 R >>");
  b.Add(23, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /IRT 20 0 R /RT /Group >>");
  b.Add(24, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /Rect [0 0 10 10] >>");
  b.Add(25, "<< /Type /Annot /Subtype /3D /Rect [0 0 10 10] >>");
  b.Add(26, "<< /Type /Annot /Subtype /Redact /Rect [0 0 10 10] >>");
  b.Add(27, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [11 0 R /Fit] >>");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  std::vector<std::string> subtypes;
  for (const DAL::Annotation::Ptr& annotation : document->GetPage(1)->GetRootAnnotations())
    subtypes.push_back(DAL::AnnotationHelpers::AnnotSubtypeName(annotation->GetDictionary()));
  // Widgets, replies and a markup annotation's pop-up are no roots; group
  // members are; kinds without a class of their own are kept, read-only.
  EXPECT_EQ(subtypes, (std::vector<std::string>{"Text", "Text", "3D", "Redact", "Link"}));
  EXPECT_TRUE(document->GetPage(2)->GetRootAnnotations().empty());
  EXPECT_EQ(document->GetPage(1)->GetFormFieldsNum(), 0u); // no interactive form

  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [24 0 R] >> >>");
  document = OpenDocument(b.Build(), path);
  EXPECT_EQ(document->GetPage(1)->GetFormFieldsNum(), 1u);
  EXPECT_EQ(document->GetPage(2)->GetFormFieldsNum(), 0u);
}

TEST(DalPage, ScalingThroughTheUserUnitOrTheGeometry) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [24 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 /MediaBox [0 0 400 600] >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /Contents 30 0 R /TrimBox [10 10 390 590] "
            "/Annots [20 0 R 21 0 R 22 0 R 23 0 R 24 0 R] >>");
  b.Add(11, "<< /Type /Page /Parent 2 0 R /UserUnit 2 >>");
  b.Add(20, "<< /Type /Annot /Subtype /Text /Rect [100 100 120 120] /Popup 21 0 R >>");
  b.Add(21, "<< /Type /Annot /Subtype /Popup /Rect [200 200 300 260] /Parent 20 0 R >>");
  b.Add(22, "<< /Type /Annot /Subtype /Text /Rect [40 40 60 60] /IRT 20 0 R >>");
  // A review-state reply of 20: reached as a state reply, scaled once.
  b.Add(23, "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /IRT 20 0 R /StateModel /Review /State /Accepted >>");
  b.Add(24, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /Rect [10 20 110 40] >>");
  const std::string data = "BT /F1 12 Tf 72 500 Td (Hi) Tj ET";
  b.Add(30, "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr first = document->GetPage(1), second = document->GetPage(2);
    EXPECT_EQ(CodeOf([&] { first->Scale(0, true); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf([&] { first->Scale(-2, true); }, 1), "-2");
    first->Scale(1, true);
    EXPECT_FALSE(document->IsModified());
    // The user unit takes what it can: 2 x 0.25 is below 1, so the geometry
    // of page 2 is halved instead; page 1 keeps unit 1 and halves too.
    second->Scale(0.25, true);
    EXPECT_EQ(second->GetUserUnit(), 1.0);
    EXPECT_EQ(BoxText(second->GetMediaBox()), "0 0 200 300");
    first->Scale(0.5, true);
    EXPECT_EQ(first->GetUserUnit(), 1.0);
    EXPECT_EQ(BoxText(first->GetMediaBox()), "0 0 200 300");
    EXPECT_EQ(BoxText(first->GetTrimBox()), "5 5 195 295");
    EXPECT_TRUE(first->GetDictionary()->CropBox.IsEmpty()); // none before, none after
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_NE(ShowObject(path, "2").find("/MediaBox [ 0 0 400 600 ]"), std::string::npos); // the node stays
    const std::string annotations = ShowObject(path, "20") + ShowObject(path, "21") + ShowObject(path, "22") +
                                    ShowObject(path, "23") + ShowObject(path, "24");
    for (const char* rect :
         {"[ 50 50 60 60 ]", "[ 100 100 150 130 ]", "[ 20 20 30 30 ]", "[ 30 30 40 40 ]", "[ 5 10 55 20 ]"})
      EXPECT_NE(annotations.find(rect), std::string::npos) << rect << " in " << annotations;
    // Saved content goes into a stream of the page's own: follow /Contents.
    const std::string page = ShowObject(path, "10");
    const size_t at = page.find("/Contents ");
    ASSERT_NE(at, std::string::npos) << page;
    const std::string contents = std::to_string(std::stoi(page.substr(at + 10)));
    std::string content;
    AdpTestSupport::Run("qpdf --show-object=" + contents + " --filtered-stream-data '" + path + "'", &content);
    EXPECT_EQ(content.compare(0, 16, "0.5 0 0 0.5 0 0 "), 0) << content;
    document = OpenDocumentFile(path);
    // Without keeping the unit, only /UserUnit changes.
    document->GetPage(2)->Scale(0.5, false);
    EXPECT_EQ(document->GetPage(2)->GetUserUnit(), 0.5);
    EXPECT_EQ(BoxText(document->GetPage(2)->GetMediaBox()), "0 0 200 300") << NameOf(way);
    document->GetPage(2)->Scale(4, true);
    EXPECT_EQ(document->GetPage(2)->GetUserUnit(), 2.0);
  }
}

// The peers' view of every page: run by tests/tools/pages_check.py.
int PagesCheck(const std::string& path, const std::string& password, std::string& report) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  const std::string script = std::string(TOVI_SOURCE_DIR) + "/tests/tools/pages_check.py";
  return Run("python3 '" + script + "' '" + probe + "' '" + path + "'" + (password.empty() ? "" : " " + password),
             &report, true);
}

TEST(DalPage, CosprobePagesAgreesWithPdfinfoAndQpdfOnTheCorpus) {
  if (access((std::string(TOVI_BIN_DIR) + "/cosprobe").c_str(), X_OK) != 0)
    GTEST_SKIP() << "cosprobe not built";
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    std::string report;
    const std::string password = path.find("password") != std::string::npos ? "openpassword" : "";
    EXPECT_EQ(PagesCheck(path, password, report), 0) << path << "\n" << report;
  }
  // Inherited, upside-down, oversized and rotated boxes and a user unit.
  std::string path;
  OpenDocument(BoxDocument(), path);
  std::string report;
  EXPECT_EQ(PagesCheck(path, "", report), 0) << report;
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Annotation objects: the factory by subtype and the list that never fails,
// common properties, new highlights and underlines (whole or absent, with
// their generated appearances as qpdf reads them), deletion of a thread,
// recolouring in place, undo, and a table of hostile dictionaries.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/PrinterMark.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"
#include "pdf/dal/annotations/ThreeD.h"
#include "pdf/dal/annotations/TrapNet.h"
#include "pdf/dal/annotations/Underline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
typedef KOB::Point<UserSpace> Pt;

// A link over the given quadrilaterals, made the way the page makes one:
// a bare dictionary on the page, filled by the link's creating constructor.
DAL::Link::Ptr LinkOver(const DAL::Page::Ptr& page, const std::vector<Pt>& points,
                        const std::shared_ptr<DAL::Action>& action) {
  return std::make_shared<DAL::Link>(page->GetCore(), page->AddRootAnnotDictionary(), page->GetDictionary(), points,
                                     action, nullptr, L"");
}

std::string OnePage(const std::string& annots, const std::vector<std::pair<int, std::string>>& objects) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + annots + "] >>");
  for (const auto& o : objects)
    b.Add(static_cast<COS::ObjNo>(o.first), o.second);
  return b.Build();
}

std::vector<DAL::AnnotationPtrADP> Entries(const DAL::Page& page) {
  std::vector<DAL::AnnotationPtrADP> out;
  if (!page.GetDictionary()->Annots.IsEmpty())
    for (const auto& e : *page.GetDictionary()->Annots)
      if (!e.second.IsEmpty())
        out.push_back(e.second);
  return out;
}

// qpdf's JSON without white space.
std::string Compact(const std::string& json) {
  std::string out;
  for (char c : json)
    if (c != ' ' && c != '\n')
      out += c;
  return out;
}

// A rectangle whose corners are kept as given (NaN included).
RectAltUS Raw(double x1, double y1, double x2, double y2) {
  RectAltUS r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

std::string Probe(const std::string& args, int* status = nullptr) {
  std::string out;
  const int rc = AdpTestSupport::Run(std::string(TOVI_BIN_DIR) + "/cosprobe " + args, &out);
  if (status)
    *status = rc;
  return out;
}

TEST(DalAnnotation, FactoryMakesEveryKindAndTheListNeverFails) {
  // Direct dictionaries, a trap network, a printer mark, 3D, an unknown
  // subtype and entries that are no dictionary all have a place.
  const std::string bytes =
      OnePage("<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >> 10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 5 (x) "
              "null 16 0 R",
              {{10, "<< /Type /Annot /Subtype /TrapNet /Rect [0 0 1 1] >>"},
               {11, "<< /Type /Annot /Subtype /PrinterMark /Rect [0 0 1 1] >>"},
               {12, "<< /Type /Annot /Subtype /3D /Rect [0 0 1 1] >>"},
               {13, "<< /Type /Annot /Subtype /Redact /Rect [0 0 1 1] >>"},
               {14, "<< /Type /Annot /Subtype /Highlight /Rect [0 0 1 1] /QuadPoints [0 1 1 1 0 0 1 0 5] >>"},
               {15, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] /F 0 >>"},
               {16, "[1 2 3]"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<std::string> names;
  for (const auto& a : page->GetRootAnnotations())
    names.push_back(DAL::AnnotationHelpers::AnnotSubtypeName(a->GetDictionary()));
  EXPECT_EQ(names, (std::vector<std::string>{"Square", "TrapNet", "PrinterMark", "3D", "Redact", "Highlight", "Text"}));
  const auto roots = page->GetRootAnnotations();
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::TrapNet>(roots[1]) != nullptr);
  // Printer marks and 3D have classes of their own.
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::PrinterMark>(roots[2]) != nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::ThreeD>(roots[3]) != nullptr);
  EXPECT_EQ(typeid(*roots[4]), typeid(DAL::Annotation));
  // An odd count of quad numbers is listed but gives no quadrilaterals.
  auto highlight = std::dynamic_pointer_cast<DAL::Highlight>(roots[5]);
  ASSERT_TRUE(highlight);
  EXPECT_EQ(CodeOf([&] { highlight->GetQuadPoints(); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(DataOf([&] { highlight->GetQuadPoints(); }, 1), "9");
  // The sticky note always reports NoZoom and NoRotate.
  EXPECT_EQ(roots[6]->GetFlags(), 24u);
  // Only the ten single flag bits are asked or set; any other value is
  // refused with its number.
  typedef enum ADP::Dictionary_Annotation::F Flag;
  for (uint32_t refused : {0u, 3u, 1024u}) {
    const Flag flag = static_cast<Flag>(refused);
    EXPECT_EQ(CodeOf([&] { roots[6]->GetFlag(flag); }), "MUZ::ERR_WRONG_PARAM") << refused;
    EXPECT_EQ(DataOf([&] { roots[6]->GetFlag(flag); }, 1), std::to_string(refused));
    EXPECT_EQ(DataOf([&] { roots[6]->SetFlag(flag, true); }, 1), std::to_string(refused));
  }
  EXPECT_TRUE(roots[6]->GetFlag(ADP::Dictionary_Annotation::NoZoom));
  EXPECT_FALSE(roots[6]->GetFlag(ADP::Dictionary_Annotation::Hidden));

  // The direct square becomes an object of its own on its first change; the
  // saved file refers to it.
  EXPECT_FALSE(roots[0]->GetDictionary().IsIndirect());
  roots[0]->SetContents(L"now indirect");
  EXPECT_TRUE(roots[0]->GetDictionary().IsIndirect());
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  const std::string lines = Probe("annots '" + path + "'");
  EXPECT_NE(lines.find("\"contents\":\"now indirect\""), std::string::npos) << lines;
}

// Quadrilaterals of text markup: four points for every eight stored numbers,
// a stored value without whole quadrilaterals is malformed for reading and
// for replacing, and a new annotation's Rect is exactly the points' box.
TEST(DalAnnotation, TextMarkupQuadrilateralsAreWholeOrRefused) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OnePage("10 0 R 11 0 R 12 0 R",
              {{10, "<< /Type /Annot /Subtype /Underline /Rect [0 0 10 10] /QuadPoints [0 10 10 10 0 0 10 0 "
                    "0 20 10 20] /AP << /N 13 0 R >> /M (D:20200101000000Z) >>"},
               {11, "<< /Type /Annot /Subtype /StrikeOut /Rect [0 0 10 10] /AP << /N 13 0 R >> "
                    "/M (D:20200101000000Z) >>"},
               {12, "<< /Type /Annot /Subtype /Squiggly /Rect [0 0 10 10] /QuadPoints [] /M (D:20200101000000Z) >>"},
               {13, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>stream\n\nendstream"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto roots = page->GetRootAnnotations();
  ASSERT_EQ(roots.size(), 3u);
  const struct {
    size_t index;
    const char* count;
  } malformed[] = {{0, "12"}, {1, "0"}, {2, "0"}};
  for (const auto& c : malformed) {
    SCOPED_TRACE(c.index);
    const auto markup = std::dynamic_pointer_cast<DAL::TextMarkupAnnotation>(roots[c.index]);
    ASSERT_TRUE(markup);
    const bool hadLook = !markup->GetDictionary()->AP.IsEmpty();
    DAL::Date date;
    std::wstring text;
    markup->GetModificationDate(date, text);
    EXPECT_EQ(date.GetYear(), 2020);
    EXPECT_EQ(CodeOf([&] { markup->GetQuadPoints(); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(DataOf([&] { markup->GetQuadPoints(); }, 1), c.count);
    EXPECT_EQ(CodeOf([&] {
                markup->SetQuadPoints({Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3)});
              }),
              "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(DataOf([&] { markup->SetQuadPoints({Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3)}); }, 1), c.count);
    EXPECT_EQ(!markup->GetDictionary()->AP.IsEmpty(), hadLook);
    markup->GetModificationDate(date, text);
    EXPECT_EQ(date.GetYear(), 2020);
  }
  // Whole quadrilaterals read back in the caller's corner order.
  const auto made = std::dynamic_pointer_cast<DAL::TextMarkupAnnotation>(page->AddRootTextMarkup(
      9, {Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3), Pt(1, 5), Pt(5, 5), Pt(5, 7), Pt(1, 7)}, L""));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetDictionary()->textMarkup.QuadPoints,
            (std::vector<double>{1, 3, 5, 3, 1, 1, 5, 1, 1, 7, 5, 7, 1, 5, 5, 5}));
  const auto points = made->GetQuadPoints();
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[4].x, 1);
  EXPECT_EQ(points[4].y, 5);
  EXPECT_EQ(points[6].y, 7);
  EXPECT_EQ(made->GetRect().y2, 7);
  // A flat quadrilateral gives a flat Rect, not a widened one.
  const auto flat = page->AddRootTextMarkup(10, {Pt(2, 4), Pt(8, 4), Pt(8, 4), Pt(2, 4)}, L"");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->GetRect().x1, 2);
  EXPECT_EQ(flat->GetRect().x2, 8);
  EXPECT_EQ(flat->GetRect().y1, 4);
  EXPECT_EQ(flat->GetRect().y2, 4);
  // Refused points leave the page as it was.
  const size_t listed = page->GetRootAnnotations().size();
  for (const std::vector<Pt>& refused : {std::vector<Pt>{}, std::vector<Pt>{Pt(1, 1), Pt(2, 2), Pt(3, 3)}})
    EXPECT_EQ(DataOf([&] { page->AddRootTextMarkup(8, refused, L""); }, 1), std::to_string(refused.size()));
  EXPECT_EQ(page->GetRootAnnotations().size(), listed);
}

TEST(DalAnnotation, PrinterMarksTrapNetsAndThreeDComeFromTheirOwnClasses) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OnePage("10 0 R", {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>"}}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  RectAltUS box = Raw(10, 20, 60, 70);
  const DAL::ThreeD::Ptr threeD = page->AddRootThreeD(box, L"");
  const DAL::PrinterMark::Ptr mark = page->AddRootPrinterMark(box, L"bars");
  const DAL::TrapNet::Ptr trapNet = page->AddRootTrapNet(box, L"");
  ASSERT_TRUE(threeD && mark && trapNet);
  EXPECT_EQ(static_cast<int32_t>(trapNet->GetDictionary()->Subtype), 21);
  EXPECT_EQ(trapNet->GetName().size(), 36u);
  EXPECT_NE(trapNet->GetName(), threeD->GetName());
  EXPECT_EQ(trapNet->GetRect(), box);
  EXPECT_EQ(static_cast<int32_t>(threeD->GetDictionary()->Subtype), 23);
  EXPECT_EQ(static_cast<int32_t>(mark->GetDictionary()->Subtype), 20);
  EXPECT_EQ(threeD->GetName().size(), 36u);
  EXPECT_EQ(mark->GetName(), L"bars");
  for (const DAL::Annotation* made : {static_cast<const DAL::Annotation*>(threeD.get()),
                                      static_cast<const DAL::Annotation*>(mark.get()),
                                      static_cast<const DAL::Annotation*>(trapNet.get())}) {
    const ADP::Dictionary_Annotation& dictionary = *made->GetDictionary();
    EXPECT_EQ(dictionary.C, (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(static_cast<uint32_t>(dictionary.F), 0u);
    EXPECT_TRUE(dictionary.markup.CreationDate.IsEmpty());
    // Without an appearance stream nothing is drawn.
    DAL::AnnotationLooks::Look look;
    EXPECT_FALSE(DAL::AnnotationLooks::Build(*made, DAL::Annotation::N, made->GetRect(), look));
    EXPECT_TRUE(made->GetAppStmADP(DAL::Annotation::N).IsEmpty());
  }
  // The wrapping constructors take their own subtype only, and name the other.
  const DAL::AnnotationPtrADP square = Entries(*page).front();
  EXPECT_EQ(CodeOf([&] { DAL::PrinterMark(square, page->GetDictionary(), document->GetCore()); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { DAL::PrinterMark(square, page->GetDictionary(), document->GetCore()); }, 1), "4");
  EXPECT_EQ(DataOf([&] { DAL::ThreeD(mark->GetDictionary(), page->GetDictionary(), document->GetCore()); }, 1), "20");
  EXPECT_NO_THROW(DAL::PrinterMark(mark->GetDictionary(), page->GetDictionary(), document->GetCore()));
  EXPECT_EQ(DataOf([&] { DAL::TrapNet(mark->GetDictionary(), page->GetDictionary(), document->GetCore()); }, 1), "20");
  EXPECT_NO_THROW(DAL::TrapNet(trapNet->GetDictionary(), page->GetDictionary(), document->GetCore()));
}

TEST(DalAnnotation, PropertiesColoursAndBorders) {
  const std::string bytes = OnePage(
      "10 0 R 11 0 R", {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /C [0.5] /BS 12 0 R /NM (a) >>"},
                        {11, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] /C [1 0 0 0] /BS 12 0 R >>"},
                        {12, "<< /W 3 /S /D /D [2] >>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  EXPECT_EQ(roots[0]->GetColor(), DAL::Annotation::ColorRGB(128, 128, 128));
  EXPECT_EQ(roots[1]->GetColor(), DAL::Annotation::ColorRGB(0, 255, 255));
  EXPECT_EQ(CodeOf([] { DAL::Annotation::ColorRGB({0.1, 0.2}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { DAL::Annotation::ColorRGB({std::nan("")}); }), "MUZ::ERR_WRONG_PARAM");
  // A shared border style is copied before it changes: the other keeps 3.
  roots[0]->SetBorderLineWidth(7);
  EXPECT_EQ(roots[0]->GetBorderLineWidth(), 7);
  EXPECT_EQ(roots[1]->GetBorderLineWidth(), 3);
  EXPECT_EQ(roots[1]->GetBorderDashPattern().dashes, std::vector<double>{2});
  EXPECT_EQ(CodeOf([&] { roots[0]->SetBorderLineWidth(std::numeric_limits<double>::infinity()); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { roots[0]->SetRect(Raw(0, 0, std::nan(""), 1)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { roots[0]->SetBorderHorizontalCornerRadius(2); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // Names stay unique on the page.
  EXPECT_EQ(CodeOf([&] { roots[1]->SetName(L"a"); }), "MUZ::ERR_WRONG_PARAM");
  roots[1]->SetName(L"b");
  EXPECT_EQ(roots[1]->GetName(), L"b");
  // Unchanged values change nothing.
  DAL::Date before, after;
  std::wstring text;
  roots[1]->GetModificationDate(before, text);
  roots[1]->SetFlags(roots[1]->GetFlags());
  roots[1]->GetModificationDate(after, text);
  EXPECT_TRUE(before == after);
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
}

// Colours read from C and written back as gray or RGB; the border lives in
// Border until it needs BS, and never goes back.
TEST(DalAnnotation, ColoursAndBordersReadAndWriteTheirEntries) {
  typedef enum ADP::Dictionary_BorderStyle::S Style;
  typedef DAL::Annotation::ColorRGB Rgb;
  const std::string square = "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] ";
  const std::string bytes =
      OnePage("10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R",
              {{10, square + ">>"},
               {11, square + "/C [0.5] /NM (eleven) >>"},
               {12, square + "/C [1 0 0 0] >>"},
               {13, square + "/C [0.1 0.2] >>"},
               {14, square + "/C [2 0 0] >>"},
               {15, square + "/BS << /S /D /D [3] >> >>"},
               {16, square + "/BS << /S /S >> >>"},
               {17, square + "/Border [0 0 2] >>"},
               {18, square + ">>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const auto a = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(a.size(), 9u);
  DAL::Date date;
  std::wstring text;
  auto stamped = [&](const DAL::Annotation::Ptr& annotation) { return HasModificationDate(*annotation, date, text); };
  auto unstamp = [](const DAL::Annotation::Ptr& annotation) {
    DAL::AnnotationPtrADP d = annotation->GetDictionary();
    d->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
    d->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  };

  // Colours: 127.5 goes up; four components read as RGB; two read as none
  // (the constructor refuses them); a file's component outside 0..1 is a
  // bad optional value, read as no colour.
  EXPECT_EQ(a[1]->GetColor(), Rgb(128, 128, 128));
  EXPECT_EQ(a[2]->GetColor(), Rgb(0, 255, 255));
  EXPECT_TRUE(a[3]->GetColor().unset);
  EXPECT_TRUE(a[4]->GetColor().unset);
  EXPECT_EQ(DataOf([] { Rgb(std::vector<double>{0.1, 0.2}); }, 1), "2");
  EXPECT_EQ(CodeOf([] { Rgb(std::vector<double>{0.1, 1.5, 0}); }), "MUZ::ERR_WRONG_PARAM");
  a[1]->SetColor(a[1]->GetColor());
  EXPECT_EQ(a[1]->GetDictionary()->C, std::vector<double>{128 / 255.0});
  EXPECT_TRUE(stamped(a[1]));
  a[2]->SetColor(a[2]->GetColor());
  EXPECT_EQ(a[2]->GetDictionary()->C, (std::vector<double>{0, 1, 1}));
  a[0]->SetColor(Rgb()); // no colour on one without C: nothing
  EXPECT_FALSE(stamped(a[0]));
  a[1]->SetColor(Rgb());
  EXPECT_TRUE(a[1]->GetDictionary()->C.empty());

  // Contents are written even when equal; names compare, stay unique and may be emptied.
  a[0]->SetContents(L"");
  EXPECT_TRUE(stamped(a[0]));
  unstamp(a[0]);
  EXPECT_EQ(CodeOf([&] { a[0]->SetName(L"eleven"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { a[0]->SetName(L"eleven"); }, 1), "");
  a[1]->SetName(L"eleven");
  a[1]->SetName(L"");
  EXPECT_EQ(a[1]->GetName(), L"");

  // No Border and no BS: width 1, solid, no dashes, radii 0.
  EXPECT_EQ(a[0]->GetBorderLineWidth(), 1);
  EXPECT_EQ(a[0]->GetBorderStyle(), Style::S);
  EXPECT_TRUE(a[0]->GetBorderDashPattern().dashes.empty());
  EXPECT_EQ(a[0]->GetBorderHorizontalCornerRadius(), 0);
  EXPECT_EQ(a[0]->GetBorderVerticalCornerRadius(), 0);
  // Dashed and solid in Border.
  a[0]->SetBorderStyle(Style::D);
  EXPECT_EQ(a[0]->GetDictionary()->Border.DashPattern, std::vector<double>{3});
  a[0]->SetBorderStyle(Style::S);
  EXPECT_TRUE(a[0]->GetDictionary()->Border.DashPattern.empty());
  // Beveled moves the border to BS; the radii are lost and cannot be set.
  a[7]->SetBorderHorizontalCornerRadius(4);
  a[7]->SetBorderStyle(Style::B);
  ASSERT_FALSE(a[7]->GetDictionary()->BS.IsEmpty());
  EXPECT_EQ(a[7]->GetDictionary()->BS->W, 2);
  EXPECT_EQ(a[7]->GetDictionary()->BS->S, Style::B);
  EXPECT_TRUE(a[7]->GetDictionary()->BS->D.empty());
  EXPECT_EQ(a[7]->GetDictionary()->Border.LineWidth, 1);
  EXPECT_EQ(a[7]->GetBorderHorizontalCornerRadius(), 0);
  EXPECT_EQ(CodeOf([&] { a[7]->SetBorderHorizontalCornerRadius(2); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  unstamp(a[7]);
  a[7]->SetBorderHorizontalCornerRadius(0);
  EXPECT_FALSE(stamped(a[7]));
  EXPECT_EQ(DataOf([&] { a[7]->SetBorderVerticalCornerRadius(-1); }, 1), "-1");

  // Dash arrays: ten fit Border, eleven need BS.
  a[0]->SetBorderDashPattern({std::vector<double>(10, 1.0), 0});
  EXPECT_EQ(a[0]->GetDictionary()->Border.DashPattern.size(), 10u);
  EXPECT_TRUE(a[0]->GetDictionary()->BS.IsEmpty());
  a[8]->SetBorderDashPattern({std::vector<double>(11, 1.0), 0});
  ASSERT_FALSE(a[8]->GetDictionary()->BS.IsEmpty());
  EXPECT_EQ(a[8]->GetDictionary()->BS->D.size(), 11u);
  EXPECT_TRUE(a[8]->GetDictionary()->Border.DashPattern.empty());
  // An empty array on a dashed BS keeps it dashed with no dashes; on a solid one it changes nothing.
  a[5]->SetBorderDashPattern({{}, 0});
  EXPECT_EQ(a[5]->GetBorderStyle(), Style::D);
  EXPECT_TRUE(a[5]->GetBorderDashPattern().dashes.empty());
  a[6]->SetBorderDashPattern({{}, 0});
  EXPECT_FALSE(stamped(a[6]));
  EXPECT_EQ(CodeOf([&] { a[6]->SetBorderDashPattern({{0, 0}, 0}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { a[6]->SetBorderDashPattern({{3}, 0.5}); }, 1), "0.5");
  a[6]->SetBorderDashPattern({{0, 3}, 0});
  EXPECT_EQ(a[6]->GetBorderDashPattern().dashes, (std::vector<double>{0, 3}));
  EXPECT_EQ(a[6]->GetBorderStyle(), Style::D);
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
}

// Replies go to roots and replies only, nest, and are listed one level
// down; a page without Annots has none to list.
TEST(DalAnnotation, RepliesAndGroupsKeepToTheirTrees) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /Popup 11 0 R /NM (root) >>");
  b.Add(11, "<< /Type /Annot /Subtype /Popup /Rect [0 0 5 5] /Parent 10 0 R >>");
  b.Add(12, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Review) /State (Accepted) >>");
  b.Add(13, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] >>");
  b.Add(14, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] /IRT 13 0 R >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto entries = Entries(*page);
  std::vector<DAL::Annotation::Ptr> a;
  for (const auto& e : entries)
    a.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e));
  const RectAltUS rect(10, 10, 20, 20);
  // Pop-ups and state replies take no replies and list none.
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(CodeOf([&] { a[i]->AddReplyStickyNote(rect, L""); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION") << i;
    EXPECT_EQ(CodeOf([&] { a[i]->GetReplies(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION") << i;
  }
  // A used name fails in the page operation: nothing is added.
  EXPECT_EQ(CodeOf([&] { a[0]->AddReplyStickyNote(rect, L"root"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Entries(*page).size(), 5u);
  // A reply is appended last; a reply to it nests and is no reply of the root.
  const auto reply = a[0]->AddReplyStickyNote(rect, L"");
  EXPECT_TRUE(Entries(*page).back() == reply->GetDictionary());
  const auto nested = reply->AddReplyStickyNote(rect, L"");
  ASSERT_EQ(a[0]->GetReplies().size(), 1u);
  EXPECT_EQ(*a[0]->GetReplies()[0], *reply);
  ASSERT_EQ(reply->GetReplies().size(), 1u);
  EXPECT_EQ(*reply->GetReplies()[0], *nested);
  EXPECT_TRUE(a[3]->GetReplies().size() == 1u);
  // AddReply moves a reply and stamps no date on either.
  DAL::Date date;
  std::wstring text;
  DAL::AnnotationPtrADP moved = entries[4];
  a[0]->AddReply(entries[4]);
  EXPECT_TRUE(moved->markup.IRT == entries[0]);
  EXPECT_TRUE(a[3]->GetReplies().empty());
  EXPECT_FALSE(HasModificationDate(*a[4], date, text));
  EXPECT_FALSE(HasModificationDate(*a[0], date, text));
  EXPECT_EQ(CodeOf([&] { a[0]->AddReply(DAL::AnnotationPtrADP()); }), "MUZ::ERR_WRONG_PARAM");
  // Group subordinates: any annotation may list them, a reply too; a
  // subordinate that is no markup annotation is refused without data.
  EXPECT_TRUE(a[4]->GetGroupSubordinates().empty());
  const auto circle = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), entries[3]));
  ASSERT_TRUE(circle);
  DAL::AnnotationPtrADP retyped = entries[3];
  retyped->Subtype = ADP::Dictionary_Annotation::Subtype::Link;
  EXPECT_EQ(CodeOf([&] { a[0]->AddGroupSubordinate(circle); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { a[0]->AddGroupSubordinate(circle); }, 1), "");
  retyped->Subtype = ADP::Dictionary_Annotation::Subtype::Circle;
  a[0]->AddGroupSubordinate(circle);
  ASSERT_EQ(a[0]->GetGroupSubordinates().size(), 1u);
  EXPECT_EQ(retyped->markup.RT, ADP::Dictionary_Annotation::Markup::RT::Group);
  // Over a page without Annots neither list can be read.
  const auto astray =
      DAL::Annotation::Create(document->GetCore(), document->GetPage(2)->GetDictionary(), entries[0]);
  EXPECT_EQ(CodeOf([&] { astray->GetReplies(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { astray->GetGroupSubordinates(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

// Annotations written straight into /Annots (no object of their own) that
// another dictionary comes to name: a reply's /IRT, a subordinate's, a state
// reply's and a pop-up's /Parent. Saved and opened again, each link must still
// lead to the entry the page lists, so the named annotation is made an object
// of its own first (a direct dictionary would be written twice: the link would
// name a copy no list holds, and the reply or pop-up would be lost).
TEST(DalAnnotation, LinksToDirectAnnotationsSurviveSavingAndOpening) {
  const std::string square = "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /NM (";
  const std::string bytes = OnePage(square + "reply-to) >> " + square + "primary) >> " + square + "reviewed) >> " +
                                        square + "popped) >> " + square + "joined) >> 10 0 R 11 0 R 12 0 R",
                                    {{10, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /NM (note) >>"},
                                     {11, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] /NM (sub) >>"},
                                     {12, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] /NM (joiner) >>"}});
  const auto byName = [](const DAL::Page& page) {
    std::map<std::wstring, DAL::Annotation::Ptr> out;
    for (const auto& e : Entries(page)) {
      const auto a = DAL::Annotation::Create(page.GetCore(), page.GetDictionary(), e);
      out[a->GetName()] = a;
    }
    return out;
  };
  std::string path;
  {
    const DAL::Document::Ptr document = OpenDocument(bytes, path);
    const DAL::Page::Ptr page = document->GetPage(1);
    auto a = byName(*page);
    ASSERT_EQ(a.size(), 8u);
    a[L"reply-to"]->AddReply(a[L"note"]->GetDictionary());
    a[L"primary"]->AddGroupSubordinate(std::dynamic_pointer_cast<DAL::MarkupAnnotation>(a[L"sub"]));
    a[L"reviewed"]->SetStateReview(DAL::Annotation::Accepted, L"Ann");
    ASSERT_TRUE(std::dynamic_pointer_cast<DAL::MarkupAnnotation>(a[L"popped"])->AddMarkupPopup());
    std::dynamic_pointer_cast<DAL::MarkupAnnotation>(a[L"joiner"])->JoinGroup(a[L"joined"]);
    for (const wchar_t* named : {L"reply-to", L"primary", L"reviewed", L"popped", L"joined"})
      EXPECT_TRUE(a[named]->GetDictionary().IsIndirect()) << named;
    document->Save(nullptr);
  }
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  const DAL::Document::Ptr reopened = OpenDocumentFile(path);
  const DAL::Page::Ptr page = reopened->GetPage(1);
  auto a = byName(*page);
  const auto names = [](const std::vector<DAL::Annotation::Ptr>& list) {
    std::vector<std::wstring> out;
    for (const auto& e : list)
      out.push_back(e->GetName());
    return out;
  };
  EXPECT_EQ(names(a[L"reply-to"]->GetReplies()), std::vector<std::wstring>{L"note"});
  EXPECT_EQ(names(a[L"primary"]->GetGroupSubordinates()), std::vector<std::wstring>{L"sub"});
  EXPECT_EQ(names(a[L"joined"]->GetGroupSubordinates()), std::vector<std::wstring>{L"joiner"});
  EXPECT_EQ(a[L"reviewed"]->GetStateReview(), DAL::Annotation::Accepted);
  const auto popup = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(a[L"popped"])->GetMarkupPopup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->GetParent()->GetDictionary() == a[L"popped"]->GetDictionary());
}

// State replies read from a file: the current one by M (ties to the later
// entry), an unknown State text, a reply without State, another model.
TEST(DalAnnotation, StateRepliesOfAFileDecideTheStates) {
  const std::string note = "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] ";
  const std::string bytes = OnePage(
      "10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R",
      {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /C [1 0 0] >>"},
       {11, note + "/IRT 10 0 R /StateModel (Marked) /State (Unmarked) /M (D:20200101000000Z) >>"},
       {12, note + "/IRT 10 0 R /StateModel (Marked) /State (Marked) /M (D:20200101000000Z) >>"},
       {13, note + "/IRT 10 0 R /StateModel (Other) /State (X) /M (D:20300101000000Z) >>"},
       {14, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] >>"},
       {15, note + "/IRT 14 0 R /StateModel (Marked) /State (marked) >>"},
       {16, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] >>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto entries = Entries(*page);
  std::vector<DAL::Annotation::Ptr> a;
  for (const auto& e : entries)
    a.push_back(DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), e));
  // Equal M: the later entry is current; another model is listed and is the latest.
  EXPECT_EQ(a[0]->GetStateMarked(), DAL::Annotation::Marked);
  EXPECT_TRUE(a[0]->GetMarkedStateAnnotADP(entries[0]) == entries[2]);
  EXPECT_EQ(a[0]->GetStateReplies().size(), 3u);
  EXPECT_TRUE(a[0]->GetLatestStateAnnotADP(entries[0]) == entries[3]);
  EXPECT_EQ(a[0]->GetStateReview(), DAL::Annotation::None);
  // The next review reply answers the latest reply, whatever its model.
  a[0]->SetStateReview(DAL::Annotation::Accepted, L"Ann");
  const DAL::AnnotationPtrADP review = a[0]->GetReviewStateAnnotADP(entries[0]);
  ASSERT_FALSE(review.IsEmpty());
  EXPECT_TRUE(review->markup.IRT == entries[3]);
  EXPECT_EQ(review->C, (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(std::vector<double>(review->Rect, review->Rect + 4), (std::vector<double>{100, 82, 118, 100}));
  EXPECT_EQ(static_cast<uint32_t>(review->F), 30u);
  // An unknown State text names itself.
  EXPECT_EQ(CodeOf([&] { a[4]->GetStateMarked(); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(DataOf([&] { a[4]->GetStateMarked(); }, 1), "marked");
  // A state reply has no state of its own but lists its replies.
  EXPECT_EQ(CodeOf([&] { a[1]->GetStateMarked(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_TRUE(a[1]->GetStateReplies().empty());
  // Values outside the enumerations, and an empty dictionary for a lookup.
  EXPECT_EQ(DataOf([&] { a[6]->SetStateMarked(static_cast<DAL::Annotation::StateMarked>(2), L"x"); }, 1), "2");
  EXPECT_EQ(DataOf([&] { a[6]->SetStateReview(static_cast<DAL::Annotation::StateReview>(5), L"x"); }, 1), "5");
  EXPECT_EQ(Entries(*page).size(), 9u); // the review reply and its pop-up only
  EXPECT_EQ(CodeOf([&] { a[6]->GetLatestStateAnnotADP(DAL::AnnotationPtrADP()); }), "MUZ::ERR_WRONG_PARAM");
  // Over a page without Annots the lookups find nothing to search.
  PdfBuilder bare;
  bare.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  bare.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  bare.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  std::string barePath;
  const DAL::Document::Ptr other = OpenDocument(bare.Build(), barePath);
  const auto astray = DAL::Annotation::Create(other->GetCore(), other->GetPage(1)->GetDictionary(), entries[6]);
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { astray->GetMarkedStateAnnotADP(entries[6]); }, [&] { astray->GetReviewStateAnnotADP(entries[6]); },
           [&] { astray->GetLatestStateAnnotADP(entries[6]); }})
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_OBJECT_NOT_FOUND");
}

// The rich-text body goes in as given: a string up to 1023 characters, a
// stream of its own from 1024 on, nothing for an empty one.
TEST(DalAnnotation, RichTextBodiesAreStoredAsGiven) {
  std::string path;
  const DAL::Document::Ptr document =
      OpenDocument(OnePage("10 0 R", {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>"}}), path);
  const auto markup =
      std::dynamic_pointer_cast<DAL::MarkupAnnotation>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(markup);
  const DAL::AnnotationPtrADP a = markup->GetDictionary();
  DAL::Date date;
  std::wstring stamp;
  const std::wstring body = L"<body><p>A &amp; B</p></body>";
  markup->SetText(body);
  EXPECT_EQ(markup->GetText(), body);
  EXPECT_FALSE(a->markup.RC_TextString.IsEmpty());
  EXPECT_TRUE(a->markup.RC_TextStream.IsEmpty());
  EXPECT_TRUE(HasModificationDate(*markup, date, stamp));
  DAL::AnnotationPtrADP(a)->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
  DAL::AnnotationPtrADP(a)->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  markup->SetText(body); // equal: nothing
  EXPECT_FALSE(HasModificationDate(*markup, date, stamp));
  const struct {
    size_t length;
    bool stream;
  } sizes[] = {{1023, false}, {1024, true}, {5, false}};
  for (const auto& row : sizes) {
    const std::wstring text(row.length, L'x');
    markup->SetText(text);
    EXPECT_EQ(markup->GetText(), text) << row.length;
    EXPECT_EQ(a->markup.RC_TextStream.IsEmpty(), !row.stream) << row.length;
    EXPECT_EQ(a->markup.RC_TextString.IsEmpty(), row.stream) << row.length;
    if (row.stream) {
      EXPECT_TRUE(a->markup.RC_TextStream.IsIndirect());
    }
  }
  markup->SetText(L"");
  EXPECT_TRUE(a->markup.RC_TextString.IsEmpty() && a->markup.RC_TextStream.IsEmpty());
  EXPECT_EQ(markup->GetText(), L"");
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;

  // A document that writes compressed object streams keeps a body of any
  // length as a string: the string goes into an object stream anyway.
  const auto made = std::make_shared<DAL::Document>(UndoSettings(10));
  const COS::PDFFormat format = made->GetCore()->GetDocument().GetFormat();
  ASSERT_TRUE(format.CRTStreams && format.FlateCRTStreams);
  const auto square =
      std::dynamic_pointer_cast<DAL::MarkupAnnotation>(made->AddPage(1)->AddRootSquare(RectAltUS(10, 10, 50, 50), L""));
  ASSERT_TRUE(square);
  const std::wstring text(4096, L'y');
  square->SetText(text);
  EXPECT_EQ(square->GetText(), text);
  EXPECT_FALSE(square->GetDictionary()->markup.RC_TextString.IsEmpty());
  EXPECT_TRUE(square->GetDictionary()->markup.RC_TextStream.IsEmpty());
}

// Markup properties: which setters compare, which stamp M, and empty values.
TEST(DalAnnotation, MarkupPropertiesCompareStampAndRemove) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OnePage("10 0 R", {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /T (Ann) /Subj (S) >>"}}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto markup = std::dynamic_pointer_cast<DAL::MarkupAnnotation>(page->GetRootAnnotations().at(0));
  ASSERT_TRUE(markup);
  DAL::AnnotationPtrADP a = markup->GetDictionary();
  DAL::Date date;
  std::wstring text;
  auto stamped = [&] { return HasModificationDate(*markup, date, text); };
  auto unstamp = [&] {
    a->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
    a->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  };
  EXPECT_EQ(markup->GetOpacity(), 1.0); // no CA
  EXPECT_EQ(CodeOf([&] { markup->GetCreationDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // Equal values change nothing.
  markup->SetTitle(L"Ann");
  markup->SetSubject(L"S");
  markup->SetOpacity(1.0);
  markup->SetIntent("");
  EXPECT_FALSE(stamped());
  // Empty title and subject remove their entries and stamp.
  markup->SetTitle(L"");
  EXPECT_TRUE(a->markup.T.IsEmpty());
  EXPECT_EQ(markup->GetTitle(), L"");
  EXPECT_TRUE(stamped());
  unstamp();
  markup->SetSubject(L"");
  EXPECT_TRUE(a->markup.Subj.IsEmpty());
  EXPECT_TRUE(stamped());
  unstamp();
  // The intent changes without a stamp; the opacity with one.
  markup->SetIntent("SquareCloud");
  EXPECT_EQ(markup->GetIntent(), "SquareCloud");
  EXPECT_FALSE(stamped());
  markup->SetOpacity(0.0);
  EXPECT_EQ(markup->GetOpacity(), 0.0);
  EXPECT_TRUE(stamped());
  EXPECT_EQ(CodeOf([&] { markup->SetOpacity(-0.1); }), "MUZ::ERR_WRONG_PARAM");
  // A pop-up once only.
  EXPECT_FALSE(markup->GetMarkupPopup());
  markup->AddMarkupPopup();
  EXPECT_EQ(CodeOf([&] { markup->AddMarkupPopup(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  // A new markup annotation refuses an opacity of 1.5 with its text, after
  // the base has written its entries.
  DAL::AnnotationPtrADP fresh;
  fresh.New();
  fresh->P = page->GetDictionary();
  document->GetCore()->GetDocument().AddNewObject(fresh);
  const auto tooOpaque = [&] {
    DAL::MarkupAnnotation(document->GetCore(), fresh, page->GetDictionary(),
                          ADP::Dictionary_Annotation::Subtype::Square, RectAltUS(0, 0, 5, 5), 1.5, L"");
  };
  EXPECT_EQ(DataOf(tooOpaque, 1), "1.5");
  EXPECT_EQ(fresh->Subtype, ADP::Dictionary_Annotation::Subtype::Square);
  EXPECT_FALSE(fresh->NM.IsEmpty());
}

TEST(DalAnnotation, NewHighlightIsWholeAndShowsItsKeys) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OnePage("", {}), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  // Refused arguments leave nothing in /Annots.
  EXPECT_EQ(CodeOf([&] { page->AddRootTextMarkup(8, {Pt(1, 1), Pt(5, 1), Pt(5, 3)}, L""); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { page->AddRootTextMarkup(8, {Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 1e308)}, L""); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(Entries(*page).empty());
  const auto highlight = page->AddRootTextMarkup(8, {Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3)}, L"h");
  EXPECT_EQ(CodeOf([&] { page->AddRootTextMarkup(9, {Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3)}, L"h"); }),
            "MUZ::ERR_WRONG_PARAM");
  const auto underline = page->AddRootTextMarkup(9, {Pt(10, 10), Pt(50, 10), Pt(50, 20), Pt(10, 20)}, L"");
  EXPECT_EQ(Entries(*page).size(), 2u);
  EXPECT_EQ(underline->GetName().size(), 36u);
  // Drawn yellow and blue; /C stays white until the caller sets a colour.
  EXPECT_EQ(highlight->GetColor(), DAL::Annotation::ColorRGB(255, 255, 255));
  EXPECT_EQ(underline->GetColor(), DAL::Annotation::ColorRGB(255, 255, 255));
  EXPECT_NE(highlight->GetAppStmADP(DAL::Annotation::N)->GetData().find("1 1 0 rg"), std::string::npos)
      << highlight->GetAppStmADP(DAL::Annotation::N)->GetData();
  EXPECT_NE(underline->GetAppStmADP(DAL::Annotation::N)->GetData().find("0 0 1 RG"), std::string::npos)
      << underline->GetAppStmADP(DAL::Annotation::N)->GetData();
  const std::string full = WorkDir("annot") + "/full.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  ASSERT_TRUE(QpdfCheck(full, &output)) << output;
  std::string json;
  ASSERT_EQ(AdpTestSupport::Run("qpdf --json=1 --json-key=objects '" + full + "'", &json), 0);
  json = Compact(json);
  EXPECT_NE(json.find("\"/QuadPoints\":[1,3,5,3,1,1,5,1]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"/CA\":0.2"), std::string::npos) << json;
  EXPECT_NE(json.find("\"/BBox\":[0,0,4,2]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"/ExtGState\":{\"/GS0\""), std::string::npos) << json;
  // A highlight multiplies with the page: made opaque, as the application's
  // tool makes it, a normally blended one would cover the words it marks.
  EXPECT_NE(json.find("\"/BM\":\"/Multiply\""), std::string::npos) << json;
  const auto marked = std::dynamic_pointer_cast<DAL::Highlight>(highlight);
  ASSERT_TRUE(marked);
  marked->SetOpacity(1);
  const auto opaque = marked->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(opaque.IsEmpty());
  ASSERT_FALSE(opaque->Resources.IsEmpty());
  for (const auto& state : opaque->Resources->ExtGState.items)
    EXPECT_EQ(state.second->BM, std::vector<std::string>{"Multiply"}) << state.first;

  // Ink: Rect is the strokes' box grown by half the width; the strokes are
  // drawn from /InkList, no stored look is made.
  const auto ink = std::dynamic_pointer_cast<DAL::Ink>(page->AddRootInk(std::vector<std::vector<KOB::Point<UserSpace>>>{{Pt(10, 10), Pt(30, 40)}}, L""));
  ASSERT_TRUE(ink);
  EXPECT_EQ(ink->GetRect().x1, 9.5);
  EXPECT_EQ(ink->GetRect().y2, 40.5);
  EXPECT_EQ(ink->GetLines().at(0).size(), 2u);
  EXPECT_TRUE(ink->GetDictionary()->AP.IsEmpty());
  // Recoloured, it keeps its box and still has no stored look; an unset
  // colour is stored as none.
  ink->SetColor(DAL::Annotation::ColorRGB(0, 0, 255));
  EXPECT_EQ(ink->GetColor(), DAL::Annotation::ColorRGB(0, 0, 255));
  EXPECT_TRUE(ink->GetDictionary()->AP.IsEmpty());
  EXPECT_EQ(ink->GetRect().x1, 9.5);
  EXPECT_EQ(ink->GetRect().y2, 40.5);
  DAL::Annotation::ColorRGB none(0, 0, 0);
  none.unset = true;
  ink->SetColor(none);
  EXPECT_TRUE(ink->GetColor().unset);
  EXPECT_EQ(CodeOf([&] { page->AddRootInk(std::vector<std::vector<KOB::Point<UserSpace>>>{{Pt(std::nan(""), 1)}}, L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { page->AddRootInk(std::vector<std::vector<KOB::Point<UserSpace>>>{}, L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Entries(*page).size(), 3u);

  // Caret: our artwork with the symbol; /Sy is not written, the symbol
  // shows through the appearance alone.
  const auto caret = std::dynamic_pointer_cast<DAL::Caret>(page->AddRootCaret(RectAltUS(50, 50, 60, 62), true, L""));
  ASSERT_TRUE(caret);
  EXPECT_FALSE(caret->GetHasParagraphSymbol());
  const auto caretForm = caret->GetAppStmADP(DAL::Annotation::N);
  ASSERT_FALSE(caretForm.IsEmpty());
  EXPECT_EQ(caretForm->BBox[2], 20);
  EXPECT_EQ(caretForm->BBox[3], 24);
  EXPECT_NE(caretForm->GetData().find(" rg"), std::string::npos);
  EXPECT_TRUE(caretForm->Resources.IsEmpty()); // opacity 1: no GS0
  caret->SetHasParagraphSymbol(false); // what it answers already: nothing changes
  EXPECT_EQ(caret->GetAppStmADP(DAL::Annotation::N), caretForm);
  EXPECT_EQ(CodeOf([&] { page->AddRootCaret(RectAltUS(5, 5, 5, 9), true, L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Entries(*page).size(), 4u);

  // Links: a caller's URI is kept byte for byte, only an empty one is
  // refused; the link's keys.
  EXPECT_EQ(CodeOf([] { DAL::URIAction(std::string(), false); }), "MUZ::ERR_WRONG_PARAM");
  for (const std::string& uri : {std::string("http://a\nb"), std::string("http://a\0b", 10)}) {
    const DAL::URIAction kept(uri, true);
    EXPECT_EQ(kept.GetURI(), uri);
    EXPECT_TRUE(kept.IsMap());
    EXPECT_EQ(kept.MakeADPObject()->uri.URI, uri);
  }
  const auto link =
      LinkOver(page, {Pt(10, 10), Pt(20, 10), Pt(20, 15), Pt(10, 15)}, std::make_shared<DAL::URIAction>("http://example.org/", false));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetQuadPoints().size(), 4u);
  EXPECT_EQ(link->GetRect().x2, 20);
  EXPECT_EQ(Entries(*page).size(), 5u);
}

// Storing strokes replaces /InkList, drops the stored look (which shows the
// old strokes), stamps M and leaves Rect where it was, every time.
TEST(DalAnnotation, InkStrokesReplaceTheListAndDropTheStoredLook) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OnePage("10 0 R", {{10, "<< /Type /Annot /Subtype /Ink /Rect [5 6 50 60] /C [0 0 1] /M (D:20200101000000Z)"
                              " /InkList [[10 10 20 20]] /AP << /N 11 0 R >> >>"},
                         {11, "<< /Type /XObject /Subtype /Form /BBox [0 0 45 54] /Length 0 >>\nstream\n\nendstream"}}),
      path);
  const auto ink = std::dynamic_pointer_cast<DAL::Ink>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(ink);
  ASSERT_FALSE(ink->GetDictionary()->AP.IsEmpty());
  const RectAltUS rect = ink->GetRect();
  const auto year = [&] {
    DAL::Date date;
    std::wstring text;
    ink->GetModificationDate(date, text);
    return date.GetYear();
  };
  ASSERT_EQ(year(), 2020);

  // The very strokes already stored: the look goes and M is stamped all the same.
  ink->SetLines(ink->GetLines());
  EXPECT_TRUE(ink->GetDictionary()->AP.IsEmpty());
  EXPECT_NE(year(), 2020);
  EXPECT_EQ(ink->GetRect(), rect);

  // Points far outside Rect, a stroke of one point and an empty stroke come
  // back bit for bit; Rect stays.
  const DAL::Ink::Lines lines = {{Pt(0.1, 1e-7), Pt(180.25, 190.5)}, {Pt(3, 4)}, {}};
  ink->SetLines(lines);
  EXPECT_EQ(ink->GetLines(), lines);
  EXPECT_EQ(ink->GetDictionary()->ink.InkList.at(1), (std::vector<double>{3, 4}));
  EXPECT_TRUE(ink->GetDictionary()->ink.InkList.at(2).empty());
  EXPECT_EQ(ink->GetRect(), rect);

  // No strokes at all empty the list.
  ink->SetLines({});
  EXPECT_TRUE(ink->GetDictionary()->ink.InkList.empty());
  EXPECT_TRUE(ink->GetLines().empty());

  // A coordinate no PDF number can hold is refused before anything changes.
  ink->SetLines(lines);
  for (const double bad : {std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(CodeOf([&] { ink->SetLines({{Pt(1, 1)}, {Pt(2, bad)}}); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(ink->GetLines(), lines);
  }
}

TEST(DalAnnotation, DeletingAThreadLeavesNoDanglingReference) {
  // Root 10 with pop-up 11, replies 12 and 13 (13 with its own reply 14),
  // state reply 15 and group subordinate 16; 17 is unrelated.
  const std::string bytes = OnePage(
      "10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R",
      {{10, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /Popup 11 0 R >>"},
       {11, "<< /Type /Annot /Subtype /Popup /Rect [0 0 5 5] /Parent 10 0 R >>"},
       {12, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R >>"},
       {13, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /IRT 10 0 R >>"},
       {14, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 13 0 R >>"},
       {15, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Review) /State (Accepted) >>"},
       {16, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] /IRT 10 0 R /RT /Group >>"},
       {17, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /Contents (stays) >>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto root = page->GetRootAnnotations()[0];
  EXPECT_EQ(root->GetReplies().size(), 2u);
  EXPECT_EQ(root->GetGroupSubordinates().size(), 1u);
  core->TakeSnapshot();
  ASSERT_EQ(CodeOf([&] { root->Delete(); }), "");
  // Undo brings the whole thread back, redo takes it away again.
  core->Undo(true);
  EXPECT_EQ(Entries(*page).size(), 8u);
  core->Redo();
  const auto left = Entries(*page);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0]->markup.IRT.IsEmpty());
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  const std::string full = WorkDir("annot") + "/deleted.pdf";
  core->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  std::string lines = Probe("annots '" + full + "'");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
  EXPECT_EQ(lines.find("\"irt\":1"), std::string::npos) << lines;
}

// Deleting by what the page lists: a pop-up the page does not list is
// refused, an annotation listed twice leaves no entry naming it, a deleted
// pop-up's parent loses its link even when it names another pop-up, and over
// a page without /Annots nothing changes.
TEST(DalAnnotation, DeletingKeepsToWhatThePageLists) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R 12 0 R 12 0 R 13 0 R 14 0 R "
           "15 0 R << /Type /Annot /Subtype /Square /Rect [0 0 5 5] /NM (direct) >>] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /Popup 11 0 R >>");
  b.Add(11, "<< /Type /Annot /Subtype /Popup /Rect [0 0 5 5] /Parent 10 0 R >>");
  b.Add(12, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] >>");
  b.Add(13, "<< /Type /Annot /Subtype /Popup /Rect [0 0 5 5] /Parent 14 0 R >>");
  b.Add(14, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /Popup 15 0 R >>");
  b.Add(15, "<< /Type /Annot /Subtype /Popup /Rect [0 0 5 5] /Parent 14 0 R >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto entries = Entries(*page);
  ASSERT_EQ(entries.size(), 7u);
  const auto on = [&](const DAL::PagePtrADP& where, const DAL::AnnotationPtrADP& a) {
    return DAL::Annotation::Create(core, where, a);
  };
  // Over a page without Annots: refused before anything changes.
  EXPECT_EQ(CodeOf([&] { on(document->GetPage(2)->GetDictionary(), entries[4])->Delete(); }),
            "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_FALSE(entries[4]->markup.Popup.IsEmpty());
  EXPECT_EQ(Entries(*page).size(), 7u);
  // An annotation written straight into the list goes, and undo brings it
  // back whole.
  core->TakeSnapshot();
  ASSERT_EQ(CodeOf([&] { on(page->GetDictionary(), entries[6])->Delete(); }), "");
  EXPECT_EQ(Entries(*page).size(), 6u);
  core->Undo(true);
  const auto restored = Entries(*page);
  ASSERT_EQ(restored.size(), 7u);
  ASSERT_FALSE(restored[6]->NM.IsEmpty());
  EXPECT_EQ(restored[6]->NM->text, u"direct");
  core->Redo();
  EXPECT_EQ(Entries(*page).size(), 6u);
  // The pop-up 11 is not on the page: its removal from the list is refused,
  // before 10 or 11 loses its link.
  EXPECT_EQ(CodeOf([&] { on(page->GetDictionary(), entries[0])->Delete(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_FALSE(entries[0]->markup.Popup.IsEmpty());
  EXPECT_FALSE(entries[0]->markup.Popup->popup.Parent.IsEmpty());
  EXPECT_EQ(Entries(*page).size(), 6u);
  // Both entries of 12 go: one left behind would name the deleted object,
  // and the next delete on this page would fail on reading it.
  ASSERT_EQ(CodeOf([&] { on(page->GetDictionary(), entries[1])->Delete(); }), "");
  EXPECT_EQ(Entries(*page).size(), 4u);
  // Pop-up 13 names 14, which names 15: 14 loses its link all the same.
  ASSERT_EQ(CodeOf([&] { on(page->GetDictionary(), entries[3])->Delete(); }), "");
  EXPECT_TRUE(entries[4]->markup.Popup.IsEmpty());
  const auto left = Entries(*page);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(left[0] == entries[0]);
  EXPECT_TRUE(left[1] == entries[4]);
  EXPECT_TRUE(left[2] == entries[5]);
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
}

TEST(DalAnnotation, ReviewAndMarkedStatesFollowTheLatestReply) {
  // 20 has two undated review replies (the later counts) and a dated one
  // below the first; 30 has a chain of review replies.
  const std::string bytes = OnePage(
      "10 0 R 11 0 R 12 0 R 13 0 R",
      {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>"},
       {11, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Review) /State (Rejected) >>"},
       {12, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Review) /State (Cancelled) >>"},
       {13, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Marked) /State (Marked) "
            "/M (D:20200101000000Z) >>"}});
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto root = page->GetRootAnnotations()[0];
  EXPECT_EQ(root->GetStateReview(), DAL::Annotation::Cancelled);
  EXPECT_EQ(root->GetStateMarked(), DAL::Annotation::Marked);
  root->SetStateReview(DAL::Annotation::Accepted, L"Ann <&>");
  EXPECT_EQ(root->GetStateReview(), DAL::Annotation::Accepted);
  root->SetStateReview(DAL::Annotation::Completed, L"Bo");
  EXPECT_EQ(root->GetStateReview(), DAL::Annotation::Completed);
  root->SetStateMarked(DAL::Annotation::Unmarked, L"Bo");
  EXPECT_EQ(root->GetStateMarked(), DAL::Annotation::Unmarked);
  // Each review state added a reply with its pop-up; marking changed in place.
  EXPECT_EQ(Entries(*page).size(), 8u);
  const auto states = root->GetLatestStateAnnotADP(root->GetDictionary());
  ASSERT_FALSE(states.IsEmpty());
  EXPECT_EQ(states->Contents->text, u"Completed set by Bo");
  // NM: a random version 4 UUID of the RFC 4122 variant, lower-case text.
  ASSERT_FALSE(states->NM.IsEmpty());
  const std::u16string nm = states->NM->text;
  ASSERT_EQ(nm.size(), 36u);
  for (size_t i = 0; i < nm.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(nm[i], u'-') << i;
    else
      EXPECT_TRUE((nm[i] >= u'0' && nm[i] <= u'9') || (nm[i] >= u'a' && nm[i] <= u'f')) << i;
  }
  EXPECT_EQ(nm[14], u'4');
  EXPECT_NE(std::u16string(u"89ab").find(nm[19]), std::u16string::npos);
  ASSERT_FALSE(states->markup.RC_TextString.IsEmpty());
  EXPECT_EQ(states->markup.RC_TextString->text,
            u"<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
            u"xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" xfa:APIVersion=\"Acrobat:15.17.0\" "
            u"xfa:spec=\"2.0.2\" ><p>Completed set by Bo</p></body>");
  EXPECT_EQ(CodeOf([&] { DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), states)->GetStateReview(); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
}

TEST(DalAnnotation, GroupsPopUpsAndStateRepliesAsObjects) {
  // Page 1: square 10 with reply 12 and state replies 13 (review) and 14
  // (marked); circle 11 alone. Page 2: square 20.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [20 0 R] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>");
  b.Add(11, "<< /Type /Annot /Subtype /Circle /Rect [0 0 5 5] >>");
  b.Add(12, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R >>");
  b.Add(13, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Review) /State (Accepted) >>");
  b.Add(14, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R /StateModel (Marked) /State (Marked) >>");
  b.Add(20, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Page::Ptr page = document->GetPage(1);
  const std::vector<DAL::AnnotationPtrADP> entries = Entries(*page);
  ASSERT_EQ(entries.size(), 5u);
  auto markup = [&](size_t i) {
    return std::dynamic_pointer_cast<DAL::MarkupAnnotation>(
        DAL::Annotation::Create(core, page->GetDictionary(), entries[i]));
  };
  const DAL::MarkupAnnotation::Ptr square = markup(0), circle = markup(1), reply = markup(2);
  const DAL::Page::Ptr second = document->GetPage(2);
  const DAL::MarkupAnnotation::Ptr elsewhere =
      std::dynamic_pointer_cast<DAL::MarkupAnnotation>(second->GetRootAnnotations().at(0));
  ASSERT_TRUE(square && circle && reply && elsewhere);

  // State replies, as sticky notes that lead back to the square.
  const auto states = square->GetStateReplies();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]->GetDictionary(), entries[3]);
  EXPECT_EQ(states[1]->GetDictionary(), entries[4]);
  for (const auto& state : states)
    EXPECT_EQ(*state->GetStateRepliedTo(), *square);
  ASSERT_TRUE(square->GetStateReviewReply());
  EXPECT_EQ(square->GetStateReviewReply()->GetDictionary(), entries[3]);
  ASSERT_TRUE(square->GetStateMarkedReply());
  EXPECT_EQ(square->GetStateMarkedReply()->GetDictionary(), entries[4]);
  EXPECT_FALSE(circle->GetStateReviewReply());
  EXPECT_FALSE(circle->GetStateMarkedReply());
  EXPECT_TRUE(circle->GetStateReplies().empty());
  EXPECT_TRUE(states[0]->GetStateReplies().empty());
  EXPECT_EQ(CodeOf([&] { std::static_pointer_cast<DAL::StickyNote>(reply)->GetStateRepliedTo(); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { states[0]->GetStateMarkedReply(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(*reply->GetRepliedTo(), *square);
  EXPECT_EQ(CodeOf([&] { circle->GetRepliedTo(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { circle->GetGroupPrimary(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");

  // Refused group links change nothing; a ring of /IRT links is one of them.
  struct Refusal {
    const char* what;
    std::function<void()> call;
    const char* code;
  };
  const std::vector<Refusal> refusals = {
      {"no subordinate", [&] { square->AddGroupSubordinate(nullptr); }, "MUZ::ERR_WRONG_PARAM"},
      {"a reply as subordinate", [&] { square->AddGroupSubordinate(reply); }, "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"},
      {"a subordinate of another page", [&] { square->AddGroupSubordinate(elsewhere); },
       "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"},
      {"itself as subordinate", [&] { square->AddGroupSubordinate(square); }, "MUZ::ERR_WRONG_PARAM"},
      {"no primary", [&] { circle->JoinGroup(nullptr); }, "MUZ::ERR_WRONG_PARAM"},
      {"itself as primary", [&] { circle->JoinGroup(circle); }, "MUZ::ERR_WRONG_PARAM"},
      {"a primary of another page", [&] { circle->JoinGroup(elsewhere); }, "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"},
      {"its own reply as primary", [&] { square->JoinGroup(reply); }, "MUZ::ERR_WRONG_PARAM"},
      {"quitting no group", [&] { circle->QuitGroup(); }, "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(CodeOf(r.call), r.code) << r.what;
    EXPECT_TRUE(square->GetDictionary()->markup.IRT.IsEmpty()) << r.what;
    EXPECT_TRUE(circle->GetDictionary()->markup.IRT.IsEmpty()) << r.what;
  }
  EXPECT_TRUE(reply->IsReply());

  // Joining from either side; a reply that joins leaves its thread.
  square->AddGroupSubordinate(circle);
  EXPECT_TRUE(circle->IsGroupSubordinate());
  EXPECT_EQ(*circle->GetGroupPrimary(), *square);
  EXPECT_EQ(CodeOf([&] { circle->AddGroupSubordinate(elsewhere); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { circle->JoinGroup(square); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { reply->JoinGroup(circle); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  reply->JoinGroup(square);
  EXPECT_FALSE(reply->IsReply());
  EXPECT_EQ(square->GetGroupSubordinates().size(), 2u);
  EXPECT_TRUE(square->GetReplies().empty());
  circle->QuitGroup();
  EXPECT_FALSE(circle->IsGroupSubordinate());
  EXPECT_TRUE(circle->GetDictionary()->markup.IRT.IsEmpty());
  EXPECT_EQ(square->GetGroupSubordinates().size(), 1u);

  // The pop-up as an object: made once, with a modification date.
  EXPECT_FALSE(circle->GetMarkupPopup());
  DAL::Date date;
  std::wstring text;
  EXPECT_FALSE(HasModificationDate(*circle, date, text));
  const std::shared_ptr<DAL::Popup> popup = circle->AddMarkupPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(*popup->GetParent(), *circle);
  ASSERT_TRUE(circle->GetMarkupPopup());
  EXPECT_EQ(*circle->GetMarkupPopup(), *popup);
  EXPECT_TRUE(HasModificationDate(*circle, date, text));
  EXPECT_EQ(CodeOf([&] { circle->AddMarkupPopup(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(Entries(*page).size(), 6u);

  document->Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  const std::string lines = Probe("annots '" + path + "'");
  EXPECT_NE(lines.find("\"role\":\"group\""), std::string::npos) << lines;
}

// The text-markup kinds' appearance members: the highlight fills under GS0,
// the underline strokes without one; recolouring and fading rewrite what they
// can, rebuild the normal look where not and drop down and rollover looks.
TEST(DalAnnotation, TextMarkupLooksAreRewrittenRebuiltOrDropped) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(
      OnePage("10 0 R",
              {{10, "<< /Type /Annot /Subtype /Underline /Rect [0 0 100 10] /C [1 0 0] /CA 0.8 "
                    "/QuadPoints [0 10 100 10 0 0 100 0] /AP << /N << /Off 11 0 R >> /D 12 0 R /R 13 0 R >> >>"},
               {11, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 10] /Length 22 >>stream\n/CS0 CS 1 SCN 0 0 m S\nendstream"},
               {12, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 10] /Length 12 >>stream\n1 0 0 rg f\nendstream"},
               {13, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 10] /Length 8 >>stream\n0 0 m S\nendstream"}}),
      path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto underline = std::dynamic_pointer_cast<DAL::Underline>(page->GetRootAnnotations().at(0));
  ASSERT_TRUE(underline);
  const auto off = underline->GetDictionary()->AP->N_Dictionary->items.at("Off");
  underline->SetColor(DAL::Annotation::ColorRGB(0, 0, 255));
  const auto& ap = *underline->GetDictionary()->AP;
  // "On" was missing: built fresh; "Off" strokes with CS and SCN: both replaced in place.
  ASSERT_TRUE(ap.N_Dictionary->items.count("On"));
  const std::string on = ap.N_Dictionary->items.at("On")->GetData();
  EXPECT_NE(on.find("0 0 1 RG 1 w 0 0.5 m 100 0.5 l S"), std::string::npos) << on;
  EXPECT_TRUE(ap.N_Dictionary->items.at("Off") == off);
  EXPECT_NE(off->GetData().find("0 0 1 RG 0 0 1 RG"), std::string::npos) << off->GetData();
  // Down fills only, rollover strokes without a colour: neither can be rewritten.
  EXPECT_TRUE(ap.D_Form.IsEmpty());
  EXPECT_TRUE(ap.R_Form.IsEmpty());
  EXPECT_EQ(underline->GetColor(), DAL::Annotation::ColorRGB(0, 0, 255));
  EXPECT_EQ(CodeOf([&] { underline->SetColor(DAL::Annotation::ColorRGB()); }), "MUZ::ERR_WRONG_PARAM");
  // Fading adds GS0 in front; full opacity takes it away again, and a form
  // without graphics states cannot show full opacity.
  const auto fresh = ap.N_Dictionary->items.at("On");
  underline->SetOpacity(0.5);
  EXPECT_EQ(fresh->GetData().substr(0, 8), "/GS0 gs ") << fresh->GetData();
  const auto& gs = fresh->Resources->ExtGState.items.at("GS0");
  EXPECT_EQ(gs->BM, std::vector<std::string>{"Normal"});
  EXPECT_EQ(gs->CA->GetDouble(), 0.5);
  underline->SetOpacity(1);
  EXPECT_TRUE(fresh->Resources->ExtGState.items.at("GS0")->CA.IsEmpty());
  EXPECT_EQ(underline->GetOpacity(), 1);
  DAL::FormPtrADP bare = underline->CreateAppStm(underline->GetQuadPoints(), {}, 1, DAL::LineDashPattern(),
                                                 DAL::Annotation::ColorRGB(0, 0, 0), 1, DAL::Annotation::N);
  EXPECT_TRUE(bare->Resources.IsEmpty());
  EXPECT_EQ(CodeOf([&] { underline->UpdateAppStm(bare, 1.0); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { underline->UpdateAppStm(DAL::FormPtrADP(), 0.5); }), "MUZ::ERR_WRONG_PARAM");

  // A highlight: GS0 with the opacity, the fill colour, one path of closed quadrilaterals, one fill.
  const auto highlight = std::dynamic_pointer_cast<DAL::Highlight>(
      page->AddRootTextMarkup(8, {Pt(10, 20), Pt(50, 20), Pt(50, 30), Pt(10, 30)}, L""));
  ASSERT_TRUE(highlight);
  const auto form = highlight->CreateAppStm({Pt(10, 20), Pt(50, 20), Pt(50, 30), Pt(10, 30), Pt(10, 20), Pt(30, 20),
                                             Pt(30, 25), Pt(10, 25)},
                                            {}, DAL::Annotation::ColorRGB(128, 128, 128), 0.4, DAL::Annotation::N);
  EXPECT_EQ(form->GetData().substr(0, form->GetData().find(" m ")), "/GS0 gs 0.5019607843 g 0 0") << form->GetData();
  EXPECT_EQ(std::count(form->GetData().begin(), form->GetData().end(), 'h'), 2);
  EXPECT_NE(form->GetData().find("20 5 l 0 5 l h f"), std::string::npos) << form->GetData();
  EXPECT_EQ(form->Resources->ExtGState.items.at("GS0")->ca->GetDouble(), 0.4);
  EXPECT_EQ(CodeOf([&] { highlight->CreateAppStm({Pt(1, 1)}, {}, DAL::Annotation::ColorRGB(0, 0, 0), 1,
                                                 DAL::Annotation::N); }),
            "MUZ::ERR_WRONG_PARAM");
  // Fill colours are replaced, stroking ones kept.
  EXPECT_FALSE(highlight->UpdateAppStm(bare, DAL::Annotation::ColorRGB(0, 255, 0)));
  EXPECT_TRUE(highlight->UpdateAppStm(form, DAL::Annotation::ColorRGB(0, 255, 0)));
  EXPECT_NE(form->GetData().find("0 1 0 rg"), std::string::npos) << form->GetData();

  // New points: the look goes, Rect grows only where a point lies outside it;
  // the same points change nothing.
  highlight->SetQuadPoints({Pt(12, 22), Pt(40, 22), Pt(40, 28), Pt(12, 28)});
  EXPECT_TRUE(highlight->GetDictionary()->AP.IsEmpty());
  EXPECT_EQ(highlight->GetRect().x1, 10);
  EXPECT_EQ(highlight->GetRect().x2, 50);
  highlight->SetQuadPoints({Pt(12, 22), Pt(60, 22), Pt(60, 28), Pt(12, 28)});
  EXPECT_EQ(highlight->GetRect().x1, 12);
  EXPECT_EQ(highlight->GetRect().x2, 60);
  highlight->SetColor(DAL::Annotation::ColorRGB(0, 0, 255));
  ASSERT_FALSE(highlight->GetDictionary()->AP.IsEmpty());
  EXPECT_NE(highlight->GetDictionary()->AP->N_Form->GetData().find("0 0 1 rg 0 0 m 48 0 l"), std::string::npos)
      << highlight->GetDictionary()->AP->N_Form->GetData();
  const auto before = highlight->GetDictionary()->AP->N_Form;
  highlight->SetQuadPoints({Pt(12, 22), Pt(60, 22), Pt(60, 28), Pt(12, 28)});
  EXPECT_TRUE(highlight->GetDictionary()->AP->N_Form == before);
  // A dictionary whose subtype became another markup kind is no text markup any more.
  DAL::AnnotationPtrADP(highlight->GetDictionary())->Subtype = ADP::Dictionary_Annotation::Subtype::Text;
  EXPECT_EQ(CodeOf([&] { highlight->GetQuadPoints(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { highlight->SetQuadPoints({Pt(1, 1), Pt(2, 1), Pt(2, 2), Pt(1, 2)}); }),
            "MUZ::ERR_INCONSISTENCY");
  DAL::AnnotationPtrADP(highlight->GetDictionary())->Subtype = ADP::Dictionary_Annotation::Subtype::Highlight;
}

// An opaque highlight, as the application's tool makes it by default, keeps
// the words under it readable in other viewers: its look multiplies with the
// page. Drawn with the normal blend mode, the words under it would be yellow.
TEST(DalAnnotation, AnOpaqueHighlightLeavesItsWordsReadableInPdftoppm) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  b.Add(4, PdfBuilder::Stream("", "0 g 20 20 40 20 re f"));
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto highlight = std::dynamic_pointer_cast<DAL::Highlight>(
      document->GetPage(1)->AddRootTextMarkup(8, {Pt(10, 10), Pt(100, 10), Pt(100, 50), Pt(10, 50)}, L""));
  ASSERT_TRUE(highlight);
  highlight->SetOpacity(1);
  const std::string dir = WorkDir("opaque-highlight");
  const std::string file = dir + "/marked.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(file, true), nullptr);
  const GrayPage page = PdftoppmGray(file, dir);
  ASSERT_TRUE(page.width == 200 && page.height == 200);
  const auto gray = [&](int x, int y) { return page.At(x, y); };
  EXPECT_LT(gray(30, 30), 40) << "the marked word stays dark";
  const int marked = gray(80, 30);
  EXPECT_LT(marked, 245) << "the highlight shows beside it";
  EXPECT_GT(marked, 150);
}

TEST(DalAnnotation, RecolouringRewritesTheFormInPlaceAndUndoes) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OnePage("", {}), path, 200);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Page::Ptr page = document->GetPage(1);
  auto highlight = std::dynamic_pointer_cast<DAL::Highlight>(
      page->AddRootTextMarkup(8, {Pt(1, 1), Pt(5, 1), Pt(5, 3), Pt(1, 3)}, L""));
  core->TakeSnapshot();
  const auto form = highlight->GetAppStmADP(DAL::Annotation::N);
  for (int i = 0; i < 100; ++i) {
    highlight->SetColor(DAL::Annotation::ColorRGB(static_cast<uint8_t>(i), 0, 255));
    core->TakeSnapshot();
  }
  EXPECT_TRUE(highlight->GetAppStmADP(DAL::Annotation::N) == form);
  EXPECT_NE(form->GetData().find("0.3882352941 0 1 rg"), std::string::npos) << form->GetData();
  highlight->SetOpacity(0.5);
  core->TakeSnapshot();
  EXPECT_EQ(CodeOf([&] { highlight->SetOpacity(std::nan("")); }), "MUZ::ERR_WRONG_PARAM");
  const std::string full = WorkDir("annot") + "/recoloured.pdf";
  core->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output, json;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  ASSERT_EQ(AdpTestSupport::Run("qpdf --json=1 --json-key=objects '" + full + "'", &json), 0);
  json = Compact(json);
  size_t forms = 0;
  for (size_t at = json.find("\"/Subtype\":\"/Form\""); at != std::string::npos;
       at = json.find("\"/Subtype\":\"/Form\"", at + 1))
    ++forms;
  EXPECT_EQ(forms, 1u);
  EXPECT_NE(json.find("\"/CA\":0.5"), std::string::npos) << json;
}

TEST(DalAnnotation, HostileDictionariesEndQuicklyAndLeaveOthersUnchanged) {
  // A 100,000-link chain of state replies and replies.
  std::string chainAnnots;
  std::vector<std::pair<int, std::string>> chain;
  chain.push_back({10, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] >>"});
  chainAnnots = "10 0 R ";
  for (int i = 1; i <= 100000; ++i) {
    chain.push_back({10 + i, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT " + std::to_string(9 + i) +
                                 " 0 R" + (i % 2 ? " /StateModel (Review) /State (Accepted)" : "") + " >>"});
    chainAnnots += std::to_string(10 + i) + " 0 R ";
  }
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(DAL::Document&)> run;
  };
  const std::string keep = "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /Contents (keep) /C [1 0 0] >>";
  const std::vector<Case> cases = {
      {"cyclic Do forms",
       OnePage("10 0 R 20 0 R",
               {{10, "<< /Type /Annot /Subtype /Highlight /Rect [0 0 5 5] /QuadPoints [0 5 5 5 0 0 5 0] /AP << /N 11 0 R "
                     ">> >>"},
                {11, "<< /Type /XObject /Subtype /Form /BBox [0 0 5 5] /Resources << /XObject << /F 12 0 R >> >> "
                     "/Length 12 >>stream\n/F Do 1 0 0 rg\nendstream"},
                {12, "<< /Type /XObject /Subtype /Form /BBox [0 0 5 5] /Resources << /XObject << /F 11 0 R >> >> "
                     "/Length 5 >>stream\n/F Do\nendstream"},
                {20, keep}}),
       [](DAL::Document& d) {
         auto a = d.GetPage(1)->GetRootAnnotations()[0];
         a->SetColor(DAL::Annotation::ColorRGB(0, 255, 0));
         EXPECT_FALSE(a->FindActiveAppearanceStream().IsEmpty());
       }},
      {"IRT ring",
       OnePage("10 0 R 11 0 R 20 0 R", {{10, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 11 0 R >>"},
                                       {11, "<< /Type /Annot /Subtype /Text /Rect [0 0 5 5] /IRT 10 0 R >>"},
                                       {20, keep}}),
       [](DAL::Document& d) {
         const DAL::Page::Ptr page = d.GetPage(1);
         const auto entries = Entries(*page);
         auto a = DAL::Annotation::Create(d.GetCore(), page->GetDictionary(), entries[0]);
         EXPECT_EQ(CodeOf([&] { a->AddReply(entries[1]); }), "MUZ::ERR_WRONG_PARAM");
         EXPECT_EQ(CodeOf([&] { a->AddReply(entries[0]); }), "MUZ::ERR_WRONG_PARAM");
         a->Delete();
         EXPECT_EQ(Entries(*page).size(), 1u);
       }},
      {"100,000-link state chain", OnePage(chainAnnots + "200000 0 R", [&] {
         auto c = chain;
         c.push_back({200000, keep});
         return c;
       }()),
       [](DAL::Document& d) {
         const DAL::Page::Ptr page = d.GetPage(1);
         EXPECT_EQ(page->GetRootAnnotations().size(), 2u);
         EXPECT_EQ(page->GetRootAnnotations()[0]->GetStateReview(), DAL::Annotation::Accepted);
         page->GetRootAnnotations()[0]->Delete();
         EXPECT_EQ(Entries(*page).size(), 1u);
       }},
      {"AS naming no state and a flat BBox",
       OnePage("10 0 R 11 0 R 20 0 R",
               {{10, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /AS /Nope /AP << /N << /On 12 0 R >> >> >>"},
                {11, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /AP << /N 13 0 R >> >>"},
                {12, "<< /Type /XObject /Subtype /Form /BBox [0 0 5 5] /Length 0 >>stream\n\nendstream"},
                {13, "<< /Type /XObject /Subtype /Form /BBox [0 0 5 0] /Length 0 >>stream\n\nendstream"},
                {20, keep}}),
       [](DAL::Document& d) {
         const auto roots = d.GetPage(1)->GetRootAnnotations();
         for (const auto kind : {DAL::Annotation::N, DAL::Annotation::D}) {
           EXPECT_EQ(CodeOf([&] { roots[0]->GetAppStmADP(kind); }), "MUZ::ERR_PDF_STRUCTURE");
           EXPECT_EQ(DataOf([&] { roots[0]->GetAppStmADP(kind); }, 1), "Nope");
           EXPECT_FALSE(roots[1]->GetAppStmADP(kind).IsEmpty());
           // Drawn on a page, neither has a stored stream to show.
           for (int i = 0; i < 2; ++i)
             EXPECT_TRUE(DAL::AnnotationLooks::GetDrawnStream(*roots[i], kind).IsEmpty());
         }
       }},
      {"odd InkList, NaN and 1e308",
       OnePage("10 0 R 11 0 R 20 0 R",
               {{10, "<< /Type /Annot /Subtype /Ink /Rect [0 0 5 5] /InkList [[1 2 3]] /C [1e308 -5 0.5] >>"},
                {11, "<< /Type /Annot /Subtype /Square /Rect [0 0 1e308 5] /CA 1e308 >>"},
                {20, keep}}),
       [](DAL::Document& d) {
         auto roots = d.GetPage(1)->GetRootAnnotations();
         // A /C the typed dictionary cannot hold reads as no colour.
         EXPECT_TRUE(roots[0]->GetColor().unset);
         // The unpaired last number of a stroke is left out, and the
         // strokes are still read.
         const auto ink = std::dynamic_pointer_cast<DAL::Ink>(roots[0]);
         ASSERT_TRUE(ink);
         EXPECT_EQ(ink->GetLines(), (DAL::Ink::Lines{{Pt(1, 2)}}));
         EXPECT_EQ(CodeOf([&] { roots[1]->SetRect(Raw(0, 0, std::nan(""), 1)); }), "MUZ::ERR_WRONG_PARAM");
         roots[1]->SetRect(RectAltUS(0, 0, 3, 3));
       }},
      {"non-dictionaries in Annots",
       OnePage("1 (a) [1 2] null 20 0 R 10 0 R", {{10, "<< /Foo 1 >>"}, {20, keep}}),
       [](DAL::Document& d) { EXPECT_EQ(d.GetPage(1)->GetRootAnnotations().size(), 1u); }},
  };
  for (const Case& c : cases) {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(c.bytes, path);
    // Each case ends (walks are bounded, chains walked without recursion) in
    // a result or an error of the library.
    const std::string code = CodeOf([&] { c.run(*document); });
    EXPECT_TRUE(code.empty() || code.find("::") != std::string::npos) << c.name << " " << code;
    // The bystander is untouched.
    bool found = false;
    for (const auto& a : Entries(*document->GetPage(1)))
      if (!a->Contents.IsEmpty() && a->C == std::vector<double>{1, 0, 0}) {
        EXPECT_EQ(a->Contents->text, u"keep") << c.name;
        found = true;
      }
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(DalAnnotation, CosprobeAnnotateRoundTripsAndDatesFollowTheZone) {
  std::string path;
  OpenDocument(OnePage("", {}), path);
  const std::string dir = WorkDir("annotate");
  WriteFile(dir + "/ops.txt",
            "{\"op\":\"add\",\"kind\":\"highlight\",\"page\":1,\"quads\":[1,1,5,1,5,3,1,3],\"name\":\"h\",\"popup\":1}\n"
            "{\"op\":\"reply\",\"page\":1,\"nm\":\"h\",\"rect\":[0,0,9,9],\"name\":\"r\",\"contents\":\"ok\"}\n"
            "{\"op\":\"state\",\"page\":1,\"nm\":\"h\",\"state\":\"Accepted\",\"user\":\"me\"}\n"
            "{\"op\":\"add\",\"kind\":\"underline\",\"page\":1,\"quads\":[1,1,5,1,5,3,1,3],\"name\":\"u\"}\n"
            "{\"op\":\"add\",\"kind\":\"link\",\"uri\":\"http://example.org/x\",\"quads\":[1,1,5,1,5,3,1,3]}\n"
            "{\"op\":\"undo\"}\n{\"op\":\"redo\"}\n"
            "{\"op\":\"set\",\"page\":1,\"nm\":\"u\",\"color\":[1,0,0],\"opacity\":0.4}\n");
  for (const std::string mode : {"--full", "--incremental"}) {
    for (const std::string zone : {"UTC", "Asia/Kolkata"}) {
      const std::string out = dir + "/out" + mode + zone.substr(0, 3) + ".pdf";
      std::string text;
      ASSERT_EQ(AdpTestSupport::Run("TZ=" + zone + " " + std::string(TOVI_BIN_DIR) + "/cosprobe annotate '" + path + "' '" + out +
                        "' " + mode + " < '" + dir + "/ops.txt'",
                    &text),
                0)
          << text;
      std::string output;
      EXPECT_TRUE(QpdfCheck(out, &output)) << output;
      const std::string first = Probe("annots '" + out + "'");
      EXPECT_NE(first.find("\"role\":\"state\""), std::string::npos) << first;
      EXPECT_NE(first.find("\"role\":\"reply\""), std::string::npos) << first;
      EXPECT_NE(first.find("\"subtype\":\"Underline\""), std::string::npos) << first;
      EXPECT_NE(first.find("\"opacity\":0.4"), std::string::npos) << first;
      EXPECT_NE(first.find("\"link\":\"uri:http://example.org/x\""), std::string::npos) << first;
      EXPECT_NE(first.find(zone == "UTC" ? "Z\"" : "+05'30"), std::string::npos) << first;
      // Reopened, the file lists the same lines.
      EXPECT_EQ(Probe("annots '" + out + "'"), first);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// The peers' view of every annotation: run by tests/tools/annots_check.py.
TEST(DalAnnotation, CosprobeAnnotsAgreesWithQpdfAndPdfinfoOnTheCorpus) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  const std::string script = std::string(TOVI_SOURCE_DIR) + "/tests/tools/annots_check.py";
  auto check = [&](const std::string& path, const std::string& password) {
    std::string report;
    const int status = AdpTestSupport::Run("python3 '" + script + "' '" + probe + "' '" + path + "'" +
                                               (password.empty() ? "" : " " + password),
                                           &report, true);
    EXPECT_EQ(status, 0) << path << "\n" << report;
  };
  for (const std::string& path : files)
    check(path, path.find("password") != std::string::npos ? "openpassword" : "");
  // Our own annotations, after an annotate run, agree as well.
  std::string path;
  OpenDocument(OnePage("<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] /AS /On /F 4 >>", {}), path);
  const std::string out = WorkDir("annots-check") + "/made.pdf";
  std::string text;
  ASSERT_EQ(AdpTestSupport::Run("printf '%s\\n' '{\"op\":\"add\",\"kind\":\"highlight\",\"quads\":[1,1,5,1,5,3,1,3],"
                                "\"popup\":1}' '{\"op\":\"reply\",\"target\":1,\"contents\":\"r\"}' | " +
                                    probe + " annotate '" + path + "' '" + out + "' --full",
                                &text),
            0)
      << text;
  check(out, "");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

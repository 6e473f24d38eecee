// Stamps (artwork, free rotation, opacity in every stream), file attachment
// annotations (embedding read-only, exclusive exports, suggested names) and
// the hostile forms and icons of tests/regressions/DocumentModel: each ends
// in a sound result or a KOB::Errors.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

std::string BlankPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] >>");
  return b.Build();
}

std::string ArtworkOf(const std::string& subtype, const std::string& icon) {
  std::string content;
  RectAltUS box;
  DAL::GetIconArtwork(subtype, icon, "none", DAL::Annotation::N, content, box);
  return content;
}

TEST(DalStamp, NewStampsUseOurArtworkAndIconsWithoutArtworkAreRefused) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const auto approved =
      std::dynamic_pointer_cast<DAL::Stamp>(page->AddRootStamp(RectAltUS(10, 10, 110, 40), "Approved", L""));
  ASSERT_TRUE(approved);
  const auto& form = approved->GetDictionary()->AP->N_Form;
  ASSERT_FALSE(form.IsEmpty());
  EXPECT_EQ(form->GetData(), ArtworkOf("Stamp", "Approved"));
  EXPECT_EQ(std::vector<double>(form->Matrix, form->Matrix + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(form->Resources.IsEmpty());
  EXPECT_EQ(approved->GetRotation(), 0);
  // The business and sign-here names have artwork of their own.
  const auto voided = std::dynamic_pointer_cast<DAL::Stamp>(page->AddRootStamp(RectAltUS(10, 50, 110, 80), "SBVoid", L""));
  EXPECT_EQ(voided->GetDictionary()->AP->N_Form->GetData(), ArtworkOf("Stamp", "SBVoid"));
  // A name we ship no artwork for makes no stamp that shows another icon; a
  // name that is not a plain one reaches no path. Nothing is left behind.
  const size_t before = page->GetDictionary()->Annots->size();
  const struct {
    const char* icon;
    const char* code;
  } refused[] = {{"NoSuchStamp", "KOB::externalResourceNotFound"},
                 {"../../x", "MUZ::ERR_WRONG_PARAM"},
                 {"Approved/../Draft", "MUZ::ERR_WRONG_PARAM"},
                 {"", "MUZ::ERR_WRONG_PARAM"}};
  for (const auto& c : refused) {
    EXPECT_EQ(CodeOf([&] { page->AddRootStamp(RectAltUS(10, 50, 110, 80), c.icon, L""); }), c.code) << c.icon;
    EXPECT_EQ(CodeOf([&] { approved->CreateAppStm(c.icon, DAL::MatrixC2C(), 0, 1, DAL::Annotation::N); }), c.code)
        << c.icon;
    EXPECT_EQ(CodeOf([&] { DAL::Stamp::GetIconResDoc(c.icon); }), c.code) << c.icon;
  }
  EXPECT_EQ(page->GetDictionary()->Annots->size(), before);
  EXPECT_TRUE(DAL::Stamp::GetIconResDoc("SBVoid") != nullptr);
  EXPECT_FALSE(DAL::IsIconResourceName("../x"));
  EXPECT_TRUE(DAL::IsIconResourceName("PushPin"));
  // A refused rectangle leaves nothing behind.
  EXPECT_EQ(CodeOf([&] { page->AddRootStamp(RectAltUS(10, 10, 10, 40), "Draft", L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page->GetDictionary()->Annots->size(), before);
}

TEST(DalStamp, RotationTurnsTheStreamAboutTheRectsCentreAndKeepsItsSize) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [0 0 200 100] /AP << /N 5 0 R >> >>");
  b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>stream\n\nendstream");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->GetIcon(), "Draft");
  stamp->SetRotation(90);
  const RectAltUS rect = stamp->GetRect();
  EXPECT_NEAR(rect.x1, 50, 1e-9);
  EXPECT_NEAR(rect.y1, -50, 1e-9);
  EXPECT_NEAR(rect.x2, 150, 1e-9);
  EXPECT_NEAR(rect.y2, 150, 1e-9);
  const double* m = stamp->GetDictionary()->AP->N_Form->Matrix;
  // An even stretch onto the Rect (twice the box) stays the readers' fit:
  // the stream is only turned.
  const double expected[6] = {0, -1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(m[i], expected[i], 1e-12) << i;
  EXPECT_NEAR(stamp->GetDictionary()->stamp.Rotate, 270, 1e-9);
  EXPECT_NEAR(stamp->GetRotation(), 90, 1e-9);
  // The same angle again changes nothing; a non-finite one is refused.
  stamp->SetRotation(90);
  EXPECT_NEAR(stamp->GetRect().x1, 50, 1e-9);
  EXPECT_EQ(CodeOf([&] { stamp->SetRotation(NAN); }), "MUZ::ERR_WRONG_PARAM");
  // Inner sizes of turned boxes.
  SizeC inner = DAL::GetInnerRectSize(SizeUS(200, 100), 90, RectAltC(0, 0, 2, 1));
  EXPECT_EQ(std::make_pair(inner.width, inner.height), std::make_pair(100.0, 200.0));
  inner = DAL::GetInnerRectSize(SizeUS(200, 100), 45, RectAltC(0, 0, 2, 1));
  EXPECT_NEAR(inner.height, 200 * std::sqrt(2.0) / 3, 1e-9);
  EXPECT_NEAR(inner.width, 2 * inner.height, 1e-9);
  inner = DAL::GetInnerRectSize(SizeUS(200, 100), 315, RectAltC(0, 0, 2, 1));
  EXPECT_NEAR(inner.height, 200 * std::sqrt(2.0) / 3, 1e-9);
  EXPECT_NEAR(inner.width, 2 * inner.height, 1e-9);
  inner = DAL::GetInnerRectSize(SizeUS(200, 100), 0, RectAltC(0, 0, 2, 1));
  EXPECT_EQ(std::make_pair(inner.width, inner.height), std::make_pair(200.0, 100.0));
  inner = DAL::GetInnerRectSize(SizeUS(0, 100), 30, RectAltC(0, 0, 0, 0));
  EXPECT_EQ(inner.width + inner.height, 0);
}

// One stream that serves the normal, rollover and down looks is turned once:
// turning it for each slot would leave it at three times the angle.
TEST(DalStamp, AStreamServingSeveralLooksTurnsOnce) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [0 0 200 100] /AP << /N 5 0 R /R 5 0 R /D 5 0 R >> >>");
  b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>stream\n\nendstream");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(stamp);
  stamp->SetRotation(90);
  const auto& ap = *stamp->GetDictionary()->AP;
  ASSERT_TRUE(ap.R_Form == ap.N_Form && ap.D_Form == ap.N_Form);
  const double expected[6] = {0, -1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(ap.N_Form->Matrix[i], expected[i], 1e-12) << i;
}

// A Rect of no area places the stream flat. A turn keeps it flat: the
// stream is turned and fitted onto the new flat Rect, never given the flat
// stretch itself; a stamp without a stream gets one from its artwork.
TEST(DalStamp, AFlatRectPlacesFlatAndTurnsFlat) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R 6 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [10 20 10 70] /AP << /N 5 0 R >> >>");
  b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>stream\n\nendstream");
  b.Add(6, "<< /Type /Annot /Subtype /Stamp /Rect [10 20 10 70] /Name /Approved >>");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  // The box turned by a quarter, then stretched flat: 0 wide, 100 high, about
  // the old centre (10, 45); the unit square of a stamp without stream keeps
  // its Rect.
  const RectAltUS turnedRects[] = {RectAltUS(10, -5, 10, 95), RectAltUS(10, 20, 10, 70)};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(roots.at(i));
    ASSERT_TRUE(stamp);
    const MatrixC2US m = stamp->GetTransMtxF();
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.e, 10);
    stamp->SetRotation(90);
    EXPECT_EQ(stamp->GetRotation(), 90);
    const RectAltUS r = stamp->GetRect();
    EXPECT_NEAR(r.x1, turnedRects[i].x1, 1e-9);
    EXPECT_NEAR(r.y1, turnedRects[i].y1, 1e-9);
    EXPECT_NEAR(r.x2, turnedRects[i].x2, 1e-9);
    EXPECT_NEAR(r.y2, turnedRects[i].y2, 1e-9);
    // Whatever was stored or built has a matrix of area.
    const double* matrix = stamp->GetDictionary()->AP->N_Form->Matrix;
    EXPECT_NEAR(std::fabs(matrix[0] * matrix[3] - matrix[1] * matrix[2]), 1, 1e-12);
  }
  // A stream whose box has no area cannot be fitted: the turn fails before
  // anything changes; an inverted box of area takes the artwork's road.
  for (const char* bbox : {"[0 0 0 50]", "[100 50 0 0]"}) {
    SCOPED_TRACE(bbox);
    PdfBuilder c;
    c.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    c.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    c.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
    c.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [0 0 200 100] /Name /Approved /AP << /N 5 0 R >> >>");
    c.Add(5, std::string("<< /Type /XObject /Subtype /Form /BBox ") + bbox + " /Length 0 >>stream\n\nendstream");
    std::string other;
    const DAL::Document::Ptr flatBox = OpenDocument(c.Build(), other);
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(flatBox->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(stamp);
    const bool flat = std::string(bbox) == "[0 0 0 50]";
    EXPECT_EQ(CodeOf([&] { stamp->SetRotation(90); }), flat ? "KOB::operationNotAvailable" : "");
    EXPECT_EQ(stamp->GetRotation(), flat ? 0 : 90);
  }
  const auto withStream = std::dynamic_pointer_cast<DAL::Stamp>(roots.at(0));
  const double* matrix = withStream->GetDictionary()->AP->N_Form->Matrix;
  const double quarter[6] = {0, -1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(matrix[i], quarter[i], 1e-12) << i;
  // Turned back, the stream and the Rect are where they began.
  withStream->SetRotation(0);
  EXPECT_NEAR(withStream->GetRect().y1, 20, 1e-9);
  EXPECT_NEAR(withStream->GetRect().y2, 70, 1e-9);
  EXPECT_NEAR(withStream->GetDictionary()->AP->N_Form->Matrix[0], 1, 1e-12);
}

// A stamp without an appearance stream is placed by its own icon's artwork
// only: without artwork the box is the Rect and the matrix the identity,
// and a turn that would need a new stream fails before anything changes.
TEST(DalStamp, WithoutAStreamTheIconsOwnArtworkPlacesTheStamp) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R 5 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [10 20 110 70] /Name /NoSuchStamp >>");
  b.Add(5, "<< /Type /Annot /Subtype /Stamp /Rect [10 20 110 70] /Name /Approved >>");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto roots = document->GetPage(1)->GetRootAnnotations();
  const auto unknown = std::dynamic_pointer_cast<DAL::Stamp>(roots.at(0));
  const auto approved = std::dynamic_pointer_cast<DAL::Stamp>(roots.at(1));
  ASSERT_TRUE(unknown && approved);

  const RectAltC box = unknown->GetRectC();
  EXPECT_EQ(std::vector<double>({box.x1, box.y1, box.x2, box.y2}), std::vector<double>({10, 20, 110, 70}));
  const MatrixC2US identity = unknown->GetTransMtxF();
  EXPECT_EQ(std::vector<double>({identity.a, identity.b, identity.c, identity.d, identity.e, identity.f}),
            std::vector<double>({1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(CodeOf([&] { unknown->SetRotation(90); }), "KOB::externalResourceNotFound");
  EXPECT_EQ(unknown->GetRotation(), 0);
  EXPECT_EQ(unknown->GetRect(), RectAltUS(10, 20, 110, 70));
  EXPECT_TRUE(unknown->GetDictionary()->AP.IsEmpty());

  std::string artwork;
  RectAltUS art;
  DAL::GetArtworkContent("Stamp", "Approved", DAL::Annotation::N, artwork, art);
  const RectAltC artBox = approved->GetRectC();
  EXPECT_EQ(std::vector<double>({artBox.x1, artBox.y1, artBox.x2, artBox.y2}),
            std::vector<double>({art.x1, art.y1, art.x2, art.y2}));
  const MatrixC2US placed = approved->GetTransMtxF();
  EXPECT_NEAR(placed.a, 100 / (art.x2 - art.x1), 1e-12);
  EXPECT_NEAR(placed.d, 50 / (art.y2 - art.y1), 1e-12);
  EXPECT_EQ(std::vector<double>({placed.b, placed.c, placed.e, placed.f}), std::vector<double>({0, 0, 10, 20}));
}

// A stream stretched unevenly onto its Rect, turned by angles that are no
// quarter: what readers draw (the stream's matrix, then its turned box fitted
// onto the Rect) stretches along the stamp's own sides only, never shears.
TEST(DalStamp, AnUnevenlyStretchedStreamTurnsWithoutShear) {
  for (double angle : {30.0, 45.0, 300.0}) {
    SCOPED_TRACE(angle);
    std::string path;
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
    b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [100 100 300 200] /AP << /N 5 0 R >> >>");
    b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 0 >>stream\n\nendstream");
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(stamp);
    stamp->SetRotation(angle);
    const MatrixC2US f = stamp->GetTransMtxF();
    const double t[6] = {f.a, f.b, f.c, f.d, f.e, f.f};
    // The box's sides land 200 and 100 long and at right angles.
    EXPECT_NEAR(std::hypot(t[0], t[1]) * 100, 200, 1e-6);
    EXPECT_NEAR(std::hypot(t[2], t[3]) * 100, 100, 1e-6);
    EXPECT_NEAR(t[0] * t[2] + t[1] * t[3], 0, 1e-9);
    // Turned clockwise on the page about the old Rect's centre.
    EXPECT_NEAR(std::atan2(t[1], t[0]) * 180 / M_PI, -angle + (angle > 180 ? 360 : 0), 1e-6);
    const RectAltUS r = stamp->GetRect();
    EXPECT_NEAR((r.x1 + r.x2) / 2, 200, 1e-9);
    EXPECT_NEAR((r.y1 + r.y2) / 2, 150, 1e-9);
  }
}

// The stream builders alone: a new form from the artwork under m x Rot(360 - angle),
// translucent only below full opacity, and a turn of an existing form's matrix.
TEST(DalStamp, StreamsAreBuiltFromTheArtworkAndTurnedByTheirMatrix) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
  const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(
      document->GetPage(1)->AddRootStamp(RectAltUS(10, 10, 110, 40), "Approved", L""));
  ASSERT_TRUE(stamp);
  std::string artwork;
  RectAltUS art;
  DAL::GetIconArtwork("Stamp", "Approved", "none", DAL::Annotation::N, artwork, art);
  const DAL::FormPtrADP plain = stamp->CreateAppStm("Approved", DAL::MatrixC2C(), 0, 1, DAL::Annotation::N);
  EXPECT_EQ(std::vector<double>(plain->BBox, plain->BBox + 4), (std::vector<double>{art.x1, art.y1, art.x2, art.y2}));
  EXPECT_EQ(std::vector<double>(plain->Matrix, plain->Matrix + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(plain->Resources.IsEmpty());
  EXPECT_EQ(plain->GetData(), artwork);
  EXPECT_FALSE(plain == stamp->GetDictionary()->AP->N_Form); // not attached
  const DAL::FormPtrADP half = stamp->CreateAppStm("Approved", DAL::MatrixC2C(2, 0, 0, 3, 5, 7), 90, 0.5,
                                                   DAL::Annotation::N);
  const double turned[6] = {0, -2, 3, 0, 7, -5}; // scale and move, then Rot(270)
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(half->Matrix[i], turned[i], 1e-12) << i;
  const auto& gs = half->Resources->ExtGState.items.at("GS0");
  EXPECT_EQ(gs->CA->GetDouble(), 0.5);
  EXPECT_EQ(gs->ca->GetDouble(), 0.5);
  EXPECT_EQ(gs->BM, (std::vector<std::string>{"Normal"}));
  EXPECT_FALSE(gs->AIS->value);
  // The content writer writes the state's operator in front of the
  // artwork's, which it writes as it wrote them alone.
  EXPECT_EQ(half->GetData(), "/GS0 gs " + artwork);
  for (double opacity : {1.5, -0.1})
    EXPECT_EQ(CodeOf([&] { stamp->CreateAppStm("Approved", DAL::MatrixC2C(), 0, opacity, DAL::Annotation::N); }),
              "MUZ::ERR_WRONG_PARAM") << opacity;
  const std::string content = plain->GetData();
  EXPECT_TRUE(stamp->UpdateAppStm(plain, 90));
  const double quarter[6] = {0, -1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(plain->Matrix[i], quarter[i], 1e-12) << i;
  EXPECT_EQ(std::vector<double>(plain->BBox, plain->BBox + 4), (std::vector<double>{art.x1, art.y1, art.x2, art.y2}));
  EXPECT_EQ(plain->GetData(), content);
  EXPECT_EQ(CodeOf([&] { stamp->UpdateAppStm(DAL::FormPtrADP(), 90); }), "MUZ::ERR_WRONG_PARAM");
  // A turn by an angle that is not a number would write a Matrix of NaNs,
  // which no reader can draw: refused, and the stream keeps its Matrix.
  EXPECT_EQ(CodeOf([&] { stamp->CreateAppStm("Approved", DAL::MatrixC2C(), NAN, 1, DAL::Annotation::N); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { stamp->UpdateAppStm(plain, INFINITY); }), "MUZ::ERR_WRONG_PARAM");
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(plain->Matrix[i], quarter[i], 1e-12) << i;
}

TEST(DalStamp, OpacityReachesEveryStreamAndANewIconKeepsRotationAndOpacity) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(
        document->GetPage(1)->AddRootStamp(RectAltUS(100, 100, 300, 140), "Final", L""));
    // Full opacity on a stream without a graphics state succeeds unchanged.
    stamp->SetOpacity(1);
    EXPECT_TRUE(stamp->GetDictionary()->AP->N_Form->Resources.IsEmpty());
    stamp->SetRotation(30);
    stamp->SetOpacity(0.5);
    const auto& form = stamp->GetDictionary()->AP->N_Form;
    ASSERT_FALSE(form->Resources.IsEmpty());
    const auto& gs = form->Resources->ExtGState.items.at("GS0");
    EXPECT_EQ(gs->CA->GetDouble(), 0.5);
    EXPECT_EQ(gs->ca->GetDouble(), 0.5);
    EXPECT_EQ(form->GetData().substr(0, 8), "/GS0 gs\n");
    EXPECT_EQ(stamp->GetOpacity(), 0.5);
    // A new icon takes the look of the old one away; the next turn builds
    // the new icon's look, translucent and turned.
    stamp->SetIcon("Sold");
    EXPECT_TRUE(stamp->GetDictionary()->AP.IsEmpty());
    EXPECT_EQ(stamp->GetIcon(), "Sold");
    EXPECT_NEAR(stamp->GetRotation(), 30, 1e-9);
    stamp->SetRotation(45);
    ASSERT_FALSE(stamp->GetDictionary()->AP.IsEmpty());
    const auto& sold = stamp->GetDictionary()->AP->N_Form;
    EXPECT_NE(sold->GetData().find(ArtworkOf("Stamp", "Sold")), std::string::npos);
    EXPECT_EQ(sold->Resources->ExtGState.items.at("GS0")->CA->GetDouble(), 0.5);
    EXPECT_NEAR(std::atan2(sold->Matrix[1], sold->Matrix[0]) * 180 / M_PI, -45, 1e-6); // clockwise on the page
    EXPECT_EQ(CodeOf([&] { stamp->SetOpacity(1.5); }), "MUZ::ERR_WRONG_PARAM");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    const auto read = std::dynamic_pointer_cast<DAL::Stamp>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetIcon(), "Sold");
    EXPECT_NEAR(read->GetRotation(), 45, 1e-9);
    EXPECT_EQ(read->GetOpacity(), 0.5);
  }
}

// A stamp's opacity reaches its stored look, not CA alone: pdftoppm draws an
// existing appearance without applying CA, so a stamp made translucent
// through CA only would still cover the page in full there.
TEST(DalStamp, ATranslucentStampIsTranslucentInPdftoppm) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 100] /Name /Sold /F 4 /AP << /N 5 0 R >> >>");
  b.Add(5, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 g 0 0 100 50 re f"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(stamp);
  stamp->SetOpacity(0.5);
  EXPECT_EQ(stamp->GetOpacity(), 0.5);
  const std::string dir = WorkDir("translucent-stamp");
  const std::string file = dir + "/stamp.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(file, true), nullptr);
  const GrayPage page = PdftoppmGray(file, dir);
  ASSERT_TRUE(page.width == 200 && page.height == 200);
  const int middle = page.At(100, 75);
  EXPECT_GT(middle, 100) << "half the black, not all of it";
  EXPECT_LT(middle, 160);
}

TEST(DalFileAttachment, EmbedsReadOnlyExportsExclusivelyAndPdfdetachAgrees) {
  const std::string dir = WorkDir("file-attachment");
  const std::string source = dir + "/report.bin";
  std::string bytes;
  for (int i = 0; i < 3000; ++i)
    bytes += static_cast<char>((i * 37) & 0xff);
  WriteFile(source, bytes);
  ::chmod(source.c_str(), 0400); // read-only is enough
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
    const DAL::Page::Ptr page = document->GetPage(1);
    EXPECT_EQ(CodeOf([&] { page->AddRootFileAttachment(RectAltUS(10, 10, 30, 34), L"", L"", L""); }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_NE(CodeOf([&] { page->AddRootFileAttachment(RectAltUS(10, 10, 30, 34), Wide(dir), L"", L""); }), "");
    const auto attachment = std::dynamic_pointer_cast<DAL::FileAttachment>(
        page->AddRootFileAttachment(RectAltUS(10, 10, 30, 34), Wide(source), L"the report", L""));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->GetIcon(), "PushPin");
    EXPECT_EQ(attachment->GetFileName(), L"report.bin");
    EXPECT_EQ(attachment->GetFileDescription(), L"the report");
    EXPECT_EQ(attachment->GetFileStreamSize(), bytes.size());
    EXPECT_EQ(attachment->GetFileModDate().IsValid(), false);
    {
      // Parameters without a date are refused, not read as no date.
      auto stream = attachment->GetStream();
      stream->Params.New();
      EXPECT_EQ(CodeOf([&] { attachment->GetFileModDate(); }), "MUZ::ERR_WRONG_PARAM");
      stream->Params.Reset();
    }
    // A name PDFDocEncoding cannot hold: /F gets "_" for it, /UF the name.
    const std::string cjk = dir + "/\xe5\xa0\xb1\xe5\x91\x8a.txt";
    WriteFile(cjk, "x");
    std::u16string cjkName;
    KOB::U8SysToU16(cjk, cjkName);
    const auto named = std::dynamic_pointer_cast<DAL::FileAttachment>(
        page->AddRootFileAttachment(RectAltUS(40, 10, 60, 34), KOB::U16ToWStr(cjkName), L"", L""));
    EXPECT_EQ(named->GetDictionary()->fileAttachment.FS->F, "__.txt");
    EXPECT_EQ(named->GetFileName(), std::wstring(L"\u5831\u544a.txt"));
    attachment->SetIcon("Paperclip");
    attachment->SetColor(DAL::Annotation::ColorRGB(255, 0, 0));
    EXPECT_NE(attachment->GetDictionary()->AP->N_Form->GetData().find("1 0 0 rg"), std::string::npos);
    // Exports never go over anything.
    const std::string out = dir + "/out-" + NameOf(way) + ".bin";
    std::remove(out.c_str());
    attachment->ExportFile(Wide(out));
    EXPECT_EQ(ReadFile(out), bytes);
    WriteFile(out, "keep");
    EXPECT_EQ(CodeOf([&] { attachment->ExportFile(Wide(out)); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(ReadFile(out), "keep");
    // No name names no file: the existence check refuses it.
    EXPECT_EQ(CodeOf([&] { attachment->ExportFile(L""); }), "KOB::wrongParam");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string detached = dir + "/detached-" + NameOf(way);
    AdpTestSupport::Run("rm -rf '" + detached + "' && mkdir -p '" + detached + "'");
    std::string report;
    EXPECT_EQ(AdpTestSupport::Run("cd '" + detached + "' && pdfdetach -saveall '" + path + "'", &report, true), 0) << report;
    EXPECT_EQ(ReadFile(detached + "/report.bin"), bytes);
    document = OpenDocumentFile(path);
    const auto read = std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetIcon(), "Paperclip");
  }
}

// The file name and stream come from the first flavour present, and only
// from UF, F or Unix; an empty file or description stays empty; the icon is
// written only when it is not the default one.
TEST(DalFileAttachment, NamesStreamsAndIconsFollowTheirKeys) {
  struct Case {
    const char* fs;
    const char* name; // "" when no usable name
    bool stream;      // whether a usable stream is found
  };
  const Case cases[] = {
      {"<< /Type /Filespec /UF (u.txt) /F (f.txt) /EF << /F 5 0 R >> >>", "u.txt", true},
      {"<< /Type /Filespec /F (f.txt) /Unix (x.txt) /EF << /Unix 5 0 R >> >>", "f.txt", true},
      {"<< /Type /Filespec /Unix (x.txt) /EF << /UF 5 0 R /F 6 0 R >> >>", "x.txt", true},
      {"<< /Type /Filespec /DOS (D.TXT) /Mac (m.txt) /EF << /DOS 5 0 R /Mac 5 0 R >> >>", "", false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.fs);
    std::string path;
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
    b.Add(4, std::string("<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 34] /FS ") + row.fs + " >>");
    b.Add(5, "<< /Type /EmbeddedFile /Length 3 >>stream\nabc\nendstream");
    b.Add(6, "<< /Type /EmbeddedFile /Length 2 >>stream\nde\nendstream");
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto attachment =
        std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->GetIcon(), "PushPin");
    if (*row.name)
      EXPECT_EQ(attachment->GetFileName(), std::wstring(row.name, row.name + strlen(row.name)));
    else
      EXPECT_EQ(CodeOf([&] { attachment->GetFileName(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(attachment->GetFileDescription(), L"");
    if (row.stream) {
      EXPECT_EQ(attachment->GetFileStreamSize(), 3u); // the first flavour present
      EXPECT_EQ(attachment->GetFileModDate().IsValid(), false);
    } else {
      EXPECT_EQ(CodeOf([&] { attachment->GetStream(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
      EXPECT_EQ(CodeOf([&] { attachment->GetFileStreamSize(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
      std::string out;
      EXPECT_EQ(CodeOf([&] { attachment->GetFileStream(out); }), "MUZ::ERR_OBJECT_NOT_FOUND");
      EXPECT_EQ(CodeOf([&] { attachment->GetFileModDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
      const std::string target = WorkDir("attachment-flavours") + "/none.bin";
      std::remove(target.c_str());
      EXPECT_EQ(CodeOf([&] { attachment->ExportFile(Wide(target)); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    }
    // The icon it has already: nothing changes, not even M.
    EXPECT_FALSE(document->IsModified());
    attachment->SetIcon("PushPin");
    EXPECT_FALSE(document->IsModified());
  }

  const std::string dir = WorkDir("attachment-empty");
  const std::string source = dir + "/empty.dat";
  WriteFile(source, "");
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
    const auto attachment = std::dynamic_pointer_cast<DAL::FileAttachment>(
        document->GetPage(1)->AddRootFileAttachment(RectAltUS(10, 10, 30, 34), Wide(source), L"", L""));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->GetFileStreamSize(), 0u);
    EXPECT_TRUE(attachment->GetDictionary()->fileAttachment.FS->Desc.text.empty());
    const std::string out = dir + "/out-" + NameOf(way) + ".dat";
    std::remove(out.c_str());
    attachment->ExportFile(Wide(out));
    EXPECT_EQ(ReadFile(out), "");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string saved = ReadFile(path);
    EXPECT_EQ(saved.find("/PushPin"), std::string::npos); // the default icon is not written
    EXPECT_EQ(saved.find("/Desc"), std::string::npos);
    document = OpenDocumentFile(path);
    auto read = std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetIcon(), "PushPin");
    read->SetIcon("Paperclip");
    SaveDocument(*document, SaveWay::Full);
    document.reset();
    EXPECT_NE(ReadFile(path).find("/Paperclip"), std::string::npos);
    document = OpenDocumentFile(path);
    read = std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    read->SetIcon("PushPin");
    SaveDocument(*document, SaveWay::Full);
    document.reset();
    saved = ReadFile(path);
    EXPECT_EQ(saved.find("/PushPin"), std::string::npos);
    EXPECT_EQ(saved.find("/Paperclip"), std::string::npos);
  }
}

// An attachment's setters keep its streams where they can: outlines are
// filled in place, a look already filled is built again, fading happens in
// place, and a new icon replaces the normal look and drops the others.
TEST(DalFileAttachment, StreamsAreRewrittenRebuiltOrDropped) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 34] /C [1 1 1] "
           "/AP << /N << /On 5 0 R /Off 6 0 R >> /D 7 0 R /R 7 0 R >> >>");
  b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 16 >>stream\n0 0 m 1 1 l h S\nendstream");
  b.Add(6, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 14 >>stream\n1 g 0 0 m 1 1 l\nendstream");
  b.Add(7, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 5 >>stream\n0 0 m\nendstream");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto attachment =
      std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(attachment);
  const auto& ap = *attachment->GetDictionary()->AP;
  const auto on = ap.N_Dictionary->items.at("On");
  attachment->SetColor(DAL::Annotation::ColorRGB(255, 0, 0));
  EXPECT_TRUE(ap.N_Dictionary->items.at("On") == on);
  EXPECT_NE(on->GetData().find("B*"), std::string::npos) << on->GetData();
  EXPECT_FALSE(ap.N_Dictionary->items.count("Off"));
  EXPECT_TRUE(ap.D_Form.IsEmpty());
  EXPECT_TRUE(ap.R_Form.IsEmpty());
  // Another colour: nothing to convert, "On" is built from the artwork.
  attachment->SetColor(DAL::Annotation::ColorRGB(128, 128, 128));
  const auto rebuilt = ap.N_Dictionary->items.at("On");
  EXPECT_FALSE(rebuilt == on);
  EXPECT_NE(rebuilt->GetData().find("0.5019607843 g"), std::string::npos) << rebuilt->GetData();
  EXPECT_TRUE(rebuilt->Resources.IsEmpty());
  attachment->SetOpacity(0.5);
  EXPECT_TRUE(ap.N_Dictionary->items.at("On") == rebuilt);
  EXPECT_EQ(rebuilt->GetData().substr(0, 8), "/GS0 gs ");
  EXPECT_EQ(rebuilt->Resources->ExtGState.items.at("GS0")->CA->GetDouble(), 0.5);
  attachment->SetOpacity(1);
  EXPECT_TRUE(rebuilt->Resources->ExtGState.items.at("GS0")->CA.IsEmpty());
  EXPECT_EQ(attachment->GetOpacity(), 1);
  // No colour: the normal look is built again as outlines.
  attachment->SetColor(DAL::Annotation::ColorRGB());
  const std::string outline = ap.N_Dictionary->items.at("On")->GetData();
  EXPECT_EQ(outline.find(" f "), std::string::npos) << outline;
  EXPECT_NE(outline.find("h S"), std::string::npos) << outline;
  // Opacity 1 on a form without graphics states cannot be shown.
  const DAL::FormPtrADP bare = attachment->CreateAppStm("PushPin", DAL::Annotation::ColorRGB(), 1, DAL::Annotation::N);
  EXPECT_EQ(CodeOf([&] { attachment->UpdateAppStm(bare, 1.0); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { attachment->UpdateAppStm(DAL::FormPtrADP(), 0.5); }), "MUZ::ERR_WRONG_PARAM");
  attachment->SetIcon("Paperclip");
  EXPECT_EQ(attachment->GetIcon(), "Paperclip");
  EXPECT_FALSE(ap.N_Dictionary->items.at("On") == rebuilt);
  // An icon we ship no artwork for is drawn by no other icon's: it cannot
  // be built, and a change to it leaves the streams and the name alone.
  const auto paperclip = ap.N_Dictionary->items.at("On");
  EXPECT_EQ(CodeOf([&] { attachment->CreateAppStm("NoSuchIcon", DAL::Annotation::ColorRGB(), 1, DAL::Annotation::N); }),
            "KOB::externalResourceNotFound");
  EXPECT_EQ(CodeOf([&] { attachment->CreateAppStm("../PushPin", DAL::Annotation::ColorRGB(), 1, DAL::Annotation::N); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { attachment->SetIcon("NoSuchIcon"); }), "KOB::externalResourceNotFound");
  EXPECT_EQ(attachment->GetIcon(), "Paperclip");
  EXPECT_TRUE(ap.N_Dictionary->items.at("On") == paperclip);
}

// A look whose forms draw one another: each form is read and rewritten once
// in a walk however many "Do" reach it, so a form shared at every level of a
// deep nesting costs no more than a plain chain, a form drawn again answers
// as it did first, and a cycle ends.
TEST(DalFileAttachment, NestedFormsAreRecolouredOnceEachHoweverOftenTheyAreDrawn) {
  const struct {
    const char* name;
    int levels;
    const char* draws;     // the content of every form above the last
    bool lastDrawsFirst;   // the last form draws the first again: a cycle
  } cases[] = {{"plain chain", 3, "/F Do", false},
               {"each form drawn twice", 3, "/F Do /F Do", false},
               {"shared at every level of 25", 25, "/F Do /F Do", false},
               {"shared and drawing the first again", 25, "/F Do q /F Do Q", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bottom = "0 0 m 1 1 l h S";
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
    b.Add(4, "<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 34] /AP << /N 10 0 R >> >>");
    for (int level = 0; level < c.levels; ++level) {
      const bool last = level + 1 == c.levels;
      const std::string data = last ? (c.lastDrawsFirst ? "/F Do " + bottom : bottom) : std::string(c.draws);
      const int next = last ? 10 : 11 + level;
      const std::string resources =
          !last || c.lastDrawsFirst ? "/Resources << /XObject << /F " + std::to_string(next) + " 0 R >> >> " : "";
      b.Add(10 + level, "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] " + resources + "/Length " +
                            std::to_string(data.size()) + " >>stream\n" + data + "\nendstream");
    }
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto attachment =
        std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(attachment);
    const DAL::FormPtrADP top = attachment->GetDictionary()->AP->N_Form;
    std::vector<DAL::FormPtrADP> forms{top};
    while (static_cast<int>(forms.size()) < c.levels)
      forms.push_back(forms.back()->Resources->XObject.items3.at("F"));
    const auto words = [](const DAL::FormPtrADP& form) {
      std::istringstream in(form->GetData());
      std::string word, text;
      while (in >> word)
        text += (text.empty() ? "" : " ") + word;
      return text;
    };
    const DAL::Annotation::ColorRGB red(255, 0, 0);
    int rewrites = 0;
    const bool answer = DAL::MarkupAppearanceUpdates::UpdateForms(
        *document->GetCore(), top, [&](ADP::Content::Operators& operators) {
          ++rewrites;
          return attachment->UpdateAppStm(operators, red);
        });
    EXPECT_TRUE(answer);
    EXPECT_EQ(rewrites, c.levels);
    // Every form is written back, the outline at the bottom now filled.
    const std::string filled = c.lastDrawsFirst ? "/F Do 0 0 m 1 1 l B*" : "0 0 m 1 1 l B*";
    EXPECT_EQ(words(forms.back()), filled);
    for (int level = 0; level + 1 < c.levels; ++level)
      EXPECT_EQ(words(forms[level]), c.draws) << level;
    // Once filled, nothing is left to convert anywhere in the nesting.
    EXPECT_FALSE(attachment->UpdateAppStm(top, red));
    EXPECT_EQ(words(forms.back()), filled);
  }
}

// A built stream is the icon's artwork page as the artwork file gives it,
// recoloured, in the artwork's box; a look we ship no artwork of its own for
// (every down look) is the normal artwork.
TEST(DalFileAttachment, StreamsAreTheArtworkPageRecolouredInItsBox) {
  std::string path;
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 34] /Name /Tag >>");
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto attachment =
      std::dynamic_pointer_cast<DAL::FileAttachment>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(attachment);
  const PDFVersion version = document->GetCore()->GetDocument().GetFormat().Version;
  const struct {
    const char* icon;
    DAL::Annotation::Appearance kind;
    DAL::Annotation::ColorRGB colour;
  } cases[] = {{"PushPin", DAL::Annotation::N, DAL::Annotation::ColorRGB(255, 0, 0)},
               {"Paperclip", DAL::Annotation::D, DAL::Annotation::ColorRGB(128, 128, 128)},
               {"Graph", DAL::Annotation::R, DAL::Annotation::ColorRGB()},
               {"Tag", DAL::Annotation::N, DAL::Annotation::ColorRGB(0, 0, 255)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    ADP::Content::Operators artwork;
    RectAltUS box;
    DAL::Annotation::GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::FileAttachment, c.icon,
                                         DAL::Annotation::N, artwork, box);
    ASSERT_FALSE(artwork.empty());
    attachment->UpdateAppStm(artwork, c.colour);
    std::string expected;
    ADP::Content::WriteOperators(artwork, version, COS::Compression(), std::make_shared<IO::StringBuffer>(expected));
    const DAL::FormPtrADP form = attachment->CreateAppStm(c.icon, c.colour, 1, c.kind);
    EXPECT_TRUE(form.IsIndirect());
    EXPECT_EQ(form->GetData(), expected);
    EXPECT_EQ(form->BBox[0], box.x1);
    EXPECT_EQ(form->BBox[1], box.y1);
    EXPECT_EQ(form->BBox[2], box.x2);
    EXPECT_EQ(form->BBox[3], box.y2);
    EXPECT_TRUE(form->Resources.IsEmpty());
  }
}

TEST(DalWatermark, TextWatermarksTurnFadeAndKeepTheirFixedPrintPlacement) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
    const DAL::Page::Ptr page = document->GetPage(1);
    EXPECT_EQ(CodeOf([&] {
                page->AddRootTextWatermark(RectAltUS(10, 10, 200, 60), L"", DAL::StandardFontHelvetica, 24, 0, 0, 0, 0,
                                           L"");
              }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(page->GetDictionary()->Annots.IsEmpty() ? 0u : page->GetDictionary()->Annots->size(), 0u);
    const auto watermark = std::dynamic_pointer_cast<DAL::Watermark>(page->AddRootTextWatermark(
        RectAltUS(50, 150, 350, 250), L"Copy\nnot for sale", DAL::StandardFontHelvetica, 24, 200, 0, 0, 30, L""));
    ASSERT_TRUE(watermark);
    const auto& form = watermark->GetDictionary()->AP->N_Form;
    EXPECT_NE(form->GetData().find("/F0 24 Tf"), std::string::npos) << form->GetData();
    EXPECT_FALSE(form->Resources->Font.items.at("F0").IsEmpty());
    EXPECT_NEAR(watermark->GetRotation(), 30, 1e-9);
    EXPECT_EQ(watermark->GetOpacity(), 1);
    const RectAltUS before = watermark->GetRect();
    watermark->SetRotation(0);
    EXPECT_NEAR(watermark->GetRotation(), 0, 1e-9);
    const RectAltUS after = watermark->GetRect();
    EXPECT_NEAR((after.x1 + after.x2) / 2, (before.x1 + before.x2) / 2, 1e-9); // the centre stays
    watermark->SetOpacity(0.4);
    EXPECT_NEAR(watermark->GetOpacity(), 0.4, 1e-12);
    EXPECT_EQ(CodeOf([&] { watermark->SetOpacity(1.5); }), "MUZ::ERR_WRONG_PARAM");
    {
      // The first graphics state gives the mean of its two alphas.
      ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> state =
          watermark->GetDictionary()->AP->N_Form->Resources->ExtGState.items.begin()->second;
      state->CA = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(0.2));
      state->ca = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(0.8));
      EXPECT_NEAR(watermark->GetOpacity(), 0.5, 1e-12);
      state->ca.Reset();
      EXPECT_EQ(watermark->GetOpacity(), 1); // one alpha alone sets none
      watermark->SetOpacity(0.4);
    }
    watermark->SetTranslationHor(0.25);
    watermark->SetMatrix(MatrixUS2US(1, 0, 0, 1, 5, 5));
    {
      // A Rect twice as wide doubles H and Matrix e; V and f stay; the old
      // size brings them back.
      const RectAltUS placed = watermark->GetRect();
      watermark->SetRect(RectAltUS(placed.x1, placed.y1, placed.x1 + 2 * (placed.x2 - placed.x1), placed.y2));
      EXPECT_DOUBLE_EQ(watermark->GetTranslationHor(), 0.5);
      EXPECT_DOUBLE_EQ(watermark->GetMatrix().e, 10);
      EXPECT_EQ(watermark->GetTranslationVer(), 0);
      EXPECT_EQ(watermark->GetMatrix().f, 5);
      watermark->SetRect(placed);
    }
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    const auto read = std::dynamic_pointer_cast<DAL::Watermark>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->GetOpacity(), 0.4, 1e-9);
    EXPECT_EQ(read->GetTranslationHor(), 0.25);
    EXPECT_EQ(read->GetTranslationVer(), 0);
    const MatrixUS2US back = read->GetMatrix();
    EXPECT_EQ(back.e, 5);
  }
}

// The operator names of an appearance, in order.
std::vector<std::string> WatermarkOperatorKinds(const std::string& content) {
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false, operators);
  std::vector<std::string> kinds;
  for (const ADP::Content::Operator* op : operators) {
    COS::Content::Operator written;
    op->SaveSerialize(written);
    kinds.push_back(written.name);
  }
  return kinds;
}

// The vertical moves (Td) of a text appearance and the leading adjustment
// of each TJ (0 without one), in order.
struct WatermarkText {
  std::vector<double> moves;
  std::vector<double> adjustments;
};

WatermarkText ReadWatermarkText(const std::string& content) {
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false, operators);
  WatermarkText text;
  for (const ADP::Content::Operator* op : operators) {
    if (const auto* td = dynamic_cast<const ADP::Content::Operator_Td*>(op))
      text.moves.push_back(td->ty);
    if (const auto* tj = dynamic_cast<const ADP::Content::Operator_TJ*>(op))
      text.adjustments.push_back(!tj->items.empty() && tj->items[0].isAdjustment ? tj->items[0].adjTS : 0);
  }
  return text;
}

// Counts "N 0 obj" at line starts: an incremental save appends each object it rewrites.
size_t WrittenTimes(const std::string& file, int number) {
  const std::string head = "\n" + std::to_string(number) + " 0 obj";
  size_t count = 0;
  for (size_t at = file.find(head); at != std::string::npos; at = file.find(head, at + 1))
    ++count;
  return count;
}

TEST(DalWatermark, AnIndirectFixedPrintIsRecordedAloneByItsSetters) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R 12 0 R] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Watermark /Rect [0 0 100 100] /FixedPrint 11 0 R >>");
  b.Add(11, "<< /Type /FixedPrint /H 1 >>");
  b.Add(12, "<< /Type /Annot /Subtype /Watermark /Rect [100 0 200 100] /FixedPrint << /Type /FixedPrint >> >>");
  using Setter = std::function<void(DAL::Watermark&)>;
  const Setter setters[] = {
      [](DAL::Watermark& w) { w.SetTranslationHor(2); },
      [](DAL::Watermark& w) { w.SetTranslationVer(3); },
      [](DAL::Watermark& w) { w.SetMatrix(MatrixUS2US(1, 0, 0, 1, 5, 6)); },
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    std::string path;
    DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    const auto indirect = std::dynamic_pointer_cast<DAL::Watermark>(annotations.at(0));
    const auto direct = std::dynamic_pointer_cast<DAL::Watermark>(annotations.at(1));
    ASSERT_TRUE(indirect && direct);
    setters[i](*indirect);
    setters[i](*direct);
    const std::string before = ReadFile(path);
    SaveDocument(*document, SaveWay::Incremental);
    const std::string file = ReadFile(path);
    EXPECT_EQ(WrittenTimes(file, 10), WrittenTimes(before, 10)) << "the annotation over an indirect FixedPrint";
    EXPECT_EQ(WrittenTimes(file, 11), WrittenTimes(before, 11) + 1) << "its FixedPrint";
    EXPECT_GT(file.size(), before.size());
  }
}

TEST(DalWatermark, TextWatermarksInAnEmbeddedSystemFontAlignTheirLinesApart) {
  const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  struct stat info;
  if (stat(sans.c_str(), &info) != 0)
    GTEST_SKIP() << "DejaVu Sans is not installed";
  std::string path;
  DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<std::pair<std::string, std::wstring>> installed;
  document->GetSystemFonts(installed);
  const DAL::Font::Ptr font = document->AddSystemFont(std::wstring(sans.begin(), sans.end()), true);
  double width = 0, height = 0;
  DAL::MeasureWatermarkText(L"Wide line\ni", font, 20, 2, width, height);
  RectAltTS fontBox;
  font->GetBoundingBox(fontBox);
  const double boxHeight = fontBox.y2 - fontBox.y1, advance = boxHeight * 2 * 20;
  // Baselines the font box x spacing x size apart; the box holds both lines' font boxes.
  EXPECT_NEAR(height, advance + 20 * boxHeight, 1e-9);
  EXPECT_GT(width, 60);
  struct Case {
    int alignment;
  } cases[] = {{DAL::Watermark::Left}, {DAL::Watermark::Centre}, {DAL::Watermark::Right}};
  double centred = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    const auto watermark = page->AddRootWatermark(RectAltUS(20, 20, 20 + width, 20 + height), L"Wide line\ni", font,
                                                  20, 0, 0, 255, c.alignment, 2, 0, L"");
    ASSERT_TRUE(watermark);
    const auto& form = watermark->GetDictionary()->AP->N_Form;
    EXPECT_EQ(form->Resources->Font.items.at("F0"), font->GetFontADP());
    const RectAltC box = watermark->GetRectC();
    EXPECT_NEAR(box.x1, 0, 1e-9);
    EXPECT_NEAR(box.y1, 0, 1e-9) << "the lowest line's font box starts at 0";
    EXPECT_NEAR(box.x2 - box.x1, width, 1e-6) << "measured as drawn";
    EXPECT_NEAR(box.y2 - box.y1, height, 1e-6);
    const std::vector<std::string> kinds = WatermarkOperatorKinds(form->GetData());
    EXPECT_EQ(kinds, (std::vector<std::string>{"rg", "BT", "Tf", "Td", "TJ", "Td", "TJ", "ET"})) << form->GetData();
    const WatermarkText drawn = ReadWatermarkText(form->GetData());
    ASSERT_EQ(drawn.moves.size(), 2u);
    EXPECT_NEAR(drawn.moves[0], advance - 20 * fontBox.y1, 1e-6) << "the first baseline";
    EXPECT_NEAR(drawn.moves[1], -advance, 1e-6);
    ASSERT_EQ(drawn.adjustments.size(), 2u);
    // The long line has no adjustment; the short one is moved right by its
    // share of the free room (right: twice what centred takes).
    EXPECT_EQ(drawn.adjustments[0], 0);
    if (c.alignment == DAL::Watermark::Left)
      EXPECT_EQ(drawn.adjustments[1], 0);
    else if (c.alignment == DAL::Watermark::Centre)
      centred = drawn.adjustments[1] * 20;
    else
      EXPECT_NEAR(drawn.adjustments[1] * 20, 2 * centred, 1e-6);
  }
  EXPECT_GT(centred, width / 4);
  {
    // Line feeds end lines: a trailing one still makes an empty last line
    // (it moves the first baseline up a line but adds no glyph box); text
    // without glyphs has an empty BBox. Another alignment registers nothing.
    const auto watermark = page->AddRootWatermark(RectAltUS(20, 20, 200, 80), L"i", font, 20, 0, 0, 0, 0, 2, 0, L"");
    ASSERT_TRUE(watermark);
    const auto trailing = watermark->CreateAppStm(L"i\n", font, 20, DAL::Annotation::ColorRGB(0, 0, 0),
                                                  DAL::Watermark::Left, 2, 0, 1, DAL::Annotation::N);
    const WatermarkText drawn = ReadWatermarkText(trailing->GetData());
    ASSERT_EQ(drawn.moves.size(), 2u);
    EXPECT_NEAR(drawn.moves[0], advance - 20 * fontBox.y1, 1e-6);
    EXPECT_NEAR(trailing->BBox[1], advance, 1e-6) << "only the first line has a glyph box";
    EXPECT_NE(trailing->GetData().find(" g "), std::string::npos) << "one gray component for equal RGB";
    const auto bare = watermark->CreateAppStm(L"\n", font, 20, DAL::Annotation::ColorRGB(0, 0, 0),
                                              DAL::Watermark::Left, 2, 0, 0.5, DAL::Annotation::N);
    EXPECT_EQ(std::vector<double>(bare->BBox, bare->BBox + 4), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(WatermarkOperatorKinds(bare->GetData()).front(), "gs") << "under GS0 below full opacity";
    const size_t objects = document->GetCore()->GetDocument().GetObjectCount();
    EXPECT_EQ(CodeOf([&] {
                watermark->CreateAppStm(L"x", font, 20, DAL::Annotation::ColorRGB(0, 0, 0),
                                        static_cast<DAL::Watermark::Alignment>(3), 1, 0, 1, DAL::Annotation::N);
              }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(document->GetCore()->GetDocument().GetObjectCount(), objects);
    for (double bad : {NAN, INFINITY})
      EXPECT_EQ(CodeOf([&] {
                  watermark->CreateAppStm(L"x", font, 20, DAL::Annotation::ColorRGB(0, 0, 0), DAL::Watermark::Left,
                                          bad, 0, 1, DAL::Annotation::N);
                }),
                "MUZ::ERR_WRONG_PARAM")
          << "a spacing that is not finite could only be written so";
  }
  EXPECT_EQ(CodeOf([&] {
              page->AddRootWatermark(RectAltUS(20, 20, 200, 80), L"x", font, 20, 0, 0, 0, 3, 1, 0, L"");
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] {
              page->AddRootWatermark(RectAltUS(20, 20, 200, 80), L"x", nullptr, 20, 0, 0, 0, 0, 1, 0, L"");
            }),
            "MUZ::ERR_WRONG_PARAM");
  // A font of another document would be written here without its objects.
  std::string otherPath;
  const DAL::Document::Ptr other = OpenDocument(BlankPage(), otherPath);
  const DAL::Font::Ptr foreign = other->AddStandardFont(DAL::StandardFontCourier);
  EXPECT_EQ(CodeOf([&] {
              page->AddRootWatermark(RectAltUS(20, 20, 200, 80), L"x", foreign, 20, 0, 0, 0, 0, 1, 0, L"");
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page->GetDictionary()->Annots->size(), 4u) << "refusals leave nothing behind";
  SaveDocument(*document, BothWays[0]);
  document.reset();
  ExpectSoundFile(path);
  document = OpenDocumentFile(path);
  const auto read = std::dynamic_pointer_cast<DAL::Watermark>(document->GetPage(1)->GetRootAnnotations().at(2));
  ASSERT_TRUE(read);
  const auto& dictionary = read->GetDictionary()->AP->N_Form->Resources->Font.items.at("F0");
  EXPECT_FALSE(dictionary->FontDescriptor->FontFile2.IsEmpty()) << "the program is embedded";
}

std::string Regression(const std::string& name) {
  return std::string(TOVI_SOURCE_DIR) + "/tests/regressions/DocumentModel/" + name;
}

TEST(DalHostileForms, CyclesDeepChainsPathNamesAndDanglingResetsEndSoundly) {
  // Cycles and a 10,000-deep chain: the walks end, with or without the damaged tree.
  for (const char* name : {"form-parent-and-kids-cycle.pdf", "form-kids-cycle-through-a-widget.pdf",
                           "form-chain-10000-deep.pdf"}) {
    SCOPED_TRACE(name);
    const DAL::Document::Ptr document = OpenDocumentFile(Regression(name));
    std::vector<DAL::FormField::Ptr> fields;
    const std::string code = CodeOf([&] { fields = document->GetPage(1)->EnumerateFormFields(); });
    EXPECT_TRUE(code.empty() || code == "MUZ::ERR_PDF_STRUCTURE") << code;
    for (const auto& field : fields) {
      const std::string asked = CodeOf([&] {
        (void)field->GetFullName();
        if (const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(field)) {
          box->SetChecked(!box->IsChecked());
          box->Reset(true);
        }
      });
      EXPECT_TRUE(asked.empty() || asked.compare(0, 5, "MUZ::") == 0) << asked;
    }
  }
  // Icon names with paths reach no path and make no stamp stream; file names
  // come as written, and an export goes only where its caller says.
  {
    const DAL::Document::Ptr document = OpenDocumentFile(Regression("icon-and-file-names-with-paths.pdf"));
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(annotations.size(), 3u);
    const auto stamp = std::dynamic_pointer_cast<DAL::Stamp>(annotations[0]);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->GetIcon(), "../../x");
    // The missing appearance would be built from that name: refused, and
    // nothing is changed.
    EXPECT_EQ(CodeOf([&] { stamp->SetRotation(90); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_TRUE(stamp->GetDictionary()->AP.IsEmpty());
    EXPECT_EQ(stamp->GetRotation(), 0);
    const auto passwd = std::dynamic_pointer_cast<DAL::FileAttachment>(annotations[1]);
    const auto dots = std::dynamic_pointer_cast<DAL::FileAttachment>(annotations[2]);
    ASSERT_TRUE(passwd && dots);
    EXPECT_EQ(passwd->GetFileName(), L"/etc/passwd");
    EXPECT_EQ(dots->GetFileName(), L"..");
    EXPECT_EQ(DAL::GetFileName(passwd->GetFileName()), L"passwd");
    // Its look would be built from that name: refused, and nothing changes.
    const bool hadLook = !passwd->GetDictionary()->AP.IsEmpty();
    EXPECT_EQ(CodeOf([&] { passwd->SetColor(DAL::Annotation::ColorRGB(0, 0, 255)); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(!passwd->GetDictionary()->AP.IsEmpty(), hadLook);
    EXPECT_FALSE(passwd->GetColor() == DAL::Annotation::ColorRGB(0, 0, 255));
    const std::string dir = WorkDir("hostile-export");
    AdpTestSupport::Run("rm -f '" + dir + "/passwd'");
    passwd->ExportFile(Wide(dir) + L"/" + DAL::GetFileName(passwd->GetFileName()));
    EXPECT_EQ(ReadFile(dir + "/passwd"), "secret\n");
  }
  // A reset-form list with dangling entries is refused with a clear error;
  // the form's fields stay as they are and still open.
  {
    const DAL::Document::Ptr document = OpenDocumentFile(Regression("reset-form-dangling-fields.pdf"));
    const auto fields = document->GetPage(1)->EnumerateFormFields();
    ASSERT_EQ(fields.size(), 2u);
    const auto& action = fields[0]->GetWidgetDictionary()->A;
    ASSERT_FALSE(action.IsEmpty());
    ASSERT_FALSE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty());
    EXPECT_EQ(CodeOf([&] { (void)DAL::Action::Create(action, document->GetCore()); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_FALSE(fields[1]->GetFieldDictionary()->V_Name.IsEmpty());
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// A movie, a screen with a rendition action of an embedded clip (and a
// script, which is never run): saved both ways without edits, every entry stays.
TEST(DalMedia, MovieScreenAndRenditionAreKeptAsRead) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R 11 0 R] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Movie /Rect [10 10 110 110] /T (clip) /Movie << /F (movie.mpg) /Aspect [320 "
            "240] /Rotate 90 /Poster true >> /A << /ShowControls true /Mode /Repeat /Rate 2 /Volume 0.5 >> >>");
  b.Add(11, "<< /Type /Annot /Subtype /Screen /Rect [120 10 220 110] /T (screen) /MK << /BC [1 0 0] >> /P 3 0 R /A << "
            "/S /Rendition /OP 0 /AN 11 0 R /R << /Type /Rendition /S /MR /N (clip rendition) /C << /Type /MediaClip "
            "/S /MCD /CT (video/mp4) /D 12 0 R /P << /TF (TEMPACCESS) >> /Alt [(en) (A clip)] >> /P << /BE << /V 80 "
            ">> >> >> /JS (app.alert\\(1\\)) >> >>");
  b.Add(12, "<< /Type /Filespec /F (clip.mp4) /UF (clip.mp4) /EF << /F 13 0 R >> >>");
  b.Add(13, "<< /Type /EmbeddedFile /Length 8 >>stream\nMP4DATA!\nendstream");
  std::string path;
  const std::string original = b.Build();
  const std::string dir = WorkDir("media");
  WriteFile(dir + "/in.pdf", original);
  auto objects = [](const std::string& file) {
    std::string json;
    AdpTestSupport::Run("qpdf --json=2 --json-key=qpdf '" + file + "' | python3 -c \"import json,sys; d=json.load("
                        "sys.stdin)['qpdf'][1]; print(json.dumps([d.get(k) for k in ('obj:10 0 R','obj:11 0 R',"
                        "'obj:12 0 R')], sort_keys=True))\"",
                        &json);
    return json;
  };
  const std::string expected = objects(dir + "/in.pdf");
  ASSERT_NE(expected.find("Rendition"), std::string::npos) << expected;
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    DAL::Document::Ptr document = OpenDocument(original, path);
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(annotations.size(), 2u);
    const auto screen = std::dynamic_pointer_cast<DAL::Screen>(annotations[1]);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetTitle(), L"screen");
    // The line colour comes from the normal appearance or C, never from MK:
    // this screen has neither.
    EXPECT_TRUE(screen->GetLineColor(DAL::ColorSpaceSRGB).empty());
    const auto action = screen->GetAction();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetType(), DAL::Action::Rendition);
    // Touch both annotations so that the save writes them again.
    annotations[1]->SetContents(L"x");
    annotations[1]->SetContents(L"");
    annotations[0]->SetContents(L"x");
    annotations[0]->SetContents(L"");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    std::string saved = objects(path);
    // Contents was written: compare all else.
    EXPECT_NE(saved.find("/MediaClip"), std::string::npos) << saved;
    for (const char* key : {"/Rendition", "/TEMPACCESS", "app.alert", "movie.mpg", "/Repeat", "(A clip)", "/MCD"})
      EXPECT_EQ(saved.find(key) != std::string::npos, expected.find(key) != std::string::npos) << key << saved;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

std::shared_ptr<DAL::Watermark> WatermarkAt(const DAL::Document::Ptr& document, size_t index) {
  return std::dynamic_pointer_cast<DAL::Watermark>(document->GetPage(1)->GetRootAnnotations().at(index));
}

TEST(DalWatermark, NumbersThatAreNotFiniteAreNeverWritten) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R 12 0 R] >>");
  // A BBox whose turned bottom edge overflows, and a Rect without width.
  b.Add(10, "<< /Type /Annot /Subtype /Watermark /Rect [0 0 100 100] /AP << /N 11 0 R >> >>");
  b.Add(11, "<< /Type /XObject /Subtype /Form /BBox [0 0 1e308 1] /Matrix [10 10 0 1 0 0] /Length 0 >>stream\n"
            "\nendstream");
  b.Add(12, "<< /Type /Annot /Subtype /Watermark /Rect [50 0 50 100] /FixedPrint << /Type /FixedPrint /H 2 "
            "/Matrix [1 0 0 1 3 4] >> >>");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  const auto overflowing = std::dynamic_pointer_cast<DAL::Watermark>(annotations.at(0));
  const auto flat = std::dynamic_pointer_cast<DAL::Watermark>(annotations.at(1));
  ASSERT_TRUE(overflowing && flat);
  // The edge's length overflows: no angle can be read from it (not NaN).
  EXPECT_EQ(overflowing->GetRotation(), 0);
  EXPECT_EQ(CodeOf([&] { overflowing->SetRotation(NAN); }), "MUZ::ERR_WRONG_PARAM");
  bool (DAL::Watermark::*turn)(DAL::FormPtrADP, const AngleDegs&) = &DAL::Watermark::UpdateAppStm;
  EXPECT_EQ(CodeOf([&] { ((*overflowing).*turn)(overflowing->GetDictionary()->AP->N_Form, INFINITY); }),
            "MUZ::ERR_WRONG_PARAM");
  for (double v : overflowing->GetDictionary()->AP->N_Form->Matrix)
    EXPECT_TRUE(std::isfinite(v));
  // From a Rect without width the translations have no ratio to follow: they stay.
  flat->SetRect(RectAltUS(0, 0, 100, 100));
  EXPECT_EQ(flat->GetTranslationHor(), 2);
  EXPECT_EQ(flat->GetMatrix().e, 3);
  EXPECT_EQ(flat->GetMatrix().f, 4);
}

TEST(DalWatermark, StreamsTurnOnceAndFadeInTheirOrder) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >>");
  // N and D are one stream.
  b.Add(10, "<< /Type /Annot /Subtype /Watermark /Rect [0 0 100 50] /AP << /N 20 0 R /D 20 0 R >> >>");
  // N fades by its state; D "On" has a state with CA alone, D "Off" none at all.
  b.Add(11, "<< /Type /Annot /Subtype /Watermark /Rect [0 0 100 50] "
            "/AP << /N 21 0 R /D << /On 22 0 R /Off 23 0 R >> /R 22 0 R >> >>");
  b.Add(12, "<< /Type /Annot /Subtype /Watermark /Rect [5 5 60 40] /M (D:20200101000000Z) >>");
  b.Add(13, "<< /Type /Annot /Subtype /Watermark /Rect [10 10 10 40] /AP << /N 24 0 R >> >>");
  b.Add(20, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 100 50 re f"));
  b.Add(21, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50] "
                               "/Resources << /ExtGState << /A << /CA 0.5 /ca 0.5 >> >> >>",
                               "/A gs 0 0 100 50 re f"));
  b.Add(22, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50] "
                               "/Resources << /ExtGState << /X << /CA 0.3 >> >> >>",
                               "0 0 10 10 re f"));
  b.Add(23, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 5 5 re f"));
  b.Add(24, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 100 50 re f"));
  std::string path;
  DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  {
    // A stream serving N and D turns once: the watermark stands at 90, and
    // its Rect is the 50 x 100 turned box about the old centre.
    const auto shared = WatermarkAt(document, 0);
    shared->SetRotation(90);
    EXPECT_NEAR(shared->GetRotation(), 90, 1e-9);
    const RectAltUS rect = shared->GetRect();
    EXPECT_NEAR(rect.x2 - rect.x1, 50, 1e-9);
    EXPECT_NEAR(rect.y2 - rect.y1, 100, 1e-9);
    EXPECT_NEAR((rect.x1 + rect.x2) / 2, 50, 1e-9);
    EXPECT_NEAR((rect.y1 + rect.y2) / 2, 25, 1e-9);
    // Two turns by 30 and 60 are one by 90.
    DAL::FormPtrADP form = shared->GetDictionary()->AP->N_Form;
    const std::vector<double> start(form->Matrix, form->Matrix + 6);
    bool (DAL::Watermark::*turn)(DAL::FormPtrADP, const AngleDegs&) = &DAL::Watermark::UpdateAppStm;
    EXPECT_TRUE(((*shared).*turn)(form, 30));
    EXPECT_TRUE(((*shared).*turn)(form, 60));
    const std::vector<double> twice(form->Matrix, form->Matrix + 6);
    for (size_t i = 0; i < 6; ++i)
      form->Matrix[i] = start[i];
    ((*shared).*turn)(form, 90);
    for (size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(form->Matrix[i], twice[i], 1e-9) << i;
    EXPECT_EQ(CodeOf([&] { ((*shared).*turn)(DAL::FormPtrADP(), 30); }), "MUZ::ERR_WRONG_PARAM");
  }
  {
    // Full opacity: N loses its alphas; D "On" has no state with both and is
    // removed; D "Off" has no states at all and stops the walk, R untouched.
    const auto faded = WatermarkAt(document, 1);
    EXPECT_EQ(faded->GetOpacity(), 0.5);
    EXPECT_EQ(CodeOf([&] { faded->SetOpacity(1); }), "MUZ::ERR_INCONSISTENCY");
    const ADP::Dictionary_Appearance& ap = *faded->GetDictionary()->AP;
    EXPECT_TRUE(ap.N_Form->Resources->ExtGState.items.at("A")->CA.IsEmpty());
    EXPECT_EQ(faded->GetOpacity(), 1);
    EXPECT_EQ(ap.D_Dictionary->items.count("On"), 0u);
    EXPECT_EQ(ap.D_Dictionary->items.count("Off"), 1u);
    EXPECT_FALSE(ap.R_Form.IsEmpty());
    // A stream without states at full opacity has nothing to answer.
    bool (DAL::Watermark::*fade)(DAL::FormPtrADP, double) = &DAL::Watermark::UpdateAppStm;
    EXPECT_EQ(CodeOf([&] { ((*faded).*fade)(ap.D_Dictionary->items.at("Off"), 1); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(CodeOf([&] { ((*faded).*fade)(ap.N_Form, 1.5); }), "MUZ::ERR_WRONG_PARAM");
  }
  {
    // Without AP: rotation 0, identity, the Rect, no opacity, and a turn
    // that changes nothing, M included.
    const auto bare = WatermarkAt(document, 2);
    EXPECT_EQ(bare->GetRotation(), 0);
    const MatrixC2US m = bare->GetTransMtxF();
    EXPECT_EQ(std::vector<double>({m.a, m.b, m.c, m.d, m.e, m.f}), std::vector<double>({1, 0, 0, 1, 0, 0}));
    const RectAltC box = bare->GetRectC();
    EXPECT_EQ(std::vector<double>({box.x1, box.y1, box.x2, box.y2}), std::vector<double>({5, 5, 60, 40}));
    EXPECT_EQ(CodeOf([&] { bare->GetOpacity(); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(CodeOf([&] { bare->SetOpacity(0.5); }), "MUZ::ERR_PDF_STRUCTURE");
    DAL::Date date;
    std::wstring before, after;
    bare->GetModificationDate(date, before);
    bare->SetRotation(45);
    bare->GetModificationDate(date, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(bare->GetRotation(), 0);
  }
  {
    // A Rect without width still maps the appearance: onto a line.
    const MatrixC2US m = WatermarkAt(document, 3)->GetTransMtxF();
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.e, 10);
    EXPECT_EQ(m.d, 30.0 / 50);
  }
}

TEST(DalWatermark, FadingAgainAfterFullOpacityPutsANewStateFirst) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(BlankPage(), path);
  const auto watermark = std::dynamic_pointer_cast<DAL::Watermark>(document->GetPage(1)->AddRootTextWatermark(
      RectAltUS(50, 150, 350, 250), L"Copy", DAL::StandardFontHelvetica, 24, 200, 0, 0, 0, L""));
  ASSERT_TRUE(watermark);
  const DAL::FormPtrADP form = watermark->GetDictionary()->AP->N_Form;
  auto count = [&form](const std::string& what) {
    size_t n = 0;
    const std::string data = form->GetData();
    for (size_t at = data.find(what); at != std::string::npos; at = data.find(what, at + 1))
      ++n;
    return n;
  };
  watermark->SetOpacity(0.5);
  EXPECT_EQ(form->GetData().rfind("/GS0 gs", 0), 0u) << form->GetData();
  EXPECT_EQ(watermark->GetOpacity(), 0.5);
  watermark->SetOpacity(1);
  EXPECT_TRUE(form->Resources->ExtGState.items.at("GS0")->CA.IsEmpty());
  EXPECT_EQ(watermark->GetOpacity(), 1);
  watermark->SetOpacity(0.7);
  EXPECT_EQ(count("/GS0 gs"), 2u) << form->GetData();
  EXPECT_NEAR(watermark->GetOpacity(), 0.7, 1e-12);
  // Refused before anything changes: a negative value at once, one above 1
  // after the opacity was read.
  EXPECT_EQ(CodeOf([&] { watermark->SetOpacity(-0.1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { watermark->SetOpacity(1.5); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_NEAR(watermark->GetOpacity(), 0.7, 1e-12);
}

// A stream whose resources are an object of their own: the new state goes
// into them and the stream's new content is saved with it.
TEST(DalWatermark, FadingAStreamWithSharedResourcesSavesItsNewContent) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R] >>");
    b.Add(10, "<< /Type /Annot /Subtype /Watermark /Rect [0 0 100 50] /AP << /N 20 0 R >> >>");
    b.Add(20, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 50] /Resources 21 0 R",
                                 "0 0 100 50 re f"));
    b.Add(21, "<< /ProcSet [/PDF] >>");
    std::string path;
    DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    WatermarkAt(document, 0)->SetOpacity(0.5);
    SaveDocument(*document, way);
    document.reset();
    document = OpenDocumentFile(path);
    const auto read = WatermarkAt(document, 0);
    EXPECT_EQ(read->GetOpacity(), 0.5);
    const std::string content = read->GetDictionary()->AP->N_Form->GetData();
    EXPECT_EQ(content.rfind("/GS0 gs", 0), 0u) << content;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

// Image watermarks (an image XObject, inline images with device, indexed and
// named colour spaces), their rotation, opacity and placement matrix, and
// the placement matrix of stamps; saved both ways and checked by qpdf.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/Watermark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// The page has no /Annots entry, so each test starts from zero annotations, and the indices it
// later reads count only the watermarks it added itself.
std::string WatermarkBlankPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] >>");
  return b.Build();
}

// Reads six values from both sides without checking lengths, so m must point to at least six
// doubles and expected must hold six. A tolerance of 0 demands exact equality. The index printed
// on failure is the position in PDF order, 0 for a through 5 for f.
void ExpectMatrix(const double* m, std::vector<double> expected, double tolerance) {
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(m[i], expected[i], tolerance) << i;
}

// The six numbers of a matrix in PDF order.
void ValuesOf(const MatrixC2US& from, double m[6]) {
  // The fields are copied by name, so the result doesn't depend on how the matrix type lays them
  // out in memory.
  const double values[6] = {from.a, from.b, from.c, from.d, from.e, from.f};
  std::copy(values, values + 6, m);
}

// Makes a fresh space that belongs to no document yet, and sets nothing but its type. For Indexed
// the caller must still fill in the base and the lookup table. It stays a direct object until
// somebody registers it, which is what decides below whether an inline image names it or writes it
// out.
ADP::ColorSpacePtr DeviceSpace(ADP::ColorSpace::Type type) {
  ADP::ColorSpacePtr space;
  space.New();
  space->type = type;
  return space;
}

// Goes through the whole life of XObject watermarks: refused arguments, the form and its matrix,
// rotation and opacity, then the same values read back from the saved file. The scenario is
// rebuilt for each way of saving, so neither run sees objects left by the other.
TEST(DalImageWatermark, XObjectImagesArePlacedInTheUnitSquareAndTurn) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(WatermarkBlankPage(), path);
    const DAL::Page::Ptr page = document->GetPage(1);
    // Four pixels of three bytes make a row of 12 bytes, the stride passed below, and two rows
    // make 24. The largest value is 23 * 10 = 230, so the cast to a byte loses nothing.
    std::vector<uint8_t> rgb(4 * 3 * 2);
    for (size_t i = 0; i < rgb.size(); ++i)
      rgb[i] = static_cast<uint8_t>(i * 10);
    const DAL::Image::Ptr image =
        document->AddImage(4, 12, 2, DAL::ColorSpaceSRGB, DAL::BPC_8, rgb.data(), 0, 0, 0,
                           DAL::BPC_8, nullptr);
    // Refusals leave nothing in /Annots.
    EXPECT_EQ(CodeOf([&] { page->AddRootWatermark(RectAltUS(10, 10, 210, 110), nullptr, SizeUS(200, 100), 0, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    // A zero width would give a matrix that can't be inverted, and a form with no visible area.
    EXPECT_EQ(CodeOf([&] { page->AddRootWatermark(RectAltUS(10, 10, 210, 110), image, SizeUS(0, 100), 0, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    // NaN compares false with everything, so a plain "less than or equal to zero" test would let
    // it through; this pins that it is refused too.
    EXPECT_EQ(CodeOf([&] { page->AddRootWatermark(RectAltUS(10, 10, 210, 110), image, SizeUS(200, NAN), 0, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    // Here the image size is fine but the Rect has no width, as x1 and x2 are both 10.
    EXPECT_EQ(CodeOf([&] { page->AddRootWatermark(RectAltUS(10, 10, 10, 110), image, SizeUS(200, 100), 0, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    // A missing /Annots and an empty array both count as zero, so creating the array early is
    // allowed but leaving an entry in it is not.
    EXPECT_EQ(page->GetDictionary()->Annots.IsEmpty() ? 0u : page->GetDictionary()->Annots->size(), 0u);
    const auto flat = page->AddRootWatermark(RectAltUS(10, 10, 210, 110), image, SizeUS(200, 100), 0, L"");
    ASSERT_TRUE(flat);
    const auto& form = flat->GetDictionary()->AP->N_Form;
    // The image fills the unit square, so the matrix alone carries the size: 1 x 1 becomes 200 x
    // 100. It has no offset, since the position comes from the Rect. Unrotated values must be
    // exact, hence the tolerance of 0.
    ExpectMatrix(form->Matrix, {200, 0, 0, 100, 0, 0}, 0);
    // Numbers that are not finite could only be written as such.
    for (const auto& bad : {std::make_pair(SizeUS(INFINITY, 1), 0.0), std::make_pair(SizeUS(1, 1), double(NAN))})
      EXPECT_EQ(CodeOf([&] { flat->CreateAppStm(image, bad.first, bad.second, 1, DAL::Annotation::N); }),
                "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(std::vector<double>(form->BBox, form->BBox + 4), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_EQ(form->GetData(), "/Im0 Do ");
    // Equal references show that the form points at the image's existing object rather than at a
    // second copy of its data.
    EXPECT_EQ(form->Resources->XObject.items1.at("Im0").GetRef(), image->GetImageADP().GetRef());
    EXPECT_TRUE(form->Resources->ExtGState.items.empty()); // full opacity: no graphics state
    EXPECT_EQ(flat->GetRotation(), 0);
    double m[6];
    ValuesOf(flat->GetTransMtxF(), m);
    // The form's matrix already gives a 200 x 100 box and the Rect has the same size, so the fit
    // scales by 1 and only the Rect's corner (10, 10) is added.
    ExpectMatrix(m, {200, 0, 0, 100, 10, 10}, 1e-9);
    const auto turned = page->AddRootWatermark(RectAltUS(10, 150, 210, 250), image, SizeUS(200, 100), 90, L"");
    // With x' = a*x + c*y and y' = b*x + d*y, the corner (1, 0) goes to (0, -200) and (0, 1) goes
    // to (100, 0), so a positive angle turns clockwise. The tolerance is needed because the cosine
    // of 90 degrees is not exactly zero in floating point.
    ExpectMatrix(turned->GetDictionary()->AP->N_Form->Matrix, {0, -200, 100, 0, 0, 0}, 1e-9);
    EXPECT_NEAR(turned->GetRotation(), 90, 1e-9);
    const auto thirty = page->AddRootWatermark(RectAltUS(220, 150, 390, 390), image, SizeUS(100, 50), 30, L"");
    // An angle off the axes shows that the rotation is recovered from the matrix entries and not
    // merely matched against quarter turns.
    EXPECT_NEAR(thirty->GetRotation(), 30, 1e-9);
    // Rotating a 100 x 50 box by 90 gives a 50 x 100 Rect about the same centre.
    const auto small = page->AddRootWatermark(RectAltUS(250, 10, 350, 60), image, SizeUS(100, 50), 0, L"");
    // The centre is (300, 35), so the new Rect runs from 275 to 325 and from -15 to 85. Its lower
    // edge lies below the page's MediaBox, and the checks that follow require that it isn't
    // clamped.
    small->SetRotation(90);
    const RectAltUS r = small->GetRect();
    EXPECT_NEAR(r.x2 - r.x1, 50, 1e-9);
    EXPECT_NEAR(r.y2 - r.y1, 100, 1e-9);
    EXPECT_NEAR((r.x1 + r.x2) / 2, 300, 1e-9);
    EXPECT_NEAR((r.y1 + r.y2) / 2, 35, 1e-9);
    // Set after the rotation, so the reopened file has to hold an appearance that went through
    // both changes.
    small->SetOpacity(0.5);
    EXPECT_NEAR(small->GetOpacity(), 0.5, 1e-12);
    SaveDocument(*document, way);
    // The handle is dropped before the file is opened again, so the values checked from here on
    // come from the file.
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    // The four are flat, turned, thirty and small, in the order they were added; the refused calls
    // contributed none. Index 2 is therefore the 30 degree watermark and index 3 the half
    // transparent one.
    ASSERT_EQ(annotations.size(), 4u);
    const auto read = std::dynamic_pointer_cast<DAL::Watermark>(annotations[2]);
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->GetRotation(), 30, 1e-9);
    EXPECT_NEAR(std::dynamic_pointer_cast<DAL::Watermark>(annotations[3])->GetOpacity(), 0.5, 1e-9);
  }
}

// Images built from raw samples have no XObject, so their data goes into the form's content
// between BI and EI. The three watermarks differ in how the colour space gets there: by a short
// name, written out in full, or by a name looked up in the resources.
TEST(DalImageWatermark, InlineImagesCarryTheirColourSpaces) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WatermarkBlankPage(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const DAL::Core::Ptr core = document->GetCore();
  // Device RGB: the inline image alone at full opacity.
  const auto rgb = std::make_shared<DAL::Image>(core, 2, 1, 8, DeviceSpace(ADP::ColorSpace::DeviceRGB),
                                                std::vector<double>(), std::string("\xff\0\0\0\0\xff", 6));
  // The sample string is built with an explicit length because it contains zero bytes, which would
  // otherwise end it early: two pixels of three bytes make 6.
  const auto device = page->AddRootWatermark(RectAltUS(10, 10, 110, 60), rgb, SizeUS(100, 50), 0, L"");
  const auto& deviceForm = device->GetDictionary()->AP->N_Form;
  const std::string content = deviceForm->GetData();
  EXPECT_EQ(content.compare(0, 3, "BI "), 0) << content;
  // Inline images may use abbreviated names, and /RGB is the short form of DeviceRGB.
  EXPECT_NE(content.find("/CS /RGB"), std::string::npos) << content;
  EXPECT_NE(content.find("/W 2"), std::string::npos) << content;
  // Either no resource dictionary at all or one without graphics states is accepted, since a
  // device space at full opacity needs neither.
  EXPECT_TRUE(deviceForm->Resources.IsEmpty() || deviceForm->Resources->ExtGState.items.empty());
  // Indexed over gray with a 4-bit depth kept as given.
  ADP::ColorSpacePtr indexed = DeviceSpace(ADP::ColorSpace::Indexed);
  indexed->indexedBase = DeviceSpace(ADP::ColorSpace::DeviceGray);
  // The highest index is 1, so the table needs two entries of one gray byte each, matching the two
  // bytes below. The single sample byte 0x10 then holds two 4-bit pixels, high half first: index
  // 1, then index 0.
  indexed->hiVal = 1;
  indexed->lookupString = std::string("\0\xff", 2);
  const auto palette = std::make_shared<DAL::Image>(core, 2, 1, 4, indexed, std::vector<double>(),
                                                    std::string("\x10", 1));
  const auto paletted = page->AddRootWatermark(RectAltUS(10, 100, 110, 150), palette, SizeUS(100, 50), 45, L"");
  const std::string palettedContent = paletted->GetDictionary()->AP->N_Form->GetData();
  EXPECT_NE(palettedContent.find("/BPC 4"), std::string::npos) << palettedContent;
  EXPECT_NE(palettedContent.find("/I"), std::string::npos) << palettedContent;
  // An indirect colour space is named CS0 in the form's resources.
  ADP::ColorSpacePtr shared = DeviceSpace(ADP::ColorSpace::DeviceCMYK);
  // Registering the space makes it indirect. An inline image dictionary can't contain a reference,
  // so the content has to use a name and leave the reference to the resources. This must happen
  // before the watermark is added, as that is when the form is built.
  core->GetDocument().AddNewObject(shared);
  const auto cmyk = std::make_shared<DAL::Image>(core, 1, 1, 8, shared, std::vector<double>(),
                                                 std::string("\0\0\0\xff", 4));
  const auto named = page->AddRootWatermark(RectAltUS(10, 200, 110, 250), cmyk, SizeUS(100, 50), 0, L"");
  const auto& namedForm = named->GetDictionary()->AP->N_Form;
  EXPECT_NE(namedForm->GetData().find("/CS /CS0"), std::string::npos) << namedForm->GetData();
  // The resource entry must be the registered object itself, so the space stays shared instead of
  // being duplicated.
  EXPECT_EQ(namedForm->Resources->ColorSpace.items.at("CS0").GetRef(), shared.GetRef());
  // Opacity below 1 puts GS0 first.
  const auto faded = named->CreateAppStm(rgb, SizeUS(10, 10), 0, 0.5, DAL::Annotation::N);
  // The graphics state has to be set before the image is painted to have any effect on it, so the
  // eight characters are required at the very start.
  EXPECT_EQ(faded->GetData().compare(0, 8, "/GS0 gs "), 0) << faded->GetData();
  EXPECT_EQ(CodeOf([&] { named->CreateAppStm(rgb, SizeUS(10, 10), 0, 1.5, DAL::Annotation::N); }), "MUZ::ERR_WRONG_PARAM");
  // One document is saved twice in a row without being reopened, so the second save starts from a
  // document that has already been saved once.
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    SaveDocument(*document, way);
    ExpectSoundFile(path);
  }
  // Rendering page 1 makes a second PDF implementation parse the inline images, which a check of
  // the file's structure alone doesn't do. The program must be installed where the tests run, and
  // its output is shown on failure.
  std::string text;
  EXPECT_EQ(AdpTestSupport::Run("mutool draw -q -o /dev/null '" + path + "' 1", &text, true), 0) << text;
}

// The refusals tested here come when the appearance is built, not when the image is made. A
// refused call must leave the document's object count and the watermark's existing form as they
// were.
TEST(DalImageWatermark, InlineImagesRefuseColourSpacesTheyCannotCarry) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(WatermarkBlankPage(), path);
  const DAL::Page::Ptr page = document->GetPage(1);
  const DAL::Core::Ptr core = document->GetCore();
  const auto rgb = std::make_shared<DAL::Image>(core, 1, 1, 8, DeviceSpace(ADP::ColorSpace::DeviceRGB),
                                                std::vector<double>(), std::string("\0\0\0", 3));
  const auto watermark = page->AddRootWatermark(RectAltUS(10, 10, 110, 60), rgb, SizeUS(100, 50), 0, L"");
  ASSERT_TRUE(watermark);
  // Each image is made over a space it accepts, which is then changed
  // under it (the space is the image's own object).
  using Change = std::function<void(ADP::ColorSpace&)>;
  // Each case pairs a label for the failure trace with one edit that turns an acceptable indexed
  // space into one an inline image can't carry.
  const struct Case {
    const char* what;
    Change change;
  } cases[] = {
      {"a pattern space", [](ADP::ColorSpace& s) { s.type = ADP::ColorSpace::Pattern; }},
      {"an indexed space over an indirect base",
       [&](ADP::ColorSpace& s) { core->GetDocument().AddNewObject(s.indexedBase); }},
      {"an indexed space over an indexed one", [](ADP::ColorSpace& s) { s.indexedBase->type = ADP::ColorSpace::Indexed; }},
      {"an indexed space without a base", [](ADP::ColorSpace& s) { s.indexedBase = ADP::ColorSpacePtr(); }},
      {"an indexed table in a stream", [](ADP::ColorSpace& s) { s.lookupStream.New(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh space for each case, because the edits are destructive and would otherwise pile up
    // from one case to the next.
    ADP::ColorSpacePtr space = DeviceSpace(ADP::ColorSpace::Indexed);
    space->indexedBase = DeviceSpace(ADP::ColorSpace::DeviceGray);
    space->lookupString = std::string("\0", 1);
    const auto image = std::make_shared<DAL::Image>(core, 1, 1, 8, space, std::vector<double>(), std::string("\0", 1));
    c.change(*space);
    // Counted after the change, since the indirect base case registers an object of its own;
    // counting earlier would blame that one on CreateAppStm.
    const size_t objects = core->GetDocument().GetObjectCount();
    EXPECT_EQ(CodeOf([&] { watermark->CreateAppStm(image, SizeUS(10, 10), 0, 1, DAL::Annotation::N); }),
              "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(core->GetDocument().GetObjectCount(), objects) << "nothing registered";
  }
  // An inline image carries a new space of the same kind, not the image's own object.
  const auto form = watermark->GetDictionary()->AP->N_Form;
  // The form read here is still the one built with the watermark, after five refused calls for the
  // same appearance state. With a device space at full opacity it holds the inline image and
  // nothing else, hence exactly one operator.
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(form->GetData()), PDF_1_7, false, operators);
  ASSERT_EQ(operators.size(), 1u);
  const auto* inlineImage = dynamic_cast<const ADP::Content::Operator_BI_ID_EI*>(operators.front());
  ASSERT_NE(inlineImage, nullptr);
  EXPECT_EQ(inlineImage->colorSpace->type, ADP::ColorSpace::DeviceRGB);
}

// The image stream is created by hand and never added to the document. The watermark has to bring
// it in, or the saved form would refer to an object the file lacks.
TEST(DalImageWatermark, AnImageStreamNoFileHoldsYetIsSavedWithItsForm) {
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(WatermarkBlankPage(), path);
    const DAL::Core::Ptr core = document->GetCore();
    ADP::Stream_XObject_ImagePtr stream;
    stream.New();
    stream->Width = 2;
    stream->Height = 1;
    stream->BitsPerComponent = 8;
    stream->ColorSpace = DeviceSpace(ADP::ColorSpace::DeviceGray);
    // Two pixels of 8-bit gray need two bytes, in agreement with the width, height and depth set
    // above.
    stream->SetData(std::string("\x20\xe0", 2));
    const auto image = std::make_shared<DAL::Image>(core, stream);
    const auto watermark =
        document->GetPage(1)->AddRootWatermark(RectAltUS(10, 10, 110, 60), image, SizeUS(100, 50), 0, L"");
    ASSERT_TRUE(watermark);
    // PDF requires streams to be indirect objects, so by the time the watermark exists the stream
    // must have been registered.
    EXPECT_TRUE(watermark->GetDictionary()->AP->N_Form->Resources->XObject.items1.at("Im0").IsIndirect());
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    const auto read = std::dynamic_pointer_cast<DAL::Watermark>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    const auto& saved = read->GetDictionary()->AP->N_Form->Resources->XObject.items1.at("Im0");
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_EQ(saved->Width, 2u);
    // Size and samples are compared after a full round trip, so an entry that exists but lost its
    // data would fail as well.
    EXPECT_EQ(saved->GetData(), std::string("\x20\xe0", 2));
  }
}

// Covers the three sources of a stamp's placement: its appearance stream, the artwork for its icon
// name when it has no stream, and a stream that can't be scaled at all.
TEST(DalStampMatrix, PlacementFollowsTheStreamElseTheArtwork) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // The order of /Annots fixes the indices used below: object 4 is at 0, object 6 at 1 and object
  // 7 at 2.
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [4 0 R 6 0 R 7 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Stamp /Rect [0 0 200 100] /AP << /N 5 0 R >> >>");
  b.Add(5, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>stream\n\nendstream");
  b.Add(6, "<< /Type /Annot /Subtype /Stamp /Name /Approved /Rect [10 20 110 60] >>");
  b.Add(7, "<< /Type /Annot /Subtype /Stamp /Rect [10 20 110 60] /AP << /N 8 0 R >> >>");
  // The box runs from 0 to 0 in x, so fitting it to a Rect 100 wide would mean dividing by zero.
  b.Add(8, "<< /Type /XObject /Subtype /Form /BBox [0 0 0 50] /Length 0 >>stream\n\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  const auto withStream = std::dynamic_pointer_cast<DAL::Stamp>(annotations.at(0));
  const auto withoutStream = std::dynamic_pointer_cast<DAL::Stamp>(annotations.at(1));
  const auto flatStream = std::dynamic_pointer_cast<DAL::Stamp>(annotations.at(2));
  ASSERT_TRUE(withStream && withoutStream && flatStream);
  double m[6];
  ValuesOf(withStream->GetTransMtxF(), m);
  // The Rect is 200 x 100 and the BBox 100 x 50, so both scales are 2; both start at the origin,
  // so there is no offset.
  ExpectMatrix(m, {2, 0, 0, 2, 0, 0}, 1e-12);
  // Turned: each corner of GetRectC still lands inside the Rect.
  withStream->SetRotation(30);
  // Matrix, Rect and box are all read again after the turn, because values taken before it would
  // no longer belong together. An affine map sends the box to a parallelogram, so if its four
  // corners lie inside the Rect, all of it does.
  ValuesOf(withStream->GetTransMtxF(), m);
  const RectAltUS rect = withStream->GetRect();
  const RectAltC box = withStream->GetRectC();
  for (double x : {box.x1, box.x2})
    for (double y : {box.y1, box.y2}) {
      EXPECT_GE(m[0] * x + m[2] * y + m[4], rect.x1 - 1e-6);
      EXPECT_LE(m[0] * x + m[2] * y + m[4], rect.x2 + 1e-6);
      EXPECT_GE(m[1] * x + m[3] * y + m[5], rect.y1 - 1e-6);
      EXPECT_LE(m[1] * x + m[3] * y + m[5], rect.y2 + 1e-6);
    }
  // No stream: the artwork scaled into the Rect at its lower-left corner.
  const RectAltC art = withoutStream->GetRectC();
  ValuesOf(withoutStream->GetTransMtxF(), m);
  // The Rect [10 20 110 60] is 100 wide and 40 high. The two scales are independent, so the
  // artwork is stretched to fill it rather than keeping its proportions. The bare offsets 10 and
  // 20 put the artwork's origin on the Rect's lower-left corner.
  ExpectMatrix(m, {100 / (art.x2 - art.x1), 0, 0, 40 / (art.y2 - art.y1), 10, 20}, 1e-9);
  // The artwork as a document of its own, of that icon only: a name that is
  // a path is refused, one we ship nothing for is missing.
  const auto artwork = DAL::Stamp::GetIconResDoc("Approved");
  ASSERT_TRUE(artwork);
  EXPECT_EQ(artwork->GetPagesCount(), 1u);
  EXPECT_EQ(CodeOf([&] { DAL::Stamp::GetIconResDoc("../../x"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Stamp::GetIconResDoc("NoSuchStamp"); }), "KOB::externalResourceNotFound");
  // A stream whose box has no area.
  EXPECT_EQ(CodeOf([&] { ValuesOf(flatStream->GetTransMtxF(), m); }), "KOB::operationNotAvailable");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

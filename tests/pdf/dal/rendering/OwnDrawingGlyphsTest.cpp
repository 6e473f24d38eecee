// An annotation's picture drawn apart from its page shares the document's
// glyphs with the next such picture, while a widget's look is drawn by a
// renderer of its own that keeps nothing. Neither changes a pixel: a look
// drawn after a change of value or contents, or after a move, is the look a
// fresh document of the saved file draws, and the first look is the one
// drawn with no glyphs made before.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A text field and a free text without appearances, drawn from their keys.
std::string FieldAndNotePage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DA (/Helv 12 Tf 0 g) "
           "/DR << /Font << /Helv 5 0 R >> >> >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 /P 3 0 R /T (f) /V (Value 12) /DA (/Helv 12 Tf 0 g) "
           "/Rect [20 20 120 50] >>");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(6, "<< /Type /Annot /Subtype /FreeText /Rect [20 100 180 160] /C [1 1 1] /DA (0 0 1 rg /Helv 14 Tf) "
           "/Contents (Free words) >>");
  return b.Build();
}

std::shared_ptr<DAL::Text> Field(const DAL::Document& document) {
  std::vector<std::shared_ptr<DAL::FormField>> fields;
  document.GetPage(1)->GetFormFields(fields);
  return fields.empty() ? nullptr : std::dynamic_pointer_cast<DAL::Text>(fields[0]);
}

DAL::Annotation::Ptr Note(const DAL::Document& document) {
  for (const DAL::Annotation::Ptr& annotation : document.GetPage(1)->GetRootAnnotations())
    if (DAL::AnnotationHelpers::AnnotSubtypeName(annotation->GetDictionary()) == "FreeText")
      return annotation;
  return nullptr;
}

// The field's normal look over its rectangle at 3 pixels a point, RGBA.
std::vector<uint8_t> FieldLook(const DAL::Text& field) {
  const RectAltUS rect = field.GetRect();
  const uint32_t w = static_cast<uint32_t>(3 * (rect.x2 - rect.x1)), h = static_cast<uint32_t>(3 * (rect.y2 - rect.y1));
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  field.Render(DAL::FormField::Normal, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true, -int32_t(w * 4), rect, {});
  return pixels;
}

// The note's normal look over a fixed area of the page (so that a move
// shows), RGBA.
std::vector<uint8_t> NoteLook(const DAL::Annotation& note) {
  const RectAltUS area(0, 80, 200, 200);
  const uint32_t w = 400, h = 240;
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  // As the application's items draw it, sharing the document's own glyphs.
  DAL::Rendering::RenderAnnotationLook(note, DAL::Annotation::N, pixels.data(), w, h, DAL::ColorSpaceSRGB, {}, true,
                                       -int32_t(w * 4), area, {}, nullptr);
  return pixels;
}

size_t Inked(const std::vector<uint8_t>& rgba) {
  size_t n = 0;
  for (size_t i = 3; i < rgba.size(); i += 4)
    n += rgba[i] > 0;
  return n;
}

std::string Saved(DAL::Document& document, const std::string& name) {
  const std::string out = WorkDir("own-drawing-glyphs") + "/" + name;
  document.GetCore()->GetDocument().SetFullSave();
  document.SaveTo(FileStream(out, true), nullptr);
  return out;
}

TEST(OwnDrawingGlyphs, AFieldsLookAfterANewValueIsTheSavedFilesLook) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldAndNotePage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto field = Field(*document);
  ASSERT_TRUE(field);
  const std::vector<uint8_t> first = FieldLook(*field);
  EXPECT_FALSE(document->GetCore()->OwnDrawingGlyphs()) << "a field's look keeps no glyphs";
  EXPECT_GT(Inked(first), 100u);
  EXPECT_EQ(first, FieldLook(*field)) << "drawn again alike";

  field->SetText(u"Other 345");
  const std::vector<uint8_t> changed = FieldLook(*field);
  EXPECT_NE(first, changed);
  const DAL::Document::Ptr reopened = OpenDocumentFile(Saved(*document, "value.pdf"));
  DAL::Core::AutoLock reopenedLock(reopened->GetCore());
  const auto fresh = Field(*reopened);
  ASSERT_TRUE(fresh);
  ASSERT_EQ(u"Other 345", fresh->GetText());
  EXPECT_FALSE(reopened->GetCore()->OwnDrawingGlyphs()) << "each document keeps its own";
  EXPECT_EQ(changed, FieldLook(*fresh));

  // The first look, from a document that made no glyph before.
  const DAL::Document::Ptr original = OpenDocumentFile(path);
  DAL::Core::AutoLock originalLock(original->GetCore());
  EXPECT_EQ(first, FieldLook(*Field(*original)));
}

TEST(OwnDrawingGlyphs, ANoteMovedOrRewordedAfterTheFieldsIsTheSavedFilesLook) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FieldAndNotePage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  // The field's look is drawn first, with glyphs of its own.
  FieldLook(*Field(*document));
  const auto note = Note(*document);
  ASSERT_TRUE(note);
  const std::vector<uint8_t> first = NoteLook(*note);
  EXPECT_GT(Inked(first), 100u);

  note->SetRect(RectAltUS(10, 90, 170, 150));
  const std::vector<uint8_t> moved = NoteLook(*note);
  EXPECT_NE(first, moved);
  note->SetContents(L"Other words here");
  const std::vector<uint8_t> reworded = NoteLook(*note);
  EXPECT_NE(moved, reworded);

  const DAL::Document::Ptr reopened = OpenDocumentFile(Saved(*document, "note.pdf"));
  DAL::Core::AutoLock reopenedLock(reopened->GetCore());
  const auto fresh = Note(*reopened);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(reworded, NoteLook(*fresh));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor

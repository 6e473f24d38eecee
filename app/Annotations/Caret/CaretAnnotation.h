#pragma once
// A caret: a mark where text is to be inserted, with or without a paragraph
// symbol.
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Wrappers/PdfPage.h"

namespace Brevanteclor {
namespace Vyk {

class CaretAnnotation : public MarkupAnnotation {
public:
  using MarkupAnnotation::MarkupAnnotation;
  AnnotationType GetType() const override { return ANNOTATION_CARET; }
  // False after a failure.
  bool GetHasParagraphSymbol() const;
  // Writes nothing when the flag already has the value.
  void SetHasParagraphSymbol(bool value);
  // The rectangle the mark is drawn in (Rect less its insets), in page
  // points; empty after a failure.
  RectAUS GetInnerRect() const;
  // The page-point rectangle spanned by a PDF rectangle's corners under a
  // page matrix that is upright or quarter-turned; any other matrix is an
  // inconsistency error.
  static RectAUS SpannedRect(const PdfPage::UserSpaceMatrix& matrix, const MUZ::RectAltUS& rect);
};
typedef std::shared_ptr<CaretAnnotation> CaretAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

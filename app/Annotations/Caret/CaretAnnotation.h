#pragma once
// A caret: a mark where text is to be inserted, with or without a paragraph
// symbol.
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Wrappers/PdfPage.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Caret;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class CaretAnnotation : public MarkupAnnotation {
public:
  CaretAnnotation(const std::shared_ptr<MUZ::DAL::Caret>& annotation, PdfDocument* document,
                  const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_CARET; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // False after a failure.
  bool GetHasParagraphSymbol() const;
  // Writes nothing when the flag already has the value.
  void SetHasParagraphSymbol(bool value);
  // The rectangle the mark is drawn in (Rect less its insets), in page
  // points; empty after a failure.
  RectAUS GetInnerRect() const;

private:
  std::shared_ptr<MUZ::DAL::Caret> m_caret;
};
typedef std::shared_ptr<CaretAnnotation> CaretAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The pop-up note of a markup annotation.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Popup;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class PopUpAnnotation : public Annotation {
public:
  PopUpAnnotation(const std::shared_ptr<MUZ::DAL::Popup>& annotation, PdfDocument* document,
                  const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_POPUP; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  AnnotationPtr GetParent() const;
  // The window's open flag (/Open); false when it cannot be read.
  bool IsOpen() const;
  void SetOpen(bool open);

private:
  std::shared_ptr<MUZ::DAL::Popup> m_popup;
};
typedef std::shared_ptr<PopUpAnnotation> PopUpAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

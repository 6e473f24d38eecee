#pragma once
// A caret: a mark where text is to go, with or without a paragraph symbol.
// Its appearance is our icon artwork (Annots/Caret-P-N.pdf in the data
// folder) fitted to the rectangle.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Caret : public MarkupAnnotation {
public:
  typedef std::shared_ptr<Caret> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 13.
  Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new caret over rect with its normal appearance (the artwork with the
  // paragraph symbol). /Sy is left alone: the symbol shows through the
  // appearance, and GetHasParagraphSymbol answers false until it is set.
  Caret(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, bool paragraph,
        const std::wstring& name);

  // Whether /Sy is the name P.
  bool GetHasParagraphSymbol() const;
  // Stores /Sy (P, or nothing) and drops the appearance, so that the caret
  // is drawn from its keys until one is made again.
  void SetHasParagraphSymbol(bool paragraph);
  // Rect less the insets of /RD, or Rect when they would empty it.
  RectAltUS GetInnerRect() const;
  // A new registered appearance form: the artwork (with the symbol) or an
  // empty 0 0 1 1 form, under GS0 when the opacity is not 1.
  FormPtrADP CreateAppStm(bool paragraph, double opacity, Appearance appearance) const;
  // Without an appearance stream: with the paragraph symbol the artwork
  // stretched onto the annotation's rectangle; nothing without it, nor when
  // no folder holds the artwork.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

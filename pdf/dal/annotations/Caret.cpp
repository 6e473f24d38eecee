/*
 * Reads and writes the caret's own keys and makes its appearance form. The paragraph symbol lives
 * in two places, the /Sy key and the drawn artwork: the constructor for new carets fills only the
 * artwork, while SetHasParagraphSymbol changes the key and discards the artwork. CreateAppStm
 * builds and registers a form but attaches it to nothing; the caller has to store it in /AP, as
 * the constructor does.
 */
#include "pdf/dal/annotations/Caret.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/StringBuffer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Caret::Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(13);
}

Caret::Caret(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, bool paragraph,
             const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Caret, rect, 1.0, name) {
  m_annotation->AP.New();
  // The base constructor has to be done by now, since CreateAppStm reaches the document through
  // m_core.
  m_annotation->AP->N_Form = CreateAppStm(paragraph, GetOpacity(), N);
}

bool Caret::GetHasParagraphSymbol() const {
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Caret)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  return m_annotation->caret.Sy == "P";
}

void Caret::SetHasParagraphSymbol(bool paragraph) {
  // Any /Sy other than P reads as false, so passing false leaves such a name and the appearance
  // alone. On a caret just constructed with the symbol the key still reads false, so passing true
  // goes on and drops the appearance made there.
  if (GetHasParagraphSymbol() == paragraph)
    return;
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (!a.AP.IsEmpty()) {
    Modify();
    a.AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
  }
  Modify();
  a.caret.Sy = paragraph ? "P" : "";
  SetModificationDate();
}

RectAltUS Caret::GetInnerRect() const {
  // The subtype checks of GetHasParagraphSymbol.
  GetHasParagraphSymbol();
  const RectAltUS r = GetRect();
  const auto& rd = m_annotation->caret.RD;
  if (rd.IsEmpty())
    return r;
  RectAltUS inner;
  inner.x1 = r.x1 + rd->left.GetDouble();
  // The numbers in file order inset the left, bottom, right and top edges.
  inner.y1 = r.y1 + rd->top.GetDouble();
  // With Rect 10 10 40 30 and /RD 2 3 4 5 the result is 12 13 36 25.
  inner.x2 = r.x2 - rd->right.GetDouble();
  inner.y2 = r.y2 - rd->bottom.GetDouble();
  // Insets of 20 on both sides of a rectangle 30 wide would put the left edge right of the right
  // one, so the whole rectangle is returned. Edges that meet, or a NaN inset, end the same way.
  return inner.x1 < inner.x2 && inner.y1 < inner.y2 ? inner : r;
}

FormPtrADP Caret::CreateAppStm(bool paragraph, double opacity, Appearance appearance) const {
  // A NaN opacity is refused too: it would be written into CA and ca.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  FormPtrADP form;
  form.New();
  ADP::Content::Operators operators;
  // This box stays when no symbol is asked for; the operator list is then empty too, and
  // appearance has no influence.
  RectAltUS box(0, 0, 1, 1);
  if (paragraph)
    GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::Caret, "P", appearance, operators, box);
  form->BBox[0] = box.x1;
  form->BBox[1] = box.y1;
  form->BBox[2] = box.x2;
  form->BBox[3] = box.y2;
  if (opacity != 1) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
    gs.New();
    gs->AIS.New();
    gs->AIS->value = false;
    gs->BM = {"Normal"};
    // CA governs strokes and ca fills, so both are set to fade outline and interior alike.
    gs->CA.New();
    gs->CA->SetDouble(opacity);
    gs->ca.New();
    gs->ca->SetDouble(opacity);
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = gs;
    // In front of the artwork, so that the state is in force before the first mark is painted.
    operators.push_front(new ADP::Content::Operator_gs("GS0"));
  }
  std::string data;
  ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(data));
  form->SetData(data);
  // Every call registers another form, even when the caller makes no use of the result.
  m_core->GetDocument().AddNewObject(form);
  return form;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/Signature.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"

#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SignatureDetail {

// The interactive form's SigFlags gets bit; the form (or the catalog that
// holds it directly) is marked first.
void SetSigFlag(Core& core, uint32_t bit) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core.GetCatalog();
  if (!catalog || !catalog->AcroForm)
    MUZ_THROW(ERR_INCONSISTENCY);
  if ((catalog->AcroForm->SigFlags & bit) != 0)
    return;
  if (catalog->AcroForm.IsIndirect())
    catalog->AcroForm.MarkModified();
  else
    catalog.MarkModified();
  catalog->AcroForm->SigFlags |= bit;
}

// Numbers written without locale (no digit grouping, a dot).
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

} // namespace SignatureDetail

Signature::Signature(Core::Ptr core, ADP::Dictionary_PagePtr page, const std::u16string& name, const RectAltUS& rect)
    : m_core(std::move(core)) {
  if (!m_core || !page || name.empty() || rect.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_field.New();
  ADP::Dictionary_InteractiveForm_Field& field = *m_field;
  field.FTValue = ADP::Dictionary_InteractiveForm_Field::FT_Sig;
  field.T.Reset(new ADP::TextString(name));
  field.IsWidget = 1;
  field.Rect[0] = rect.x1;
  field.Rect[1] = rect.y1;
  field.Rect[2] = rect.x2;
  field.Rect[3] = rect.y2;
  field.P = page;
  field.FValue = 4; // printed
  m_core->GetDocument().AddNewObject(m_field);

  page.MarkModified();
  if (!page->Annots) {
    page->Annots.New();
  } else if (page->Annots.IsIndirect()) {
    page->Annots.MarkModified();
  }
  ADP::Array2Item<ADP::Dictionary_InteractiveForm_FieldPtr, ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>> item;
  item.First = m_field;
  page->Annots->push_back(item);
  m_core->AddFormFieldADP(m_field);
  SignatureDetail::SetSigFlag(*m_core, 1);
}

bool Signature::HasValue() const {
  ADP::Dictionary_InteractiveForm_FieldPtr field = m_field;
  // Parents are bounded: a cycle of /Parent entries is damage.
  for (int depth = 0; field && depth < 64; ++depth) {
    if (field->V_Signature)
      return true;
    field = field->Parent;
  }
  return false;
}

void Signature::Sign(Image::ConstPtr image, const COS::SigCertSel& selection) {
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (HasValue())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::Document& document = m_core->GetDocument();
  m_field.MarkModified();

  ADP::Dictionary_SignaturePtr value;
  value.New();
  value->Filter = "Adobe.PPKLite";
  value->SubFilter = "adbe.pkcs7.detached";
  document.AddNewObject(value);
  m_field->V_Signature = value;

  // The picture fills the widget.
  const double width = m_field->Rect[2] - m_field->Rect[0];
  const double height = m_field->Rect[3] - m_field->Rect[1];
  ADP::Stream_XObject_FormPtr form;
  form.New();
  form->BBox[0] = 0;
  form->BBox[1] = 0;
  form->BBox[2] = width;
  form->BBox[3] = height;
  form->Resources.New();
  form->Resources->XObject.Map1["Im0"] = image->GetImageADP();
  form->SetData("q " + SignatureDetail::Number(width) + " 0 0 " + SignatureDetail::Number(height) +
                " 0 0 cm /Im0 Do Q");
  document.AddNewObject(form);
  m_field->AP.New();
  m_field->AP->N_Form = form;

  SignatureDetail::SetSigFlag(*m_core, 2);
  document.SetSignParams(value.GetObjID(), selection);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/Signature.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include <cmath>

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

// The arguments a new field needs, checked before anything is written. A
// rectangle without area is a field that is not seen (the usual invisible
// signature) and is stored as given; a negative size would only be refused
// by the appearance after the field had joined the form and the page, so it
// is refused here with the appearance's own error. Non-finite numbers are
// never written.
void CheckNew(const Core::Ptr& core, const ADP::Dictionary_PagePtr& page, const RectAltUS& rect) {
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (rect.x2 - rect.x1 < 0 || rect.y2 - rect.y1 < 0)
    KOB_THROW(KOB::wrongParam, rect.x2 - rect.x1, rect.y2 - rect.y1);
}

// A signature that is in the file: its value carries the signature bytes.
bool Completed(const ADP::Dictionary_Signature& value) { return !value.Contents.empty(); }

} // namespace SignatureDetail

Signature::Signature(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::Signature, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

Signature::Signature(Core::Ptr core, ADP::Dictionary_PagePtr page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::Signature, std::move(core), std::move(page)) {
  // The form was made ready for fields above; now the field.
  // A partial name never holds a full stop.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  SignatureDetail::CheckNew(m_core, m_page, rect);
  SignatureDetail::SetSigFlag(*m_core, 1);
  m_field = NewFieldDictionary(m_core, m_page, ADP::Dictionary_InteractiveForm_Field::FT_Sig, 0, 132, name, rect, false);
  m_widget = m_field;
  UpdateAppStms(Image::ConstPtr());
}

bool Signature::HasValue() const {
  Validate();
  // Any value counts, of whatever kind the file gave it: a field that holds
  // one is never signed over it.
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (!node->V_Signature.IsEmpty() || !node->V_Name.IsEmpty() || !node->V_TextString.IsEmpty() ||
        !node->V_Array.IsEmpty())
      return true;
  return false;
}

void Signature::Sign(Image::ConstPtr image, const COS::SigCertSel& selection) {
  Validate();
  if (!image || image->GetImageADP().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (HasValue())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::Document& document = m_core->GetDocument();
  if (document.GetCOSDocument().IsSignaturePending())
    MUZ_THROW(ERR_OBJECT_ALREADY_EXISTS);
  m_field.MarkModified();
  ADP::Dictionary_SignaturePtr value;
  value.New();
  value->Filter = "Adobe.PPKLite";
  value->SubFilter = "adbe.pkcs7.detached";
  document.AddNewObject(value);
  m_field->V_Signature = value;
  UpdateN(image->GetImageADP());
  SignatureDetail::SetSigFlag(*m_core, 2);
  document.SetSignParams(value.GetObjID(), selection);
}

COS::SigStatus Signature::GetStatus(KOB::ProgressMonitor* monitor) const {
  Validate();
  if (!HasValue())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::Dictionary_SignaturePtr value;
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (!node->V_Signature.IsEmpty()) {
      value = node->V_Signature;
      break;
    }
  if (value.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  COS::SigStatus status = m_core->GetDocument().SigValidate(value, monitor);
  status.FieldName = GetFullName();
  if (m_core->IsModified())
    status.CoversDocument = false;
  return status;
}

void Signature::Reset(bool shared) {
  Validate();
  for (const FieldPtrADP& node : FieldChain(m_field)) {
    if (node->V_Signature.IsEmpty() || !SignatureDetail::Completed(*node->V_Signature))
      continue;
    if (shared)
      return; // a reset of the whole form leaves the signed document signed
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  }
  if (m_field->V_Signature.IsEmpty())
    return;
  const ADP::Dictionary_SignaturePtr value = m_field->V_Signature;
  if (value.IsIndirect())
    m_core->GetDocument().GetCOSDocument().CancelSignParams(value.GetObjID());
  m_field.MarkModified();
  m_field->V_Signature = ADP::Dictionary_SignaturePtr();
  UpdateN(ADP::Stream_XObject_ImagePtr());
}

ADP::Stream_XObject_ImagePtr Signature::CurrentImage() const {
  ADP::Stream_XObject_ImagePtr image;
  if (!HasValue())
    return image;
  const FormPtrADP normal = GetAppStm(Normal);
  if (normal.IsEmpty() || normal->Resources.IsEmpty())
    return image;
  const auto& images = normal->Resources->XObject.items1;
  const auto it = images.find("Im0");
  if (it != images.end())
    image = it->second;
  return image;
}

void Signature::FillStream(const ADP::Stream_XObject_ImagePtr& image, const FormPtrADP& stream) const {
  const FieldFrame frame = ReadFieldFrame(*this);
  std::string content = FieldFrameContent(frame);
  if (!image.IsEmpty()) {
    const double b = frame.bw, W = frame.Width(), H = frame.Height();
    auto n = [](double v) { return AppearanceNumber(v) + " "; };
    content += n(frame.L + b) + n(frame.B + b) + "m\n" + n(frame.R - b) + n(frame.B + b) + "l\n" + n(frame.R - b) +
               n(frame.T - b) + "l\n" + n(frame.L + b) + n(frame.T - b) + "l\nh\nW\nn\nq\n" + n(W) + "0 0 " + n(H) +
               "0 0 cm\n/Im0 Do\nQ\n";
  }
  FillFieldStream(m_core, stream, frame, content, nullptr);
  if (!image.IsEmpty()) {
    FormPtrADP target = stream;
    if (target->Resources.IsEmpty())
      target->Resources.New();
    target->Resources->XObject.items1["Im0"] = image;
  }
}

void Signature::CreateAppStm(Appearance, Image::ConstPtr image, const FormPtrADP& stream) const {
  if (stream.IsEmpty() || (image && image->GetImageADP().IsEmpty()))
    MUZ_THROW(ERR_WRONG_PARAM);
  FillStream(image ? image->GetImageADP() : ADP::Stream_XObject_ImagePtr(), stream);
}

FormField::FormPtrADP Signature::CreateNewAppStm(Appearance appearance, Image::ConstPtr image) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, std::move(image), stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

void Signature::UpdateAppStms(Image::ConstPtr image) {
  Validate();
  if (image && image->GetImageADP().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  UpdateN(image ? image->GetImageADP() : ADP::Stream_XObject_ImagePtr());
}

void Signature::UpdateN(const ADP::Stream_XObject_ImagePtr& image) {
  FieldPtrADP widget = m_widget;
  auto made = [&]() {
    FormPtrADP stream;
    stream.New();
    FillStream(image, stream);
    m_core->GetDocument().AddNewObject(stream);
    return stream;
  };
  if (widget->AP.IsEmpty()) {
    const FormPtrADP stream = made();
    widget.MarkModified();
    widget->AP.New();
    widget->AP->N_Form = stream;
    return;
  }
  auto touchHolder = [&]() {
    if (widget->AP.IsIndirect())
      widget->AP.MarkModified();
    else
      widget.MarkModified();
  };
  if (!widget->AP->N_Dictionary.IsEmpty()) {
    touchHolder();
    widget->AP->N_Dictionary = ADP::Dictionary_Appearance::StatesPtr();
  }
  if (!widget->AP->N_Form.IsEmpty()) {
    FillStream(image, widget->AP->N_Form);
    return;
  }
  const FormPtrADP stream = made();
  touchHolder();
  widget->AP->N_Form = stream;
}

bool Signature::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    Redraw();
  return changed;
}

bool Signature::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    Redraw();
  return changed;
}

bool Signature::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    Redraw();
  return changed;
}

bool Signature::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    Redraw();
  return changed;
}

bool Signature::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    Redraw();
  return changed;
}

void Signature::SetRect(const RectAltUS& rect) {
  Validate();
  const ADP::Stream_XObject_ImagePtr image = CurrentImage();
  FormField::SetRect(rect);
  UpdateN(image);
}

bool Signature::RenderValue(Rendering::Renderer& renderer, Appearance, const RectAltUS& rect,
                            const KOB::RightAnglesDegs& rotation) const {
  Validate();
  FormPtrADP stream;
  stream.New();
  FillStream(ADP::Stream_XObject_ImagePtr(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

bool Signature::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                   const KOB::RightAnglesDegs& rotation) const {
  return RenderValue(renderer, appearance, rect, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

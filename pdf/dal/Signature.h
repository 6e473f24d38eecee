#pragma once
// A signature form field of an open document: made on a page at a
// rectangle, then signed with a picture as its appearance and a certificate
// choice; the signature bytes are computed when the document is next saved.
// A signed field keeps its picture (the N stream's Im0) through border and
// background changes; a reset takes the signature away again.
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/forms/FormField.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
}
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Signature : public FormField {
public:
  typedef std::shared_ptr<Signature> Ptr;

  // Wraps an existing signature field and widget.
  Signature(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new unsigned signature field named name (a partial name: "." is
  // "MUZ::ERR_WRONG_PARAM") merged with its widget at rect on page (printed,
  // locked), added to the form's /Fields (SigFlags bit 1 set) and the page's
  // annotations, with an empty N appearance. "MUZ::ERR_WRONG_PARAM" for an
  // empty core or page (before anything is written) or a rectangle that is
  // not finite, "KOB::wrongParam" for one of negative size (both once the
  // form is ready for fields, before the field joins it).
  Signature(Core::Ptr core, ADP::Dictionary_PagePtr page, const std::u16string& name, const RectAltUS& rect);

  // True when the field or an ancestor has a signature value (/V).
  bool HasValue() const override;
  // Checks first: a value on the field or an ancestor
  // ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"), an image without an image
  // XObject ("MUZ::ERR_WRONG_PARAM"), a signature of the document still
  // waiting for the save ("MUZ::ERR_OBJECT_ALREADY_EXISTS"). Then gives the
  // field a new, empty signature value, draws the image (when given) over the
  // widget, sets SigFlags bit 2 and records the certificate choice for the
  // next save.
  void Sign(Image::ConstPtr image, const COS::SigCertSel& selection);
  // The verdict on the stored signature, with the field's full name; not
  // covering the document while there are unsaved changes.
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for an unsigned field.
  COS::SigStatus GetStatus(KOB::ProgressMonitor* monitor) const;
  // Removes every value on the field's chain up to the root (a pending one
  // with the save's signing) and, when one went, redraws N without the image.
  // Unless all is set, a value inherited from an ancestor is first copied to
  // the ancestor's other kids that have none, so that only this field becomes
  // unsigned; "MUZ::ERR_PDF_SYNTAX" when such a kid, or a sibling of it, is a
  // bare widget.
  void Reset(bool all) override;

  FormPtrADP GetDefaultAppStm(Appearance appearance) const override { return GetAppStm(appearance); }
  // Draw background and border (never the image) from a stream built for the call.
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;

  // Fills stream: background, border and the image (when given) stretched
  // over the box inside the border, under the name Im0.
  void CreateAppStm(Appearance appearance, Image::ConstPtr image, ADP::Stream_XObject_FormPtr stream) const;
  FormPtrADP CreateNewAppStm(Appearance appearance, Image::ConstPtr image) const;
  // Rebuilds the N stream; R and D stay.
  void UpdateAppStms(Image::ConstPtr image);

  bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) override;
  bool SetBorderLineWidth(double width) override;
  bool SetBorderDashPattern(const LineDashPattern& pattern) override;
  bool SetBorderColor(const ColorRGBT& color) override;
  bool SetBGColor(const ColorRGBT& color) override;

  const ADP::Dictionary_InteractiveForm_FieldPtr& GetFieldADP() const { return m_field; }

private:
  void FillStream(const ADP::Stream_XObject_ImagePtr& image, const FormPtrADP& stream) const;
  void UpdateN(const ADP::Stream_XObject_ImagePtr& image);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

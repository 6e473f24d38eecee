#pragma once
// A signature form field of an open document: made on a page at a
// rectangle, then signed with a picture as its appearance and a certificate
// choice; the signature bytes are computed when the document is next saved.
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Image.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Signature {
public:
  typedef std::shared_ptr<Signature> Ptr;

  // A new signature field named name (partial name) whose widget lies on
  // page at rect, added to the document, the page's annotations and the
  // interactive form (SigFlags bit 1 set). "MUZ::ERR_WRONG_PARAM" for an
  // empty core or page, an empty name or an empty rectangle.
  Signature(Core::Ptr core, ADP::Dictionary_PagePtr page, const std::u16string& name, const RectAltUS& rect);

  // True when the field or an ancestor has a signature value (/V).
  bool HasValue() const;
  // Gives the field a new signature value dictionary and an appearance
  // drawing image over the widget, sets SigFlags bit 2 and records the
  // certificate choice for the next save. A field that already has a value:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; an empty image:
  // "MUZ::ERR_WRONG_PARAM".
  void Sign(Image::ConstPtr image, const COS::SigCertSel& selection);

  const ADP::Dictionary_InteractiveForm_FieldPtr& GetFieldADP() const { return m_field; }

private:
  Core::Ptr m_core;
  ADP::Dictionary_InteractiveForm_FieldPtr m_field;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

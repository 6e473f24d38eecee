#pragma once
// A signature field on the page: its look with the hover and current
// frames. Return and Enter click it as Space does (signing is a command one
// expects to confirm with Return); an unsigned field shows the pointing hand
// and a signed one the arrow, since only an unsigned one is offered for
// signing.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

namespace Brevanteclor {
namespace Vyk {

class SignatureWidgetItem : public AcroFormFieldBackgroundItem {
  Q_OBJECT
public:
  SignatureWidgetItem(AcroFormPtr field, bool required, QGraphicsItem* parent)
      : AcroFormFieldBackgroundItem(std::move(field), required, parent) {}

  void SetSigned(bool isSigned);

protected:
  bool IsClickKey(const QKeyEvent* event) const override;
};

} // namespace Vyk
} // namespace Brevanteclor

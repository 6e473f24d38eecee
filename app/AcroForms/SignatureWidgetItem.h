#pragma once
// A signature field on the page: its look inside a frame that marks hover
// and press. A press and release inside it, Return or the keypad's Enter click
// it (not Space, not Backspace); hovering changes its look whatever tool is
// armed. An unsigned field shows the pointing hand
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

  // Signed: the hint and the pointing hand are gone for good.
  void SetSigned(bool isSigned);
  bool IsSigned() const { return m_signed; }

public slots:
  // The hint to sign, offered only for an unsigned field in the plain
  // selection mode, as the application's mode is now.
  void OnEditingPredictionMouseHoverEntered();

protected:
  bool IsClickKey(const QKeyEvent* event) const override;
  bool IgnoresHoverUnderDeleteTool() const override { return false; }
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  // A black frame in every state, its width in item units (growing with the
  // zoom): twice as wide while hovered, dashed while pressed.
  bool GetFramePen(WidgetItemState look, qreal scale, QPen& pen) const override;

private:
  bool m_signed = false;
};

} // namespace Vyk
} // namespace Brevanteclor

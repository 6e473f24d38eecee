#pragma once
// The head of a signature card: signer and signing time on a band coloured by
// the validation status. A press (or Return/Enter with the focus) announces
// the card's field.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Wrappers/DigSigDetails.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class Label;

class TopCardWidget : public QWidget {
  Q_OBJECT
public:
  TopCardWidget(SignatureAcroFormPtr field, const QString& signer, const QString& time, const DigSigDetails& details,
                QWidget* parent);
  void SetStatus(DigSigStatus status);

signals:
  void TopCardTriggered(SignatureAcroFormPtr field);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The card list finds a field's card by the field its head holds.
  friend class SigCardsContainerWidget;

  Label* m_signer;
  Label* m_time;
  DigSigStatus m_status;
  SignatureAcroFormPtr m_field;
};

} // namespace Vyk
} // namespace Brevanteclor

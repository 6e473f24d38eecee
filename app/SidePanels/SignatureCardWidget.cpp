/*
 * Joins a head and a foldable details part into one card and turns a signature record into the
 * texts shown below the head. A press on the head comes in through OnTopCardPressed, which flips
 * the details and then passes the field on. The constructor and UpdateDetails both take their
 * texts from DetailTexts, so a fresh card and an updated one read alike.
 */
#include "app/SidePanels/SignatureCardWidget.h"

#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"

#include <QPalette>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

// The tamper and clock texts stay empty unless their flags are set; the modification text is
// always one of the two sentences. Errors and information of all certificates run together in one
// string.
SignatureCardWidget::Texts SignatureCardWidget::DetailTexts(const DigSigDetails& details) {
  Texts t;
  if (details.tampered)
    t.tamper = tr("The document has been tampered. The signature is not valid");
  if (details.signerClock)
    t.clock = tr("Signing time is from the clock on the signer's computer");
  t.modification = details.intact ? tr("The document has not been modified since this signature was applied")
                                  : tr("The document has been modified since this signature was applied");
  for (const DigSigCertificateDetails& cert : details.certificates) {
    if (!cert.errors.isEmpty()) {
      t.details += tr("- Errors:\n\n");
      for (const QString& sentence : cert.errors)
        t.details += sentence + "\n";
    }
    if (!cert.infos.isEmpty()) {
      // Sets the information apart from text before it: error A and information B give "-
      // Errors:", a blank line, A, a blank line, "- Information:", a blank line, B. With no text
      // yet, the heading comes first without a leading line.
      if (!t.details.isEmpty())
        t.details += "\n";
      t.details += tr("- Information:\n\n");
      for (const QString& sentence : cert.infos)
        t.details += sentence + "\n";
    }
  }
  return t;
}

SignatureCardWidget::SignatureCardWidget(SignatureAcroFormPtr field, const DigSigDetails& details, QWidget* parent)
    : QWidget(parent) {
  m_top = new TopCardWidget(field, details.signer, details.signingTime.toString(Qt::TextDate), details, this);
  connect(m_top, &TopCardWidget::TopCardTriggered, this, &SignatureCardWidget::OnTopCardPressed);
  const Texts t = DetailTexts(details);
  m_bottom = new BottomCardWidget(t.tamper, t.clock, t.modification, t.details, details, this);
  // An explicit hide outlasts the showing of the parent, so a card starts folded and the layout
  // gives the details no room.
  m_bottom->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_top);
  layout->addWidget(m_bottom);
}

// The head gets only the new status; the signer and signing time passed to it at construction are
// not sent again.
void SignatureCardWidget::UpdateDetails(const DigSigDetails& details) {
  const auto status = static_cast<DigSigStatus>(details.status);
  m_top->SetStatus(status);
  const Texts t = DetailTexts(details);
  m_bottom->SetTexts(t.tamper, t.clock, t.modification, t.details, status);
}

// isHidden reads the details' own flag. isVisible would also be false while a parent is hidden,
// and unfolded details would then look folded.
void SignatureCardWidget::ToggleDetails() { m_bottom->setVisible(m_bottom->isHidden()); }

void SignatureCardWidget::OnTopCardPressed(SignatureAcroFormPtr field) {
  ToggleDetails();
  emit TopCardPressed(field);
}

void SignatureCardWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit CardResized(this);
}

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The right dock's signatures page: one card per signed signature field of
// the current document, rewritten whenever the view's undo stack becomes
// clean or stops being clean, so that the findings follow edits and saves.
// It shows signatures only; signing and validation are the document's.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/SidePanels/RightSidePanel.h"

#include <QMetaType>
#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

struct DigSigDetails;
class PdfDocument;
class SigCardsContainerWidget;

class PDFDigitalSignaturesPanel : public RightSidePanel {
  Q_OBJECT
public:
  explicit PDFDigitalSignaturesPanel(QWidget* parent);

  void SetMainDocView(MainDocView* view) override;
  void OnInteractionModeChanged(const InteractionMode& mode) override;
  // Each does nothing while the panel holds no container.
  void SelectSignatureCard(const SignatureAcroFormPtr& field);
  void ToggleSignatureCardDetails(const SignatureAcroFormPtr& field);
  void AddNewestSignatureCard(const SignatureAcroFormPtr& field);

public slots:
  void OnCleanStateChanged(bool clean);

signals:
  void CardPressed(SignatureAcroFormPtr field);

private:
  PdfDocument* BoundPdfDocument() const;

  // The window's state report counts the cards of the current list.
  friend class SidePanelsProbeState;

  QPointer<MainDocView> m_view;
  QWidget* m_host;
  // Null while unbound, and for a view that was busy when bound or shows
  // no PDF document.
  SigCardsContainerWidget* m_container = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::SignatureAcroFormPtr)

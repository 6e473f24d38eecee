#pragma once
// The right dock's signatures page: one card per signed signature field of
// the current document, rewritten whenever the view's undo stack becomes
// clean or stops being clean, so that the findings follow edits and saves.
// It shows signatures only; signing and validation are the document's. A
// document without signatures gets its (empty) list when the panel is first
// shown or a signature is added: the list is a scroll area of its own.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/SidePanels/RightSidePanel.h"

#include <QMetaType>
#include <QPointer>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

struct DigSigDetails;
class PdfDocument;
class SigCardsContainerWidget;
class UndoStack;

class PDFDigitalSignaturesPanel : public RightSidePanel {
  Q_OBJECT
public:
  explicit PDFDigitalSignaturesPanel(QWidget* parent);
  // The tab's, also before the panel is built.
  static QString TabTitle();
  static QString TabIconBase();

  void SetMainDocView(MainDocView* view) override;
  void OnInteractionModeChanged(const InteractionMode& mode) override;
  // Each does nothing while the panel holds no container.
  void SelectSignatureCard(const SignatureAcroFormPtr& field);
  void ToggleSignatureCardDetails(const SignatureAcroFormPtr& field);
  void AddNewestSignatureCard(const SignatureAcroFormPtr& field);
  // Null while the view is busy, and while a document without signatures
  // has not been shown.
  SigCardsContainerWidget* GetContainer() const { return m_container; }
  // Makes the list a document without signatures waits with (the panel
  // brought to the front calls it before it shows).
  void PrepareCards();
  QWidget* GetCardHost() const { return m_host; }

public slots:
  void OnCleanStateChanged(bool clean);

signals:
  void CardPressed(SignatureAcroFormPtr field);

protected:
  void showEvent(QShowEvent* event) override;

private:
  PdfDocument* BoundPdfDocument() const;
  void MakeContainer(const QVector<SignatureAcroFormPtr>& fields, const QVector<DigSigDetails>& details);

  QPointer<MainDocView> m_view;
  QPointer<UndoStack> m_stack;
  QWidget* m_host;
  QVBoxLayout* m_hostLayout;
  SigCardsContainerWidget* m_container = nullptr;
  // The bound document had no signatures: its empty list is not made yet.
  bool m_cardsPending = false;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::SignatureAcroFormPtr)

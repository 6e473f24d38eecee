/*
 * Fills the signatures page with a container of cards built from the bound view's PDF document,
 * and refreshes the cards' findings from that document. SetMainDocView drives the life cycle: it
 * unhooks the previous view, drops its container, then hooks the new view and, if its document is
 * a PDF and not locked, builds a new one. The remaining card methods work on that container and
 * ask the document afresh. Presses leave through CardPressed, and the form fields controller is
 * connected to the panel so that fields and cards can follow each other.
 */
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"

#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/MainDocView.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/GroupBox.h"
#include "app/Wrappers/PdfDocument.h"

#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

PDFDigitalSignaturesPanel::PDFDigitalSignaturesPanel(QWidget* parent)
    : RightSidePanel(QStringLiteral("Digital Signatures"),
                     QString(":/Images/SidePanels/TabBar-Conversion-PDFDigitalSignatures.%1").arg(GetImageFileSuffix()),
                     parent) {
  auto* content = new QVBoxLayout(GetScrollAreaWidget());
  content->setContentsMargins(UIScaled(10), UIScaled(10), UIScaled(10), UIScaled(10));
  content->setSpacing(UIScaled(10));
  auto* group = new GroupBox("Existing Digital Signatures", GetScrollAreaWidget());
  group->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->setSpacing(0);
  // The host stays for the panel's life while the container inside it is replaced with each view,
  // so the group's own layout need not be rebuilt.
  m_host = new QWidget(this);
  auto* hostLayout = new QVBoxLayout(m_host);
  hostLayout->setSpacing(0);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  m_host->setMinimumWidth(UIScaled(280));
  groupLayout->addWidget(m_host);
  content->addWidget(group);
  FinishLayout(false);
}

// Looked up on each call instead of being kept: the view pointer turns null when the view is
// destroyed, and the cast gives null for a document of another kind.
PdfDocument* PDFDigitalSignaturesPanel::BoundPdfDocument() const {
  return m_view ? qobject_cast<PdfDocument*>(m_view->GetDocument()) : nullptr;
}

void PDFDigitalSignaturesPanel::SetMainDocView(MainDocView* view) {
  if (m_view) {
    if (UndoStack* stack = m_view->GetUndoStack())
      disconnect(stack, &UndoStack::CleanChanged, this, &PDFDigitalSignaturesPanel::OnCleanStateChanged);
    if (auto* bound = qobject_cast<DocumentTabView*>(m_view.data()))
      if (MainViewFormFieldsController* forms = bound->GetFormFieldsController())
        forms->DisconnectDigitalSignaturesPanel();
  }
  // Only a PDF document's view ever gets a container; one whose view is gone
  // meanwhile goes too, its cards are of a closed document.
  if (m_container) {
    // deleteLater leaves the container alive until the event loop runs, so it is first cut off
    // from the signal and the layout, and the pointer is cleared for the other methods.
    disconnect(m_container, &SigCardsContainerWidget::CardPressed, this, &PDFDigitalSignaturesPanel::CardPressed);
    m_host->layout()->removeWidget(m_container);
    m_container->deleteLater();
    m_container = nullptr;
  }
  // Must precede BoundPdfDocument below, which reads this member.
  m_view = view;
  if (!view)
    return;
  // The view's fields and this panel's cards select each other.
  if (auto* tab = qobject_cast<DocumentTabView*>(view))
    if (MainViewFormFieldsController* forms = tab->GetFormFieldsController())
      forms->ConnectDigitalSignaturesPanel(this);
  if (UndoStack* stack = view->GetUndoStack())
    connect(stack, &UndoStack::CleanChanged, this, &PDFDigitalSignaturesPanel::OnCleanStateChanged);
  PdfDocument* document = BoundPdfDocument();
  if (!document || view->GetInteractionMode().locked)
    return;
  const QVector<DigSigDetails> details = document->GetSignatureStatusText();
  const QVector<SignatureAcroFormPtr> fields = document->GetSignedSignatureFields();
  m_container = new SigCardsContainerWidget(fields, details, m_host);
  m_host->layout()->addWidget(m_container);
  connect(m_container, &SigCardsContainerWidget::CardPressed, this, &PDFDigitalSignaturesPanel::CardPressed);
}

void PDFDigitalSignaturesPanel::OnInteractionModeChanged(const InteractionMode& mode) { setEnabled(!mode.locked); }

// The flag is ignored: the findings are read again whether the stack became clean or stopped being
// so.
void PDFDigitalSignaturesPanel::OnCleanStateChanged(bool) {
  PdfDocument* document = BoundPdfDocument();
  if (!m_container || !document)
    return;
  m_container->UpdateSigDetailsAndStatus(document->GetSignatureStatusText());
}

void PDFDigitalSignaturesPanel::SelectSignatureCard(const SignatureAcroFormPtr& field) {
  if (m_container && BoundPdfDocument())
    m_container->SelectCard(field);
}

void PDFDigitalSignaturesPanel::ToggleSignatureCardDetails(const SignatureAcroFormPtr& field) {
  if (m_container && BoundPdfDocument())
    m_container->ToggleCardDetails(field);
}

void PDFDigitalSignaturesPanel::AddNewestSignatureCard(const SignatureAcroFormPtr& field) {
  PdfDocument* document = BoundPdfDocument();
  if (!m_container || !document)
    return;
  const QVector<DigSigDetails> details = document->GetSignatureStatusText();
  // The layout holds the cards plus one trailing stretch. With two cards its count is 3, so the
  // details must already number 3 for a card to be added; a repeated call then finds a count of 4
  // and adds none. With no cards the count is 1, which also keeps last() from an empty list.
  // takeAt hands over ownership, hence the delete.
  QVBoxLayout* layout = m_container->m_cardsLayout;
  if (details.size() < layout->count())
    return;
  // The stretch goes last again after the new card.
  delete layout->takeAt(layout->count() - 1);
  m_container->AddCard(field, details.last());
  layout->addStretch(0);
}

} // namespace Vyk
} // namespace Brevanteclor

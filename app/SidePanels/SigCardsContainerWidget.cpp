/*
 * Builds a scrolled column of signature cards and keeps track of a current one. The cards are
 * children of a content widget inside the scroll area, and the constructor closes their layout
 * with a stretch. A press on a card arrives in OnCardPressed, which passes the field on and makes
 * that card current; SelectCard sets the current card from outside and scrolls to it without
 * emitting. When the current card later changes size, OnCardResized scrolls it back into view.
 * Lookups go by field through FindCard, while status updates go by position in the layout.
 */
#include "app/SidePanels/SigCardsContainerWidget.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Options/CommonUIOptions.h"
#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/Widgets/ScrollBar.h"
#include "common/Errors.h"

#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

void SigCardsContainerWidget::ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet("QScrollArea{\tbackground-color: " + ColorToStyleSheet(GetThemeColor(theme, 7)) +
                ";\tborder: 0px solid transparent;}");
}

SigCardsContainerWidget::SigCardsContainerWidget(const QVector<SignatureAcroFormPtr>& fields,
                                                 const QVector<DigSigDetails>& details, QWidget* parent)
    : QWidget(parent) {
  m_scrollArea = new ScrollArea(this);
  m_scrollArea->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  ScrollBar::PutIn(m_scrollArea, Qt::Vertical);
  // Themed at once; the plain border sheet then holds until the next theme
  // change brings the themed one back.
  m_scrollArea->SetUITheme(CommonUIOptions::Instance().GetUITheme());
  m_scrollArea->setStyleSheet("QScrollArea{border: 0px solid transparent;margin: 0px;}");
  auto* content = new QWidget(this);
  content->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  QPalette palette = content->palette();
  palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(235, 235, 235)));
  content->setPalette(palette);
  // A plain QWidget paints its palette's window colour only with auto-fill on; without this the
  // grey behind the cards would not show.
  content->setAutoFillBackground(true);
  m_cardsLayout = new QVBoxLayout(content);
  m_cardsLayout->setContentsMargins(0, 0, 0, 0);
  m_cardsLayout->setSpacing(UIScaled(10));
  // Field i is paired with record i, so lists of different length give no cards at all rather than
  // wrongly matched ones.
  if (fields.size() == details.size())
    for (int i = 0; i < fields.size(); ++i)
      AddCard(fields[i], details[i]);
  // Takes up the spare height, so that a few cards stay at the top at their own size. AddCard
  // appends, so a call made after this point puts its card below the stretch.
  m_cardsLayout->addStretch(0);
  m_scrollArea->setWidget(content);
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->setFrameShape(QFrame::NoFrame);
  m_scrollArea->setFrameShadow(QFrame::Plain);
  m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_scrollArea);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SigCardsContainerWidget::AddCard(const SignatureAcroFormPtr& field, const DigSigDetails& details) {
  auto* card = new SignatureCardWidget(field, details, m_cardsLayout->parentWidget());
  connect(card, &SignatureCardWidget::TopCardPressed, this, &SigCardsContainerWidget::OnCardPressed);
  // Queued, so the scroll runs from the event loop after the resize event has been handled, not in
  // the middle of a layout pass.
  connect(card, &SignatureCardWidget::CardResized, this, &SigCardsContainerWidget::OnCardResized, Qt::QueuedConnection);
  m_cardsLayout->addWidget(card);
}

// Goes through the content widget's children and compares the field held by each card's head by
// value, so a different pointer to an equal field still finds its card. Gives null for a null or
// unknown field.
SignatureCardWidget* SigCardsContainerWidget::FindCard(const SignatureAcroFormPtr& field) const {
  if (!field)
    return nullptr;
  QWidget* content = m_cardsLayout->parentWidget();
  for (QObject* child : content->children()) {
    auto* card = qobject_cast<SignatureCardWidget*>(child);
    const TopCardWidget* head = card ? card->findChild<TopCardWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (head && head->m_field && *head->m_field == *field)
      return card;
  }
  return nullptr;
}

// Here k counts cards and i counts layout items. With 3 cards and 2 records the first two cards
// are updated, then k = 2 reaches the size and the error box ends the walk; the third card keeps
// its old state. Surplus records are ignored without a message.
void SigCardsContainerWidget::UpdateSigDetailsAndStatus(const QVector<DigSigDetails>& details) {
  int k = 0;
  for (int i = 0; i < m_cardsLayout->count(); ++i) {
    // The trailing stretch is no card.
    auto* card = qobject_cast<SignatureCardWidget*>(m_cardsLayout->itemAt(i)->widget());
    if (!card)
      continue;
    if (k >= details.size()) {
      ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__,
                                           std::to_wstring(k), std::to_wstring(details.size())),
                               nullptr);
      return;
    }
    card->UpdateDetails(details[k]);
    ++k;
  }
}

// A null or unknown field leaves the current card as it was, whereas OnCardPressed clears it in
// that case.
void SigCardsContainerWidget::SelectCard(const SignatureAcroFormPtr& field) {
  if (!field)
    return;
  if (SignatureCardWidget* card = FindCard(field)) {
    m_scrollArea->ensureWidgetVisible(card, 50, 50);
    m_current = card;
  }
}

void SigCardsContainerWidget::ToggleCardDetails(const SignatureAcroFormPtr& field) {
  if (SignatureCardWidget* card = FindCard(field))
    if (auto* details = card->findChild<BottomCardWidget*>(QString(), Qt::FindDirectChildrenOnly))
      details->setVisible(details->isHidden());
}

void SigCardsContainerWidget::OnCardPressed(SignatureAcroFormPtr field) {
  const QRectF rect = field ? field->GetBoundingRect() : QRectF();
  // A field whose rectangle has no width or no height is sent on as a null pointer, so receivers
  // must accept null. Directly connected ones run before m_current changes.
  emit CardPressed(rect.width() > 0 && rect.height() > 0 ? field : SignatureAcroFormPtr());
  m_current = FindCard(field);
}

void SigCardsContainerWidget::OnCardResized(SignatureCardWidget* card) {
  if (card && card == m_current)
    m_scrollArea->ensureWidgetVisible(card, 50, 50);
}

} // namespace Vyk
} // namespace Brevanteclor

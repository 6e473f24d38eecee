#pragma once
// The scrolled column of signature cards, one per signed field, and the
// current card (the last pressed or selected from the page).
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/DigSigDetails.h"

#include <QScrollArea>
#include <QVector>
#include <QWidget>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class SignatureCardWidget;

class SigCardsContainerWidget : public QWidget {
  Q_OBJECT
public:
  class ScrollArea : public QScrollArea, public virtual UIThemedWidget {
  public:
    explicit ScrollArea(QWidget* parent) : QScrollArea(parent) {}
    void SetUITheme(UITheme theme) override;
  };

  // Cards only when the two lists have as many entries.
  SigCardsContainerWidget(const QVector<SignatureAcroFormPtr>& fields, const QVector<DigSigDetails>& details,
                          QWidget* parent);
  // Rewrites the cards in order; a card without a record stops the walk with
  // an error box.
  void UpdateSigDetailsAndStatus(const QVector<DigSigDetails>& details);
  void AddCard(const SignatureAcroFormPtr& field, const DigSigDetails& details);
  SignatureCardWidget* FindCard(const SignatureAcroFormPtr& field) const;
  void SelectCard(const SignatureAcroFormPtr& field);
  void ToggleCardDetails(const SignatureAcroFormPtr& field);

public slots:
  void OnCardPressed(SignatureAcroFormPtr field);
  void OnCardResized(SignatureCardWidget* card);

signals:
  void CardPressed(SignatureAcroFormPtr field);

private:
  // The panel puts a newly signed field's card before the trailing stretch;
  // the window's state report and the tests read which card is current.
  friend class PDFDigitalSignaturesPanel;
  friend class SidePanelsProbeState;
  friend struct SigCardsContainerWidgetProbe;

  QVBoxLayout* m_cardsLayout;
  ScrollArea* m_scrollArea;
  SignatureCardWidget* m_current = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The signatures panel's card list as the user sees it: the list in the
// panel's card host, its cards top to bottom, and which one is current.
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

struct SigCardsContainerWidgetProbe {
  static SignatureCardWidget* Current(const SigCardsContainerWidget& list) { return list.m_current; }
};

} // namespace Vyk
} // namespace Brevanteclor

namespace AppTest {

// The list the panel shows: a list left at a new binding is out of the
// host's layout at once, though deleted later.
inline Brevanteclor::Vyk::SigCardsContainerWidget* CardList(const Brevanteclor::Vyk::PDFDigitalSignaturesPanel& panel) {
  for (auto* list : panel.findChildren<Brevanteclor::Vyk::SigCardsContainerWidget*>())
    if (list->parentWidget() && list->parentWidget()->layout() && list->parentWidget()->layout()->indexOf(list) >= 0)
      return list;
  return nullptr;
}

inline QVBoxLayout* CardsLayout(const Brevanteclor::Vyk::SigCardsContainerWidget* list) {
  const auto* scroll = list->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  return scroll && scroll->widget() ? qobject_cast<QVBoxLayout*>(scroll->widget()->layout()) : nullptr;
}

inline QVector<Brevanteclor::Vyk::SignatureCardWidget*> Cards(const Brevanteclor::Vyk::SigCardsContainerWidget* list) {
  QVector<Brevanteclor::Vyk::SignatureCardWidget*> cards;
  QVBoxLayout* layout = CardsLayout(list);
  for (int i = 0; layout && i < layout->count(); ++i)
    if (auto* card = qobject_cast<Brevanteclor::Vyk::SignatureCardWidget*>(layout->itemAt(i)->widget()))
      cards.append(card);
  return cards;
}

inline Brevanteclor::Vyk::SignatureCardWidget* CurrentCard(const Brevanteclor::Vyk::SigCardsContainerWidget* list) {
  return Brevanteclor::Vyk::SigCardsContainerWidgetProbe::Current(*list);
}

} // namespace AppTest

#pragma once
// A signature card's head, details and their texts, found among the card's
// own children as a user would see them.
#include "app/SidePanels/BottomCardWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/Widgets/Label.h"

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QStringList>

namespace AppTest {

inline Brevanteclor::Vyk::TopCardWidget* CardHead(const Brevanteclor::Vyk::SignatureCardWidget* card) {
  return card->findChild<Brevanteclor::Vyk::TopCardWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

inline Brevanteclor::Vyk::BottomCardWidget* CardDetails(const Brevanteclor::Vyk::SignatureCardWidget* card) {
  return card->findChild<Brevanteclor::Vyk::BottomCardWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// The texts of a head's or details' labels, top to bottom.
inline QStringList CardLabelTexts(const QWidget* part) {
  QStringList texts;
  for (const Brevanteclor::Vyk::Label* label :
       part->findChildren<Brevanteclor::Vyk::Label*>(QString(), Qt::FindDirectChildrenOnly))
    texts << label->text();
  return texts;
}

// The modification sentence is the details' last label: it always exists.
inline QString CardModificationText(const Brevanteclor::Vyk::SignatureCardWidget* card) {
  const QStringList texts = CardLabelTexts(CardDetails(card));
  return texts.isEmpty() ? QString() : texts.last();
}

inline Brevanteclor::Vyk::BottomCardWidget::BottomCardTextWidget*
CardDetailsBox(const Brevanteclor::Vyk::SignatureCardWidget* card) {
  return CardDetails(card)->findChild<Brevanteclor::Vyk::BottomCardWidget::BottomCardTextWidget*>(
      QString(), Qt::FindDirectChildrenOnly);
}

// What a head or details area paints in its top-left corner (outside its
// labels) over white, and what the colour c gives there.
inline QRgb PaintedOverWhite(QWidget* part) {
  if (part->layout())
    part->layout()->activate();
  QImage image(part->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  part->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image.pixel(1, 1);
}

inline QRgb ColourOverWhite(const QColor& c) {
  QImage expected(1, 1, QImage::Format_ARGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    p.fillRect(0, 0, 1, 1, c);
  }
  return expected.pixel(0, 0);
}

} // namespace AppTest

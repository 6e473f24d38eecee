#pragma once
// A filled path drawn over a page (the text-area selection): a translucent
// colour that lets the page show through, taking no presses, with a switch
// that stops its painting while the item stays where it is.
#include <QGraphicsPathItem>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

class CustomGraphicsPathItem : public QGraphicsPathItem {
public:
  CustomGraphicsPathItem(const QColor& color, QPainter::CompositionMode compositionMode, QGraphicsItem* parent);
  bool IsFillEnabled() const { return m_fillEnabled; }
  void SetFillEnabled(bool enabled);
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QPainter::CompositionMode m_compositionMode;
  bool m_fillEnabled = true;
};

// Gives item the path, filled by the winding rule, so that overlapping
// rectangles are filled once.
void SetCustomGraphicsPath(CustomGraphicsPathItem* item, QPainterPath path);

} // namespace Vyk
} // namespace Brevanteclor

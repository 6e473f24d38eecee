#pragma once
// A filled path drawn over a page (the text-area selection): a translucent
// blue that lets the page show through, taking no presses, with a switch
// that stops its painting while the item stays where it is.
#include <QGraphicsPathItem>

namespace Brevanteclor {
namespace Vyk {

class CustomGraphicsPathItem : public QGraphicsPathItem {
public:
  explicit CustomGraphicsPathItem(QGraphicsItem* parent);
  void SetFillEnabled(bool enabled);
  bool IsFillEnabled() const { return m_fillEnabled; }
  void SetCompositionMode(int mode) { m_composition = mode; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  bool m_fillEnabled = true;
  int m_composition;
};

} // namespace Vyk
} // namespace Brevanteclor

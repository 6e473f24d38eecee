#pragma once
// The proxy through which a field's live widget (editor, list, combo parts)
// sits on the page: it takes clicks, keys and focus like any proxy and says
// so (Clicked before the widget sees the press, Activated and Deactivated
// with the focus); an editor's proxy paints nothing while the editor is not
// in use, so that the field's own appearance below it shows. Cheaper than a
// style sheet on each of hundreds of editors.
#include <QGraphicsProxyWidget>

namespace Brevanteclor {
namespace Vyk {

class FormsGraphicsProxyWidget : public QGraphicsProxyWidget {
  Q_OBJECT
public:
  explicit FormsGraphicsProxyWidget(QGraphicsItem* parent = nullptr) : QGraphicsProxyWidget(parent) {}

  void SetPainted(bool painted);
  bool IsPainted() const { return m_painted; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void Clicked();
  void Deactivated();
  void Activated();

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  bool m_painted = true;
};

} // namespace Vyk
} // namespace Brevanteclor

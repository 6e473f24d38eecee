#pragma once
// The proxy of a field's live editor on the page: it takes clicks, keys and
// focus like any proxy, but paints nothing while the editor is not in use,
// so that the field's own appearance below it shows. Cheaper than a style
// sheet on each of hundreds of editors.
#include <QGraphicsProxyWidget>

namespace Brevanteclor {
namespace Vyk {

class FieldEditorProxy : public QGraphicsProxyWidget {
  Q_OBJECT
public:
  explicit FieldEditorProxy(QGraphicsItem* parent = nullptr) : QGraphicsProxyWidget(parent) {}

  void SetPainted(bool painted);
  bool IsPainted() const { return m_painted; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  bool m_painted = true;
};

} // namespace Vyk
} // namespace Brevanteclor

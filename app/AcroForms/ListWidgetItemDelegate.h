#pragma once
// Paints the rows of a form field's list (a list box, a combo box's open
// list) in the field's own colours: plain rows on the field's background,
// the row under the mouse and the selected rows on the selection colour
// (the hover one half transparent), the text moved in by an indent. Nothing
// else is drawn: no focus frame, icon or check mark.
#include <QColor>
#include <QStyledItemDelegate>

namespace Brevanteclor {
namespace Vyk {

class ListWidgetItemDelegate : public QStyledItemDelegate {
public:
  explicit ListWidgetItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
  // The hover colour is the selection colour at alpha 100, fixed here.
  ListWidgetItemDelegate(int indent, const QColor& backgroundColor, const QColor& textColor,
                         const QColor& selectionBackgroundColor, const QColor& selectedTextColor,
                         QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  void SetIndent(int indent) { m_indent = indent; }
  void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
  void SetSelectionBackgroundColor(const QColor& color) { m_selectionBackgroundColor = color; }
  void SetTextColor(const QColor& color) { m_textColor = color; }
  void SetSelectedTextColor(const QColor& color) { m_selectedTextColor = color; }

  int GetIndent() const { return m_indent; }
  const QColor& GetBackgroundColor() const { return m_backgroundColor; }
  const QColor& GetSelectionBackgroundColor() const { return m_selectionBackgroundColor; }
  const QColor& GetTextColor() const { return m_textColor; }
  const QColor& GetSelectedTextColor() const { return m_selectedTextColor; }
  const QColor& GetHoverBackgroundColor() const { return hoverBackgroundColor; }

  // The selection colour of form lists: RGB 1, 180, 245.
  static QColor FormSelectionColor() { return QColor::fromRgbF(0.00392, 0.70588, 0.96078); }

private:
  int m_indent = 0;
  QColor m_backgroundColor = Qt::white;
  QColor m_selectionBackgroundColor = Qt::transparent;
  QColor m_textColor = Qt::black;
  QColor m_selectedTextColor = Qt::black;
  QColor hoverBackgroundColor;
};

} // namespace Vyk
} // namespace Brevanteclor

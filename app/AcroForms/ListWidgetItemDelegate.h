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

  void SetIndent(int value) { indent = value; }
  void SetBackgroundColor(const QColor& color) { backgroundColor = color; }
  void SetSelectionBackgroundColor(const QColor& color) { selectionBackgroundColor = color; }
  void SetTextColor(const QColor& color) { textColor = color; }
  void SetSelectedTextColor(const QColor& color) { selectedTextColor = color; }

  int GetIndent() const { return indent; }
  const QColor& GetBackgroundColor() const { return backgroundColor; }
  const QColor& GetSelectionBackgroundColor() const { return selectionBackgroundColor; }
  const QColor& GetTextColor() const { return textColor; }
  const QColor& GetSelectedTextColor() const { return selectedTextColor; }
  const QColor& GetHoverBackgroundColor() const { return hoverBackgroundColor; }

  // The selection colour of form lists: RGB 1, 180, 245.
  static QColor FormSelectionColor() { return QColor::fromRgbF(0.00392, 0.70588, 0.96078); }

private:
  int indent = 0;
  QColor backgroundColor = Qt::white;
  QColor selectionBackgroundColor = Qt::transparent;
  QColor textColor = Qt::black;
  QColor selectedTextColor = Qt::black;
  QColor hoverBackgroundColor;
};

} // namespace Vyk
} // namespace Brevanteclor

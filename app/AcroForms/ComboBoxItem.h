#pragma once
// The three live widgets of a combo box field on the page: the text part over
// the field, the drop-down button at its end and the drop-down list.
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

namespace Brevanteclor {
namespace Vyk {
namespace ComboBoxItem {

class FrontComboBoxTextEditWidget : public QLineEdit {
  Q_OBJECT
public:
  FrontComboBoxTextEditWidget(bool editable, QWidget* parent);
  // Idle, the field's own look lies over the text part, which then paints
  // nothing so the value does not show twice.
  bool IsContentHidden() const { return contentHidden; }

public slots:
  void HideContent();
  void ShowContent();

signals:
  void Activated(bool editable);
  void SelectionUp();
  void SelectionDown();
  void Deactivated();
  void Released();
  void EditedCompleted(QString text);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  bool contentHidden = true;
};

class ComboBoxArrowButton : public QFrame {
  Q_OBJECT
public:
  explicit ComboBoxArrowButton(QWidget* parent);

signals:
  void Pressed();
  void Released();
  // Lost the focus (it takes none by itself).
  void Deactivated();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void SetWindowColor(const QColor& color);
};

class ListWidget : public QListWidget {
  Q_OBJECT
public:
  explicit ListWidget(QWidget* parent);

signals:
  // Return or Enter: the current row (null when there is none).
  void ConfirmSelection(QListWidgetItem* item);
  // The list took or lost the focus.
  void Activated();
  void Deactivated();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ComboBoxItem
} // namespace Vyk
} // namespace Brevanteclor

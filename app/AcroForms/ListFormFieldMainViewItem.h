#pragma once
// A list box on a page of the main view: a live list of the field's options
// over the field. Every change of the selection by the user (click, keys,
// Ctrl+click where MultiSelect allows several) is asked for at once; the list
// shows exactly the field's selection after every change, undo, redo or
// refusal. While the list does not have the keyboard it draws nothing and
// the field's own looks show under it; a read-only list never takes the
// keyboard, so it always shows its looks, and takes no input.
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/MainViewAcroFormFieldItem.h"

#include <QGraphicsProxyWidget>
#include <QListWidget>
#include <QPointer>
#include <QRectF>
#include <QVector>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldBackgroundItem;
class FormsGraphicsProxyWidget;
class ListWidgetItemDelegate;

class ListFormFieldMainViewItem : public MainViewAcroFormFieldItem {
  Q_OBJECT
public:
  // Without the keyboard the list draws no rows, so the field's rendered
  // looks under it stay visible.
  class ListWidget : public QListWidget {
  public:
    bool unfocused = true;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
  };

  ListFormFieldMainViewItem(QVector<QImage>& images, ListBoxAcroFormPtr field, BasicPageItem* pageItem,
                            QObject* parent = nullptr);
  ~ListFormFieldMainViewItem() override;

  void UpdateGeometry() override;
  void UpdateState() override;
  void SetActive(bool active) override;
  void SetWidgetEnabled(bool enabled) override;
  // The rows and the selection mode made again from the field's options and
  // flags, then its selection shown.
  void UpdateProperties() override;
  void UpdateTextColor() override;
  void UpdateBackgroundColor() override;
  void UpdateFont() override;

  ListBoxAcroFormPtr GetField() const { return m_field; }
  ListWidget* GetListWidget() const { return m_list; }
  ListWidgetItemDelegate* GetDelegate() const { return m_delegate; }
  // The fill of the selected rows, and the rows' font.
  void SetSelectionColor(const QColor& color);
  void SetWidgetFont(const QFont& font);
  QGraphicsProxyWidget* GetProxy() const;
  AcroFormFieldBackgroundItem* GetBackgroundItem() const { return m_background; }
  // Whether the list draws its rows: only while it has the keyboard.
  bool IsListPainted() const;
  void SetImages(QVector<QImage>& images) override;
  void RerenderImages() override;
  // The rows the list shows selected, ascending.
  QVector<int> GetShownSelection() const;
  QString GetShownValue() const override;
  // Where the list shows each option's row, in page space (points from the
  // page's top left), clipped to the list; empty rects for rows out of sight.
  QVector<QRectF> GetRowRects() const;

public slots:
  // The list took the keyboard: the wheel scrolls its rows, not the pages,
  // and the field becomes the current one.
  void ActivateWidget();
  // The list lost the keyboard: the pages scroll again.
  void DeactivateWidget();
  // The user changed the rows' selection: it is asked for
  // (SelectionChanged), every change at once; a list that takes no input
  // shows the field's again.
  void OnCurrentItemChanged();
  // The rows in the field's font and text colour, on its background colour
  // when it has one.
  void UpdateWidgetFont();
  void UpdateWidgetTextColor();
  void UpdateWidgetBackgroundColor();

signals:
  // Goes through the page item, which adds its number, to the controller.
  void SelectionChanged(Brevanteclor::Vyk::ListBoxAcroFormPtr field, QVector<int> selection);

private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  ListBoxAcroFormPtr m_field;
  ListWidget* m_list;
  // Owned by the list.
  ListWidgetItemDelegate* m_delegate = nullptr;
  QPointer<FormsGraphicsProxyWidget> m_proxy;
  // The field's own looks under the list, shown while the list is not in
  // use (the list then draws nothing).
  AcroFormFieldBackgroundItem* m_background = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor

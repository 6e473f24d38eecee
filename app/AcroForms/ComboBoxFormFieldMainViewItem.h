#pragma once
// A combo box field on a page of the main view: its three live widgets in
// proxies over the page, turning the user's choices into requests for a new
// selection. The item never changes the field itself; it only shows what the
// field holds (UpdateState after every change, undo, redo or refusal).
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ComboBoxItem.h"
#include "app/AcroForms/MainViewAcroFormFieldItem.h"

#include <QGraphicsProxyWidget>
#include <QObject>
#include <QPointer>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class ListWidgetItemDelegate;

class ComboBoxFormFieldMainViewItem : public MainViewAcroFormFieldItem {
  Q_OBJECT
public:
  // layer: the page's graphics item for field widgets, in page space.
  ComboBoxFormFieldMainViewItem(QVector<QImage>& images, ComboBoxAcroFormPtr field, BasicPageItem* pageItem,
                                QObject* parent = nullptr);
  ~ComboBoxFormFieldMainViewItem() override;

  // The widgets over the field, turned with the page.
  void UpdateGeometry() override;
  // A read-only field's widgets take no click or key.
  void SetWidgetEnabled(bool enabled) override;
  bool IsWidgetEnabled() const { return m_enabled; }
  // The field's looks are drawn again at the next paint.
  void SetImages(QVector<QImage>& images) override;
  void RerenderImages() override;
  // Shows the field's value: the list's current row exactly, the text.
  void UpdateState() override;
  // Gives the text part the keyboard focus (Tab between fields).
  void SetActive(bool active) override;
  // The rows made again from the field's options, then its choice shown.
  void UpdateProperties() override;
  void UpdateTextColor() override;
  void UpdateBackgroundColor() override;
  void UpdateFont() override;
  bool IsActive() const { return m_active; }
  // Typing in the text part: only for a field with Edit that is not
  // read-only; the cursor says which.
  void SetEditable(bool editable);
  bool IsEditable() const { return m_editable; }
  // The font of the text part, the list and the button.
  void SetWidgetFont(const QFont& font);
  bool IsListOpen() const;
  int GetCurrentIndex() const { return currentIndex; }
  QString GetShownValue() const override;

  ComboBoxAcroFormPtr GetField() const { return m_field; }
  ComboBoxItem::FrontComboBoxTextEditWidget* GetTextPart() const { return textEdit; }
  ComboBoxItem::ListWidget* GetListWidget() const { return listWidget; }
  ListWidgetItemDelegate* GetListDelegate() const { return listDelegate; }
  ComboBoxItem::ComboBoxArrowButton* GetArrowButton() const { return arrowButton; }
  QGraphicsProxyWidget* GetTextProxy() const { return textProxy; }
  QGraphicsProxyWidget* GetArrowProxy() const { return arrowProxy; }
  QGraphicsProxyWidget* GetListProxy() const { return listProxy; }
  AcroFormFieldMainViewComboBoxBackgroundItem* GetBackgroundItem() const { return backgroundItem; }

signals:
  void SelectionChanged(Vyk::ComboBoxAcroFormPtr field, Vyk::ComboBoxSelection selection);

public slots:
  void ExpandCollapseListView();
  void OnItemClicked(QListWidgetItem* item);
  void OnEditingFinished(QString text);
  void OnSelectionUp();
  void OnSelectionDown();
  void ComboEditFieldPressed(bool editable);
  // A press on the button or the text part has ended.
  void ComboButtonReleased();
  // The button lost the focus: idle again unless the list or the text part
  // holds it.
  void ComboButtonDeactivated();
  void ComboDeactivated();
  void ListDeactivated();
  // The text part and the rows in the field's font and text colour; the
  // text part on the field's background colour when it has one.
  void UpdateWidgetFont();
  void UpdateWidgetTextColor();
  void UpdateWidgetBackgroundColor();

private:
  // Asks for a selection unless the field already holds it.
  void Request(const ComboBoxSelection& selection);
  void ShowSelection(const ComboBoxSelection& selection);
  QString ShownText(const ComboBoxSelection& selection) const;
  int RowHeight() const;
  // The list's fixed height: every option's row inside its border.
  void FitListHeight();
  // Up and Down: the option step rows on from the one shown, when there is
  // one.
  void StepSelection(int step);
  void CommitOnFocusLoss();
  // The text part's frame, transparent: the look's own frame shows.
  static QString TextPartStyleSheet();
  // Editing: the text part shows the value under the dashed frame. Idle:
  // the field's own look over a text part that paints nothing.
  void ShowEditing(bool editing);

  ComboBoxAcroFormPtr m_field;
  QGraphicsItem* m_layer;
  bool interactionInProgress = false;
  bool m_active = false;
  bool m_enabled = true;
  bool m_editable = false;
  int currentIndex = -1;
  QString lastCommittedText;
  QVector<QPair<QString, QString>> m_options;
  ComboBoxItem::ListWidget* listWidget;
  // Owned by the list.
  ListWidgetItemDelegate* listDelegate = nullptr;
  ComboBoxItem::FrontComboBoxTextEditWidget* textEdit;
  ComboBoxItem::ComboBoxArrowButton* arrowButton;
  QPointer<QGraphicsProxyWidget> listProxy;
  QPointer<QGraphicsProxyWidget> textProxy;
  QPointer<QGraphicsProxyWidget> arrowProxy;
  AcroFormFieldMainViewComboBoxBackgroundItem* backgroundItem;
};

} // namespace Vyk
} // namespace Brevanteclor

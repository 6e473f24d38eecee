#pragma once
// The bar under the document tabs: page navigation (first, previous, the page
// field, the page count, next, last), the two view rotations, zoom out and in
// with the zoom box, the four page layouts and the search box. It holds no
// document state: the window binds it to the current tab's view (or none),
// and its buttons trigger the application's actions, which carry the
// shortcuts, so that every shortcut belongs to one action.
#include <QPointer>
#include <QWidget>

class QJsonObject;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Brevanteclor {
namespace Vyk {

class DocumentTabView;
class SearchBox;
class ZoomComboBox;

class FooterToolBar : public QWidget {
  Q_OBJECT
public:
  explicit FooterToolBar(QWidget* parent);
  // Null empties the bar and disables it.
  void SetMainDocView(DocumentTabView* view);
  DocumentTabView* GetMainDocView() const { return m_view; }
  // The buttons and fields by name, in root window pixels (tests click them).
  void DescribeControls(QJsonObject& controls) const;
  // Ctrl+F: the search box takes the focus.
  void FocusSearchBox();

public slots:
  void UpdatePageNumber();
  void UpdateViewModeButtons();

private slots:
  void OnPageFieldReturn();

private:
  QToolButton* AddActionButton(int actionId, const QString& text, const QString& name);
  QToolButton* AddLayoutButton(int viewMode, const QString& text, const QString& toolTip, const QString& name);

  QPointer<DocumentTabView> m_view;
  QList<QMetaObject::Connection> m_connections;
  QLineEdit* m_pageField;
  QLabel* m_pageCount;
  ZoomComboBox* m_zoom;
  SearchBox* m_search;
  QList<QToolButton*> m_layoutButtons;
  QList<QWidget*> m_controls;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The bar under the document tabs: page navigation (first, previous, the page
// field, the page count, next, last), the two view rotations, zoom out and in
// with the zoom box, the four page layouts and the search box. It holds no
// document state: the window binds it to the current tab's view (or none),
// and its buttons and shortcuts call that view.
#include "app/Widgets/UIThemedWidget.h"

#include <QPointer>
#include <QStatusBar>

class QButtonGroup;
class QHBoxLayout;
class QKeySequence;

namespace Brevanteclor {
namespace Vyk {

class ImageCaptionButton;
class MainDocView;
class MainWindow;
class SearchTextWidget;
class ThumbnailViewArea;
struct InteractionMode;

class FooterToolBar : public QStatusBar, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class Label;
  class PageCountLabel;
  class PageNoLineEdit;
  class ThemeButton;
  class Separator;
  class ZoomComboBox;

  // The window's shortcuts are the bar's to join; it is never owned here.
  FooterToolBar(MainWindow* mainWindow, QWidget* parent);
  // Drops every link to the view bound before; null empties the boxes.
  void SetMainDocView(MainDocView* view);
  // Mode 0 (no view) disables the controls and shows the continuous layout;
  // any other mode enables them unless the view is busy. The theme button
  // always works.
  void SetInteractionMode(const InteractionMode& mode);
  // The buttons take the pictures of the new theme.
  void SetUITheme(UITheme theme) override;

signals:
  // The theme button: the application switches to the other theme.
  void Theme();

public slots:
  // Checks the layout button of the bound view's layout, without its click.
  void UpdateViewModeButtons();

protected:
  // The theme's bar colour with a line along the top edge.
  void paintEvent(QPaintEvent* event) override;

private:
  void AddSeparator();
  // The strip of the window's thumbnails panel, or none.
  ThumbnailViewArea* GetThumbnailStrip() const;
  // An action of the window without text, only for its shortcut.
  QAction* AddWindowShortcut(const QKeySequence& shortcut);
  void ApplyEnabled();
  ImageCaptionButton* AddButton(const QString& image, const QString& toolTip, const QString& name);
  ImageCaptionButton* AddLayoutButton(int viewMode, const QString& image, const QString& toolTip,
                                      const QString& name);

  MainWindow* m_mainWindow;
  // The controls' row: the bar's own layout belongs to QStatusBar.
  QHBoxLayout* m_row;
  QPointer<MainDocView> m_view;
  UITheme m_theme;
  ThemeButton* m_themeButton = nullptr;
  QList<QMetaObject::Connection> m_connections;
  PageNoLineEdit* m_pageField;
  PageCountLabel* m_pageCount;
  ZoomComboBox* m_zoom;
  SearchTextWidget* m_search;
  // The window's shortcuts for a page back or on and the zoom steps, bound
  // to the view with it (none without a window).
  QAction* m_previousAction = nullptr;
  QAction* m_nextAction = nullptr;
  QAction* m_zoomInAction = nullptr;
  QAction* m_zoomOutAction = nullptr;
  ImageCaptionButton* m_first = nullptr;
  ImageCaptionButton* m_previous = nullptr;
  ImageCaptionButton* m_next = nullptr;
  ImageCaptionButton* m_last = nullptr;
  ImageCaptionButton* m_zoomIn = nullptr;
  ImageCaptionButton* m_zoomOut = nullptr;
  ImageCaptionButton* m_rotateCW = nullptr;
  ImageCaptionButton* m_rotateCCW = nullptr;
  QList<ImageCaptionButton*> m_buttons;
  QList<ImageCaptionButton*> m_layoutButtons;
  // What the interaction mode enables and disables, in that order.
  QList<QWidget*> m_modeControls;
  QButtonGroup* m_layoutGroup;
  bool m_enabled = false;
};

} // namespace Vyk
} // namespace Brevanteclor

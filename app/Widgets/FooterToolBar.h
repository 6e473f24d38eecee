#pragma once
// The bar under the document tabs: page navigation (first, previous, the page
// field, the page count, next, last), the two view rotations, zoom out and in
// with the zoom box, the four page layouts and the search box. It holds no
// document state: the window binds it to the current tab's view (or none),
// and its buttons and shortcuts call that view.
#include "app/Widgets/UIThemedWidget.h"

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
  void SetInteractionMode(InteractionMode mode);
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
  void ApplyEnabled(bool enabled);
  ImageCaptionButton* AddButton(const QString& image, const QString& toolTip, const QString& name);
  ImageCaptionButton* AddLayoutButton(int viewMode, const QString& image, const QString& toolTip,
                                      const QString& name);

  MainWindow* m_mainWindow;
  MainDocView* m_view = nullptr;
  // The first and last page have no action of the bar: their keys belong to
  // the window's menu actions, and a second action on a key leaves it dead.
  ImageCaptionButton* m_first = nullptr;
  ImageCaptionButton* m_previous = nullptr;
  // The window's shortcuts are bound to the view with their buttons (none
  // without a window).
  QAction* m_previousAction = nullptr;
  PageNoLineEdit* m_pageField = nullptr;
  Label* m_slash = nullptr;
  PageCountLabel* m_pageCount = nullptr;
  ImageCaptionButton* m_next = nullptr;
  QAction* m_nextAction = nullptr;
  ImageCaptionButton* m_last = nullptr;
  ImageCaptionButton* m_rotateCW = nullptr;
  ImageCaptionButton* m_rotateCCW = nullptr;
  ImageCaptionButton* m_zoomIn = nullptr;
  QAction* m_zoomInAction = nullptr;
  ImageCaptionButton* m_zoomOut = nullptr;
  QAction* m_zoomOutAction = nullptr;
  ZoomComboBox* m_zoom = nullptr;
  ImageCaptionButton* m_singlePage = nullptr;
  ImageCaptionButton* m_singlePageContinuous = nullptr;
  ImageCaptionButton* m_twoPage = nullptr;
  ImageCaptionButton* m_twoPageContinuous = nullptr;
  ThemeButton* m_themeButton = nullptr;
  SearchTextWidget* m_search = nullptr;

  // Built up while the row is made: the bar's own layout is QStatusBar's.
  QHBoxLayout* m_row = nullptr;
  // The theme the bar paints with, and its links to the bound view.
  UITheme m_theme;
  QList<QMetaObject::Connection> m_connections;
  // Every image button, the theme button too, for a theme switch.
  QList<ImageCaptionButton*> m_buttons;
  QButtonGroup* m_layoutGroup;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The base of the panels of the right dock: the panel's title and tab
// pictures, a scroll area whose content widget a panel fills, and a bottom
// row for buttons. The panel set lines every panel's scroll area up to one
// width, so the dock keeps its width whichever panel is in front.
#include "app/Common/UIHelpers.h"

#include <QWidget>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
struct InteractionMode;

class RightSidePanel : public QWidget {
  Q_OBJECT
public:
  class ScrollArea;
  class ScrollAreaWidget;
  class ToolButton;
  class ActionToolButton;

  // iconBasePath: the tab picture's path; its "-Pressed" look marks the
  // current tab and its "-Normal" look the others.
  RightSidePanel(const QString& title, const QString& iconBasePath, QWidget* parent,
                 Qt::WindowFlags flags = Qt::WindowFlags());

  QString GetTitle() const { return m_title; }
  QString GetSelectedIconPath() const { return m_selectedIconPath; }
  QString GetIconPath() const { return m_iconPath; }
  // Only a panel that is itself a themed widget runs this, from its theme hook.
  virtual void ApplyUITheme(UITheme theme);
  virtual void SetMainDocView(MainDocView* view) = 0;
  virtual void OnInteractionModeChanged(const InteractionMode& mode) = 0;

  int GetScrollAreaWidth() const;
  void SetScrollAreaWidth(int width);
  ScrollArea* GetScrollArea() const { return m_scrollArea; }
  ScrollAreaWidget* GetScrollAreaWidget() const { return m_scrollAreaWidget; }

protected:
  // Run once the content widget is filled: the scroll area takes the
  // content's width (room for its scroll bar added), with capHeight never
  // more than the content's height; left and right (either may be null) form
  // the bottom row.
  void FinishLayout(bool capHeight, QWidget* left = nullptr, QWidget* right = nullptr);
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* m_layout;
  ScrollArea* m_scrollArea;
  ScrollAreaWidget* m_scrollAreaWidget;
  QString m_title;
  QString m_selectedIconPath;
  QString m_iconPath;
};

} // namespace Vyk
} // namespace Brevanteclor

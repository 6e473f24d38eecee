#pragma once
// The thin upright line between groups of main-toolbar tools.
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QString>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::Separator : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit Separator(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  QString GetImagePath() const { return m_path; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The drawing for the state the line is in.
  QString ShownPath() const;
  QString m_path;
  QString m_disabledPath;
};

} // namespace Vyk
} // namespace Brevanteclor

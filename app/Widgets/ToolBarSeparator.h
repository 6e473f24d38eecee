#pragma once
// The thin upright line between groups of controls in the main toolbar and
// the footer: a themed drawing filling a fixed size.
#include "app/Widgets/UIThemedWidget.h"

#include <QString>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class ToolBarSeparator : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ToolBarSeparator(const QString& path, int width, int height, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  QString GetEnabledImagePath() const { return m_enabledPath; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The drawing for the state the line is in.
  QString ShownPath() const;
  QString m_path;
  QString m_enabledPath;
  QString m_disabledPath;
};

} // namespace Vyk
} // namespace Brevanteclor

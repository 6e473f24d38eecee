#pragma once
// The title of a document tab: the file name, after "*" while the document
// has unsaved changes.
#include "app/Widgets/MainTabBarTab.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class MainTabBar::Tab::TitleLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  TitleLabel(const QString& title, bool modified, QWidget* parent);
  void SetModified(bool modified);
  void SetText(const QString& text);
  QString GetTitle() const { return m_title; }
  bool IsModified() const { return m_modified; }
  void SetUITheme(UITheme theme) override;

private:
  QString m_title;
  bool m_modified = false;
};

} // namespace Vyk
} // namespace Brevanteclor

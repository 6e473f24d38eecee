#pragma once
// One row of the recent files: the file's name, its path as tool tip.
#include "app/Widgets/FilePathLinkLabel.h"
#include "app/Widgets/StartPageRecentFilesWidget.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::RecentFilesWidget::FileLabel : public FilePathLinkLabel,
                                                                                public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  FileLabel(const QString& path, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor

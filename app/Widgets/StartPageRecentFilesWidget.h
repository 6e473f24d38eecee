#pragma once
// The start page's ten rows of recently opened files, newest first; a click
// on a row asks to open its file.
#include "app/Widgets/FilePathLinkLabel.h"
#include "app/Widgets/StartPageCell.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QList>

namespace Brevanteclor {
namespace Vyk {

class ImageCaptionButton;

class StartPageWidget::ContentContainerWidget::RecentFilesWidget : public StartPageWidget::ContentContainerWidget::Cell {
  Q_OBJECT
public:
  class FileLabel;

  RecentFilesWidget(QWidget* parent);

signals:
  void OpenRecentFile(QString path);

private:
  void Fill();
  void ClearLabels();

  ImageCaptionButton* m_clear = nullptr;
  QList<FileLabel*> m_labels;
};

} // namespace Vyk
} // namespace Brevanteclor

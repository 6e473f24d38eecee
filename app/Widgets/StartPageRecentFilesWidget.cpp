/*
 * Keeps the file rows in step with the shared RecentFiles list. The constructor fills them once;
 * after that FileAdded rebuilds them through Fill, and Cleared blanks them in place through
 * ClearLabels. The clear button acts on the list alone, and the rows follow by signal.
 */
#include "app/Widgets/StartPageRecentFilesWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/Options/RecentFiles.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/StartPageRecentFilesFileLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {
const int kStartPageRecentRows = 10;
}

StartPageWidget::ContentContainerWidget::RecentFilesWidget::RecentFilesWidget(QWidget* parent)
    : Cell(250, tr("Recent Files"), parent) {
  setObjectName("RecentFiles");
  // Only the drawing ships: the bitmap asked for at the plain scale falls
  // back on it.
  m_clear =
      new ImageCaptionButton(QString(":/Images/Widgets/StartPage/RecentFilesList/Clear.%1").arg(GetImageFileSuffix()),
                             UIScaled(20), UIScaled(20), this);
  m_clear->setObjectName("ClearRecentFiles");
  m_clear->setToolTip(tr("Clear file list history"));
  m_clear->setFixedSize(UIScaled(20), UIScaled(20));
  connect(m_clear, &QPushButton::clicked, RecentFiles::Instance(), &RecentFiles::Clear);
  m_headerLayout->addWidget(m_clear);
  m_headerLayout->addStretch(1);
  m_mainLayout->addStretch(2);
  Fill();
  // With this widget as context object, both connections end when it is destroyed, so the lambdas
  // never run on a deleted widget.
  connect(RecentFiles::Instance(), &RecentFiles::FileAdded, this, [this]() { Fill(); });
  connect(RecentFiles::Instance(), &RecentFiles::Cleared, this, [this]() { ClearLabels(); });
}

void StartPageWidget::ContentContainerWidget::RecentFilesWidget::Fill() {
  // Deleting a label also takes it out of its layout. The list is emptied at once, so no dangling
  // pointer is left for ClearLabels.
  qDeleteAll(m_labels);
  m_labels.clear();
  const QStringList files = RecentFiles::Instance()->GetFiles();
  // The number of rows is fixed: with 3 files, rows 0 to 2 get a path and rows 3 to 9 an empty
  // one; with 12 files the last two are not shown.
  for (int row = 0; row < kStartPageRecentRows; ++row) {
    auto* label = new FileLabel(row < files.size() ? files[row] : QString(), this);
    label->setObjectName("RecentFile");
    m_contentLayout->addWidget(label);
    m_labels << label;
    if (row >= files.size())
      label->setCursor(Qt::ArrowCursor);
    label->setFocusPolicy(Qt::NoFocus);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The label sends nothing while it has no path.
    connect(label, &LinkLabel::Clicked, this, [this](QString path) { emit OpenRecentFile(path); });
  }
}

void StartPageWidget::ContentContainerWidget::RecentFilesWidget::ClearLabels() {
  for (FileLabel* label : m_labels) {
    label->SetFilePath(QString());
    label->setCursor(Qt::ArrowCursor);
  }
}

} // namespace Vyk
} // namespace Brevanteclor

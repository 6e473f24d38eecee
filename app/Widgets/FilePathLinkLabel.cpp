/*
 * Shows a file's name cut to the label's width; the whole path is kept in m_link, so showEvent can
 * fit the name again to the width the label has when shown.
 */
#include "app/Widgets/FilePathLinkLabel.h"

#include <QFileInfo>
#include <QFontMetrics>

namespace Brevanteclor {
namespace Vyk {

FilePathLinkLabel::FilePathLinkLabel(const QString& path, QWidget* parent) : LinkLabel(path, path, parent) {}

void FilePathLinkLabel::SetFilePath(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  setText(fontMetrics().elidedText(name, Qt::ElideMiddle, width()));
  m_link = path;
  setToolTip(path);
}

void FilePathLinkLabel::showEvent(QShowEvent* event) {
  LinkLabel::showEvent(event);
  SetFilePath(m_link);
}

} // namespace Vyk
} // namespace Brevanteclor

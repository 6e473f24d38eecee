#include "app/Annotations/FileAttachment/FileAttachmentAnnotationViewItem.h"

#include "app/Annotations/FileAttachment/FileAttachmentAnnotationPrediction.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocView.h"
#include "common/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

namespace Brevanteclor {
namespace Vyk {

namespace {

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

FileAttachmentAnnotationViewItem::FileAttachmentAnnotationViewItem(const FileAttachmentAnnotationPtr& attachment,
                                                                   QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(attachment, pageItem, parent), m_attachment(attachment) {
  AttachPrediction(new FileAttachmentAnnotationPrediction(attachment, this));
  // A page already turned when the icon is made.
  KeepUprightOnScreen();
}

QString FileAttachmentAnnotationViewItem::GetSafeFileName() const {
  return AttachmentsPanel::SafeFileName(m_attachment->GetFileName());
}

bool FileAttachmentAnnotationViewItem::IsLauncherName(const QString& name) {
  static const QStringList suffixes = {"desktop", "sh",  "bash", "exe",      "bat", "cmd", "com", "jar",
                                       "run",     "bin", "py",   "appimage", "pl",  "ps1", "vbs", "js"};
  return suffixes.contains(QFileInfo(name).suffix().toLower());
}

void FileAttachmentAnnotationViewItem::ShowError(const QString& message) const {
  VYK_LOG << message;
  QMessageBox::warning(GetView(), QObject::tr("Error"), message);
}

QString FileAttachmentAnnotationViewItem::OpenAttachedFile() {
  const QString name = GetSafeFileName();
  const QString question =
      tr("The attachment %1 will be opened by the desktop's application for it. Do you want to continue?").arg(name);
  if (QMessageBox::question(GetView(), tr("Question"), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) != QMessageBox::Yes)
    return QString();
  QString path;
  try {
    path = GetTempDirPath() + "~" + name;
    // The folder is ours alone: an older copy of this name is replaced.
    QFile::remove(path);
    m_attachment->ExportFile(path);
    QFile::setPermissions(path, kOwnerOnly);
  } catch (const KOB::Errors& errors) {
    // Nothing half written is left for the desktop to open.
    if (!path.isEmpty())
      QFile::remove(path);
    ShowError(ErrorsToQString(errors));
    return QString();
  }
  if (IsLauncherName(name)) {
    ShowError(tr("The attachment %1 was saved as %2 but is not opened: files of this kind can run programs.")
                  .arg(name, path));
    return QString();
  }
  if (!DesktopLauncher::OpenLocalFile(path))
    return QString();
  return path;
}

QString FileAttachmentAnnotationViewItem::SaveAttachedFileAs() {
  const QString proposed = GetSafeFileName();
  const QString target = FileDialogHelper::GetSaveFileName(GetView(), proposed, tr("All Files (*.*)"), nullptr);
  if (target.isEmpty())
    return QString();
  // A fresh file beside the target, then one rename: an older file of that
  // name stays whole until the new one is complete.
  const QFileInfo info(target);
  QString fresh;
  for (int attempt = 0; attempt < 16 && fresh.isEmpty(); ++attempt) {
    const QString candidate = info.absolutePath() + "/." + info.fileName() +
                              QString(".tovi-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    if (!QFileInfo::exists(candidate))
      fresh = candidate;
  }
  try {
    if (fresh.isEmpty())
      throw KOB::Errors(GetErrorName(ERR_FILE_CREATE), __PRETTY_FUNCTION__, __LINE__, target.toStdWString());
    m_attachment->ExportFile(fresh);
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
      throw KOB::Errors(GetErrorName(ERR_FILE_SAVE), __PRETTY_FUNCTION__, __LINE__, target.toStdWString());
  } catch (const KOB::Errors& errors) {
    if (!fresh.isEmpty())
      QFile::remove(fresh);
    ShowError(ErrorsToQString(errors));
    return QString();
  }
  return target;
}

QString FileAttachmentAnnotationViewItem::ToolTipText(const QString& content) {
  return content + "\n" +
         tr("To \"Open\" press \"Alt\" and click Left Mouse Button. To \"Save As..\" press \"Alt + Shift\" and "
            "click Left Mouse Button.");
}

void FileAttachmentAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  PaintFrame(painter);
}

QRectF FileAttachmentAnnotationViewItem::boundingRect() const {
  const qreal m = GetMargin();
  return rect.adjusted(-m, -m, m, m);
}

void FileAttachmentAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
  // Opening and saving are offered only where a click would not place or
  // select text instead; with any other tool the icon shows nothing.
  const int mode = GetInteractionMode().mode;
  if (mode != 1 && mode != 2)
    return;
  setCursor(Qt::PointingHandCursor);
  AnnotationToolTipData data;
  try {
    data.title = m_annotation->GetTitle();
    data.modificationDate = m_annotation->GetModificationDate();
    data.content = ToolTipText(m_annotation->GetAnnotationContent());
    data.reviewState = m_annotation->GetReviewState();
    data.markedState = m_annotation->GetMarkedState();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  if (data.content.isEmpty())
    data.content = ToolTipText(QString());
  emit ShowAnnotationToolTip(data, this);
  m_state = Hovered;
  update();
}

void FileAttachmentAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(Qt::ArrowCursor);
  MarkupAnnotationViewItem::hoverLeaveEvent(event);
}

QPointF FileAttachmentAnnotationViewItem::PreviewTopLeft() const {
  // The outline's rectangle, without the room its pen takes beyond it.
  const AnnotationViewPrediciton* preview = GetPrediction();
  return mapToParent(preview->mapToParent(preview->GetOutline().boundingRect().topLeft()));
}

void FileAttachmentAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && GetPrediction()) {
    m_previewShift = QPointF();
    m_dragStart = PreviewTopLeft();
    if (IsSelected())
      setCursor(Qt::SizeAllCursor);
  }
  AnnotationViewItem::mousePressEvent(event);
}

void FileAttachmentAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // Only a chosen icon is dragged, so a click that slips does not move it.
  AnnotationViewPrediciton* preview = GetPrediction();
  if (!IsSelected() || event->buttons() != Qt::LeftButton || !preview || !GetPageItem())
    return;
  DragIconPreview(event, preview, m_previewShift);
}

void FileAttachmentAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  AnnotationViewPrediciton* preview = GetPrediction();
  if (preview)
    preview->SetVisible(false);
  bool moved = false;
  QPointF offset;
  if (preview && IsSelected() && event->button() == Qt::LeftButton) {
    const QPointF current = PreviewTopLeft();
    moved = QLineF(m_dragStart, current).length() >= 1.0;
    offset = (current - m_dragStart) / BasicPageItem::GetPixelsPerPoint();
  }
  // The drag's transform goes too, not only the rectangle: placing the item
  // lays the preview on its new rectangle as it is, so a transform kept
  // would carry the outline, and the page-edge stop of the next drag, off
  // the icon.
  if (preview)
    preview->Rest();
  m_previewShift = QPointF();
  if (moved) {
    preview->SetBoundingRect(preview->mapRectFromParent(rect));
    EmitMoveOperation(OffsetAUS(offset.x(), offset.y()));
  }
  setCursor(Qt::ArrowCursor);
  if (event->modifiers() & Qt::AltModifier) {
    // The question or dialog may outlive the item (the document closed
    // under it); then nothing of it is touched again.
    QPointer<FileAttachmentAnnotationViewItem> alive(this);
    if (event->modifiers() & Qt::ShiftModifier)
      SaveAttachedFileAs();
    else
      OpenAttachedFile();
    if (!alive)
      return;
  }
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor

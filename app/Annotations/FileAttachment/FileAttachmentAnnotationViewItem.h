#pragma once
// The on-page icon of a file attachment. Alt + click opens the embedded file
// with the desktop's application after the user agreed (written under a safe
// name into the program's private temporary folder, readable by the user
// alone, never opened after a failed write nor when its kind could run a
// program); Alt + Shift + click saves it under a chosen name, replacing the
// target only once the new file is whole. Any left click, with Alt too, is
// also a click on the item (it selects it); a selected icon is moved by
// dragging it with the left button alone, its outline stopping at the
// page's edges.
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class FileAttachmentAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  FileAttachmentAnnotationViewItem(const FileAttachmentAnnotationPtr& attachment, QGraphicsItem* pageItem,
                                   QGraphicsItem* parent);

  // The picture of the pointer's state fills the item's rectangle (the
  // library draws the icon into the annotation's Rect), then the frame.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The rectangle and the band around it that still hits.
  QRectF boundingRect() const override;

  // Returns the path written (empty when nothing was opened).
  QString OpenAttachedFile();
  // Returns the path saved (empty when nothing was saved).
  QString SaveAttachedFileAs();

public slots:
  void SetBorderRect(const RectAUS& rect) override { MarkupAnnotationViewItem::SetBorderRect(rect); }
  // The icon keeps upright on screen while the view turns the page.
  void UpdateTotalRotation() override { KeepUprightOnScreen(); }

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // The file's name as written: the document's suggestion reduced to plain
  // characters without folders.
  QString GetSafeFileName() const;
  // Whether a file of this name could start a program when opened.
  static bool IsLauncherName(const QString& name);
  // The tool tip's text: the contents and how to open or save the file.
  static QString ToolTipText(const QString& content);
  void ShowError(const QString& message) const;
  // The preview's top-left corner, in page-item pixels.
  QPointF PreviewTopLeft() const;

  FileAttachmentAnnotationPtr m_attachment;
  // Where the preview's top-left corner was at the last left press, in
  // page-item pixels.
  QPointF m_dragStart;
  // Where the drag has carried the preview so far, in page-item pixels.
  QPointF m_previewShift;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The on-page item of a link: the pointing hand over it, a tool tip naming
// where it leads, and Alt + click follows it (a page of this document at
// once; anything that leaves the program only after the user agreed, through
// the one hand-over point). A plain click selects it as any item.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/Link/LinkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LinkAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  LinkAnnotationViewItem(const LinkAnnotationPtr& link, QGraphicsItem* pageItem, QGraphicsItem* parent);

  // Follows the link with the view's go-to and the standard questions.
  void FollowLink();
  // Follows the link through host (the tests give their own).
  void FollowLink(const PDFAction::Host& host);
  // The picture of the pointer's state fills the item's rectangle, then the
  // frame.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // Reads where the link leads once, with its pictures: hovering and
  // following use what was read and take no library lock.
  void RenderBackgroundImages() override;

public slots:
  // The base's placing; an outline preview attached to the link is laid on
  // the new rectangle.
  void SetBorderRect(const Brevanteclor::Vyk::RectAUS& rect) override;

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // The host FollowLink() uses: pages of the view, questions over it.
  PDFAction::Host GetDefaultHost() const;
  void ReadTarget();

  LinkAnnotationPtr m_link;
  bool m_targetRead = false;
  std::vector<PDFAction::Step> m_steps;
  quint32 m_destinationPage = 0;
  bool m_remote = false;
  QString m_content;
  QString m_title;
  QString m_date;
};

} // namespace Vyk
} // namespace Brevanteclor

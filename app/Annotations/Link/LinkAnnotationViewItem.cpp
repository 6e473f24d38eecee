/*
 * Shows a link on the page and follows it on Alt + left click. ReadTarget copies the link's steps,
 * page and texts into the item; hovering builds the tool tip from that copy, and FollowLink
 * decides from it. FollowLink puts a range check around the host's page callbacks, then runs the
 * action steps or, when there are none, goes to the destination.
 */
#include "app/Annotations/Link/LinkAnnotationViewItem.h"

#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/ViewDestination.h"

#include "app/Views/MainDocView.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

#include <QFileInfo>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

LinkAnnotationViewItem::LinkAnnotationViewItem(const LinkAnnotationPtr& link, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(link, pageItem, parent), m_link(link) {}

void LinkAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
  setCursor(Qt::PointingHandCursor);
  const bool deleting = IsDeleteToolChosen();
  if (deleting)
    deleteHovered = true;
  // Every link shows where it leads, with or without text of its own.
  if (!m_targetRead)
    ReadTarget();
  AnnotationToolTipData data;
  data.title = m_title;
  data.modificationDate = m_date;
  data.content = LinkAnnotation::ToolTipText(m_steps, m_destinationPage, m_remote, m_content, !deleting);
  // The states are read now, not with the target: a state reply set from
  // the comments list leaves the link's pictures as they are.
  try {
    // If this read throws, neither state is filled in; if only the next one does, the review state
    // is kept. The tool tip is shown either way.
    data.reviewState = m_link->GetReviewState();
    data.markedState = m_link->GetMarkedState();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  emit ShowAnnotationToolTip(data, this);
  m_state = Hovered;
  update();
}

void LinkAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::hoverLeaveEvent(event);
}

void LinkAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  if (event->modifiers() & Qt::AltModifier) {
    // The down appearance only: following neither selects nor activates.
    m_state = Pressed;
    update();
    return;
  }
  m_state = Normal;
  update();
  AnnotationViewItem::mousePressEvent(event);
}

void LinkAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  m_state = Normal;
  update();
  // The modifier counts at release: Alt pressed after the button went down still follows the link,
  // while a release without Alt goes to the base handler.
  if ((event->modifiers() & Qt::AltModifier) && !IsDeleteToolChosen()) {
    FollowLink();
    return;
  }
  AnnotationViewItem::mouseReleaseEvent(event);
}

PDFAction::Host LinkAnnotationViewItem::GetDefaultHost() const {
  MainDocView* view = GetView();
  // The view's own hand-over: its pages, its questions, another PDF file in
  // a tab of ours.
  PDFAction::Host host = view ? view->GetActionExecuter()->GetHost() : PDFAction::Host();
  host.dialogParent = view;
  return host;
}

void LinkAnnotationViewItem::ReadTarget() {
  m_steps = m_link->GetActionSteps();
  m_remote = false;
  // The steps must be read first, since a destination counts only when there are none. With steps
  // GetDestinationPage is not called, so m_remote needs the reset above.
  m_destinationPage = m_steps.empty() ? m_link->GetDestinationPage(&m_remote) : 0;
  m_content = m_link->GetAnnotationContent();
  m_title = m_link->GetTitle();
  m_date = m_link->GetModificationDate();
  // Set last: if the first reading throws, the target still counts as unread and the next hover or
  // follow tries again.
  m_targetRead = true;
}

void LinkAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QImage& image = backgroundImages[m_state];
  // The picture is scaled from its own pixel size to the rectangle; position and size are rounded
  // separately, so x 10.4 and width 20.3 give 10 and 20.
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  PaintFrame(painter);
}

void LinkAnnotationViewItem::SetBorderRect(const RectAUS& border) {
  AnnotationViewItem::SetBorderRect(border);
  if (prediction)
    prediction->SetBoundingRect(mapRectToItem(prediction, GetRect()));
}

void LinkAnnotationViewItem::RenderBackgroundImages() {
  // Not guarded by m_targetRead, so new pictures come with a freshly read target.
  ReadTarget();
  AnnotationViewItem::RenderBackgroundImages();
}

void LinkAnnotationViewItem::FollowLink() { FollowLink(GetDefaultHost()); }

void LinkAnnotationViewItem::FollowLink(const PDFAction::Host& host) {
  // A page the view does not show leaves the view where it is.
  MainDocView* view = GetView();
  // A negative count would become a huge unsigned number and let every page through, hence the
  // floor of 0. Without a view the count is 0 and no page passes.
  const quint32 pageCount = view ? static_cast<quint32>(std::max(0, view->GetPageItemsCount())) : 0;
  PDFAction::Host bounded = host;
  bounded.goToPage = [host, pageCount](quint32 page) {
    if (page < 1 || page > pageCount)
      return;
    if (host.goToPage)
      host.goToPage(page);
  };
  // Stays empty when the host has none, so that the last step below falls back to goToPage.
  if (host.goToDestination)
    bounded.goToDestination = [host, pageCount](const ViewDestination& destination) {
      if (destination.pageNo < 1 || destination.pageNo > pageCount)
        return;
      host.goToDestination(destination);
    };
  if (!m_targetRead)
    ReadTarget();
  const std::vector<PDFAction::Step>& steps = m_steps;
  if (!steps.empty()) {
    // Other files are looked for beside this document (the steps' own).
    if (view)
      view->GetActionExecuter()->Execute(steps, bounded);
    else
      PDFAction::Run(steps, bounded);
    return;
  }
  if (m_remote || m_destinationPage == 0)
    return;
  ViewDestination destination;
  // The full destination is used only if it names the page already read: with m_destinationPage 3
  // and a destination now on page 5, the link goes to page 3 by number alone.
  if (bounded.goToDestination && m_link->GetViewDestination(destination) && destination.pageNo == m_destinationPage)
    bounded.goToDestination(destination);
  else
    bounded.goToPage(m_destinationPage);
}

} // namespace Vyk
} // namespace Brevanteclor

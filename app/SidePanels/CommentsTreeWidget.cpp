#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/Common/DebugMessages.h"

#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/SidePanels/CommentsTreeWidgetScrollArea.h"
#include "app/SidePanels/CommentsTreeWidgetScrollAreaWidget.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/PdfDocument.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

CommentsTreeWidget::CommentsTreeWidget(bool populate, PdfDocument* document, QWidget* parent)
    : QWidget(parent), m_document(document), m_treeLayout(nullptr), m_scroll(new ScrollArea(this)),
      m_content(new ScrollAreaWidget(nullptr)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_scroll);
  m_treeLayout = new QVBoxLayout(m_content);
  m_treeLayout->setContentsMargins(0, 0, 0, 0);
  m_treeLayout->setSpacing(10);
  m_scroll->setWidget(m_content);
  if (!populate || !document)
    return;
  m_unpopulated = false;
  QSet<QString> watermarks;
  const quint32 pages = document->GetPageCount();
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    const PdfPagePtr page = document->GetPdfPage(pageNo);
    if (!page)
      continue;
    // Links and pop-ups get no card: a page of links alone (thousands in a
    // long document) is not built for the list.
    if (page->ListsOnlyLinksAndPopUps())
      continue;
    QVector<AnnotationPtr> roots;
    try {
      roots = *page->GetAnnotations(nullptr);
    } catch (...) {
      continue;
    }
    for (const AnnotationPtr& annotation : roots) {
      const int type = annotation->GetType();
      if (type == ANNOTATION_LINK || type == ANNOTATION_POPUP)
        continue;
      if (type == ANNOTATION_WATERMARK) {
        // One card per watermark group, which shares one name across pages.
        const QString name = annotation->GetName();
        if (watermarks.contains(name))
          continue;
        watermarks.insert(name);
      }
      AddRootCommentsBranchWidget(annotation);
    }
  }
  m_treeLayout->addStretch();
}

CommentsTreeWidget::~CommentsTreeWidget() {
  // A card being typed into hands its text over as it loses the focus. Let it
  // lose it now, while this tree still forwards the request: from QWidget's
  // destructor the request would reach a tree that is no longer one.
  QWidget* focused = QApplication::focusWidget();
  if (focused && isAncestorOf(focused))
    focused->clearFocus();
}

CommentsBranchWidget* CommentsTreeWidget::AddRootCommentsBranchWidget(AnnotationPtr annotation) {
  if (!annotation)
    return nullptr;
  auto* branch = new CommentsBranchWidget(annotation, m_content, true);
  m_treeLayout->addWidget(branch);
  m_branches.append(branch);
  m_rootAnnotations.append(annotation);
  ConnectBranch(branch, true);
  return branch;
}

void CommentsTreeWidget::DeleteRootCommentsBranchWidget(CommentsBranchWidget* branch) {
  if (!branch)
    return;
  if (m_current && (m_current == branch->GetCard() || branch->FindCard(m_current->GetAnnotation())))
    m_current = nullptr;
  m_branches.removeAll(branch);
  m_treeLayout->removeWidget(branch);
  // Deleted later: the card's own delete request may still be on the stack.
  branch->hide();
  branch->deleteLater();
}

void CommentsTreeWidget::ConnectBranch(CommentsBranchWidget* branch, bool scrollChain) {
  connect(branch, &CommentsBranchWidget::AddReplyRequested, this, &CommentsTreeWidget::AddReplyRequested);
  connect(branch, &CommentsBranchWidget::DeleteReplyRequested, this, &CommentsTreeWidget::DeleteReplyRequested);
  connect(branch, &CommentsBranchWidget::AnnotationSelectionRequest, this,
          &CommentsTreeWidget::AnnotationSelectionRequest);
  connect(branch, &CommentsBranchWidget::AnnotationCommentChangeRequested, this,
          &CommentsTreeWidget::AnnotationCommentChangeRequested);
  connect(branch, &CommentsBranchWidget::MarkStateSetRequest, this, &CommentsTreeWidget::MarkStateSetRequest);
  connect(branch, &CommentsBranchWidget::ReviewStateSetRequest, this, &CommentsTreeWidget::ReviewStateSetRequest);
  connect(branch, &CommentsBranchWidget::DeleteRootAnnotationRequest, this,
          &CommentsTreeWidget::OnRootAnnotationDeleteRequested);
  if (!scrollChain)
    return;
  connect(branch, &CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAdded, this,
          &CommentsTreeWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot);
  connect(branch, &CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisible, this,
          &CommentsTreeWidget::MakeSureCommentsHorizontalEdgeVisible);
}

QScrollArea* CommentsTreeWidget::GetScrollArea() const { return m_scroll; }

void CommentsTreeWidget::SettleLayouts() {
  // Each pass settles one level: a card's layout resizes its branch, whose
  // layout then asks again, up to the list's content widget.
  for (int pass = 0; pass < 6; ++pass)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void CommentsTreeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 7));
}

void CommentsTreeWidget::MakeSureCommentsHorizontalEdgeVisible(QPoint point) {
  VYK_DEBUG << "-----------------------------CommentsTreeWidget::MakeSureCommentsHorizontalEdgeVisible";
  VYK_DEBUG << "POSITION: " << point;
  SettleLayouts();
  m_scroll->ensureVisible(point.x(), point.y(), 50, 50);
}

void CommentsTreeWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot(QPoint point) {
  // The card grew by a line but the layout has not caught up yet: the extra
  // room lets the list scroll to the new edge now.
  QScrollBar* bar = m_scroll->verticalScrollBar();
  bar->setMaximum(bar->maximum() + 10);
  // A line taller than that extra room would still leave the edge below the
  // list: the grown card's layouts are settled first, down to the list's own.
  SettleLayouts();
  m_scroll->ensureVisible(point.x(), point.y(), 50, 50);
}

void CommentsTreeWidget::ConnectToController(AnnotationController* c) {
  connect(c, &AnnotationController::PDFRootAnnotationAdded, this, &CommentsTreeWidget::OnRootAnnotationAdded);
  connect(c, &AnnotationController::PDFRootAnnotationRemoved, this, &CommentsTreeWidget::OnRootAnnotationRemoved);
  connect(c, &AnnotationController::PDFAnnotationReplyAdded, this, &CommentsTreeWidget::OnAnnotationReplyAdded);
  connect(c, &AnnotationController::PDFAnnotationReplyRemoved, this, &CommentsTreeWidget::OnAnnotationReplyRemoved);
  connect(c, &AnnotationController::PDFAnnotationCommentChanged, this, &CommentsTreeWidget::OnAnnotationCommentChanged);
  connect(c, &AnnotationController::PDFAnnotationReviewStateSet, this, &CommentsTreeWidget::OnAnnotationStateSet);
  connect(c, &AnnotationController::PDFAnnotationMarkedStateSet, this, &CommentsTreeWidget::OnAnnotationMarkedStateSet);
  connect(c, &AnnotationController::CurrentAnnotationChanged, this,
          qOverload<AnnotationPtr>(&CommentsTreeWidget::OnCurrentAnnotationChanged));
  connect(this, &CommentsTreeWidget::AddReplyRequested, c, &AnnotationController::OnPDFAnnotationAddReplyRequested);
  connect(this, &CommentsTreeWidget::DeleteReplyRequested, c,
          &AnnotationController::OnPDFAnnotationDeleteReplyRequested);
  connect(this, &CommentsTreeWidget::DeleteRootAnnotationRequest, c,
          qOverload<AnnotationPtr, int>(&AnnotationController::OnPDFAnnotationDeleteRootRequested));
  connect(this, &CommentsTreeWidget::AnnotationCommentChangeRequested, c,
          &AnnotationController::OnPDFAnnotationCommentChangeRequested);
  connect(this, &CommentsTreeWidget::AnnotationSelectionRequest, c,
          qOverload<AnnotationPtr>(&AnnotationController::SelectParticularAnnotation));
  connect(this, &CommentsTreeWidget::MarkStateSetRequest, c,
          &AnnotationController::OnPDFAnnotationMarkSetStateRequested);
  connect(this, &CommentsTreeWidget::ReviewStateSetRequest, c,
          &AnnotationController::OnPDFAnnotationReviewSetStateRequested);
}

CommentWidget* CommentsTreeWidget::FindCommentWidget(const AnnotationPtr& annotation) const {
  if (!annotation)
    return nullptr;
  for (CommentsBranchWidget* branch : m_branches)
    if (CommentWidget* card = branch->FindCard(annotation))
      return card;
  return nullptr;
}

CommentsBranchWidget* CommentsTreeWidget::BranchOf(CommentWidget* card) const {
  return card ? qobject_cast<CommentsBranchWidget*>(card->parentWidget()) : nullptr;
}

void CommentsTreeWidget::SetCurrentCard(CommentWidget* card) {
  if (CommentsBranchWidget* old = BranchOf(m_current))
    old->SetHighlight(false);
  m_current = card;
  CommentsBranchWidget* branch = BranchOf(card);
  if (!branch)
    return;
  branch->SetHighlight(true);
  // Laid out first: a card just added has no place yet. Layout work may
  // still reach code that makes another card current or takes this one away.
  const QPointer<CommentWidget> guard(card);
  SettleLayouts();
  if (!guard || m_current != card)
    return;
  // A card taller than the list could not be shown whole: its top is.
  if (card->height() > m_scroll->viewport()->height())
    card->MakeSureCommentsHorizontalEgdeIsVisibleSlot(CommentWidget::TopEdge);
  else
    m_scroll->ensureWidgetVisible(card, 50, 50);
}

void CommentsTreeWidget::OnCurrentAnnotationChanged(CommentWidget* card) { SetCurrentCard(card); }

void CommentsTreeWidget::OnCurrentAnnotationChanged(AnnotationPtr annotation) {
  SetCurrentCard(FindCommentWidget(annotation));
}

CommentsBranchWidget* CommentsTreeWidget::InsertRootAnnotation(AnnotationPtr annotation, int index) {
  if (index < -1 || !annotation)
    return nullptr;
  // An index from an earlier deletion may no longer fit: clamp it.
  if (index > m_branches.size())
    index = m_branches.size();
  auto* branch = new CommentsBranchWidget(annotation, m_content, true);
  if (index == -1) {
    const int count = m_treeLayout->count();
    m_treeLayout->insertWidget(m_unpopulated || count == 0 ? count : count - 1, branch);
    m_branches.append(branch);
  } else {
    m_treeLayout->insertWidget(index, branch);
    m_branches.insert(index, branch);
  }
  ConnectBranch(branch, false);
  return branch;
}

void CommentsTreeWidget::OnRootAnnotationAdded(AnnotationPtr annotation, int index) {
  if (!annotation || annotation->GetType() == ANNOTATION_LINK)
    return;
  if (CommentsBranchWidget* branch = InsertRootAnnotation(annotation, index)) {
    m_rootAnnotations.append(annotation);
    SetCurrentCard(branch->GetCard());
  }
}

void CommentsTreeWidget::OnRootAnnotationRemoved(AnnotationPtr annotation) {
  if (annotation)
    for (CommentsBranchWidget* branch : m_branches)
      if (branch->GetCard() && *branch->GetCard()->GetAnnotation() == *annotation) {
        // The model the card was made with, when the report brings another
        // model of the same annotation.
        const AnnotationPtr shown = branch->GetCard()->GetAnnotation();
        DeleteRootCommentsBranchWidget(branch);
        for (int i = m_rootAnnotations.size() - 1; i >= 0; --i)
          if (m_rootAnnotations[i] == annotation || m_rootAnnotations[i] == shown) {
            m_rootAnnotations.removeAt(i);
            break;
          }
        break;
      }
  SetCurrentCard(nullptr);
}

void CommentsTreeWidget::OnRootAnnotationDeleteRequested(AnnotationPtr annotation, CommentsBranchWidget* branch) {
  const int index = m_branches.indexOf(branch);
  if (index >= 0)
    emit DeleteRootAnnotationRequest(annotation, index);
}

void CommentsTreeWidget::OnAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index) {
  CommentsBranchWidget* branch = BranchOf(FindCommentWidget(parent));
  if (!branch)
    return;
  SetCurrentCard(branch->AddReplyWidget(reply, index));
}

void CommentsTreeWidget::OnAnnotationReplyRemoved(AnnotationPtr reply) {
  CommentWidget* card = FindCommentWidget(reply);
  CommentsBranchWidget* branch = BranchOf(card);
  if (!branch)
    return;
  SetCurrentCard(nullptr);
  // A reply's card heads its own branch, so the whole branch goes, nested
  // replies included; a card further down the children goes alone.
  const QVector<QWidget*> children = branch->GetChildren();
  if (children.isEmpty() || children.first() == card) {
    if (CommentsBranchWidget* parent = qobject_cast<CommentsBranchWidget*>(branch->parentWidget()))
      parent->DeleteAnnotationCommentBranch(branch);
  } else {
    branch->DeleteAnnotationComment(card);
  }
}

void CommentsTreeWidget::OnAnnotationCommentChanged(AnnotationPtr annotation) { UpdateAnnotationComment(annotation); }

void CommentsTreeWidget::UpdateAnnotationComment(AnnotationPtr annotation) {
  CommentWidget* card = FindCommentWidget(annotation);
  if (!card)
    return;
  card->SetText(annotation->GetAnnotationContent());
  m_scroll->ensureWidgetVisible(card, 50, 50);
  // The changed card alone is lit, not its whole thread.
  if (m_current)
    m_current->Deselect();
  m_current = card;
  card->Select();
}

void CommentsTreeWidget::OnAnnotationStateSet(AnnotationPtr annotation) {
  if (CommentWidget* card = FindCommentWidget(annotation))
    card->SetReviewState(annotation->GetReviewState());
}

void CommentsTreeWidget::OnAnnotationMarkedStateSet(AnnotationPtr annotation) {
  if (CommentWidget* card = FindCommentWidget(annotation))
    card->SetMarkedState(annotation->GetMarkedState());
}

} // namespace Vyk
} // namespace Brevanteclor

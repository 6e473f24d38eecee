#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/Common/DebugMessages.h"

#include "app/Annotations/AnnotationTypes.h"
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/Annotation.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {

// Sticky-note replies that are neither hidden nor kept from view get cards.
bool IsShownReply(const AnnotationPtr& reply) {
  return reply->GetType() == ANNOTATION_STICKY_NOTE && !reply->GetFlag(ANNOTATION_FLAG_HIDDEN) &&
         !reply->GetFlag(ANNOTATION_FLAG_NO_VIEW);
}

} // namespace

CommentsBranchWidget::CommentsBranchWidget(const AnnotationPtr& annotation, QWidget* parent, bool isRoot, int depth)
    : QWidget(parent), m_annotation(annotation), m_root(isRoot), m_depth(depth), m_layout(new QVBoxLayout(this)),
      m_card(new CommentWidget(annotation, this, isRoot)) {
  m_layout->setSpacing(1);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->addWidget(m_card);
  connect(m_card, &CommentWidget::AddReplyRequested, this, &CommentsBranchWidget::AddReplyRequested);
  connect(m_card, &CommentWidget::AnnotationCommentChangeRequested, this,
          &CommentsBranchWidget::AnnotationCommentChangeRequested);
  if (isRoot)
    connect(m_card, &CommentWidget::AnnotationSelectionRequest, this,
            &CommentsBranchWidget::AnnotationSelectionRequest);
  connect(m_card, &CommentWidget::MarkStateSetRequest, this, &CommentsBranchWidget::MarkStateSetRequest);
  connect(m_card, &CommentWidget::ReviewStateSetRequest, this, &CommentsBranchWidget::ReviewStateSetRequest);
  connect(m_card, &CommentWidget::DeleteReplyRequested, this,
          &CommentsBranchWidget::OnDeleteAnnotationCommentRequested);
  connect(m_card, &CommentWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAdded, this,
          &CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot);
  connect(m_card, &CommentWidget::MakeSureCommentsHorizontalEdgeVisible, this,
          &CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisibleSlot);
  if (m_depth >= kMaxDepth)
    return;
  std::vector<AnnotationPtr> replies;
  annotation->GetReplies(replies);
  if (replies.empty())
    return;
  EnsureRepliesLayout();
  m_replies->setSpacing(1);
  for (const AnnotationPtr& reply : replies)
    if (IsShownReply(reply)) {
      CommentsBranchWidget* branch = MakeReplyBranch(reply, true);
      m_replies->addWidget(branch);
      m_branches.append(branch);
    }
}

CommentsBranchWidget::~CommentsBranchWidget() {}

void CommentsBranchWidget::EnsureRepliesLayout() {
  if (m_replies)
    return;
  auto* row = new QHBoxLayout;
  // Replies stand 20 to the right of their parent card. The row puts no
  // spacing next to a spacing item, so the leading item carries all of it.
  row->setSpacing(UIScaled(10));
  row->addSpacing(UIScaled(20));
  m_replies = new QVBoxLayout;
  m_replies->setSpacing(UIScaled(10));
  m_replies->setContentsMargins(0, 0, 0, 0);
  row->addLayout(m_replies);
  m_layout->addLayout(row);
}

CommentsBranchWidget* CommentsBranchWidget::MakeReplyBranch(const AnnotationPtr& reply, bool scrollChain) {
  auto* branch = new CommentsBranchWidget(reply, this, false, m_depth + 1);
  connect(branch, &CommentsBranchWidget::AddReplyRequested, this, &CommentsBranchWidget::AddReplyRequested);
  connect(branch, &CommentsBranchWidget::DeleteReplyRequested, this, &CommentsBranchWidget::DeleteReplyRequested);
  connect(branch, &CommentsBranchWidget::AnnotationCommentChangeRequested, this,
          &CommentsBranchWidget::AnnotationCommentChangeRequested);
  connect(branch, &CommentsBranchWidget::MarkStateSetRequest, this, &CommentsBranchWidget::MarkStateSetRequest);
  connect(branch, &CommentsBranchWidget::ReviewStateSetRequest, this, &CommentsBranchWidget::ReviewStateSetRequest);
  if (!scrollChain)
    return branch;
  connect(branch, &CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAdded, this,
          &CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot);
  connect(branch, &CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisible, this,
          &CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisibleSlot);
  return branch;
}

void CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot(QPoint point) {
  VYK_DEBUG << "CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot";
  emit MakeSureBottomCommentEdgeVisibleOnNewLineAdded(mapToParent(point));
}

void CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisibleSlot(QPoint point) {
  emit MakeSureCommentsHorizontalEdgeVisible(mapToParent(point));
}

void CommentsBranchWidget::SetUITheme(UITheme) { update(); }

void CommentsBranchWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 7));
}

void CommentsBranchWidget::Expand() {
  for (CommentsBranchWidget* branch : m_branches)
    branch->show();
}

void CommentsBranchWidget::Collapse() {
  for (CommentsBranchWidget* branch : m_branches)
    branch->hide();
}

QVector<CommentsBranchWidget*> CommentsBranchWidget::GetReplyBranches() const {
  QVector<CommentsBranchWidget*> ordered;
  if (!m_replies)
    return ordered;
  for (int i = 0; i < m_replies->count(); ++i)
    if (auto* branch = qobject_cast<CommentsBranchWidget*>(m_replies->itemAt(i)->widget()))
      ordered.append(branch);
  return ordered;
}

QVector<QWidget*> CommentsBranchWidget::GetChildren() const {
  QVector<QWidget*> children;
  if (m_card)
    children.append(m_card);
  for (CommentsBranchWidget* branch : m_branches)
    children.append(branch);
  return children;
}

CommentWidget* CommentsBranchWidget::FindCard(const AnnotationPtr& annotation) {
  if (!annotation)
    return nullptr;
  if (m_card && *m_card->GetAnnotation() == *annotation)
    return m_card;
  for (CommentsBranchWidget* branch : m_branches)
    if (CommentWidget* card = branch->FindCard(annotation))
      return card;
  return nullptr;
}

void CommentsBranchWidget::SetHighlight(bool on) {
  if (m_card)
    on ? m_card->Select() : m_card->Deselect();
  for (CommentsBranchWidget* branch : m_branches)
    branch->SetHighlight(on);
}

CommentWidget* CommentsBranchWidget::AddReplyWidget(AnnotationPtr reply, int index) {
  VYK_DEBUG << "CommentsBranchWidget::AddReplyWidget";
  CommentsBranchWidget* branch = MakeReplyBranch(reply, false);
  EnsureRepliesLayout();
  if (index < 0 || index > m_replies->count())
    m_replies->addWidget(branch);
  else
    m_replies->insertWidget(index, branch);
  m_branches.append(branch);
  return branch->GetCard();
}

void CommentsBranchWidget::DeleteAnnotationComment(CommentWidget* card) {
  if (!card || card != m_card)
    return;
  m_layout->removeWidget(card);
  m_card = nullptr;
  card->hide();
  card->deleteLater();
}

void CommentsBranchWidget::DeleteAnnotationCommentBranch(CommentsBranchWidget* branch) {
  if (!branch || !m_branches.contains(branch))
    return;
  m_replies->removeWidget(branch);
  m_branches.removeAll(branch);
  branch->hide();
  branch->deleteLater();
}

void CommentsBranchWidget::OnDeleteAnnotationCommentRequested(AnnotationPtr annotation) {
  if (m_root) {
    emit DeleteRootAnnotationRequest(annotation, this);
    return;
  }
  auto* parent = qobject_cast<CommentsBranchWidget*>(parentWidget());
  if (!parent)
    return;
  emit DeleteReplyRequested(annotation, parent->m_annotation, parent->GetReplyBranches().indexOf(this));
}

} // namespace Vyk
} // namespace Brevanteclor

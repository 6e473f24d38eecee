#pragma once
// The tool-tip window of annotations: author, date and content (shown as
// plain text, whatever markup a document puts in them) with the review and
// marked state icons. One window serves every annotation; it always uses the
// light colours.
#include "app/Annotations/AnnotationToolTipData.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class Label;
class AnnotationReviewStateToolTipLabel;
class AnnotationMarkedStateToolTipLabel;

class AnnotationTooltipDisplay : public QWidget {
public:
  explicit AnnotationTooltipDisplay(QWidget* parent = nullptr);
  // Replaces all five values.
  void SetData(const AnnotationToolTipData& data);

  Label* GetAuthorLabel() const { return m_authorLabel; }
  Label* GetDateLabel() const { return m_dateLabel; }
  Label* GetContentLabel() const { return m_contentLabel; }
  AnnotationReviewStateToolTipLabel* GetReviewStateLabel() const { return m_reviewStateLabel; }
  AnnotationMarkedStateToolTipLabel* GetMarkedStateLabel() const { return m_markedStateLabel; }

private:
  Label* m_authorLabel;
  Label* m_dateLabel;
  Label* m_contentLabel;
  AnnotationReviewStateToolTipLabel* m_reviewStateLabel;
  AnnotationMarkedStateToolTipLabel* m_markedStateLabel;
};

} // namespace Vyk
} // namespace Brevanteclor

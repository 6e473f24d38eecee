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

  Label* GetAuthorLabel() const { return authorLabel; }
  Label* GetDateLabel() const { return dateLabel; }
  Label* GetContentLabel() const { return contentLabel; }
  AnnotationReviewStateToolTipLabel* GetReviewStateLabel() const { return reviewStateLabel; }
  AnnotationMarkedStateToolTipLabel* GetMarkedStateLabel() const { return markedStateLabel; }

private:
  Label* authorLabel;
  Label* dateLabel;
  Label* contentLabel;
  AnnotationReviewStateToolTipLabel* reviewStateLabel;
  AnnotationMarkedStateToolTipLabel* markedStateLabel;
};

} // namespace Vyk
} // namespace Brevanteclor

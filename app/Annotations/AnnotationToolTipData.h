#pragma once
// What the tool tip of an annotation shows: its author, modification date,
// content (all plain text, never markup) and its two states.
#include "app/Annotations/AnnotationTypes.h"

#include <QMetaType>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

struct AnnotationToolTipData {
  QString title;
  QString modificationDate;
  QString content;
  AnnotationReviewState reviewState = REVIEW_NONE;
  AnnotationMarkedState markedState = MARKED_UNMARKED;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::AnnotationToolTipData)

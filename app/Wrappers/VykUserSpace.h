#pragma once
#include <QMetaType>
#include <QSizeF>
// The application's page coordinate space: origin at the top-left corner of
// the page's crop box as shown after the page rotation, x to the right, y
// downwards, one unit a default PDF unit times the page's UserUnit.
#include "common/Offset.h"
#include "common/Point.h"
#include "common/Rect.h"
#include "common/RectAlt.h"
#include "common/Segment.h"
#include "common/Size.h"

namespace Brevanteclor {
namespace Vyk {

struct VykUserSpace {
  typedef double Unit;
};
typedef KOB::Rect<VykUserSpace> RectAUS;
typedef KOB::RectAlt<VykUserSpace> RectAltAUS;
typedef KOB::Point<VykUserSpace> PointAUS;
typedef KOB::Offset<VykUserSpace> OffsetAUS;
typedef KOB::Segment<VykUserSpace> SegmentAUS;
typedef KOB::Size<VykUserSpace> SizeAUS;
// A vector between two places of the page is a displacement and a position on
// it a point: they share those types' geometry and checks.
typedef KOB::Offset<VykUserSpace> VectorAUS;
typedef KOB::Point<VykUserSpace> PositionAUS;

// A size for Qt's geometry.
inline QSizeF ToQSizeF(const SizeAUS& size) { return QSizeF(size.width, size.height); }

} // namespace Vyk
} // namespace Brevanteclor

// Carried by queued signals of the annotation items.
Q_DECLARE_METATYPE(Brevanteclor::Vyk::RectAUS)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::OffsetAUS)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::RectAltAUS)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::PointAUS)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::SizeAUS)

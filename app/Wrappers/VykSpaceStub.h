#pragma once
// Geometry of the application's page space: points with the origin at the top
// left corner of the displayed (turned) page and y growing downwards. Stand-in
// until the document wrappers bring their own.
#include "common/Offset.h"
#include "common/Point.h"
#include "common/Rect.h"
#include "common/RectAlt.h"
#include "common/Segment.h"
#include "common/SimpleMatrix.h"
#include "app/Wrappers/VykUserSpace.h"

#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

typedef KOB::Point<VykUserSpace> PointAUS;
typedef KOB::Offset<VykUserSpace> OffsetAUS;
typedef KOB::Segment<VykUserSpace> SegmentAUS;

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::RectAUS)
Q_DECLARE_METATYPE(Brevanteclor::Vyk::OffsetAUS)

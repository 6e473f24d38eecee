#pragma once
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

// mode: 0 fixed factor, 1 fit page, 2 fit width.
struct Zoom {
  int mode = 0;
  double factor = 1;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::Zoom)

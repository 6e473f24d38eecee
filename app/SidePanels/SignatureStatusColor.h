#pragma once
// The colour of a signature's validation status, shared by a card's head
// (alpha 153) and its details (alpha 92); no status is transparent.
#include "app/Wrappers/DigSigDetails.h"

#include <QColor>

namespace Brevanteclor {
namespace Vyk {

inline QColor SignatureStatusColor(DigSigStatus status, int alpha) {
  switch (status) {
  case DigSigStatus::OK: return QColor(80, 190, 0, alpha);
  case DigSigStatus::Warning: return QColor(255, 170, 0, alpha);
  case DigSigStatus::Error: return QColor(191, 0, 0, alpha);
  default: return QColor(Qt::transparent);
  }
}

} // namespace Vyk
} // namespace Brevanteclor

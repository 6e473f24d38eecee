#include "app/Annotations/MarkupAnotationController.h"

namespace Brevanteclor {
namespace Vyk {

MarkupAnotationController::MarkupAnotationController(QObject* parent) : QObject(parent) {}

} // namespace Vyk
} // namespace Brevanteclor

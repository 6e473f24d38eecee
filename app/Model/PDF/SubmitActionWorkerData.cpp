#include "app/Model/PDF/SubmitActionWorkerData.h"

namespace Brevanteclor {
namespace Vyk {

SubmitActionWorkerData::SubmitActionWorkerData(QWidget* view, QObject* parent) : QObject(parent), view(view) {}

} // namespace Vyk
} // namespace Brevanteclor

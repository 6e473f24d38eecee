#include "app/Dialogs/ConnectProgressSignals.h"

#include <QObject>

namespace Brevanteclor {
namespace Vyk {

void ConnectProgressSignals(QObject* dialog, QObject* source) {
  QObject::connect(source, SIGNAL(ProgressShow()), dialog, SLOT(OnProgressShow()));
  QObject::connect(source, SIGNAL(ProgressSetProgress(int)), dialog, SLOT(OnProgressSetProgress(int)));
  QObject::connect(source, SIGNAL(ProgressSetMessage(QString)), dialog, SLOT(OnProgressSetMessage(QString)));
  QObject::connect(source, SIGNAL(ProgressHide()), dialog, SLOT(OnProgressHide()));
  // At once on the GUI thread: the worker sees the flag at its next question.
  QObject::connect(dialog, SIGNAL(Aborted()), source, SLOT(OnProcessAbort()), Qt::DirectConnection);
}

} // namespace Vyk
} // namespace Brevanteclor

#include "app/Dialogs/ConnectProgressSignals.h"

#include <QObject>

namespace Brevanteclor {
namespace Vyk {

bool ConnectProgressSignals(QObject* dialog, QObject* source) {
  if (!dialog || !source)
    return false;
  bool ok = true;
  ok &= bool(QObject::connect(source, SIGNAL(ProgressShow()), dialog, SLOT(OnProgressShow())));
  ok &= bool(QObject::connect(source, SIGNAL(ProgressSetProgress(int)), dialog, SLOT(OnProgressSetProgress(int))));
  ok &=
      bool(QObject::connect(source, SIGNAL(ProgressSetMessage(QString)), dialog, SLOT(OnProgressSetMessage(QString))));
  ok &= bool(QObject::connect(source, SIGNAL(ProgressHide()), dialog, SLOT(OnProgressHide())));
  ok &= bool(QObject::connect(dialog, SIGNAL(Aborted()), source, SLOT(OnProcessAbort()), Qt::DirectConnection));
  return ok;
}

} // namespace Vyk
} // namespace Brevanteclor

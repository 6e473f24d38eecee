#pragma once
// Paints each rendered page onto the printer, on the print thread, and asks
// for the next one. A printer that cannot begin, start a page or finish the
// job is reported as an error, not taken for a cancel.
#include "common/Errors.h"

#include <QMutex>
#include <QObject>
#include <QPainter>

class QImage;
class QPrinter;

namespace Brevanteclor {
namespace Vyk {

class PrintService : public QObject {
  Q_OBJECT
public:
  // imageScale: printer pixels per image pixel (images are kept at no more
  // than the print resolution cap).
  PrintService(QPrinter* printer, int firstPage, double imageScale);
  ~PrintService() override;
  void GetErrors(KOB::Errors& errors) const;
  int GetPagesPrinted() const { return m_pagesPrinted; }

signals:
  void Printing(QString message);
  void Printing(int count);
  void Printed(bool goOn);
  void Finished();
  // The printer failed; the errors are read with GetErrors.
  void Failed();

public slots:
  void Print(quint32 pageNo, const QImage* image, bool more);
  void OnCancel();

private:
  void Fail(int line, const char* what);

  QPrinter* m_printer;
  QPainter m_painter;
  int m_firstPage;
  double m_imageScale;
  bool m_cancelled = false;
  bool m_firstPageFlag = true;
  int m_pagesPrinted = 0;
  mutable QMutex m_errorsLock;
  KOB::Errors m_errors;
};

} // namespace Vyk
} // namespace Brevanteclor

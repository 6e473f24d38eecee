#pragma once
// Paints each rendered page onto the printer, on the print thread, and asks
// for the next one. A printer that cannot begin, start a page or finish the
// job is reported as an error, not taken for a cancel. Printing into a file
// writes a new file beside the chosen one and renames it over that name only
// once the job is complete, as every save does.
#include "common/Errors.h"

#include <QMutex>
#include <QObject>
#include <QPainter>
#include <QString>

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
  // The failure in plain words, for the person printing.
  QString GetFailureText() const;
  int GetPagesPrinted() const { return m_pagesPrinted; }
  // The picture kept for a page: grey when it holds no colour, and whether
  // it is better kept lossless (text and line art: mostly flat runs) than as
  // a photograph.
  static QImage Prepared(const QImage& page, bool* lossless);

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
  void Fail(int line, const char* what, const QString& text);
  // For a file: the printer is pointed at a new file beside the target.
  bool BeginFile();
  // The painter ended (ok: it finished the file): the file is flushed and
  // renamed over the target, or taken away; the printer names the target
  // again.
  bool EndFile(bool ok);

  QPrinter* m_printer;
  QPainter m_painter;
  int m_firstPage;
  double m_imageScale;
  bool m_cancelled = false;
  bool m_firstPageFlag = true;
  int m_pagesPrinted = 0;
  QString m_target, m_temporary;
  mutable QMutex m_errorsLock;
  KOB::Errors m_errors;
  QString m_failureText;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A conversion request as it travels from a view's controller to the
// document's conversion thread and back with its results.
#include <QMetaType>
#include <QString>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ConversionOperation {
public:
  // Kind 0 is the clipboard copy, the only kind there is.
  explicit ConversionOperation(qint32 kind) : m_kind(kind) {}
  virtual ~ConversionOperation() {}
  qint32 GetKind() const { return m_kind; }

  QString m_outputPath;
  QString m_outputName;
  QString m_outputFolder;
  // The files an operation writes; the one operation, the copy to the
  // clipboard, writes none, so it stays empty.
  QVector<QString> m_files;

private:
  qint32 m_kind;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::ConversionOperation*)

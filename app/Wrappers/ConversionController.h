#pragma once
// Stand-in for the conversion controller of a view: counts its commands.
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class ConversionController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  int GetCopyCalls() const { return m_copyCalls; }

public slots:
  void ConvertToClipboard() { ++m_copyCalls; }

private:
  int m_copyCalls = 0;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// The thin bar of the progress dialogs: the same in both themes, no text
// drawn, a prefix for the text Qt reports (accessibility, tests).
#include <QProgressBar>

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class ProgressBar : public QProgressBar {
  Q_OBJECT
public:
  ProgressBar(QWidget* parent);
  QString text() const override;
  void SetTextPrefix(const QString& prefix) { m_prefix = prefix; }

private:
  QString m_prefix;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor

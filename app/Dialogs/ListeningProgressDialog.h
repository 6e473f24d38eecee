#pragma once
// The progress panel over the tab of a document being opened.
#include "app/Dialogs/ConversionProgressDialog.h"

namespace Brevanteclor {
namespace Vyk {

class ListeningProgressDialog : public ConversionProgressDialog {
  Q_OBJECT
public:
  ListeningProgressDialog(bool cancellable, QWidget* parent);
  void SetFilePath(const QString& path) { m_filePath = path; }
  QString GetFilePath() const { return m_filePath; }

private:
  QString m_filePath;
};

} // namespace Vyk
} // namespace Brevanteclor

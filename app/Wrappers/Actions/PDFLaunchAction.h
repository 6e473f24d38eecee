#pragma once
// Never starts a program: a box says the document asked for one.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class LaunchAction;
}
} // namespace MUZ
namespace Vyk {

class PDFLaunchAction : public PDFAction {
  Q_OBJECT
public:
  enum Operation : int { Open = 0, Print = 1 };
  PDFLaunchAction(std::shared_ptr<MUZ::DAL::LaunchAction> action, PdfDocument* document, QObject* parent);
  QString GetFileName() const { return m_fileName; }
  QString GetDefaultDirectory() const { return m_directory; }
  int GetOperation() const { return m_operation; }
  QString GetParameters() const { return m_parameters; }
  bool IsNewWindow() const { return m_newWindow; }

protected:
  bool Carry(const Context& context) override;

private:
  QString m_fileName;
  QString m_directory;
  int m_operation = Open;
  QString m_parameters;
  bool m_newWindow = false;
  std::shared_ptr<MUZ::DAL::LaunchAction> m_launch;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A launch action: names a file to open or a program to run, with the
// Windows launch parameters. It is read and written only; the program never
// runs what a document names.
#include "pdf/dal/Action.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class LaunchAction : public Action {
public:
  typedef std::shared_ptr<LaunchAction> Ptr;
  enum DestinationWindow : int32_t { NewWindow = 0, ExistingWindow = 1, UserPreference = 2 };
  enum WinOperation : int32_t { Open = 0, Print = 1 };

  // "MUZ::ERR_WRONG_PARAM" for an empty file.
  LaunchAction(const std::wstring& file, DestinationWindow window, const std::wstring& directory,
               WinOperation operation, const std::wstring& parameters);
  // "MUZ::ERR_INCONSISTENCY" for another kind; "MUZ::ERR_PDF_STRUCTURE"
  // without a file; "MUZ::ERR_PDF_SYNTAX" for an operation other than
  // "open" and "print".
  LaunchAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  std::wstring GetFile() const { return m_file; }
  DestinationWindow GetDestinationWindow() const { return m_window; }
  std::wstring GetDefaultDirectory() const { return m_directory; }
  WinOperation GetWinOperation() const { return m_operation; }
  std::wstring GetParameters() const { return m_parameters; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

private:
  std::wstring m_file;
  DestinationWindow m_window = UserPreference;
  std::wstring m_directory;
  WinOperation m_operation = Open;
  std::wstring m_parameters;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

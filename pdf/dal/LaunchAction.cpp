#include "pdf/dal/LaunchAction.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_WindowsLaunchParameter.h"
#include "pdf/adp/String.h"
#include "pdf/dal/ActionFiles.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

LaunchAction::LaunchAction(const std::wstring& file, DestinationWindow window, const std::wstring& directory,
                           WinOperation operation, const std::wstring& parameters)
    : Action(Launch), m_file(file), m_window(window), m_directory(directory), m_operation(operation),
      m_parameters(parameters) {
  if (m_file.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

LaunchAction::LaunchAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(Launch, action, core) {
  if (action->S != ADP::Dictionary_Action::S::Launch)
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& launch = action->launch;
  const bool winFile = !launch.Win.IsEmpty() && !launch.Win->F.IsEmpty();
  // A file specification string counts as no file specification when "Win"
  // names the file; without "Win" it is the file, as PDF allows a string in
  // place of the dictionary (refusing it would make a valid action unreadable).
  const bool plainString = !launch.F.IsEmpty() && launch.F->IsPlainString();
  if (!launch.F.IsEmpty() && !(plainString && winFile)) {
    m_file = ReadActionFile(launch.F);
    if (m_file.empty())
      MUZ_THROW(ERR_PDF_STRUCTURE);
  } else if (winFile) {
    m_file = KOB::StrToWStr(launch.Win->F->bytes, 0);
  } else {
    MUZ_THROW(ERR_PDF_STRUCTURE);
  }
  if (!launch.NewWindow.IsEmpty())
    m_window = launch.NewWindow->value ? NewWindow : ExistingWindow;
  if (!launch.Win.IsEmpty()) {
    const ADP::Dictionary_WindowsLaunchParameter& win = *launch.Win;
    if (!win.D.IsEmpty())
      m_directory = KOB::StrToWStr(win.D->bytes, 0);
    if (!win.O.IsEmpty()) {
      if (win.O->bytes == "print")
        m_operation = Print;
      else if (win.O->bytes != "open")
        MUZ_THROW(ERR_PDF_SYNTAX);
    }
    if (!win.P.IsEmpty())
      m_parameters = KOB::StrToWStr(win.P->bytes, 0);
  }
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> LaunchAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::Launch;
  auto& launch = dictionary->launch;
  launch.F = MakeActionFile(m_file);
  if (m_window != UserPreference)
    launch.NewWindow = ADP::Memory::SwapablePtr<ADP::Boolean>(new ADP::Boolean(m_window == NewWindow));
  if (!m_directory.empty() || m_operation != Open || !m_parameters.empty()) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_WindowsLaunchParameter> win;
    win.New();
    win->F = ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(KOB::WStrToStr(m_file, 0)));
    if (!m_directory.empty())
      win->D = ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(KOB::WStrToStr(m_directory, 0)));
    if (m_operation != Open)
      win->O = ADP::Memory::SwapablePtr<ADP::String>(new ADP::String("print"));
    if (!m_parameters.empty())
      win->P = ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(KOB::WStrToStr(m_parameters, 0)));
    launch.Win = win;
  }
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

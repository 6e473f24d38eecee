#pragma once
// A remote go-to action: opens a page of another PDF file. Only the file's
// name is written into the document, never the folders of the path. The
// application opens the target only after asking the user, and only a local
// PDF file.
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class RemoteGoToAction : public Action {
public:
  typedef std::shared_ptr<RemoteGoToAction> Ptr;
  // /NewWindow true, false, absent.
  enum DestinationWindow : int32_t { NewWindow = 0, ExistingWindow = 1, UserPreference = 2 };

  // "MUZ::ERR_WRONG_PARAM" for an empty file or destination, or an explicit
  // destination without a page number.
  RemoteGoToAction(const std::wstring& file, Destination::ConstPtr destination, DestinationWindow window);
  // "MUZ::ERR_INCONSISTENCY" for another kind; "MUZ::ERR_PDF_STRUCTURE"
  // without a file name under /F or a destination under /D.
  RemoteGoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  std::wstring GetFile() const { return m_file; }
  Destination::ConstPtr GetDestination() const { return m_destination; }
  DestinationWindow GetDestinationWindow() const { return m_window; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

private:
  std::wstring m_file;
  Destination::ConstPtr m_destination;
  DestinationWindow m_window = UserPreference;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

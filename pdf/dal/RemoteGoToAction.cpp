/*
 * Converts between an action dictionary of type GoToR and a file name, a destination and a window
 * choice. One constructor takes these from the caller, the other reads them from a dictionary.
 * Both refuse to leave the file or the destination empty, so MakeADPObject uses them without a
 * check.
 */
#include "pdf/dal/RemoteGoToAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/ActionFiles.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

RemoteGoToAction::RemoteGoToAction(const std::wstring& file, Destination::ConstPtr destination,
                                   DestinationWindow window)
    : Action(RemoteGoTo), m_file(file), m_destination(std::move(destination)), m_window(window) {
  // A named destination is not tested for a page; an explicit one needs a page number other than
  // 0.
  if (m_file.empty() || !m_destination || (!m_destination->IsNamed() && m_destination->GetPageNo() == 0))
    MUZ_THROW(ERR_WRONG_PARAM);
}

RemoteGoToAction::RemoteGoToAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(RemoteGoTo, action, core) {
  if (action->S != ADP::Dictionary_Action::S::GoToR)
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& goToR = action->goToR;
  // A plain string file specification is a file specification too.
  if (goToR.F.IsEmpty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  m_file = ReadActionFile(goToR.F);
  if (m_file.empty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // The first filled form of the three wins. The destination gets an empty core, since its page
  // lies in another file and not in this document.
  if (!goToR.D_Destination.IsEmpty())
    m_destination = std::make_shared<Destination>(true, goToR.D_Destination, Core::Ptr());
  else if (!goToR.D_Name.IsEmpty())
    m_destination = std::make_shared<Destination>(true, goToR.D_Name, Core::Ptr());
  else if (!goToR.D_ByteString.IsEmpty())
    m_destination = std::make_shared<Destination>(true, goToR.D_ByteString, Core::Ptr());
  else
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // Without the entry m_window keeps its initial value, UserPreference.
  if (!goToR.NewWindow.IsEmpty())
    m_window = goToR.NewWindow->value ? NewWindow : ExistingWindow;
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> RemoteGoToAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::GoToR;
  auto& goToR = dictionary->goToR;
  goToR.F = MakeActionFile(m_file);
  m_destination->MakeADPObjects(goToR.D_Destination, goToR.D_Name, goToR.D_ByteString);
  // UserPreference is written as no entry, which the reading constructor turns back into
  // UserPreference.
  if (m_window != UserPreference)
    goToR.NewWindow = ADP::Memory::SwapablePtr<ADP::Boolean>(new ADP::Boolean(m_window == NewWindow));
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

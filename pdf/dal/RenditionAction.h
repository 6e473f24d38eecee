#pragma once
// A rendition action: ties a rendition to a screen annotation with an
// operation (play, stop, pause, resume, play or resume), a script, or both.
// Media is never played and scripts are never run: the action only holds
// them. An action read from a document is written back as read (its
// dictionary, unchanged); a new one builds a new dictionary.
#include "pdf/dal/Action.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Rendition;
class Screen;

class RenditionAction : public Action {
public:
  typedef std::shared_ptr<RenditionAction> Ptr;
  enum Operation : int32_t { Play = 0, Stop = 1, Pause = 2, Resume = 3, PlayOrResume = 4 };

  static constexpr size_t MaxScriptLength = 0x7FFF;

  // A new action. "MUZ::ERR_WRONG_PARAM" for an empty screen or one without
  // an indirect dictionary; "MUZ::ERR_NOT_IMPLEMENTED" (the length) for a
  // script longer than MaxScriptLength.
  RenditionAction(std::shared_ptr<DAL::Rendition> rendition, std::shared_ptr<Screen> screen, Operation operation,
                  const std::wstring& script);
  // An action read from a dictionary: "MUZ::ERR_WRONG_PARAM" for an empty
  // dictionary or core, "MUZ::ERR_INCONSISTENCY" for another kind,
  // "MUZ::ERR_PDF_STRUCTURE" (the value) for an OP outside 0 to 4; /R and
  // /AN are made into a rendition and a screen (the screen's page is /P of
  // /AN, else the page whose /Annots holds it), their failures pass through.
  RenditionAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);
  ~RenditionAction() override;

  // The dictionary read, unchanged; for a new action a new direct
  // dictionary: S, R (a media rendition's clip and window type), AN, OP
  // unless 0, JS unless empty.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

  std::shared_ptr<DAL::Rendition> GetRendition() const { return m_rendition; }
  std::shared_ptr<Screen> GetScreen() const { return m_screen; }
  Operation GetOperation() const { return m_operation; }
  std::wstring GetJavaScript() const { return m_script; }

private:
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> m_action; // empty for a new action
  std::shared_ptr<DAL::Rendition> m_rendition;
  std::shared_ptr<Screen> m_screen;
  Operation m_operation = Play;
  std::wstring m_script;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

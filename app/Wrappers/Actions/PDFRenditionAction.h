#pragma once
// Plays embedded media through the desktop, after asking, from a non-executable copy in our private temporary
// folder, kept for the action while it exists.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class RenditionAction;
}
} // namespace MUZ
namespace Vyk {

class Rendition;
class ScreenAnnotation;

// A rendition action's /OP as the library keeps it: 0 play, 1 stop, 2 pause,
// 3 resume, 4 play or resume.
typedef int RenditionOperation;

class PDFRenditionAction : public PDFAction {
  Q_OBJECT
public:
  PDFRenditionAction(std::shared_ptr<MUZ::DAL::RenditionAction> action, PdfDocument* document, QObject* parent);
  // The action's rendition as a new wrapper, a child of this action; null
  // without one, for another kind and after a failure (logged, and added to
  // errors when given).
  Vyk::Rendition* GetRendition(KOB::Errors* errors) const;
  // The operation (/OP: 0 play .. 4 play or resume); 0 without an action and
  // after a failure, which is added to errors when given.
  RenditionOperation GetOperation(KOB::Errors* errors) const;
  // The action's JavaScript text (/JS), which is never run.
  QString GetJavaScriptCode(KOB::Errors* errors) const;
  // A new model of the screen the action names (/AN) on its page, owned by
  // the caller (no parent); null without a screen, or when its page is no
  // longer in the document, and after a failure (added to errors).
  ScreenAnnotation* GetParentAnnotation(KOB::Errors* errors) const;

signals:
  // For a view that plays media in the screen's rectangle itself; the
  // desktop hand-over never emits it.
  void PlayMediaInBoundingRect(const QString& path);

protected:
  bool Carry(const Context& context) override;

private:
  std::shared_ptr<MUZ::DAL::RenditionAction> m_rendition;
  // The copy of the media handed to the desktop; empty until the first run
  // wrote one.
  QString m_mediaPath;
};

} // namespace Vyk
} // namespace Brevanteclor

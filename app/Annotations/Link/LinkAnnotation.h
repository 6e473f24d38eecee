#pragma once
// A link: an area of the page that goes to a place or an address when followed.
#include "app/Annotations/Annotation.h"
#include "app/Wrappers/Actions/PDFAction.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Link;
} // namespace DAL
} // namespace MUZ

namespace MUZ {
namespace DAL {
class Destination;
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace Vyk {
struct ViewDestination;

// What a viewer does to a link while it is pressed (the library's numbers).
enum LINK_HIGHLIGHT_MODE {
  LINK_HIGHLIGHT_NONE = 0,
  LINK_HIGHLIGHT_INVERT = 1,
  LINK_HIGHLIGHT_OUTLINE = 2,
  LINK_HIGHLIGHT_PUSH = 3
};

class LinkAnnotation : public Annotation {
public:
  LinkAnnotation(const std::shared_ptr<MUZ::DAL::Link>& annotation, PdfDocument* document,
                 const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_LINK; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // A link has no opacity of its own: always 1.0, and setting it changes
  // nothing. Both still wait for the document, as every model access does.
  qreal GetOpacity() const override;
  void SetOpacity(double opacity) override;
  // Throws on failure, after logging.
  void Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
              MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, qint32 stride,
              const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const override;

  // The link's action and the actions that follow it, read out of the
  // library (so they can be carried out after the lock is released); empty
  // without an action or after a logged failure.
  std::vector<PDFAction::Step> GetActionSteps() const;
  // The link's action as a new wrapper, a child of the document (it lives
  // until the document goes); null without an action, for a kind no wrapper
  // carries out, or on failure (logged).
  PDFAction* GetAction() const;
  // The page (from 1) the link's destination names; 0 when the link has an
  // action, no destination or one that names another file (remote is then
  // set).
  quint32 GetDestinationPage(bool* remote = nullptr) const;
  // The whole local destination (fit and coordinates); false for none, a
  // remote one or one that cannot be read.
  bool GetViewDestination(ViewDestination& out) const;
  // The link's destination (its /Dest); null when the link has an action,
  // has none, or on failure. Each call builds a new one.
  std::shared_ptr<MUZ::DAL::Destination> GetDestination() const;
  // Writes the wrapper's action as the link's action (no change test).
  void SetAction(const PDFAction* action);
  // Writes the destination; nothing when both it and the current one are null.
  void SetDestination(std::shared_ptr<const MUZ::DAL::Destination> destination);
  LINK_HIGHLIGHT_MODE GetHighlightMode() const;
  void SetHighlightMode(LINK_HIGHLIGHT_MODE mode);
  QVector<PointAUS> GetQuadPoints() const;
  void SetQuadPoints(const QVector<PointAUS>& points);

  // The words of the link's tool tip: where it leads (an action only when a
  // wrapper carries it out), then its Contents, then (unless the delete tool
  // is chosen) how to follow it.
  static QString ToolTipText(const std::vector<PDFAction::Step>& steps, quint32 destinationPage, bool remote,
                             const QString& content, bool withHint);

private:
  std::shared_ptr<MUZ::DAL::Link> m_link;
};
typedef std::shared_ptr<LinkAnnotation> LinkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

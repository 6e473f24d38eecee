#pragma once
// A screen annotation: an area where a media rendition is meant to appear.
// It has no place of its own to move to, and the program plays nothing: the
// model gives its title, action, border colour and embedded media file.
#include "app/Annotations/Annotation.h"

#include <QColor>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Screen;
} // namespace DAL
} // namespace MUZ

namespace MUZ {
namespace DAL {
class Action;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class PDFAction;

class ScreenAnnotation : public Annotation {
public:
  ScreenAnnotation(const std::shared_ptr<MUZ::DAL::Screen>& annotation, PdfDocument* document,
                   const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_SCREEN; }
  void Move(const OffsetAUS&) override {}
  // The screen's title (/T); empty on failure.
  QString GetTitle() const override;
  // Writes the title unless it is the title already.
  void SetTitle(const QString& title);
  // The screen's action as a new wrapper, a child of the document (it lives
  // until the document goes); null without an action, for a kind no wrapper
  // carries out, or on failure (logged).
  PDFAction* GetAction() const;
  // Stores the library action of a rendition action's wrapper as the
  // screen's action; wrappers of other kinds (and null) are ignored.
  void SetAction(PDFAction* action);
  // The border colour as three RGB components; transparent with none, with
  // any other count, or on failure.
  QColor GetLineColor() const;
  // Writes the media file that the screen's rendition embeds to path: true
  // once written; false without a rendition action, a media rendition or a
  // clip with embedded data, or after a failure.
  bool ExportEmbedFileStream(const QString& path) const;

private:
  std::shared_ptr<MUZ::DAL::Screen> m_screen;
};
typedef std::shared_ptr<ScreenAnnotation> ScreenAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// Freehand strokes (/InkList), each a polyline in user space.
#include "common/Point.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Ink : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Ink> Ptr;
  typedef std::vector<std::vector<KOB::Point<UserSpace>>> Lines;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 14.
  Ink(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new ink annotation over rect, opacity 1, no strokes yet.
  Ink(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // The strokes; an unpaired last number of a stroke is ignored.
  Lines GetLines() const;
  // Replaces /InkList with the strokes (none leaves it empty), removes any
  // stored look so that the strokes are drawn from their keys, and stamps M;
  // Rect is left as it is. "MUZ::ERR_WRONG_PARAM" for a NaN or infinite
  // coordinate, before anything changes.
  void SetLines(const Lines& lines);
  // "MUZ::ERR_WRONG_PARAM" unless the lines hold a finite point.
  static void CheckLines(const Lines& lines);
  // /C; a stored look, which shows the old colour, is removed by way of
  // SetLines (kept as it was when the colour is unset or there are no
  // drawable strokes).
  void SetColor(const ColorRGB& color) override;
  // The box of the strokes grown by half of width.
  static RectAltUS BoundingBox(const Lines& lines, double width);

private:
  // Round strokes in color and width, less origin.
  std::string StrokesContent(const Lines& lines, const ColorRGB& color, double width, double originX,
                             double originY) const;

private:
  // The drawing from its keys for the drawings of a page and its items
  // (AnnotationLooks); its own RenderMissing draws as it is asked to.
  friend class AnnotationLooks;
  // The stored strokes in the colour and border width; nothing without a
  // colour or strokes.
  bool LookContent(std::string& content, ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

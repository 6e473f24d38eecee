#pragma once
// A sticky note (subtype Text): an icon that opens a pop-up comment; always
// shown without zooming or rotating. Its appearance is our icon artwork
// (Annots/Text-<icon>-N.pdf in the data folder) filled with the note's
// colour.
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class StickyNote : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<StickyNote> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 0.
  StickyNote(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new note over rect: F NoZoom and NoRotate, icon Note, white, opacity 1,
  // with its normal appearance.
  StickyNote(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
             const std::wstring& name);

  // NoZoom and NoRotate are always reported and always stored.
  enum ADP::Dictionary_Annotation::F GetFlags() const override;
  void SetFlags(enum ADP::Dictionary_Annotation::F flags) override;

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype).

  // /Name as read ("Note" when absent).
  std::string GetIcon() const;
  // Stores /Name and a new normal appearance of the icon drawn for it.
  void SetIcon(const std::string& icon);
  // /Open: whether the pop-up shows.
  bool GetIsOpen() const;
  void SetIsOpen(bool open);
  // The annotation this state reply gives a state to
  // ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a note that is no state reply).
  Annotation::Ptr GetStateRepliedTo() const;
  // A new colour or opacity: the appearance streams are rewritten where they
  // can be, the normal one rebuilt where not, the others dropped; then C or CA.
  void SetColor(const ColorRGB& color) override;
  void SetOpacity(double opacity) override;

  // A new registered form: the artwork of the icon drawn for the name,
  // recoloured, under GS0 when the opacity is not 1 ("MUZ::ERR_WRONG_PARAM"
  // outside 0..1).
  FormPtrADP CreateAppStm(const std::string& icon, const ColorRGB& color, double opacity,
                          Appearance appearance) const;
  // Recolours artwork operators: every fill colour becomes the colour and
  // closed outlines are filled; with no colour, fills become outlines.
  // True when a painting operator changed. "MUZ::ERR_INCONSISTENCY" for an
  // empty entry.
  bool UpdateAppStm(ADP::Content::Operators& operators, const ColorRGB& color) const;
  // The same on a form and the forms it draws, written back when a painting
  // operator changed or a drawn form did; "MUZ::ERR_WRONG_PARAM" for no form.
  bool UpdateAppStm(FormPtrADP form, const ColorRGB& color);
  // Gives a form the opacity through its graphics states; true when it shows it.
  bool UpdateAppStm(FormPtrADP form, double opacity);

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // Whether, drawn from its keys, its icon has artwork of its own for appearance.
  bool HasOwnArtworkLook(Appearance appearance) const;
  // The artwork fitted to rect, or at its own size centred on a rect smaller
  // than it; false when it cannot be had.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

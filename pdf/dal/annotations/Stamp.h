#pragma once
// A rubber stamp: icon artwork of ours (Annots/Stamp-<icon>-N.pdf; an icon
// without shipped artwork draws nothing), turned by a free angle and drawn
// with an opacity. Angles are clockwise on the page in this interface; the
// file's /Rotate holds 360 minus the angle.
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Document;

class Stamp : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Stamp> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 12.
  Stamp(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new stamp over rect with the icon's normal appearance.
  Stamp(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::string& icon,
        const std::wstring& name);

  std::string GetIcon() const;
  // A new icon. The stored appearance shows the old one and is removed: the
  // stamp is drawn from the new icon's artwork until SetRotation builds one
  // again. Nothing changes when the icon is the same.
  void SetIcon(const std::string& icon);
  // Clockwise degrees in [0, 360).
  AngleDegs GetRotation() const;
  // Turns the appearance about the centre of the Rect, which becomes the
  // bounding box of the turned appearance (same size on the page).
  // "MUZ::ERR_WRONG_PARAM" for a non-finite angle; "KOB::operationNotAvailable"
  // when the stream's turned box has no area. Everything is computed before
  // the first write.
  void SetRotation(const AngleDegs& angle);
  // CA and the opacity of every appearance stream.
  void SetOpacity(double opacity) override;
  // The box of the normal appearance stream, else of the icon's artwork,
  // else the Rect.
  RectAltC GetRectC() const;
  // The matrix placing GetRectC's space on the page: the normal stream's
  // Matrix fitted into the Rect ("KOB::operationNotAvailable" when the
  // turned box has no area), else the artwork scaled to the inner size of
  // the Rect and turned by the rotation at its lower-left corner (identity
  // for any failure of the artwork road).
  MatrixC2US GetTransMtxF() const;

  // Our artwork of the icon as a document of its own, opened read-only: the
  // application draws its first page as the cursor while a stamp is placed.
  // "KOB::externalResourceNotFound" when the artwork is missing,
  // "MUZ::ERR_WRONG_PARAM" for a name that is not a plain one.
  static std::shared_ptr<Document> GetIconResDoc(const std::string& icon);
  // A new registered form of the icon's artwork with Matrix m x Rot(360 - angle).
  // "KOB::externalResourceNotFound" when we ship no artwork for the icon,
  // "MUZ::ERR_WRONG_PARAM" for a name that is not a plain one.
  FormPtrADP CreateAppStm(const std::string& icon, const MatrixC2C& m, const AngleDegs& angle, double opacity,
                          Appearance appearance) const;
  // Matrix := Matrix x Rot(360 - angle). "MUZ::ERR_WRONG_PARAM" for no form.
  bool UpdateAppStm(FormPtrADP form, const AngleDegs& angle);

private:
  // Matrix := Matrix x stretch x Rot(360 - angle), stretch being the linear
  // part of the reader's fit onto Rect: a form drawn stretched to an upright
  // Rect keeps that look when turned, where turning it first and stretching
  // the turned box would shear it.
  void TurnStretched(FormPtrADP form, const double stretch[6], double angle);
  void TransMtxF(double matrix[6]) const;
  void CheckStamp() const;
  // The normal appearance: N's stream, or N's "On" state.
  FormPtrADP NormalForm() const;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The icon's own artwork turned by the rotation and stretched onto rect,
  // as a stream made from it would be drawn; false when no artwork is
  // shipped for the icon, so that a stamp of an unknown name draws nothing
  // on any road rather than another stamp's words.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

// The size of the unrotated rectangle whose bounding box, turned by angle
// (clockwise), is outer; art gives the proportions at 45-degree turns.
// "MUZ::ERR_WRONG_PARAM" for an empty art box; an empty outer size gives 0 x 0.
SizeC GetInnerRectSize(const SizeUS& outer, const AngleDegs& angle, const RectAltC& art);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

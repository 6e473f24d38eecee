#pragma once
// A pop-up: the window showing a markup annotation's text. One with a
// parent stands in for it: contents, title, colour and date are the
// parent's, read and written through the parent.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Popup : public Annotation {
public:
  typedef std::shared_ptr<Popup> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 15.
  Popup(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new stand-alone pop-up: the common entries, nothing more.
  Popup(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // The parent: "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" without one,
  // "MUZ::ERR_PDF_STRUCTURE" (its subtype) when it is no markup annotation.
  MarkupAnnotation::Ptr GetParent() const;
  // The parent's title ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" without one).
  std::wstring GetTitle() const;
  void SetTitle(const std::wstring& title);
  // The parent's, or the pop-up's own without a parent.
  std::wstring GetContents() const override;
  void SetContents(const std::wstring& text) override;
  void GetModificationDate(Date& date, std::wstring& text) const override;
  ColorRGB GetColor() const override;
  void SetColor(const ColorRGB& color) override;
  // The pop-up's own /Open.
  bool GetIsOpen() const;
  void SetIsOpen(bool open);

private:
  bool HasParent() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

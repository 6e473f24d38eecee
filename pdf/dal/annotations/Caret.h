#pragma once
// A caret: a mark where text is to go, with or without a paragraph symbol.
// Its appearance is our icon artwork (Annots/Caret-P-N.pdf in the data
// folder) fitted to the rectangle.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Caret : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<Caret> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 13.
  Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new caret over rect with its normal appearance; with the paragraph
  // symbol /Sy /P is written.
  Caret(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, bool paragraph,
        const std::wstring& name);

  bool GetHasParagraphSymbol() const;
  // Stores /Sy and a fresh appearance.
  void SetHasParagraphSymbol(bool paragraph);
  // Rect less the insets of /RD, or Rect when they would empty it.
  RectAltUS GetInnerRect() const;
  // A new registered appearance form: the artwork (with the symbol) or an
  // empty 0 0 1 1 form, under GS0 when the opacity is not 1.
  FormPtrADP CreateAppStm(bool paragraph, double opacity, Appearance appearance) const;
  // With the paragraph symbol: the artwork fitted into the inner rectangle
  // (nothing without it, nor when the artwork is missing).
  bool GetMissingAppearance(std::string& content,
                            ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const override;

  // The content bytes and box of an artwork file of the data folder, as
  // GetExtPDFResContent reads them, read once and then cached: icons are
  // drawn for every note of every page shown. "KOB::externalResourceNotFound"
  // when the folder has none (a missing R or D asks no handler either).
  static void GetArtworkContent(const std::string& subtype, const std::string& icon, Appearance appearance,
                                std::string& content, RectAltUS& box);
  // Whether the data folder has artwork of that appearance itself (R and D
  // that fall back to N have none); false also when there is none at all.
  static bool HasOwnExtPDFRes(const std::string& subtype, const std::string& icon, Appearance appearance);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

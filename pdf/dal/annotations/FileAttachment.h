#pragma once
// A file attached at a place of the page: an icon (our artwork
// Annots/FileAttachment-<icon>-N.pdf, recoloured with the annotation colour;
// an icon without shipped artwork draws nothing) that carries one embedded
// file. Its name is handed out as the document gives it, path and all: the
// document only suggests it, so whoever writes the file reduces it to a safe
// base name, and exports go to a path the caller chose, created exclusively.
#include "pdf/dal/Date.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Stream_File;
}
namespace DAL {

class FileAttachment : public MarkupAnnotation {
public:
  // Without an appearance stream: the picture made from its keys.
  bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                     const KOB::RightAnglesDegs& rotation) const override;
  typedef std::shared_ptr<FileAttachment> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 16.
  FileAttachment(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new attachment over rect embedding the file at path (opened read-only;
  // "MUZ::ERR_WRONG_PARAM" for an empty path) with its PushPin appearance.
  // A file that cannot be read leaves the dictionary filled as far as it got.
  FileAttachment(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                 const std::wstring& path, const std::wstring& description, const std::wstring& name);

  std::string GetIcon() const;
  // A new icon name with a rebuilt appearance; nothing when it is the same.
  void SetIcon(const std::string& icon);
  // /UF, else /F, else /Unix: the file name as the document gives it.
  // "MUZ::ERR_OBJECT_NOT_FOUND" without one.
  std::wstring GetFileName() const;
  std::wstring GetFileDescription() const;
  // /EF /UF, else /F, else /Unix. "MUZ::ERR_OBJECT_NOT_FOUND" without one.
  ADP::Memory::SwapablePtr<ADP::Stream_File> GetStream() const;
  uint64_t GetFileStreamSize() const;
  void GetFileStream(std::string& out) const;
  // /Params /ModDate, or the no-date value.
  Date GetFileModDate() const;
  // Decodes the content, then creates path exclusively (never over anything,
  // never through a link) and writes it; after a failed write the partly
  // written file stays. "MUZ::ERR_WRONG_PARAM" (the path) when something
  // exists there.
  void ExportFile(const std::wstring& path) const;

  // A new colour or opacity: the appearance streams are rewritten where they
  // can be, the normal one rebuilt where not, the others dropped; then C or CA.
  void SetColor(const ColorRGB& color) override;
  void SetOpacity(double opacity) override;
  // A new registered form: the icon's artwork recoloured, under GS0 when the
  // opacity is not 1. "KOB::externalResourceNotFound" when we ship no
  // artwork for the icon, "MUZ::ERR_WRONG_PARAM" for a name that is not a
  // plain one.
  FormPtrADP CreateAppStm(const std::string& icon, const ColorRGB& color, double opacity,
                          Appearance appearance) const;
  // Recolours artwork operators: every fill colour becomes the colour and
  // closed outlines are filled; with no colour, fills become outlines. True
  // when a painting operator changed.
  bool UpdateAppStm(ADP::Content::Operators& operators, const ColorRGB& color) const;
  // The same on a form and the forms it draws, written back when a painting
  // operator changed or a drawn form did; "MUZ::ERR_WRONG_PARAM" for no form.
  bool UpdateAppStm(FormPtrADP form, const ColorRGB& color);
  // Gives a form the opacity through its graphics states; true when it shows it.
  bool UpdateAppStm(FormPtrADP form, double opacity);

private:
  void CheckAttachment() const;

private:
  // The drawing from its keys, for its own RenderMissing and for the
  // drawings of a page and its items (AnnotationLooks).
  friend class AnnotationLooks;
  // The icon's own artwork in the annotation's colour stretched onto rect,
  // as a stream made from it would be drawn; false when no artwork is
  // shipped for the icon, so that no other icon stands in for it.
  bool BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                 const RectAltUS& rect) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The engine page over one page dictionary of a PDF document: its box in the
// engine's spaces, the transforms from PDF user space into them, its
// inherited resources and the drawer that turns it into tokens.
#include "common/SimpleMatrix.h"
#include "engine/input/TrivialDrawer.h"
#include "engine/ProgressMonitor.h"
#include "engine/page/Page.h"
#include "engine/pdf/ContentInfo.h"
#include "pdf/Spaces.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
class Dictionary_Page;
class Dictionary_Resource;
} // namespace ADP
} // namespace MUZ
namespace WRT {
namespace PDF {

class Document;

class Page : public WRT::Page {
public:
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Page> PageADP;
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Resource> ResourcesADP;
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_InteractiveForm_Field> FieldADP;

  // "WRT::wrongParam" for a null document or core, an empty page dictionary
  // or page number 0.
  Page(MUZ::DAL::Core::Ptr core, const PageADP& page, Document* document, PageNo no);
  ~Page() override;

  std::shared_ptr<WRT::Draw> CreateDraw() const override;
  // For a run over many pages, which readies a page's drawing ahead: the
  // page's content, parsed off the document lock (only its streams are read
  // under it) and cached in the document as a drawing makes it; the answer
  // holds it until the drawing has used it. Whatever fails is left for the
  // drawing to meet (null then).
  std::shared_ptr<const void> PrepareDrawing() const;
  // Once that run has walked the page: its parsed content leaves the
  // document's cache, and the forms its drawing loaded (NoteFormsToLoad)
  // leave memory; a later drawing reads them anew.
  void ForgetPreparedDrawing() const noexcept;
  // Notes the forms of resources not in memory now: the drawing about to
  // start loads them. Caller holds the document lock.
  void NoteFormsToLoad(const ResourcesADP& resources) const;
  // The same for one form (a form a form draws).
  void NoteFormToLoad(const MUZ::ADP::Memory::SwapablePtrBase& form) const;
  // The page's trivial drawer (text runs, stroked outlines or both) feeding sink.
  std::shared_ptr<WRT::TrivialDrawer> CreateTrivialDrawer(bool textEnabled, bool vgEnabled,
                                                          WRT::TrivialDrawer::Sink* sink) const override;

  // The page box scaled by user unit and the document's current option
  // Scale, turned as the page is shown, as it lies and as it declares itself.
  KOB::Size<Space> GetSize() const override;
  KOB::Size<UnrotatedSpace> GetUnrotatedSize() const override;
  KOB::Size<OriginalSpace> GetOriginalSize() const override;

  Document* GetDocument() const { return m_document; }
  const MUZ::DAL::Core::Ptr& GetCore() const { return m_core; }
  const PageADP& GetPageADP() const { return m_page; }
  // Renumbering: the number moves by delta; "WRT::wrongParam" (number
  // unchanged) when it would leave 1..4294967295.
  void UpdateNo(int32_t delta);
  // The page box in user space (the crop box, else the media box), x1 <= x2, y1 <= y2.
  const double (&GetBox() const)[4] { return m_box; }
  double GetUserUnit() const { return m_userUnit; }

  // Resources of the page or of its nearest ancestor; "WRT::pdfStructure" without any.
  ResourcesADP GetResourcesADP() const;
  // The page's widgets: the /Annots entries held as form-field dictionaries,
  // in array order (plain annotations are skipped).
  void GetWidgetFieldsADP(std::vector<FieldADP>& widgets) const;
  // PDF user space into the displayed page (the current rotation), into the
  // unrotated page and into the page as the PDF turns it.
  KOB::SimpleMatrix<MUZ::UserSpace, Space> GetUserToSpaceMatrix() const;
  KOB::SimpleMatrix<MUZ::UserSpace, UnrotatedSpace> GetUserToUnrotatedSpaceMatrix() const;
  KOB::SimpleMatrix<MUZ::UserSpace, Space> GetUserToOriginalSpaceMatrix() const;

  // The page's content flags, analysed once (under the document lock) and
  // cached until the content changes.
  ContentInfo GetContentInfo(ProgressMonitor* monitor) const override;
  // Forgets what came of the content: a rotation the drawing chose, the
  // content flags, the selections and the search hits. Refused in template
  // mode ("WRT::operationNotAvailable").
  void OnContentChanged();
  // The content flags as found when the content was read (none yet: false),
  // never analysing it here: the drawing asks this with the content in hand.
  bool KnownToDrawPictures() const {
    const uint8_t flags = contentInfo.flags.load();
    return (flags & ContentInfo::valid) && (flags & ContentInfo::bitmap);
  }
  // Reads box, rotation and user unit again after the page dictionary
  // changed; selections and search hits go. Refused in template mode
  // ("WRT::operationNotAvailable").
  void OnMetricsChanged();

  // Draws the region (display space) of the page's content at spp samples per
  // point, rows top first, gray or RGB as the model says, no alpha.
  // "WRT::wrongParam" for an empty region or a picture beyond
  // kMaxRenderPixels; "WRT::inconsistency" for an unknown colour model.
  static constexpr uint64_t kMaxRenderPixels = 1ull << 28;
  boost::shared_array<unsigned char> Render(const RectAlt& region, const KOB::SPP& spp, ColorModelSpace model,
                                            uint32_t& width, uint32_t& height, uint32_t& rowBytes,
                                            ProgressMonitor* monitor) const override;


private:
  static KOB::SimpleMatrix<MUZ::UserSpace, Space> MatrixFor(uint16_t degrees, const double (&box)[4], double s);
  // userUnit times the option Scale as it stands now.
  double Factor() const;
  // Both rotations become the declared one, the detection not yet run.
  void SetDeclaredRotation(int degrees);

  Document* m_document;
  MUZ::DAL::Core::Ptr m_core;
  PageADP m_page;
  double m_box[4] = {0, 0, 612, 792};
  double m_userUnit = 1;
  // The forms of the page's resources that were not in memory when its
  // drawing was prepared: they leave again with ForgetPreparedDrawing. Under
  // the document lock.
  mutable std::vector<MUZ::ADP::Memory::SwapablePtrBase> m_formsLoadedForDrawing;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

#include "engine/pdf/Page.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/pdf/BackgroundRendererOptions.h"
#include "engine/pdf/BasicContentAnalyzer.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/PageBuffer.h"
#include "engine/pdf/TrivialDrawer.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/memory/SwapableRef.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace PageDetail {

bool Finite(const double (&b)[4]) {
  return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]);
}

double Width(const double (&b)[4], double s) { return (b[2] - b[0]) * s; }
double Height(const double (&b)[4], double s) { return (b[3] - b[1]) * s; }

// The box of a page dictionary as the engine measures it: the crop box,
// else the media box, else 612 by 792 points.
void ReadBox(const Page::PageADP& page, double (&box)[4], double& userUnit, int& rotation) {
  box[0] = 0;
  box[1] = 0;
  box[2] = 612;
  box[3] = 792;
  rotation = 0;
  userUnit = 1;
  auto normal = [](const MUZ::ADP::Rectangle& r, double (&out)[4]) {
    const double l = r.left.GetDouble(), rr = r.right.GetDouble(), b = r.bottom.GetDouble(), t = r.top.GetDouble();
    out[0] = std::min(l, rr);
    out[1] = std::min(b, t);
    out[2] = std::max(l, rr);
    out[3] = std::max(b, t);
  };
  try {
    double media[4] = {0, 0, 612, 792};
    bool haveMedia = false;
    if (auto m = MUZ::DAL::GetInheritedMediaBox(page)) {
      normal(*m, media);
      haveMedia = Finite(media) && media[2] > media[0] && media[3] > media[1];
    }
    if (haveMedia)
      std::copy(std::begin(media), std::end(media), box);
    if (auto c = MUZ::DAL::GetInheritedCropBox(page)) {
      double crop[4];
      normal(*c, crop);
      // The crop box stands as written, also where it reaches past the
      // media box; only a box that measures nothing (or is not a number)
      // leaves the media box, as a page of no size cannot be drawn.
      if (Finite(crop) && crop[2] > crop[0] && crop[3] > crop[1])
        std::copy(std::begin(crop), std::end(crop), box);
    }
  } catch (const KOB::Errors&) {
    // A damaged box leaves the ones found so far.
  }
  try {
    if (auto r = MUZ::DAL::GetInheritedRotate(page)) {
      const int64_t v = r->value;
      if (v % 90 == 0)
        rotation = static_cast<int>(((v % 360) + 360) % 360);
    }
  } catch (const KOB::Errors&) {
  }
  const double unit = page->UserUnit;
  userUnit = std::isfinite(unit) && unit > 0 && unit < 1e4 ? unit : 1;
}

struct Made {
  double box[4];
  double userUnit;
  int rotation;
};

Made Read(const MUZ::DAL::Core::Ptr& core, const Page::PageADP& page) {
  if (!core || !page)
    WRT_THROW(wrongParam);
  Made m{{0, 0, 612, 792}, 1, 0};
  MUZ::DAL::Core::AutoLock lock(core);
  // The list holds every page of the file, read on the opening thread
  // before any page can be drawn: a page not in memory is read for its
  // geometry alone (its resources, contents and annotations wait for its
  // drawing), and nothing of it stays in memory.
  const MUZ::ADP::Memory::SwapableRef* record = page.GetRef();
  if (!page.IsLoaded() && record && record->IsIndirect() && !record->Dirty && record->Doc) {
    try {
      MUZ::ADP::Document& document = *record->Doc;
      const Page::PageADP geometry(
          MUZ::ADP::Dictionary_Page::ReadGeometry(document, document.LoadCOSObject(record->ID, false)));
      ReadBox(geometry, m.box, m.userUnit, m.rotation);
      return m;
    } catch (const KOB::Errors&) {
      // Read as a whole below, where the page's own error shows.
      m = Made{{0, 0, 612, 792}, 1, 0};
    }
  }
  const bool wasLoaded = page.IsLoaded();
  ReadBox(page, m.box, m.userUnit, m.rotation);
  if (!wasLoaded)
    core->GetDocument().Unload(page);
  return m;
}

} // namespace PageDetail

Page::Page(MUZ::DAL::Core::Ptr core, const PageADP& page, Document* document, PageNo no)
    : WRT::Page(document, no), m_document(document), m_core(std::move(core)), m_page(page) {
  if (!document || no == 0)
    WRT_THROW(wrongParam, no);
  const PageDetail::Made made = PageDetail::Read(m_core, m_page);
  std::copy(std::begin(made.box), std::end(made.box), m_box);
  m_userUnit = made.userUnit;
  SetDeclaredRotation(made.rotation);
}

void Page::SetDeclaredRotation(int degrees) {
  baseRotation = KOB::RightAnglesDegs(static_cast<uint16_t>(((degrees % 360) + 360) % 360), true);
  rotation = baseRotation;
  rotationDetermined = false;
}

KOB::Size<UnrotatedSpace> Page::GetUnrotatedSize() const {
  const double s = Factor();
  return KOB::Size<UnrotatedSpace>(PageDetail::Width(m_box, s), PageDetail::Height(m_box, s));
}

KOB::Size<OriginalSpace> Page::GetOriginalSize() const {
  const KOB::Size<UnrotatedSpace> size = GetUnrotatedSize();
  return baseRotation.IsQuarterTurn() ? KOB::Size<OriginalSpace>(size.height, size.width)
                                      : KOB::Size<OriginalSpace>(size.width, size.height);
}

KOB::Size<Space> Page::GetSize() const {
  const KOB::Size<UnrotatedSpace> size = GetUnrotatedSize();
  return GetRotation().IsQuarterTurn() ? KOB::Size<Space>(size.height, size.width)
                                       : KOB::Size<Space>(size.width, size.height);
}

Page::~Page() {}

std::shared_ptr<WRT::Draw> Page::CreateDraw() const {
  return std::make_shared<Draw>(m_document, m_document->GetPDFPage(no));
}

std::shared_ptr<const void> Page::PrepareDrawing() const {
  try {
    std::string text;
    MUZ::PDFVersion version;
    {
      MUZ::DAL::Core::AutoLock lock(m_core);
      if (m_core->ContentExists(m_page))
        return m_core->GetContent(m_page);
      try {
        NoteFormsToLoad(MUZ::DAL::GetInheritedResources(m_page));
      } catch (const KOB::Errors&) {
        // The drawing meets the failure itself.
      }
      text = MUZ::DAL::Content::PageText(m_page);
      version = m_core->GetDocument().GetFormat().Version;
    }
    MUZ::ADP::Content::Operators parsed;
    MUZ::DAL::Content::ParseText(text, version, parsed);
    std::shared_ptr<MUZ::DAL::Content> content;
    {
      MUZ::DAL::Core::AutoLock lock(m_core);
      content = m_core->AdoptContent(m_page, std::move(parsed));
    }
    // The tokens of the page ask for its content flags: found now, from the
    // content at hand, they need no second reading of it later.
    try {
      GetContentInfo(nullptr);
    } catch (...) {
      // Asked again later, the failure shows there.
    }
    return content;
  } catch (...) {
    // The drawing reads the content itself and meets the failure there.
    return nullptr;
  }
}

void Page::NoteFormsToLoad(const ResourcesADP& resources) const {
  try {
    if (!resources)
      return;
    for (const auto& form : resources->XObject.items3)
      NoteFormToLoad(form.second);
  } catch (const KOB::Errors&) {
    // Resources that cannot be read load no form either.
  }
}

void Page::NoteFormToLoad(const MUZ::ADP::Memory::SwapablePtrBase& form) const {
  if (form && !form.IsLoaded() &&
      std::find(m_formsLoadedForDrawing.begin(), m_formsLoadedForDrawing.end(), form) == m_formsLoadedForDrawing.end())
    m_formsLoadedForDrawing.push_back(form);
}

void Page::ForgetPreparedDrawing() const noexcept {
  // Freed after the lock is let go: the lock is the document's.
  std::shared_ptr<MUZ::DAL::Content> taken;
  try {
    MUZ::DAL::Core::AutoLock lock(m_core);
    taken = m_core->TakeContent(m_page);
    // A form another page uses too is read again there: a run over many
    // pages keeps no page's figures.
    for (const MUZ::ADP::Memory::SwapablePtrBase& form : m_formsLoadedForDrawing)
      m_core->GetDocument().Unload(form);
    m_formsLoadedForDrawing.clear();
  } catch (...) {
    // Letting the content go is an optimisation.
  }
}

std::shared_ptr<WRT::TrivialDrawer> Page::CreateTrivialDrawer(bool textEnabled, bool vgEnabled,
                                                              WRT::TrivialDrawer::Sink* sink) const {
  if (!m_document)
    WRT_THROW(wrongParam);
  return std::make_shared<TrivialDrawer>(m_document, m_document->GetPDFPage(no), textEnabled, vgEnabled, sink);
}

void Page::OnMetricsChanged() {
  if (m_document && m_document->IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  ResetTokenInfos();
  ResetPOIs();
  ClearSelections();
  const PageDetail::Made made = PageDetail::Read(m_core, m_page);
  std::copy(std::begin(made.box), std::end(made.box), m_box);
  m_userUnit = made.userUnit;
  SetDeclaredRotation(made.rotation);
}

void Page::OnContentChanged() {
  if (m_document && m_document->IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  ResetRotation();
  contentInfo.flags.store(0);
  ClearSelections();
  ResetTokenInfos();
  ResetPOIs();
}

void Page::UpdateNo(int32_t delta) {
  if (m_document && m_document->IsCSModeEnabled())
    WRT_THROW(operationNotAvailable);
  const int64_t n = static_cast<int64_t>(no) + delta;
  if (n <= 0 || n > UINT32_MAX)
    WRT_THROW(wrongParam, std::to_string(delta));
  no = static_cast<PageNo>(n);
}

ContentInfo Page::GetContentInfo(ProgressMonitor* monitor) const {
  if (!(contentInfo.flags.load() & ContentInfo::valid)) {
    MUZ::DAL::Core::AutoLock lock(m_core);
    std::vector<FieldADP> widgets;
    GetWidgetFieldsADP(widgets);
    BasicContentAnalyzer analyzer(m_core, m_document->GetOptions());
    analyzer.NoteLoadedForms(&m_formsLoadedForDrawing);
    contentInfo = analyzer.Analyze(m_page, widgets);
  }
  return WRT::Page::GetContentInfo(monitor);
}

boost::shared_array<unsigned char> Page::Render(const RectAlt& region, const KOB::SPP& samples, ColorModelSpace model,
                                                uint32_t& width, uint32_t& height, uint32_t& rowBytes,
                                                ProgressMonitor* monitor) const {
  const double spp = samples.GetValue();
  if (!(region.x1 < region.x2) || !(region.y1 < region.y2) || !std::isfinite(region.x1) ||
      !std::isfinite(region.x2) || !std::isfinite(region.y1) || !std::isfinite(region.y2))
    WRT_THROW(wrongParam);
  if (!(spp > 0) || !std::isfinite(spp))
    WRT_THROW(wrongParam);
  const uint32_t c = GetNumOfColorComponents(model);
  MUZ::DAL::Core::AutoLock lock(m_core);
  const MUZ::RectAltUS area = GetUserToSpaceMatrix().GetInverted().Transform(region);
  // Sizes in 64 bits against a cap before anything is allocated.
  const double w = std::floor(region.GetWidth() * spp + 0.5), h = std::floor(region.GetHeight() * spp + 0.5);
  if (!(w >= 1) || !(h >= 1) || w > MUZ::DAL::Rendering::Renderer::MaxDimension ||
      h > MUZ::DAL::Rendering::Renderer::MaxDimension || w * h > static_cast<double>(kMaxRenderPixels))
    WRT_THROW(wrongParam, w, h);
  width = static_cast<uint32_t>(w);
  height = static_cast<uint32_t>(h);
  rowBytes = width * c;
  // The renderer fills the rows with the page's white before drawing.
  // The array shares the buffer as it was made (with its large-page advice), not a copy of it.
  auto buffer = std::make_shared<std::vector<uint8_t>>(MakePageBuffer(static_cast<size_t>(rowBytes) * height, 0));
  boost::shared_array<unsigned char> pixels(buffer->data(), [buffer](unsigned char*) {});
  const MUZ::DAL::Rendering::Renderer::Options options =
      BackgroundRendererOptions(m_document->GetOptions().GetUseClippingPath(), false);
  MUZ::DAL::Core::AutoContentRelease release(m_core);
  std::shared_ptr<MUZ::DAL::Content> content = m_core->GetContent(m_page);
  MUZ::DAL::Rendering::Renderer renderer(pixels.get(), width, height, Document::GetColorSpaceMUZ(model), {}, false,
                                         -static_cast<int32_t>(rowBytes), area);
  ResourcesADP resources;
  try {
    resources = GetResourcesADP();
  } catch (const KOB::Errors&) {
    resources = ResourcesADP();
  }
  renderer.Render(m_core, area, GetRotation(), MUZ::DAL::Rendering::Renderer::GrowToPixels, content->GetOperators(),
                  resources, options, nullptr, monitor);
  return pixels;
}

Page::ResourcesADP Page::GetResourcesADP() const {
  ResourcesADP resources = MUZ::DAL::GetInheritedResources(m_page);
  if (!resources)
    WRT_THROW(pdfStructure);
  return resources;
}

KOB::SimpleMatrix<MUZ::UserSpace, Space> Page::MatrixFor(uint16_t degrees, const double (&b)[4], double s) {
  typedef KOB::SimpleMatrix<MUZ::UserSpace, Space> M;
  switch (degrees) {
  case 90: return M(0, s, s, 0, -s * b[1], -s * b[0]);
  case 180: return M(-s, 0, 0, s, s * b[2], -s * b[1]);
  case 270: return M(0, -s, -s, 0, s * b[3], s * b[2]);
  default: return M(s, 0, 0, -s, -s * b[0], s * b[3]);
  }
}

double Page::Factor() const {
  // Options converted from an older set may hold a Scale that sizes nothing.
  const double scale = m_document->GetOptions().GetScale();
  return m_userUnit * (std::isfinite(scale) && scale > 0 ? scale : 1);
}

KOB::SimpleMatrix<MUZ::UserSpace, Space> Page::GetUserToSpaceMatrix() const {
  return MatrixFor(GetRotation().degrees, m_box, Factor());
}

KOB::SimpleMatrix<MUZ::UserSpace, UnrotatedSpace> Page::GetUserToUnrotatedSpaceMatrix() const {
  const auto m = MatrixFor(0, m_box, Factor());
  return KOB::SimpleMatrix<MUZ::UserSpace, UnrotatedSpace>(m.a, m.b, m.c, m.d, m.e, m.f);
}

KOB::SimpleMatrix<MUZ::UserSpace, Space> Page::GetUserToOriginalSpaceMatrix() const {
  return MatrixFor(GetBaseRotation().degrees, m_box, Factor());
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

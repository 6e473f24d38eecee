#include "pdf/dal/annotations/Caret.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Library.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/io/File.h"
#include "pdf/io/StringBuffer.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace CaretDetail {

struct Artwork {
  std::string content;
  RectAltUS box;
  // False for an R or D look that is the N artwork.
  bool own = true;
};

std::mutex g_lock;
std::map<std::string, Artwork> g_cache;

// The artwork's file in the folder "Annots", which is also its cache key.
std::string ArtworkFile(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance) {
  const char* const endings[] = {"N.pdf", "R.pdf", "D.pdf"};
  const int index = appearance >= Annotation::N && appearance <= Annotation::D ? appearance : 0;
  return subtype + "-" + icon + "-" + endings[index];
}

// The typed dictionary's subtype of a PDF subtype name; Unknown for none.
enum ADP::Dictionary_Annotation::Subtype SubtypeOfWord(const std::string& word) {
  typedef enum ADP::Dictionary_Annotation::Subtype Subtype;
  for (int32_t i = 0; i < static_cast<int32_t>(Subtype::Unknown); ++i)
    if (word == ADP::Dictionary_Annotation::GetSubtypeName(static_cast<Subtype>(i)))
      return static_cast<Subtype>(i);
  return Subtype::Unknown;
}

} // namespace CaretDetail

Caret::Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(13);
}

Caret::Caret(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, bool paragraph,
             const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 13, rect, 1.0, name) {
  const FormPtrADP form = CreateAppStm(paragraph, GetOpacity(), N);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = form;
  if (paragraph)
    m_annotation->caret.Sy = "P";
}

bool Caret::GetHasParagraphSymbol() const {
  CheckMarkup();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Caret)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  return m_annotation->caret.Sy == "P";
}

void Caret::SetHasParagraphSymbol(bool paragraph) {
  if (GetHasParagraphSymbol() == paragraph)
    return;
  const FormPtrADP form = CreateAppStm(paragraph, GetOpacity(), N);
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (a.AP.IsEmpty() || a.AP.IsIndirect())
    a.AP.New();
  a.AP->N_Form = form;
  a.AP->N_Dictionary = ADP::Dictionary_Appearance::StatesPtr();
  a.caret.Sy = paragraph ? "P" : "None";
  SetModificationDate();
}

RectAltUS Caret::GetInnerRect() const {
  CheckMarkup();
  const RectAltUS r = GetRect();
  const auto& rd = m_annotation->caret.RD;
  if (rd.IsEmpty())
    return r;
  RectAltUS inner;
  inner.x1 = r.x1 + rd->left.GetDouble();
  // The numbers in file order inset the left, bottom, right and top edges.
  inner.y1 = r.y1 + rd->top.GetDouble();
  inner.x2 = r.x2 - rd->right.GetDouble();
  inner.y2 = r.y2 - rd->bottom.GetDouble();
  return inner.x1 < inner.x2 && inner.y1 < inner.y2 ? inner : r;
}

FormPtrADP Caret::CreateAppStm(bool paragraph, double opacity, Appearance appearance) const {
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  std::string content;
  RectAltUS box(0, 0, 1, 1);
  if (paragraph)
    GetArtworkContent("Caret", "P", appearance, content, box);
  FormPtrADP form;
  form.New();
  form->BBox[0] = box.x1;
  form->BBox[1] = box.y1;
  form->BBox[2] = box.x2;
  form->BBox[3] = box.y2;
  if (opacity != 1) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
    gs.New();
    gs->BM = {"Normal"};
    gs->CA.New();
    gs->CA->SetDouble(opacity);
    gs->ca.New();
    gs->ca->SetDouble(opacity);
    gs->AIS.New();
    gs->AIS->value = false;
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = gs;
    content = "/GS0 gs\n" + content;
  }
  form->SetData(content);
  m_core->GetDocument().AddNewObject(form);
  return form;
}

bool Caret::GetMissingAppearance(std::string& content,
                                 ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const {
  Annotation::GetMissingAppearance(content, resources);
  if (!GetHasParagraphSymbol())
    return false;
  std::string artwork;
  RectAltUS box(0, 0, 1, 1);
  try {
    GetArtworkContent("Caret", "P", N, artwork, box);
  } catch (const KOB::Errors&) {
    return false; // no artwork in the data folder: nothing to draw
  }
  const RectAltUS inner = GetInnerRect();
  const double bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  if (!(bw > 0) || !(bh > 0))
    return false;
  const double a = (inner.x2 - inner.x1) / bw, d = (inner.y2 - inner.y1) / bh;
  const double e = inner.x1 - box.x1 * a, f = inner.y1 - box.y1 * d;
  if (!std::isfinite(a) || !std::isfinite(d) || !std::isfinite(e) || !std::isfinite(f))
    return false;
  char matrix[160];
  std::snprintf(matrix, sizeof matrix, "%.6f 0 0 %.6f %.6f %.6f cm\n", a, d, e, f);
  content = matrix + artwork;
  double opacity = StoredOpacity();
  if (opacity >= 0 && opacity < 1) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
    gs.New();
    gs->CA.New();
    gs->CA->SetDouble(opacity);
    gs->ca.New();
    gs->ca->SetDouble(opacity);
    resources.New();
    resources->ExtGState.items["GS0"] = gs;
    content = "/GS0 gs\n" + content;
  }
  return true;
}

void Caret::GetArtworkContent(const std::string& subtype, const std::string& icon, Appearance appearance,
                              std::string& content, RectAltUS& box) {
  const std::string key = CaretDetail::ArtworkFile(subtype, icon, appearance);
  std::unique_lock<std::mutex> guard(CaretDetail::g_lock);
  auto it = CaretDetail::g_cache.find(key);
  if (it == CaretDetail::g_cache.end()) {
    const std::wstring relative(key.begin(), key.end());
    const std::wstring name = L"Annots/" + relative;
    // Most icons have no rollover or down artwork of their own: asked
    // without an error, which would cost the unwinding tables' pages at the
    // first page with a note.
    std::wstring path;
    if (appearance == N) {
      path = COS::GetResourceFullPath(name, false);
    } else {
      try {
        path = COS::FindResourceFullPath(name);
      } catch (const KOB::Errors&) {
        path.clear(); // a name no folder may hold: the normal artwork's answer
      }
    }
    const bool missing = path.empty();
    if (missing) {
      // Rollover and down artwork fall back to the normal one, looked up
      // (and cached) under its own key: the lock is not held across it.
      // The fallback is remembered too, so that the folder is searched once.
      guard.unlock();
      GetArtworkContent(subtype, icon, N, content, box);
      CaretDetail::Artwork alias;
      alias.content = content;
      alias.box = box;
      alias.own = false;
      guard.lock();
      CaretDetail::g_cache.emplace(key, alias);
      return;
    }
    CaretDetail::Artwork parsed;
    ADP::Content::Operators operators;
    GetExtPDFResContent(CaretDetail::SubtypeOfWord(subtype), icon, appearance, operators, parsed.box);
    auto output = std::make_shared<IO::StringBuffer>(parsed.content);
    ADP::Content::WriteOperators(operators, PDF_1_7, COS::Compression(), output);
    it = CaretDetail::g_cache.emplace(key, parsed).first;
  }
  content = it->second.content;
  box = it->second.box;
}

bool Caret::HasOwnExtPDFRes(const std::string& subtype, const std::string& icon, Appearance appearance) {
  const std::string key = CaretDetail::ArtworkFile(subtype, icon, appearance);
  {
    // Asked for every note item: artwork read once is answered from the
    // cache without copying its content.
    std::lock_guard<std::mutex> guard(CaretDetail::g_lock);
    const auto it = CaretDetail::g_cache.find(key);
    if (it != CaretDetail::g_cache.end())
      return it->second.own;
  }
  std::string content;
  RectAltUS box;
  try {
    GetArtworkContent(subtype, icon, appearance, content, box);
  } catch (const KOB::Errors&) {
    return false;
  }
  std::lock_guard<std::mutex> guard(CaretDetail::g_lock);
  const auto it = CaretDetail::g_cache.find(key);
  return it != CaretDetail::g_cache.end() && it->second.own;
}

bool Caret::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                          const KOB::RightAnglesDegs& rotation) const {
  return RenderBuiltLook(renderer, appearance, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

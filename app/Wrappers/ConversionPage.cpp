/*
 * Reads a page's tokens and content facts from the engine and hands them on in points as shown.
 * The token queries build on one another: the bounding rectangle unites the filtered list, which
 * is cut from the full list. Engine calls run under the document's engine lock, and what they
 * throw is logged here and becomes a partial or default result.
 */
#include "app/Wrappers/ConversionPage.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/ConversionDocument.h"
#include "engine/page/Page.h"

#include <algorithm>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

const std::shared_ptr<WRT::Page>& ConversionPage::EnginePage() const {
  // The document is checked as well as the page because callers go straight on to lock through
  // m_document; they call this before HoldEngine for that reason.
  if (!m_conversionPage || !m_document)
    throw KOB::Errors("WRT::notInitialized", __PRETTY_FUNCTION__, __LINE__);
  return m_conversionPage;
}

namespace {
// The owning document's engine lock for a scope: every way out, errors
// included, gives it back.
std::unique_ptr<ConversionDocument, void (*)(ConversionDocument*)> HoldEngine(ConversionDocument* document) {
  // Locked before the pointer exists, so a lock that throws is not unlocked. The pointer owns the
  // lock only: its deleter never deletes the document.
  document->LockConversionDocument();
  return {document, [](ConversionDocument* held) { held->UnlockConversionDocument(); }};
}
} // namespace

void ConversionPage::GetConversionTokens(TokenInfosAUS& tokens) const {
  tokens.clear();
  VYK_LOG << "Start";
  try {
    WRT::TokenInfos infos;
    {
      // The engine's drawing of the page takes the library's lock itself.
      EnginePage();
      // Held only while infos is filled; the mapping below works on that local list after the lock
      // is given back.
      const auto engineLock = HoldEngine(m_document);
      VYK_LOG << "Getting tokens from WRT...";
      m_conversionPage->GetTokenInfos(infos, nullptr);
      VYK_LOG << "Got tokens from WRT";
    }
    // The page's matrix is asked for each box: a failure keeps the tokens
    // mapped before it. Asking for it changes nothing of the page.
    ConversionPage* self = const_cast<ConversionPage*>(this);
    const auto shown = [self](const WRT::RectAlt& rect) {
      const RectAltAUS o = self->GetSpaceMatrix().Transform(rect);
      // A matrix that flips or turns can swap corners: y1 = 92, y2 = 72 becomes 72 to 92. The
      // overlap tests need x1 < x2 and y1 < y2.
      return RectAltAUS(std::min(o.x1, o.x2), std::min(o.y1, o.y2), std::max(o.x1, o.x2), std::max(o.y1, o.y2));
    };
    tokens.reserve(int(infos.size()));
    for (const WRT::TokenInfo& info : infos) {
      const RectAltAUS first = shown(info.rect);
      tokens.append(TokenInfoAUS{first, shown(info.glyphRect)});
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << ErrorsToQString(KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__));
  }
  VYK_LOG << "Finish";
}

void ConversionPage::GetConversionTokens(const RectAltAUS& area, TokenInfosAUS& tokens) const {
  GetConversionTokens(tokens);
  // An area with no extent or with swapped edges matches nothing. With an area of x 10 to 20, a
  // token at 20 to 30 fails area.x2 > b.x1.
  const bool usable = area.x1 < area.x2 && area.y1 < area.y2;
  TokenInfosAUS inside;
  for (const TokenInfoAUS& token : tokens) {
    const RectAltAUS& b = token.box;
    if (usable && b.x1 < b.x2 && b.y1 < b.y2 && area.x1 < b.x2 && area.x2 > b.x1 && area.y1 < b.y2 &&
        area.y2 > b.y1)
      inside.append(token);
  }
  tokens.swap(inside);
}

RectAltAUS ConversionPage::GetTokensBoundingRect(const RectAltAUS& area) const {
  RectAltAUS bounds;
  TokenInfosAUS tokens;
  GetConversionTokens(area, tokens);
  for (int i = 0; i < tokens.size(); ++i) {
    const RectAltAUS& b = tokens[i].box;
    // The first box starts the union; starting from the zero rectangle would stretch it to the
    // page corner.
    if (i == 0) {
      bounds = b;
      continue;
    }
    bounds.x1 = std::min(bounds.x1, b.x1);
    bounds.y1 = std::min(bounds.y1, b.y1);
    bounds.x2 = std::max(bounds.x2, b.x2);
    bounds.y2 = std::max(bounds.y2, b.y2);
  }
  return bounds;
}

WRT::ContentInfo ConversionPage::GetContentInfo(KOB::Errors* errors) const {
  try {
    EnginePage();
    const auto engineLock = HoldEngine(m_document);
    return m_conversionPage->GetContentInfo(nullptr);
  } catch (const KOB::Errors& e) {
    VYK_LOG << __PRETTY_FUNCTION__ << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << __PRETTY_FUNCTION__ << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  return WRT::ContentInfo();
}

bool ConversionPage::IsOcrPage() const {
  try {
    EnginePage();
    const auto engineLock = HoldEngine(m_document);
    const WRT::ContentInfo info = m_conversionPage->GetContentInfo(nullptr);
    // Thrown to the handler below, so an invalid info is logged and answers false.
    if (!info.IsValid())
      throw KOB::Errors("WRT::notInitialized", __PRETTY_FUNCTION__, __LINE__);
    if (info.HasText() || info.HasForm())
      return false;
    // A picture is enough by itself, even beside patterns; without one, vector graphics count only
    // if the page has no pattern at all.
    return info.HasBitmap() || (info.HasVG() && !info.HasVGPattern());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor

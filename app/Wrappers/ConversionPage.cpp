#include "app/Wrappers/ConversionPage.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/EngineDocumentLock.h"
#include "engine/Document.h"
#include "engine/page/Page.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

std::shared_ptr<WRT::Page> ConversionPage::GetEnginePage() const {
  if (m_conversionPage)
    return m_conversionPage;
  WRT::Document* engine = m_document ? m_document->GetEngineDocument() : nullptr;
  if (!engine)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  EngineDocumentLock engineLock(engine);
  ConversionDocument::NativeAccess access(m_document);
  return engine->GetPage(m_pageNo);
}

// The engine reads the page as written; its space is shown turned by the
// page's /Rotate.
KOB::SimpleMatrix<WRT::Space, VykUserSpace> ConversionPage::GetSpaceMatrix() const {
  const auto m = GetEnginePage()->GetInvertedOriginalMatrix();
  return KOB::SimpleMatrix<WRT::Space, VykUserSpace>(m.a, m.b, m.c, m.d, m.e, m.f);
}

KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> ConversionPage::GetUnrotatedSpaceMatrix() const {
  return GetEnginePage()->GetMatrix() * GetSpaceMatrix();
}

KOB::RightAnglesDegs ConversionPage::GetNative2WRTRotation(KOB::Errors* errors) const {
  try {
    int turn = GetEnginePage()->GetRotation().degrees + 360 - GetRotation();
    while (turn > 359)
      turn -= 360;
    return KOB::RightAnglesDegs(uint16_t(turn), true);
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  return KOB::RightAnglesDegs();
}

void ConversionPage::GetConversionTokens(TokenInfosAUS& tokens) const {
  tokens.clear();
  VYK_LOG << "Start";
  WRT::Document* engine = m_document ? m_document->GetEngineDocument() : nullptr;
  try {
    if (!engine) {
      VYK_LOG << "Finish";
      return;
    }
    WRT::TokenInfos infos;
    std::shared_ptr<WRT::Page> page;
    {
      EngineDocumentLock engineLock(engine);
      ConversionDocument::NativeAccess access(m_document);
      page = m_conversionPage ? m_conversionPage : engine->GetPage(m_pageNo);
      VYK_LOG << "Getting tokens from WRT...";
      page->GetTokenInfos(infos, nullptr);
      VYK_LOG << "Got tokens from WRT";
    }
    // The page's matrix is asked for each box: a failure keeps the tokens
    // mapped before it.
    const auto shown = [this](const WRT::RectAlt& rect) {
      const RectAltAUS o = GetSpaceMatrix().Transform(rect);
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

void ConversionPage::GetConversionTokensInRect(const RectAltAUS& area, TokenInfosAUS& tokens) const {
  GetConversionTokens(tokens);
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
  GetConversionTokensInRect(area, tokens);
  for (int i = 0; i < tokens.size(); ++i) {
    const RectAltAUS& b = tokens[i].box;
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
  WRT::Document* engine = m_document ? m_document->GetEngineDocument() : nullptr;
  try {
    if (!engine)
      throw KOB::Errors("WRT::notInitialized", __PRETTY_FUNCTION__, __LINE__);
    EngineDocumentLock engineLock(engine);
    ConversionDocument::NativeAccess access(m_document);
    const std::shared_ptr<WRT::Page> page = m_conversionPage ? m_conversionPage : engine->GetPage(m_pageNo);
    return page->GetContentInfo(nullptr);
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
  if (!m_document || !m_document->GetEngineDocument())
    return false;
  try {
    KOB::Errors errors;
    const WRT::ContentInfo info = GetContentInfo(&errors);
    if (!errors.empty())
      return false;
    if (!info.IsValid())
      throw KOB::Errors("WRT::notInitialized", __PRETTY_FUNCTION__, __LINE__);
    if (info.HasText() || info.HasForm())
      return false;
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

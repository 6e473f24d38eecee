#include "pdf/dal/Destination.h"

#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/NamedDestinations.h"
#include "pdf/dal/Page.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DestinationDetail {

enum Coordinate { Left = 0, Right = 1, Top = 2, Bottom = 3, Zoom = 4 };

// Which coordinates each fit type holds, by Coordinate.
bool Holds(Destination::FitType type, int which) {
  switch (type) {
  case Destination::XYZ: return which == Left || which == Top || which == Zoom;
  case Destination::FitH:
  case Destination::FitBH: return which == Top;
  case Destination::FitV:
  case Destination::FitBV: return which == Left;
  case Destination::FitR: return which != Zoom;
  default: return false;
  }
}

} // namespace DestinationDetail

Destination::Destination(Core::Ptr core, bool remote)
    : m_core(remote ? Core::Ptr() : std::move(core)), m_remote(remote),
      m_left(std::numeric_limits<double>::quiet_NaN()), m_top(std::numeric_limits<double>::quiet_NaN()) {}

Destination::Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Destination> destination, Core::Ptr core)
    : Destination(std::move(core), remote) {
  if (destination.IsEmpty() || (!remote && !m_core))
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Destination& source = *destination;
  if (remote) {
    // 0-based in the file; a page given as a reference means nothing in
    // another document and leaves the number unset.
    if (source.page.IsEmpty())
      m_pageNo = source.nullPage ? 1 : source.pageNumber + 1;
  } else {
    m_page = source.page;
    if (source.page.IsEmpty())
      m_pageNo = source.pageNumber;
  }
  m_type = static_cast<FitType>(source.type);
  m_left = source.left;
  m_right = source.right;
  m_top = source.top;
  m_bottom = source.bottom;
  m_zoom = source.zoom;
}

Destination::Destination(bool remote, ADP::Memory::SwapablePtr<ADP::ByteString> bytes, Core::Ptr core)
    : Destination(std::move(core), remote) {
  if (bytes.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_named = true;
  m_bytes = bytes->bytes;
}

Destination::Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Name> name, Core::Ptr core)
    : Destination(std::move(core), remote) {
  if (name.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_named = true;
  m_name = name->text;
}

Destination::Destination(Core::Ptr core, bool remote, const std::string& text, bool asName)
    : Destination(std::move(core), remote) {
  if (text.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  m_named = true;
  (asName ? m_name : m_bytes) = text;
}

Destination::Destination(Core::Ptr core, bool remote, uint32_t pageNo, double left, double top, double zoom)
    : Destination(std::move(core), remote) {
  m_pageNo = pageNo;
  CheckPageNo();
  m_type = XYZ;
  m_left = left;
  m_top = top;
  m_zoom = zoom;
}

Destination::Destination(std::shared_ptr<Page> page, double left, double top, double zoom)
    : Destination(Core::Ptr(), false) {
  SetPage(page);
  m_type = XYZ;
  m_left = left;
  m_top = top;
  m_zoom = zoom;
}

Destination::Destination(Core::Ptr core, bool remote, uint32_t pageNo, bool boundingBox)
    : Destination(std::move(core), remote) {
  m_pageNo = pageNo;
  CheckPageNo();
  m_type = boundingBox ? FitB : Fit;
}

Destination::Destination(std::shared_ptr<Page> page, bool boundingBox) : Destination(Core::Ptr(), false) {
  SetPage(page);
  m_type = boundingBox ? FitB : Fit;
}

Destination::Destination(Core::Ptr core, bool remote, uint32_t pageNo, double coordinate, bool horizontal,
                         bool boundingBox)
    : Destination(std::move(core), remote) {
  m_pageNo = pageNo;
  CheckPageNo();
  m_type = horizontal ? (boundingBox ? FitBH : FitH) : (boundingBox ? FitBV : FitV);
  (horizontal ? m_top : m_left) = coordinate;
}

Destination::Destination(std::shared_ptr<Page> page, double coordinate, bool horizontal, bool boundingBox)
    : Destination(Core::Ptr(), false) {
  SetPage(page);
  m_type = horizontal ? (boundingBox ? FitBH : FitH) : (boundingBox ? FitBV : FitV);
  (horizontal ? m_top : m_left) = coordinate;
}

Destination::Destination(Core::Ptr core, bool remote, uint32_t pageNo, double left, double bottom, double right,
                         double top)
    : Destination(std::move(core), remote) {
  m_pageNo = pageNo;
  CheckPageNo();
  if (std::isnan(left) || std::isnan(bottom) || std::isnan(right) || std::isnan(top))
    MUZ_THROW(ERR_WRONG_PARAM);
  m_type = FitR;
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  m_top = top;
}

Destination::Destination(std::shared_ptr<Page> page, double left, double bottom, double right, double top)
    : Destination(Core::Ptr(), false) {
  SetPage(page);
  if (std::isnan(left) || std::isnan(bottom) || std::isnan(right) || std::isnan(top))
    MUZ_THROW(ERR_WRONG_PARAM);
  m_type = FitR;
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  m_top = top;
}

Destination::~Destination() {}

void Destination::SetPage(const std::shared_ptr<Page>& page) {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_core = page->GetCore();
  m_page = page->GetDictionary();
}

void Destination::CheckPageNo() const {
  if (m_pageNo == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Destination::FitType Destination::GetExplicitType() const {
  if (m_named)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return m_type;
}

std::string Destination::GetName() const {
  if (!m_named)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return m_name;
}

std::string Destination::GetString() const {
  if (!m_named)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return m_bytes;
}

double Destination::Coordinate(int which) const {
  if (m_named) {
    if (m_remote)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    return GetNamedDestination()->Coordinate(which);
  }
  if (!DestinationDetail::Holds(m_type, which))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  switch (which) {
  case DestinationDetail::Left: return m_left;
  case DestinationDetail::Right: return m_right;
  case DestinationDetail::Top: return m_top;
  case DestinationDetail::Bottom: return m_bottom;
  default: return m_zoom;
  }
}

double Destination::GetLeft() const { return Coordinate(DestinationDetail::Left); }
double Destination::GetRight() const { return Coordinate(DestinationDetail::Right); }
double Destination::GetTop() const { return Coordinate(DestinationDetail::Top); }
double Destination::GetBottom() const { return Coordinate(DestinationDetail::Bottom); }
double Destination::GetZoom() const { return Coordinate(DestinationDetail::Zoom); }

Destination::Ptr Destination::GetNamedDestination() const {
  if (!m_named)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::SwapablePtr<ADP::Destination> found =
      !m_name.empty() ? NameTreeGetDestADPName(m_core, m_name) : NameTreeGetDestADPStr(m_core, m_bytes);
  return std::make_shared<Destination>(false, found, m_core);
}

std::shared_ptr<Page> Destination::GetPage() const {
  if (!m_page.IsEmpty())
    return std::make_shared<Page>(m_core, m_page);
  if (m_pageNo != 0) {
    if (m_remote)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    if (!m_core)
      MUZ_THROW(ERR_WRONG_PARAM);
    const ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page = m_core->GetPageADP(m_pageNo);
    if (page.IsEmpty())
      MUZ_THROW(ERR_OBJECT_NOT_FOUND, static_cast<uint64_t>(m_pageNo),
                static_cast<uint64_t>(m_core->GetPages().size()));
    return std::make_shared<Page>(m_core, page);
  }
  if (!m_name.empty() || !m_bytes.empty()) {
    if (m_remote)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    return GetNamedDestination()->GetPage();
  }
  return std::shared_ptr<Page>();
}

uint32_t Destination::GetPageNo() const {
  if (m_pageNo != 0)
    return m_pageNo;
  if (!m_page.IsEmpty()) {
    if (!m_core)
      MUZ_THROW(ERR_WRONG_PARAM);
    return Page(m_core, m_page).GetPageNo();
  }
  if (!m_name.empty() || !m_bytes.empty()) {
    if (m_remote)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    return GetNamedDestination()->GetPageNo();
  }
  return 0;
}

bool Destination::FindPageNo(uint32_t& pageNo) const {
  pageNo = 0;
  if (m_named && !m_remote && m_pageNo == 0 && m_page.IsEmpty() && (!m_name.empty() || !m_bytes.empty())) {
    ADP::Memory::SwapablePtr<ADP::Destination> found;
    try {
      found = !m_name.empty() ? NameTreeGetDestADPName(m_core, m_name) : NameTreeGetDestADPStr(m_core, m_bytes);
    } catch (const KOB::Errors& errors) {
      if (!errors.IsLastErrorText(GetErrorName(ERR_OBJECT_NOT_FOUND)))
        throw;
      return false; // a name the document does not hold
    }
    return Destination(false, found, m_core).FindPageNo(pageNo);
  }
  pageNo = GetPageNo();
  return true;
}

ADP::Memory::SwapablePtr<ADP::Destination> Destination::MakeADPObjectD() const {
  if (m_named)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::Memory::SwapablePtr<ADP::Destination> result;
  result.New();
  ADP::Destination& target = *result;
  if (m_remote) {
    if (m_pageNo == 0)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); // no page to write
    target.pageNumber = m_pageNo - 1;
  } else {
    target.page = m_page;
    target.pageNumber = m_pageNo;
  }
  target.type = static_cast<ADP::Destination::Type>(m_type);
  target.left = m_left;
  target.right = m_right;
  target.top = m_top;
  target.bottom = m_bottom;
  target.zoom = m_zoom;
  return result;
}

ADP::Memory::SwapablePtr<ADP::Name> Destination::MakeADPObjectN() const {
  if (!m_named || m_name.empty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name(m_name));
}

ADP::Memory::SwapablePtr<ADP::ByteString> Destination::MakeADPObjectS() const {
  if (!m_named || m_bytes.empty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(m_bytes));
}

void Destination::MakeADPObjects(ADP::Memory::SwapablePtr<ADP::Destination>& array,
                                 ADP::Memory::SwapablePtr<ADP::Name>& name,
                                 ADP::Memory::SwapablePtr<ADP::ByteString>& bytes) const {
  ADP::Memory::SwapablePtr<ADP::Destination> newArray;
  ADP::Memory::SwapablePtr<ADP::Name> newName;
  ADP::Memory::SwapablePtr<ADP::ByteString> newBytes;
  if (!m_named)
    newArray = MakeADPObjectD();
  else if (!m_name.empty())
    newName = MakeADPObjectN();
  else
    newBytes = MakeADPObjectS();
  array = newArray;
  name = newName;
  bytes = newBytes;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/cos/filter/Jbig2Stream.h"

#include "pdf/cos/filter/Jbig2GenericEncoder.h"

#include "pdf/Raise.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include "pdf/cos/filter/Jbig2Library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace Jbig2StreamDetail {

// The allocator handed to the library: counts the bytes it holds and refuses
// beyond the cap. Each block carries its size in front.
struct CappedAllocator {
  Jbig2Allocator Base; // first, so the library's pointer is ours
  size_t InUse = 0;
  size_t Cap = 0;
  bool Refused = false;
};

constexpr size_t kHeader = 16;

void* CappedAlloc(Jbig2Allocator* base, size_t size) {
  CappedAllocator* self = reinterpret_cast<CappedAllocator*>(base);
  if (size > self->Cap || self->InUse > self->Cap - size) {
    self->Refused = true;
    return nullptr;
  }
  uint8_t* block = static_cast<uint8_t*>(std::malloc(size + kHeader));
  if (!block) {
    self->Refused = true;
    return nullptr;
  }
  std::memcpy(block, &size, sizeof size);
  self->InUse += size;
  return block + kHeader;
}

void CappedFree(Jbig2Allocator* base, void* p) {
  if (!p)
    return;
  CappedAllocator* self = reinterpret_cast<CappedAllocator*>(base);
  uint8_t* block = static_cast<uint8_t*>(p) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  self->InUse -= size;
  std::free(block);
}

void* CappedRealloc(Jbig2Allocator* base, void* p, size_t size) {
  if (!p)
    return CappedAlloc(base, size);
  uint8_t* old = static_cast<uint8_t*>(p) - kHeader;
  size_t oldSize;
  std::memcpy(&oldSize, old, sizeof oldSize);
  void* fresh = CappedAlloc(base, size);
  if (!fresh)
    return nullptr;
  std::memcpy(fresh, p, oldSize < size ? oldSize : size);
  CappedFree(base, p);
  return fresh;
}

uint32_t ReadUInt32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Raises when a region segment of data is larger than its page
// ("MUZ::ERR_PDF_STREAM_CORRUPTED") or the page's bitmap could not fit the
// scratch buffer it will be copied to ("MUZ::ERR_NOT_ENOUGH_RESOURCES"), before
// the decoder spends any work on them. The decoder allocates and decodes each region as
// declared and only then clips it to the page, so a few bytes claiming a
// region of 134 million by 11 pixels on a page of 17 by 11 cost seconds of
// work for nothing; no encoder writes a region larger than its page. Segments
// are walked as Jbig2SegmentsComplete walks them (data already checked by it),
// and on past a generic region of unknown length, whose end its marker shows.
// Glyph instances one text region may place.
constexpr uint32_t kMaxTextRegionInstances = 1u << 22;

// A generic region whose data length is unknown ends at its end marker
// (0xFF 0xAC after arithmetic coding, 0x00 0x00 after MMR) and the four-byte
// row count that follows it: the region has as many rows as that count says
// (no more than its stated height), whatever height it announced. Encoders
// that write stripes as they scan state a height they may not reach, often
// far beyond the stripe. segment: the region's data (available bytes of it).
// Returns false when no marker and count are found; else rows and the data's
// real length.
bool Jbig2GenericRowCount(const uint8_t* segment, size_t available, uint32_t& rows, size_t& length) {
  if (available < 18)
    return false;
  const uint8_t flags = segment[17];
  const bool mmr = flags & 0x01;
  const size_t adaptive = mmr ? 0 : ((flags >> 1) & 3) == 0 ? 8 : 2;
  const uint8_t first = mmr ? 0x00 : 0xFF, second = mmr ? 0x00 : 0xAC;
  for (size_t i = 18 + adaptive; i + 6 <= available; ++i)
    if (segment[i] == first && segment[i + 1] == second) {
      rows = ReadUInt32(segment + i + 2);
      length = i + 6;
      return true;
    }
  return false;
}

void Jbig2CheckGeometry(const std::string& data) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
  const size_t size = data.size();
  uint32_t pageWidth = 0xFFFFFFFFu, pageHeight = 0xFFFFFFFFu, stripe = 0xFFFFFFFFu;
  size_t at = 0;
  while (at < size && size - at >= 6) {
    const uint32_t number = ReadUInt32(p + at);
    const uint8_t flags = p[at + 4];
    size_t pos = at + 5;
    uint64_t referred = p[pos] >> 5;
    if (referred == 7) {
      if (size - pos < 4)
        return;
      referred = ReadUInt32(p + pos) & 0x1FFFFFFF;
      pos += 4 + (referred + 8) / 8;
    } else {
      pos += 1;
    }
    const uint64_t referredSize = number <= 256 ? 1 : number <= 65536 ? 2 : 4;
    const uint64_t rest = referred * referredSize + ((flags & 0x40) ? 4 : 1) + 4;
    if (pos > size || size - pos < rest)
      return;
    pos += static_cast<size_t>(rest);
    const uint32_t length = ReadUInt32(p + pos - 4);
    const unsigned type = flags & 0x3F;
    const size_t available = size - pos;
    if (type == 48 && available >= 19) {
      pageWidth = ReadUInt32(p + pos);
      pageHeight = ReadUInt32(p + pos + 4);
      const unsigned striping = (unsigned(p[pos + 17]) << 8) | p[pos + 18];
      stripe = (striping & 0x8000) ? (striping & 0x7FFF) : 0xFFFFFFFFu;
      const uint64_t rows = pageHeight != 0xFFFFFFFFu ? pageHeight : 1;
      if ((uint64_t(pageWidth) + 7) / 8 * rows > GetBufferLimit())
        MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, L"JBIG2 page larger than the decoding limit", pageWidth, pageHeight);
    }
    const bool region = type == 4 || type == 6 || type == 7 || type == 20 || type == 22 || type == 23 || type == 36 ||
                        type == 38 || type == 39 || type == 40 || type == 42 || type == 43;
    const bool generic = type == 36 || type == 38 || type == 39;
    size_t realLength = length;
    uint32_t rowCount = 0xFFFFFFFFu;
    if (length == 0xFFFFFFFFu && generic && !Jbig2GenericRowCount(p + pos, available, rowCount, realLength))
      return; // the decoder reports the missing marker
    if (region && available >= 8) {
      const uint32_t width = ReadUInt32(p + pos);
      const uint32_t height = std::min(ReadUInt32(p + pos + 4), rowCount);
      const uint32_t tallest = pageHeight != 0xFFFFFFFFu ? pageHeight : stripe;
      if (width > pageWidth || height > tallest)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JBIG2 region larger than its page", number, width, height);
    }
    // A text region places its symbols one instance at a time, and the
    // decoder reports every instance it cannot place: a count of hundreds of
    // millions in a few bytes (or any count without a symbol dictionary to
    // take symbols from) means minutes of work for nothing. Real pages place
    // far fewer glyphs than the cap in one region.
    const bool textRegion = type == 4 || type == 6 || type == 7;
    if (textRegion && available >= 19) {
      const unsigned textFlags = (unsigned(p[pos + 17]) << 8) | p[pos + 18];
      size_t at2 = 19;
      if (textFlags & 0x0001)
        at2 += 2; // Huffman table selection
      if ((textFlags & 0x0002) && !(textFlags & 0x8000))
        at2 += 4; // refinement adaptive template
      if (available >= at2 + 4) {
        const uint32_t instances = ReadUInt32(p + pos + at2);
        if (instances > kMaxTextRegionInstances || (instances > 0 && referred == 0))
          MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JBIG2 text region with more instances than it can place", number,
                    instances);
      }
    }
    if (realLength == 0xFFFFFFFFu || available < realLength)
      return;
    at = pos + realLength;
  }
}

} // namespace Jbig2StreamDetail

struct Jbig2Stream::Library {
  Jbig2StreamDetail::CappedAllocator Allocator;
  Jbig2Ctx* Context = nullptr;
  Jbig2GlobalCtx* Globals = nullptr;
  Jbig2Image* Page = nullptr;
  Jbig2Image* ExtraPage = nullptr;
  std::string FirstError;

  static void OnMessage(void* data, const char* message, Jbig2Severity severity, uint32_t) {
    Library* self = static_cast<Library*>(data);
    if (severity == JBIG2_SEVERITY_FATAL && self->FirstError.empty() && message)
      self->FirstError = message;
  }

  Library() {
    Allocator.Base.alloc = Jbig2StreamDetail::CappedAlloc;
    Allocator.Base.free = Jbig2StreamDetail::CappedFree;
    Allocator.Base.realloc = Jbig2StreamDetail::CappedRealloc;
    Allocator.Cap = Jbig2Stream::MemoryCap();
  }

  ~Library() {
    if (Context) {
      if (Page)
        Jbig2Library::Get().ReleasePage(Context, Page);
      if (ExtraPage)
        Jbig2Library::Get().ReleasePage(Context, ExtraPage);
      Jbig2Library::Get().CtxFree(Context);
    }
    if (Globals)
      Jbig2Library::Get().GlobalCtxFree(Globals);
  }

  // Raises for a failed library call, telling a refused allocation apart.
  [[noreturn]] void Fail(const char* step) const {
    if (Allocator.Refused)
      MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, step, static_cast<unsigned long long>(Allocator.Cap));
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, step, FirstError);
  }
};

size_t Jbig2Stream::MemoryCap() {
  // The page bitmap ends up in the scratch buffer, so the library needs about
  // as much as that buffer may grow to, plus room for symbols and regions.
  return GetBufferLimit() + (size_t(64) << 20);
}

bool Jbig2SegmentsComplete(const std::string& data) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
  const size_t size = data.size();
  size_t at = 0;
  while (at < size) {
    if (size - at < 6)
      return false;
    const uint32_t number = Jbig2StreamDetail::ReadUInt32(p + at);
    const uint8_t flags = p[at + 4];
    size_t pos = at + 5;
    uint64_t referred = p[pos] >> 5;
    if (referred == 7) {
      if (size - pos < 4)
        return false;
      referred = Jbig2StreamDetail::ReadUInt32(p + pos) & 0x1FFFFFFF;
      pos += 4 + (referred + 8) / 8;
    } else {
      pos += 1;
    }
    const uint64_t referredSize = number <= 256 ? 1 : number <= 65536 ? 2 : 4;
    const uint64_t rest = referred * referredSize + ((flags & 0x40) ? 4 : 1) + 4;
    if (pos > size || size - pos < rest)
      return false;
    pos += static_cast<size_t>(rest);
    const uint32_t length = Jbig2StreamDetail::ReadUInt32(p + pos - 4);
    if (length == 0xFFFFFFFFu)
      return true; // a generic region whose end the decoder finds by its marker
    if (size - pos < length)
      return false;
    at = pos + length;
  }
  return true;
}

Jbig2Stream::Jbig2Stream(const std::string& data, const std::string& globals)
    : m_library(std::make_unique<Library>()), m_data(data), m_globals(globals) {
  if (data.empty())
    MUZ_THROW(ERR_WRONG_PARAM, 0);
}

Jbig2Stream::~Jbig2Stream() = default;

void Jbig2Stream::DocumentStart() {
  Library& lib = *m_library;
  if (lib.Context)
    MUZ_THROW(ERR_INCONSISTENCY);
  const bool whole = Jbig2SegmentsComplete(m_data);
  Jbig2StreamDetail::Jbig2CheckGeometry(m_data);
  if (!m_globals.empty()) {
    if (!Jbig2SegmentsComplete(m_globals))
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JBIG2 globals end inside a segment",
                static_cast<unsigned long long>(m_globals.size()));
    Jbig2Ctx* globalContext =
        Jbig2Library::Get().NewContext(&lib.Allocator.Base, JBIG2_OPTIONS_EMBEDDED, nullptr, &Library::OnMessage, &lib);
    if (!globalContext)
      lib.Fail("globals");
    const int fed =
        Jbig2Library::Get().DataIn(globalContext, reinterpret_cast<const unsigned char*>(m_globals.data()), m_globals.size());
    lib.Globals = Jbig2Library::Get().MakeGlobalCtx(globalContext);
    if (fed < 0 || !lib.Globals)
      lib.Fail("globals");
  }
  lib.Context = Jbig2Library::Get().NewContext(&lib.Allocator.Base, JBIG2_OPTIONS_EMBEDDED, lib.Globals, &Library::OnMessage, &lib);
  if (!lib.Context)
    lib.Fail("context");
  // Damaged or cut page data still gives the page as far as it decoded, as
  // other readers show it: a scan with a bad stripe keeps its other
  // stripes. Only a refused allocation, or no page at all, fails.
  const int fed = Jbig2Library::Get().DataIn(lib.Context, reinterpret_cast<const unsigned char*>(m_data.data()), m_data.size());
  if (lib.Allocator.Refused)
    lib.Fail("data");
  const int completed = Jbig2Library::Get().CompletePage(lib.Context);
  if (lib.Allocator.Refused)
    lib.Fail("page");
  lib.Page = Jbig2Library::Get().PageOut(lib.Context);
  if (lib.Page)
    lib.ExtraPage = Jbig2Library::Get().PageOut(lib.Context);
  const bool damaged = !whole || fed < 0 || completed < 0 || !lib.FirstError.empty();
  if (!lib.Page && !whole)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JBIG2 data ends inside a segment",
              static_cast<unsigned long long>(m_data.size()));
  if (!lib.Page && damaged)
    lib.Fail("page");
  if (lib.Page && damaged)
    m_damage = "JBIG2 image damaged" +
               (lib.FirstError.empty() ? std::string(" (data cut short)") : " (" + lib.FirstError + ")") +
               ": drawn as far as it decoded";
  m_pageCount = lib.Page ? (lib.ExtraPage ? 2 : 1) : 0;
}

void Jbig2Stream::GetProperties() {
  const Library& lib = *m_library;
  if (!lib.Context)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (m_pageCount != 1)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, "0 or more than one page", static_cast<unsigned long long>(m_pageCount));
  m_width = lib.Page->width;
  m_height = lib.Page->height;
  // The library keeps the resolution to itself; what the page says is not
  // needed for the samples.
  m_dpmX = 0;
  m_dpmY = 0;
}

uint64_t Jbig2Stream::Get(Property property) const {
  switch (property) {
  case Property::PageCount: return m_pageCount;
  case Property::Width: return m_width;
  case Property::Height: return m_height;
  case Property::DpmX: return m_dpmX;
  case Property::DpmY: return m_dpmY;
  }
  return 0;
}

void Jbig2Stream::Decompress(ScratchOutput& out) {
  const Library& lib = *m_library;
  if (!lib.Context || !lib.Page)
    MUZ_THROW(ERR_INCONSISTENCY);
  const size_t stride = (static_cast<size_t>(m_width) + 7) / 8;
  if (stride > lib.Page->stride)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<unsigned long long>(stride));
  const uint64_t total = static_cast<uint64_t>(stride) * m_height;
  if (total > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(total));
  out.Reserve(static_cast<size_t>(total));
  for (uint64_t row = 0; row < m_height; ++row) {
    const uint8_t* line = lib.Page->data + row * lib.Page->stride;
    uint8_t* target = out.Data() + out.Size();
    for (size_t i = 0; i < stride; ++i)
      target[i] = m_invert ? static_cast<uint8_t>(~line[i]) : line[i];
    out.SetSize(out.Size() + stride);
  }
}

void Jbig2Stream::DocumentEnd() {
  if (m_compressed) {
    m_compressed = false;
    m_encoded.clear();
    return;
  }
  if (!m_library->Context)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_library = std::make_unique<Library>();
}

void Jbig2Stream::CompressStart() {
  if (m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_compressing = true;
  m_width = m_height = 0;
  m_dpmX = m_dpmY = 0;
  m_lineBytes = 0;
  m_encoded.clear();
}

void Jbig2Stream::SetWidth(unsigned long width) {
  if (!m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (width == 0)
    MUZ_THROW(ERR_WRONG_PARAM, "0");
  if (width > 0xFFFFFFFFul)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(width));
  m_width = width;
  m_lineBytes = (static_cast<size_t>(width) + 7) / 8;
}

void Jbig2Stream::SetHeight(unsigned long height) {
  if (!m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, "0");
  if (height > 0xFFFFFFFFul)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(height));
  m_height = height;
}

void Jbig2Stream::SetDpmX(unsigned long dpm) {
  if (!m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_dpmX = static_cast<uint32_t>(std::min<unsigned long>(dpm, 0xFFFFFFFFul));
}

void Jbig2Stream::SetDpmY(unsigned long dpm) {
  if (!m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_dpmY = static_cast<uint32_t>(std::min<unsigned long>(dpm, 0xFFFFFFFFul));
}

void Jbig2Stream::Compress() {
  if (!m_compressing || m_height == 0 || m_lineBytes == 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  const uint64_t size = uint64_t(m_lineBytes) * m_height;
  if (size > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(size));
  // Whole rows only: the first row that runs past the data stops the page.
  if (size > m_data.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<unsigned long long>(m_data.size() / m_lineBytes));
  std::vector<uint8_t> rows(static_cast<size_t>(size));
  // The coder's convention is 1 = black, PDF's 0 = black.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = m_invert ? static_cast<uint8_t>(~static_cast<uint8_t>(m_data[i])) : static_cast<uint8_t>(m_data[i]);
  // Padding bits past the last pixel stay out of the picture.
  if (m_width % 8 != 0) {
    const uint8_t keep = static_cast<uint8_t>(0xFF << (8 - m_width % 8));
    for (uint64_t r = 0; r < m_height; ++r)
      rows[r * m_lineBytes + m_lineBytes - 1] &= keep;
  }
  m_encoded = Jbig2GenericEncoder::Encode(rows.data(), static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height),
                                          static_cast<uint32_t>(m_dpmX), static_cast<uint32_t>(m_dpmY));
}

void Jbig2Stream::CompressEnd() {
  if (!m_compressing)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_compressing = false;
  m_compressed = !m_encoded.empty();
}

void Jbig2Stream::Export() {
  if (!m_compressed)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_output = m_encoded;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

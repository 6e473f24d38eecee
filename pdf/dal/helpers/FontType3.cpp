/*
 * Turns the glyph procedures of a Type 3 font into operator lists up front, then answers queries
 * by the first byte of a code. The constructor gathers the distinct procedures that the 256 codes
 * name, parses them, and then settles each code's width, advance and text. Lookups go from the
 * byte through m_procedureOf to m_procedures, and both tables keep their size once construction
 * ends. A procedure that fails to parse keeps its error beside its empty result, so the failure
 * surfaces in GetCharProc and not in the constructor.
 */
#include "pdf/dal/helpers/FontType3.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/GlyphList.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

FontType3::FontType3(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
                     const std::string& mappedName, const std::wstring& mappedFile)
    : SimpleFont(std::move(counter), cmaps, font, std::move(library), mappedName, mappedFile) {
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  if (dictionary->CharProcs.empty())
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  ADP::Memory::AutoLockPtr pin(dictionary);
  const GlyphList* baseList = BaseList(false);
  const double a = dictionary->FontMatrix[0];
  const double c = dictionary->FontMatrix[2];
  // A procedure that several codes name is read once: a file naming one
  // large procedure from every code must not have it parsed 256 times.
  m_procedureOf.fill(-1);
  std::map<std::string, int32_t> named;
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream>> streams;
  for (int code = 0; code < 256; ++code) {
    const std::string name = GlyphNameOf(code, baseList);
    if (name.empty())
      continue;
    const auto found = dictionary->CharProcs.find(name);
    if (found == dictionary->CharProcs.end())
      continue;
    // Sharing goes by name: if codes 65 and 97 both name "A", the first creates index 0 and the
    // second finds it again. Two names for one stream still make two procedures.
    auto known = named.find(name);
    if (known == named.end()) {
      // A null entry ends the construction, but only if some code names it.
      if (!found->second)
        MUZ_THROW(ERR_MM_GENERAL_FAILURE);
      known = named.emplace(name, static_cast<int32_t>(streams.size())).first;
      streams.push_back(found->second);
    }
    m_procedureOf[static_cast<size_t>(code)] = known->second;
  }
  m_procedures.resize(streams.size());
  for (size_t i = 0; i < streams.size(); ++i)
    Parse(streams[i], m_procedures[i]);
  for (int code = 0; code < 256; ++code)
    FillCode(code, a, c);
}

void FontType3::Parse(const ADP::Memory::SwapablePtr<ADP::Stream>& stream, Procedure& procedure) {
  try {
    ADP::Memory::AutoLockPtr streamPin(stream);
    auto operators = std::make_shared<ADP::Content::Operators>();
    const std::string& data = stream->GetData();
    ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), PDF_1_7, false, *operators);
    // Set only after the whole stream has been read, so a null here marks failure and a half-read
    // list never gets out.
    procedure.parsed = operators;
  } catch (const KOB::Errors& errors) {
    // Only the codes that show this procedure fail: the font's other glyphs
    // still draw.
    procedure.failure = errors;
  }
}

void FontType3::FillCode(int code, double a, double c) {
  const std::string name = GlyphNameOf(code, BaseList(false));
  // A negative width (a mirrored font matrix) still has its size.
  const double w = WidthOf(code, 0);
  Code& entry = At(code);
  entry.gid = 0;
  entry.width = std::fabs(a * w) + std::fabs(c);
  // With a = -0.001, c = 0 and w = 500 the width is 0.5 and the advance -0.5. A product that is
  // not finite leaves the advance at 0.
  m_advance[static_cast<size_t>(code) & 0xFF] = std::isfinite(a * w) ? a * w : 0.0;
  entry.unicode = UnicodeOf(code, name, false);
}

double FontType3::GetAdvance(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return m_advance[static_cast<unsigned char>(code[0])];
}

FontType3::~FontType3() {
  for (auto& procedure : m_procedures)
    procedure.parsed.reset();
}

bool FontType3::GetBoundingBox(RectAltTS& box) const {
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  if (!dictionary)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const double* m = dictionary->FontMatrix;
  const double* b = dictionary->FontBBox;
  double xs[4], ys[4];
  const double corners[4][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[0], b[3]}, {b[2], b[3]}};
  // All four corners are needed because the matrix may turn the box. With m = [0 0.001 -0.001 0 0
  // 0] and the box 0 0 500 700, x runs from -0.7 to 0 and y from 0 to 0.5.
  for (int i = 0; i < 4; ++i) {
    xs[i] = m[0] * corners[i][0] + m[2] * corners[i][1] + m[4];
    ys[i] = m[1] * corners[i][0] + m[3] * corners[i][1] + m[5];
  }
  box = RectAltTS(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                  *std::max_element(ys, ys + 4));
  // The negated tests also reject an extent that is NaN, which a plain <= 0 would let through.
  if (!(box.x2 - box.x1 > 0) || !(box.y2 - box.y1 > 0))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return false;
}

FreeType::Face::Ptr FontType3::GetFace() const { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

FreeType::GID FontType3::GetGID(const std::string&) const { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

std::shared_ptr<const ADP::Content::Operators> FontType3::GetCharProc(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  const unsigned char byte = static_cast<unsigned char>(code[0]);
  // The -1 must be caught before the cast below, which would turn it into a huge index.
  if (m_procedureOf[byte] < 0)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, static_cast<int>(byte));
  const Procedure& procedure = m_procedures[static_cast<size_t>(m_procedureOf[byte])];
  if (!procedure.parsed)
    throw procedure.failure;
  return procedure.parsed;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

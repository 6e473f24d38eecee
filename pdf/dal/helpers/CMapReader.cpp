#include "pdf/dal/helpers/CMapReader.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/dal/helpers/CIDToUnicodeCMap.h"
#include "pdf/dal/helpers/EncodingCMap.h"
#include "pdf/dal/helpers/ToUnicodeCMap.h"
#include "pdf/io/ConstMemBuffer.h"
#include "pdf/io/File.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace CMapReaderDetail {

// The built-in programs, resource comments and all; each is parsed anew by
// every LoadStandard that names it (nothing keeps a loaded CMap).
const char kIdentityH[] = "%!PS-Adobe-3.0 Resource-CMap\n"
                          "%%BeginResource: CMap (Identity-H)\n"
                          "\n"
                          "/CIDInit /ProcSet findresource begin\n"
                          "12 dict begin\n"
                          "begincmap\n"
                          "/CIDSystemInfo 3 dict dup begin\n"
                          "  /Registry (Adobe) def\n"
                          "  /Ordering (Identity) def\n"
                          "  /Supplement 0 def\n"
                          "end def\n"
                          "/CMapName /Identity-H def\n"
                          "/CMapVersion 10.003 def\n"
                          "/CMapType 1 def\n"
                          "/WMode 0 def\n"
                          "1 begincodespacerange\n"
                          "  <0000> <FFFF>\n"
                          "endcodespacerange\n"
                          "1 begincidrange\n"
                          "  <0000> <FFFF> 0\n"
                          "endcidrange\n"
                          "endcmap\n"
                          "\n"
                          "CMapName currentdict /CMap defineresource pop\n"
                          "end\n"
                          "end\n";

const char kIdentityV[] = "%!PS-Adobe-3.0 Resource-CMap\n"
                          "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
                          "%% Identity-V: the vertical form of Identity-H.\n"
                          "%%\n"
                          "%% Every two-byte code from <0000> to <FFFF> selects the CID of the same\n"
                          "%% value, as in Identity-H, whose mappings this CMap takes over through\n"
                          "%% usecmap; it adds no mapping of its own. Only the writing mode differs:\n"
                          "%% WMode 1, so that text shown with a font of this encoding advances\n"
                          "%% downwards, each glyph placed by its vertical metrics (the W2 and DW2\n"
                          "%% entries of the CIDFont, or their defaults).\n"
                          "%%\n"
                          "%% The character collection is Adobe-Identity-0: the CIDs carry no meaning\n"
                          "%% of their own and are glyph indices of the font program when it is a\n"
                          "%% TrueType font with an identity CIDToGIDMap. Text extraction therefore\n"
                          "%% needs the font's ToUnicode map. CMapType 1: a map to CIDs.\n"
                          "%%\n"
                          "%% Glyphs hang from the vertical origin; a font without vertical metrics\n"
                          "%% takes the default origin and an advance of 1000 units of glyph space.\n"
                          "%%\n"
                          "%% Built into the reader, so that no file is needed for this name; a file\n"
                          "%% named Identity-V in the CMap folder is not consulted.\n"
                          "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
                          "%%BeginResource: CMap (Identity-V)\n"
                          "/CIDInit /ProcSet findresource begin\n"
                          "12 dict begin\n"
                          "begincmap\n"
                          "/Identity-H usecmap\n"
                          "/CIDSystemInfo 3 dict dup begin\n"
                          "  /Registry (Adobe) def\n"
                          "  /Ordering (Identity) def\n"
                          "  /Supplement 0 def\n"
                          "end def\n"
                          "/CMapName /Identity-V def\n"
                          "/CMapVersion 10.003 def\n"
                          "/CMapType 1 def\n"
                          "/WMode 1 def\n"
                          "endcmap\n"
                          "CMapName currentdict /CMap defineresource pop\n"
                          "end\n"
                          "end\n";

const char kAdobeIdentityUCS2[] = "%!PS-Adobe-3.0 Resource-CMap\n"
                                  "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
                                  "%% Adobe-Identity-UCS2: the Unicode map of the Adobe-Identity-0\n"
                                  "%% collection.\n"
                                  "%%\n"
                                  "%% Every two-byte code or CID from <0000> to <FFFF> maps to the single\n"
                                  "%% UTF-16 unit of the same value, through one bfrange. Codes outside the\n"
                                  "%% two-byte codespace map to nothing; code <0000> maps to U+0000.\n"
                                  "%%\n"
                                  "%% It stands for the ToUnicode map of a composite font whose CIDs are\n"
                                  "%% the Unicode values themselves, and for the CID-to-Unicode map that the\n"
                                  "%% registry Adobe and the ordering Identity name.\n"
                                  "%%\n"
                                  "%% Surrogate units are mapped as they stand: a character outside the Basic\n"
                                  "%% Multilingual Plane takes two codes, one per unit, as UTF-16 writes it.\n"
                                  "%% CMapType 2 marks a map to Unicode rather than to CIDs; the entry counts\n"
                                  "%% written before the section keywords are not read.\n"
                                  "%%\n"
                                  "%% Built into the reader, so that no file is needed for this name.\n"
                                  "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
                                  "%%BeginResource: CMap (Adobe-Identity-UCS2)\n"
                                  "/CIDInit /ProcSet findresource begin\n"
                                  "12 dict begin\n"
                                  "begincmap\n"
                                  "/CIDSystemInfo 3 dict dup begin\n"
                                  "  /Registry (Adobe) def\n"
                                  "  /Ordering (Adobe_Identity_0) def\n"
                                  "  /Supplement 0 def\n"
                                  "end def\n"
                                  "/CMapName /Adobe-Identity-UCS2 def\n"
                                  "/CMapVersion 1.0 def\n"
                                  "/CMapType 2 def\n"
                                  "1 begincodespacerange\n"
                                  "<0000> <FFFF>\n"
                                  "endcodespacerange\n"
                                  "1 beginbfrange\n"
                                  "<0000> <FFFF> <0000>\n"
                                  "endbfrange\n"
                                  "endcmap\n"
                                  "CMapName currentdict /CMap defineresource pop\n"
                                  "end\n"
                                  "end\n";

// Every CMap is checked against this before a path is made of it.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255)
    return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '+' || c == '-';
    if (!ok)
      return false;
  }
  return true;
}

// Shipped CMap files are at most a few megabytes; a larger one is damaged.
const int64_t kMaxCMapFileSize = int64_t(64) << 20;

class Tokens {
public:
  explicit Tokens(const IO::InputStream::ConstPtr& stream) : m_reader(stream, nullptr, PDF_1_7, false) {
    m_reader.SetStreamPos(0);
  }
  void SetPos(int64_t position) { m_reader.SetStreamPos(position); }
  // The next token; "MUZ::ERR_OBJECT_NOT_FOUND" at the end.
  COS::ConstObjectPtr Next() { return m_reader.Read(false, false); }

private:
  COS::Reader m_reader;
};

bool Is(const COS::ConstObjectPtr& token, const char* keyword) { return token && token->text == keyword; }

void ReadCodespaces(Tokens& tokens, CMapReader::Target& target, bool skipBadRanges) {
  for (;;) {
    const COS::ConstObjectPtr low = tokens.Next();
    if (Is(low, "endcodespacerange"))
      return;
    const COS::ConstObjectPtr high = tokens.Next();
    if (low->text.size() != high->text.size())
      return;
    try {
      target.base->codespaces.emplace_back(low->text, high->text);
    } catch (const KOB::Errors& errors) {
      if (!skipBadRanges || !errors.IsLastError(ERR_PDF_SYNTAX))
        throw;
    }
  }
}

template <class Map> void ReadBFChars(Tokens& tokens, Map& map) {
  for (;;) {
    const COS::ConstObjectPtr code = tokens.Next();
    if (Is(code, "endbfchar"))
      return;
    const COS::ConstObjectPtr dst = tokens.Next();
    if (dst->text.empty() && dst->type == COS::Object::Type::String)
      map.chars.emplace_back(code->text);
    else
      map.chars.emplace_back(code->text, dst->text);
  }
}

template <class Map> void ReadBFRanges(Tokens& tokens, Map& map) {
  for (;;) {
    const COS::ConstObjectPtr low = tokens.Next();
    if (Is(low, "endbfrange"))
      return;
    const COS::ConstObjectPtr high = tokens.Next();
    const COS::ConstObjectPtr dst = tokens.Next();
    if (low->text.size() != high->text.size())
      return;
    if (dst->type == COS::Object::Type::Array) {
      // One text per code, from low on, never past high.
      std::vector<std::string> texts;
      for (uint64_t i = 0; i < dst->array.Size(); ++i) {
        const COS::ConstObjectPtr item = dst->array.Get(i);
        texts.push_back(item ? item->text : std::string());
      }
      BFChar::AppendSeries(low->text, high->text, texts, map.chars);
    } else {
      map.ranges.emplace_back(low->text, high->text, dst->text);
    }
  }
}

CID ToCID(const COS::ConstObjectPtr& token) { return static_cast<CID>(static_cast<uint32_t>(token->ToInt())); }

void ReadCIDChars(Tokens& tokens, EncodingCMap& map) {
  for (;;) {
    const COS::ConstObjectPtr code = tokens.Next();
    if (Is(code, "endcidchar"))
      return;
    const COS::ConstObjectPtr cid = tokens.Next();
    map.cidChars.emplace_back(code->text, ToCID(cid));
  }
}

void ReadCIDRanges(Tokens& tokens, std::vector<CIDRange>& ranges, const char* end, bool notdef) {
  for (;;) {
    const COS::ConstObjectPtr low = tokens.Next();
    if (Is(low, end))
      return;
    const COS::ConstObjectPtr high = tokens.Next();
    const COS::ConstObjectPtr cid = tokens.Next();
    if (low->text.size() != high->text.size())
      return;
    ranges.emplace_back(low->text, high->text, ToCID(cid));
    if (notdef)
      ranges.back().lastCID = ranges.back().firstCID;
  }
}

void TakeSystemInfo(const COS::Object& dictionary, BasicCMap& map) {
  const COS::ConstObjectPtr registry = dictionary.dictionary.Get("Registry");
  const COS::ConstObjectPtr ordering = dictionary.dictionary.Get("Ordering");
  const COS::ConstObjectPtr supplement = dictionary.dictionary.Get("Supplement");
  if (registry && registry->type == COS::Object::Type::String)
    map.Registry = registry->text;
  if (ordering && ordering->type == COS::Object::Type::String)
    map.Ordering = ordering->text;
  if (supplement && supplement->type == COS::Object::Type::Number)
    map.Supplement = static_cast<int32_t>(supplement->ToInt());
}

bool IsSystemInfoKey(const COS::ConstObjectPtr& token) {
  return token->type == COS::Object::Type::Name &&
         (token->text == "Registry" || token->text == "Ordering" || token->text == "Supplement");
}

// Reads the CIDSystemInfo run; returns the token that ended it, to which the
// other checks still apply. The run ends at its "end"; where that is missing
// (a dictionary built with "dup begin" and never closed, or the value given
// as a reference), at the "def" of a value without "begin", at the next key
// after a "def", or at a keyword that opens the mappings, so that the code
// space and the mappings are never swallowed.
COS::ConstObjectPtr ReadSystemInfo(Tokens& tokens, BasicCMap& map) {
  COS::ConstObjectPtr token = tokens.Next();
  // Written as a dictionary in double angle brackets: one token, taken whole
  // (embedded CMaps often are written so).
  if (token->type == COS::Object::Type::Dictionary) {
    TakeSystemInfo(*token, map);
    return token;
  }
  bool opened = false, afterDef = false;
  while (!Is(token, "end")) {
    const bool keyword = token->type == COS::Object::Type::Unset;
    if (keyword && (token->text == "endcmap" || (token->text.compare(0, 5, "begin") == 0 && token->text != "begin")))
      return token;
    if (keyword && token->text == "begin")
      opened = true;
    if (keyword && token->text == "def") {
      if (!opened)
        return token;
      afterDef = true;
    } else if (afterDef && token->type == COS::Object::Type::Name && !IsSystemInfoKey(token)) {
      return token;
    }
    if (token->type == COS::Object::Type::Name && token->text == "Registry") {
      token = tokens.Next();
      if (token->type == COS::Object::Type::String)
        map.Registry = token->text;
      continue;
    }
    if (token->type == COS::Object::Type::Name && token->text == "Ordering") {
      token = tokens.Next();
      if (token->type == COS::Object::Type::String)
        map.Ordering = token->text;
      continue;
    }
    if (token->type == COS::Object::Type::Name && token->text == "Supplement") {
      token = tokens.Next();
      if (token->type == COS::Object::Type::Number)
        map.Supplement = static_cast<int32_t>(token->ToInt());
      continue;
    }
    token = tokens.Next();
  }
  return token;
}

// One token's checks; true at endcmap.
bool Apply(Tokens& tokens, COS::ConstObjectPtr token, const COS::ConstObjectPtr& previous, CMapReader::Target& target,
           bool damaged) {
  if (!damaged && Is(token, "usecmap") && previous && previous->type == COS::Object::Type::Name) {
    if (target.useCMap)
      target.useCMap(previous->text);
    return false;
  }
  if (!damaged && target.encoding && token->type == COS::Object::Type::Name && token->text == "CIDSystemInfo")
    token = ReadSystemInfo(tokens, *target.base);
  if (Is(token, "endcmap"))
    return true;
  if (!damaged && target.encoding && Is(token, "WMode")) {
    const COS::ConstObjectPtr value = tokens.Next();
    if (value->type == COS::Object::Type::Number)
      target.encoding->horizontal = value->ToInt() == 0;
    return false;
  }
  if (Is(token, "begincodespacerange")) {
    ReadCodespaces(tokens, target, !damaged && target.toUnicode);
  } else if (Is(token, "beginbfchar")) {
    if (target.toUnicode)
      ReadBFChars(tokens, *target.toUnicode);
    else if (target.cidToUnicode)
      ReadBFChars(tokens, *target.cidToUnicode);
  } else if (Is(token, "beginbfrange")) {
    if (target.toUnicode)
      ReadBFRanges(tokens, *target.toUnicode);
    else if (target.cidToUnicode)
      ReadBFRanges(tokens, *target.cidToUnicode);
  } else if (!damaged && target.encoding && Is(token, "begincidchar")) {
    ReadCIDChars(tokens, *target.encoding);
  } else if (!damaged && target.encoding && Is(token, "begincidrange")) {
    ReadCIDRanges(tokens, target.encoding->cidRanges, "endcidrange", false);
  } else if (!damaged && target.encoding && Is(token, "beginnotdefrange")) {
    ReadCIDRanges(tokens, target.encoding->notdefRanges, "endnotdefrange", true);
  }
  return false;
}

void Run(Tokens& tokens, CMapReader::Target& target, bool damaged) {
  COS::ConstObjectPtr previous;
  for (;;) {
    COS::ConstObjectPtr token = tokens.Next();
    if (Apply(tokens, token, previous, target, damaged))
      return;
    previous = token;
  }
}

} // namespace CMapReaderDetail

void CMapReader::Read(const IO::InputStream::ConstPtr& stream, Target& target) {
  CMapReaderDetail::Tokens tokens(stream);
  CMapReaderDetail::Run(tokens, target, false);
}

bool CMapReader::ReadDamaged(const IO::InputStream::ConstPtr& stream, Target& target) {
  int64_t start = -1;
  for (const char* keyword : {"begincodespacerange", "beginbfchar", "beginbfrange"}) {
    const int64_t found = stream->FindString(keyword, 0, -1, IO::InputStream::Forward);
    if (found >= 0 && (start < 0 || found < start))
      start = found;
  }
  if (start < 0)
    return false;
  CMapReaderDetail::Tokens tokens(stream);
  tokens.SetPos(start);
  CMapReaderDetail::Run(tokens, target, true);
  return true;
}

IO::Stream::Ptr CMapReader::OpenStandard(const std::string& name, bool encoding) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  using CMapReaderDetail::kAdobeIdentityUCS2;
  using CMapReaderDetail::kIdentityH;
  using CMapReaderDetail::kIdentityV;
  const std::wstring wide = KOB::StrToWStr(name, L'?');
  if (encoding && wide == L"Identity-H")
    return std::make_shared<IO::ConstMemBuffer>(kIdentityH, sizeof(kIdentityH) - 1);
  if (encoding && wide == L"Identity-V")
    return std::make_shared<IO::ConstMemBuffer>(kIdentityV, sizeof(kIdentityV) - 1);
  if (!encoding && wide == L"Adobe-Identity-UCS2")
    return std::make_shared<IO::ConstMemBuffer>(kAdobeIdentityUCS2, sizeof(kAdobeIdentityUCS2) - 1);
  if (!CMapReaderDetail::IsPlainName(name))
    return nullptr;
  // The data folders first; then once more with the missing-resource
  // handler asked (it may fetch the file for a later look; it never blocks).
  const std::wstring relative = KOB::AppendPathSeparator(L"CMaps") + wide;
  for (const bool useHandler : {false, true}) {
    try {
      const std::wstring path = COS::GetResourceFullPath(relative, useHandler);
      auto file = std::make_shared<IO::File>(path, false, true);
      if (file->GetSize() > CMapReaderDetail::kMaxCMapFileSize)
        MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED, wide);
      return file;
    } catch (const KOB::Errors&) {
    }
  }
  return nullptr;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

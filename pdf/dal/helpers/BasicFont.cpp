#include "pdf/dal/helpers/BasicFont.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/StreamBase.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/CMaps.h"
#include "pdf/io/File.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace BasicFontDetail {

struct Ligature {
  char16_t single;
  const char16_t* letters;
};
const Ligature kLigatures[] = {{0xFB00, u"ff"},  {0xFB01, u"fi"},  {0xFB02, u"fl"},
                               {0xFB03, u"ffi"}, {0xFB04, u"ffl"}, {0xFB06, u"st"}};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace BasicFontDetail

BasicFont::BasicFont(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
                     const std::string& mappedName, const std::wstring& mappedFile)
    : m_font(std::move(font)), m_counter(std::move(counter)), m_library(std::move(library)), m_mappedName(mappedName),
      m_mappedFile(mappedFile) {
  if (!m_counter || !m_font || !m_library)
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  ADP::Memory::AutoLockPtr pin(m_font);
  const ADP::Dictionary_Font::Subtype subtype = m_font->SubtypeValue;
  if (subtype == ADP::Dictionary_Font::Type0) {
    if (m_font->DescendantFonts.size() != 1 || !m_font->DescendantFonts[0])
      MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
    m_descriptor = m_font->DescendantFonts[0]->FontDescriptor;
  } else {
    m_descriptor = m_font->FontDescriptor;
  }
  if (m_descriptor) {
    try {
      ADP::Memory::AutoLockPtr probe(m_descriptor);
      static_cast<void>(m_descriptor->FlagsValue);
    } catch (const KOB::Errors&) {
      // A descriptor that cannot be read (one holding only /Type) describes
      // nothing: the font draws as one without a descriptor.
      m_descriptor = ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor>();
    }
  }
  if (m_descriptor && subtype != ADP::Dictionary_Font::Type3) {
    ADP::Memory::AutoLockPtr descriptorPin(m_descriptor);
    ADP::Memory::SwapablePtr<ADP::Stream_FontFile> file;
    // The key the subtype names first, then the others: FreeType reads the
    // program by its own format, whatever key holds it (a CIDFontType0 with
    // a Type 1 program under /FontFile).
    if (subtype == ADP::Dictionary_Font::Type1 || subtype == ADP::Dictionary_Font::MMType1)
      file = m_descriptor->FontFile    ? m_descriptor->FontFile
             : m_descriptor->FontFile3 ? m_descriptor->FontFile3
                                       : m_descriptor->FontFile2;
    else if (subtype == ADP::Dictionary_Font::Type0)
      file = m_descriptor->FontFile2   ? m_descriptor->FontFile2
             : m_descriptor->FontFile3 ? m_descriptor->FontFile3
                                       : m_descriptor->FontFile;
    else
      file = m_descriptor->FontFile2 ? m_descriptor->FontFile2 : m_descriptor->FontFile3;
    if (file) {
      m_embedded = true;
      ADP::Memory::AutoLockPtr filePin(file);
      bool decoded = false;
      try {
        std::string data = file->GetData();
        if (static_cast<int64_t>(data.size()) > FreeType::Face::kMaxFontFileSize)
          MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
        m_fontData.swap(data);
        decoded = true;
      } catch (const KOB::Errors&) {
        // A font file that cannot be decoded must not take the font's text
        // with it: the substitute draws instead, as the other readers draw it.
        std::string().swap(m_fontData);
      }
      if (decoded) {
        try {
          m_face = std::make_shared<FreeType::Face>(m_library, m_fontData.data(), m_fontData.size());
          m_faceFromEmbedded = true;
        } catch (...) {
          // Whatever stops the face being built (FreeType refusing the
          // program, or no memory for it) leaves the substitute to draw.
          m_face.reset();
          std::string().swap(m_fontData);
        }
      }
    }
  }
  if (subtype != ADP::Dictionary_Font::Type3 && !m_face) {
    // The substitute, read whole into the font data, which the face reads in
    // place. A substitute that cannot be opened, read or used fails the font.
    const IO::File file(m_mappedFile, false, true);
    std::string data;
    file.GetChars(0, static_cast<size_t>(file.GetSize()), data);
    m_fontData.swap(data);
    m_face = std::make_shared<FreeType::Face>(m_library, m_fontData.data(), m_fontData.size());
    if (!m_face->SetCharmap(FreeType::Face::Unicode))
      m_face->SetCharmap(FreeType::Face::Any);
  }
  m_baseFontName = GetBaseFontName(m_font);
  if (m_baseFontName.empty() && m_faceFromEmbedded)
    m_baseFontName = m_face->GetPostScriptName();
  if (m_baseFontName.empty())
    m_baseFontName = "Times-Roman";
  m_toUnicode = cmaps.CreateToUnicodeCMaps(m_font);
}

// The members go in reverse order: the face before the bytes it reads and
// before the library that made it.
BasicFont::~BasicFont() = default;

void BasicFont::Touch() const { m_lastUse = ++*m_counter; }

std::string BasicFont::GetName() const {
  Touch();
  return m_baseFontName;
}

ADP::Dictionary_Font::Subtype BasicFont::GetSubtype() const {
  Touch();
  return m_font->SubtypeValue;
}

void BasicFont::GetMappedFont(std::string& name, std::wstring& file) const {
  Touch();
  name = m_mappedName;
  file = m_mappedFile;
}

bool BasicFont::IsFlagSet(ADP::Dictionary_FontDescriptor::Flags flag) const {
  Touch();
  using Descriptor = ADP::Dictionary_FontDescriptor;
  using BasicFontDetail::Contains;
  const std::string& name = m_baseFontName;
  const bool symbolName = Contains(name, "ZapfDingbats") || Contains(name, "Symbol");
  if (m_descriptor) {
    const uint32_t flags = m_descriptor->FlagsValue;
    switch (flag) {
    case Descriptor::FixedPitch:
    case Descriptor::Serif:
    case Descriptor::Script:
    case Descriptor::Italic:
    case Descriptor::AllCap:
    case Descriptor::SmallCap:
    case Descriptor::ForceBold: return (flags & flag) != 0;
    case Descriptor::Symbolic: return symbolName || (flags & Descriptor::Nonsymbolic) == 0;
    case Descriptor::Nonsymbolic: return !symbolName && (flags & Descriptor::Nonsymbolic) != 0;
    default: break;
    }
  } else {
    switch (flag) {
    case Descriptor::FixedPitch:
      return Contains(name, "Courier") || Contains(name, "Terminal") || Contains(name, "Console") ||
             Contains(name, "Consolas") || Contains(name, "Fixed");
    case Descriptor::Symbolic: return symbolName;
    case Descriptor::Italic: return Contains(name, "Italic") || Contains(name, "Oblique");
    case Descriptor::Serif:
    case Descriptor::Script:
    case Descriptor::Nonsymbolic:
    case Descriptor::AllCap:
    case Descriptor::SmallCap:
    case Descriptor::ForceBold: return false;
    default: break;
    }
  }
  MUZ_THROW(ERR_WRONG_PARAM, static_cast<unsigned long>(flag));
}

bool BasicFont::GetBoundingBox(RectAltTS& box) const {
  // A program without a face (one serving a Type 3 dictionary) has no box of
  // its own to ask: dereferencing the missing face would crash.
  if (m_face) {
    try {
      box = m_face->GetBoundingBox();
      return true;
    } catch (const KOB::Errors&) {
    }
  }
  if (!m_descriptor || !m_descriptor->FontBBox)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const ADP::Rectangle& r = *m_descriptor->FontBBox;
  const double x1 = r.left.GetDouble() / 1000, y1 = r.bottom.GetDouble() / 1000;
  const double x2 = r.right.GetDouble() / 1000, y2 = r.top.GetDouble() / 1000;
  box = RectAltTS(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  if (box.x1 < box.x2 && box.y1 < box.y2)
    return false;
  MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
}

std::string BasicFont::GetCharName(const std::string&) const { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

std::shared_ptr<const ADP::Content::Operators> BasicFont::GetCharProc(const std::string&) const {
  MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
}

// Both walks erase what each step consumed from the front; a step that
// claims none still consumes one unit, so every loop ends.
std::string BasicFont::GetCharCodes(std::u16string text) const {
  std::string result;
  while (!text.empty()) {
    std::string code;
    const size_t used = GetCharCode(text, code);
    text.erase(0, std::max<size_t>(1, std::min(used, text.size())));
    result += code;
  }
  return result;
}

std::u16string BasicFont::GetU16Codes(std::string codes) const {
  std::u16string result;
  while (!codes.empty()) {
    std::u16string unicode;
    const size_t used = GetU16Code(codes, unicode);
    codes.erase(0, std::max<size_t>(1, std::min(used, codes.size())));
    result += unicode;
  }
  return result;
}

std::string BasicFont::GetBaseFontName(const ADP::Dictionary_FontPtr& font) {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::AutoLockPtr pin(font);
  if (font->SubtypeValue == ADP::Dictionary_Font::Type0) {
    if (font->DescendantFonts.empty() || !font->DescendantFonts[0])
      MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
    const auto& descendant = font->DescendantFonts[0];
    std::string name = descendant->BaseFont;
    if (name.empty() && descendant->FontDescriptor)
      name = descendant->FontDescriptor->FontName;
    if (name.empty())
      name = font->BaseFont;
    return name;
  }
  std::string name = font->BaseFont;
  try {
    if (name.empty() && font->FontDescriptor)
      name = font->FontDescriptor->FontName;
  } catch (const KOB::Errors&) {
    // An unreadable descriptor names nothing.
  }
  return name;
}

bool BasicFont::UnicodeMultipleToSingle(const std::u16string& text, uint16_t& code) {
  if (text.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  code = 0;
  for (const auto& ligature : BasicFontDetail::kLigatures) {
    if (text == ligature.letters) {
      code = ligature.single;
      return true;
    }
  }
  return false;
}

bool BasicFont::UnicodeSingleToMultiple(uint16_t code, std::u16string& text) {
  if (code == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  text.clear();
  for (const auto& ligature : BasicFontDetail::kLigatures) {
    if (ligature.single == code) {
      text = ligature.letters;
      return true;
    }
  }
  return false;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor

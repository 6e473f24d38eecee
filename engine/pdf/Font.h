#pragma once
// A document font as the page drawer uses it: the engine font's name, flags
// and substitutes, over the PDF library's font program, which answers how
// long a code is, how far it advances and what text it stands for.
#include "engine/input/Font.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/helpers/BasicFont.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Options;

namespace PDF {

class FontCodeFacts;

class Font : public WRT::Font {
public:
  // "WRT::wrongParam" without a dictionary or a program.
  Font(MUZ::DAL::Core::Ptr core, MUZ::ADP::Dictionary_FontPtr font,
       MUZ::DAL::Helpers::BasicFont::ConstPtr program, const Options& options);
  ~Font() override;

  // Each looks at the first code of codes; an empty string is "WRT::wrongParam".
  // The font layer's failures give 0 bytes, an advance of 1 and no text.
  size_t GetCharCodeSize(const std::string& codes) const;
  double GetCharWidth_(const std::string& codes) const;
  std::u16string GetUnicodeValue(const std::string& codes) const;
  // The font's box in text space (ems), cached; an all-zero box when the
  // font gives none.
  MUZ::RectAltTS GetFontBBox() const;
  // The same box read as the option GlyphMetricsSource4TokenInfo asks: with
  // fontAccurateOnly a box the font program only estimates is all zero, with
  // fontAny it is kept. "WRT::wrongParam" for textMatrix, which reads no box.
  MUZ::RectAltTS GetBoundingBox(const Options& options) const;
  bool IsHorizontal() const;
  bool IsType3() const { return m_type == MUZ::ADP::Dictionary_Font::Type3; }
  // Every code is one byte (all but Type 0 fonts).
  bool HasOneByteCodes() const { return m_type != MUZ::ADP::Dictionary_Font::Type0; }
  // What the font's codes gave so far, made on first ask; null for a font
  // whose codes are not all one byte. Like the drawn fonts themselves, asked
  // only while the document's core is locked.
  FontCodeFacts* GetCodeFacts() const;
  // Marks the program as in use (what asking it a code does).
  void Touch() const { m_program->Touch(); }

  // Where each loaded font of a drawer sits in its list, by the identity of
  // the font's dictionary: a page of many fonts finds one without walking
  // the list on every Tf.
  using LoadedIndex = std::unordered_map<const void*, size_t>;
  // The font of dict among a drawer's loaded fonts, loaded and appended on
  // first use; null for no dictionary or a program that cannot be loaded
  // (the text of that font is skipped, the page goes on). A font is matched
  // by the identity of its dictionary: a drawer's options never change.
  // Every font loaded stays in the list for the drawing.
  static std::shared_ptr<Font> FindOrLoad(std::vector<std::shared_ptr<Font>>& fonts, LoadedIndex& index,
                                          const MUZ::DAL::Core::Ptr& core, const MUZ::ADP::Dictionary_FontPtr& dict,
                                          const Options& options);
  // The same for the font resources name in resources.
  static std::shared_ptr<Font> FindOrLoad(std::vector<std::shared_ptr<Font>>& fonts, LoadedIndex& index,
                                          const MUZ::DAL::Core::Ptr& core,
                                          const MUZ::ADP::Dictionary_ResourcePtr& resources, const std::string& name,
                                          const Options& options);

  const MUZ::ADP::Dictionary_FontPtr& GetDictionary() const { return m_font; }
  const MUZ::DAL::Helpers::BasicFont::ConstPtr& GetProgram() const { return m_program; }

protected:
  // By the font's name, else by its flags.
  Substitute ChooseSubstitute() const override;

private:
  MUZ::DAL::Core::Ptr m_core;
  MUZ::ADP::Dictionary_FontPtr m_font;
  MUZ::DAL::Helpers::BasicFont::ConstPtr m_program;
  MUZ::ADP::Dictionary_Font::Subtype m_type = MUZ::ADP::Dictionary_Font::Type1;
  MUZ::RectAltTS ReadBox(int mode) const;
  mutable MUZ::RectAltTS m_box;
  // The option value the box was last read under; 0 before the first read.
  mutable int m_boxMode = 0;
  mutable std::unique_ptr<FontCodeFacts> m_codeFacts;
  bool m_keepOrigNames = false;
  // The font is a Symbol font by its name.
  bool m_symbolNamed = false;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor

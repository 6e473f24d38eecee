#pragma once
// A document font as the engine's font services read it: its name, the flags
// of its descriptor, its style and the installed fonts chosen to stand for it.
#include <atomic>
#include <mutex>
#include <string>

namespace Brevanteclor {
namespace WRT {

class Font {
public:
  Font() {}
  virtual ~Font() {}
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Empty until a document font names it ("Times New Roman" when the
  // document's own font has no name).
  std::wstring name;
  // Descriptor flags: bits 1, 2, 4 and 7 (italic) of /Flags; boldness
  // comes with the substitute, below.
  bool fixedPitch = false;
  bool serif = false;
  // A descriptor without the Nonsymbolic flag, or a ZapfDingbats font.
  bool symbolic = false;
  bool script = false;
  bool italic = false;
  bool underline = false;
  // False for Type 3 fonts, whose size means nothing to a writer.
  bool isOutlineFont = true;

  // The installed font that stands for this one, as family, face and file
  // ([0]: chosen by name or flags; [1]: the Unicode-capable choice), and
  // whether the text is drawn bold: a font bold by its name is drawn bold
  // unless its substitute is a bold design already.
  struct Substitute {
    std::wstring matchText1[2]; // family
    std::wstring matchText2[2]; // face
    std::wstring matchText3[2]; // file
    bool bold = false;
  };
  // Chosen on the first ask and kept. Choosing may build the font catalogue,
  // which a reader that never asks (plain text, drawing) does without. Safe
  // from several threads; a choice that fails throws and is tried again on
  // the next ask.
  // Once chosen, an ask reads one flag: the text road asks for every glyph.
  const Substitute& GetSubstitute() const {
    if (!m_isChosen.load(std::memory_order_acquire))
      std::call_once(m_chosen, [this] {
        m_substitute = ChooseSubstitute();
        m_isChosen.store(true, std::memory_order_release);
      });
    return m_substitute;
  }
  // Sets the substitute outright: no choice is made after this.
  void SetSubstitute(Substitute substitute) {
    std::call_once(m_chosen, [] {});
    m_substitute = std::move(substitute);
    ++m_substituteSets;
    m_isChosen.store(true, std::memory_order_release);
  }
  // How often the substitute was set outright: an answer kept for this font
  // holds only while it stays the same.
  unsigned GetSubstituteSets() const { return m_substituteSets; }

protected:
  // The choice made on the first ask; a font of no document chooses nothing.
  virtual Substitute ChooseSubstitute() const { return Substitute(); }

private:
  mutable std::once_flag m_chosen;
  mutable std::atomic<bool> m_isChosen{false};
  mutable Substitute m_substitute;
  unsigned m_substituteSets = 0;
};

} // namespace WRT
} // namespace Brevanteclor

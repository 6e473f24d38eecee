/*
 * Turns up to three font maps into one flat list, and a row back into its font. No item points to
 * its font: RebuildList writes the sections in the order document, standard, system, each a header
 * and then its map's entries, and GetFontByIndex, SelectFont and SelectSysFontByName count rows
 * from the map sizes in that same order. A map that is replaced therefore needs a RebuildList
 * before rows are looked up again. A row the user picks reaches OnCurrentIndexChanged, which emits
 * FontNameChanged, while RebuildList and the two select methods block the box's signals.
 */
#include "app/Widgets/FontComboBox.h"

#include "app/Common/LogStream.h"
#include "common/Errors.h"

#include <QColor>
#include <QIcon>
#include <QSignalBlocker>
#include <QStandardItem>
#include <QStandardItemModel>
#include <iterator>

namespace Brevanteclor {
namespace Vyk {

FontComboBox::FontComboBox(int sections, QWidget* parent) : ComboBox(parent), m_sections(sections) {
  setDuplicatesEnabled(true);
  if (Has(StandardSection))
    m_stdFonts = GetStandardFontsMap();
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &FontComboBox::OnCurrentIndexChanged);
}

void FontComboBox::SetDocFonts(QMap<QString, PdfDocFont::ConstPtr>& fonts) {
  if (!Has(DocumentSection)) {
    VYK_LOG << "Warning - Doc fonts are disabled!";
    return;
  }
  m_docFonts = QMultiMap<QString, PdfDocFont::ConstPtr>(fonts);
}

void FontComboBox::SetSysFonts(QMap<QString, PdfSysFont::ConstPtr>& fonts) {
  if (!Has(SystemSection)) {
    VYK_LOG << "Warning - Sys fonts are disabled!";
    return;
  }
  m_sysFonts = fonts;
}

void FontComboBox::AddDocFont(QString& name, PdfDocFont::ConstPtr& font) {
  if (!Has(DocumentSection)) {
    VYK_LOG << "Warning - Doc fonts are disabled!";
    return;
  }
  m_docFonts.insert(name, font);
  RebuildList();
}

void FontComboBox::RemoveDocFont(QString& name, PdfDocFont::ConstPtr& font) {
  if (!Has(DocumentSection)) {
    VYK_LOG << "Warning - Doc fonts are disabled!";
    return;
  }
  // The walk goes on past the name's own entries, as the list does.
  for (auto it = m_docFonts.find(name); it != m_docFonts.end(); ++it)
    if (SameDocFont(it.value(), font)) {
      // Erasing makes the iterator unusable, so the walk has to end here; a further entry of the
      // same font stays in the map.
      m_docFonts.erase(it);
      VYK_LOG << "Removed:" << name;
      RebuildList();
      return;
    }
}

bool FontComboBox::SameDocFont(const PdfDocFont::ConstPtr& a, const PdfDocFont::ConstPtr& b) {
  if (!a || !b)
    return a == b;
  // The handles are followed only after the null test above. The inner fonts get the same test:
  // two nulls are equal, a null and a font are not.
  const MUZ::DAL::Font::ConstPtr fa = a->GetFont(), fb = b->GetFont();
  if (!fa || !fb)
    return fa == fb;
  // Comparing the inner fonts can throw. Such a pair counts as different, so RemoveDocFont and
  // SelectFont go on to the next entry.
  try {
    return *fa == *fb;
  } catch (const KOB::Errors&) {
    return false;
  }
}

// A section's rows are its fonts and one header, while a section left out of m_sections takes
// none, not even the header.
int FontComboBox::SectionRows(Section section) const {
  if (!Has(section))
    return 0;
  switch (section) {
  case DocumentSection:
    return m_docFonts.size() + 1;
  case StandardSection:
    return m_stdFonts.size() + 1;
  case SystemSection:
    return m_sysFonts.size() + 1;
  }
  return 0;
}

void FontComboBox::AddHeader(const QString& text) {
  const int row = count();
  addItem(QIcon(), text);
  setItemData(row, QColor(Qt::white), Qt::BackgroundRole);
  if (auto* model = qobject_cast<QStandardItemModel*>(this->model()))
    if (QStandardItem* item = model->item(row))
      item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
}

void FontComboBox::AddFontRow(const QString& name, const QColor& background) {
  const int row = count();
  addItem(QIcon(), name);
  setItemData(row, background, Qt::BackgroundRole);
}

void FontComboBox::RebuildList() {
  const QSignalBlocker blocker(this);
  clear();
  // d is the row to select at the end. 0 can stand for none found, since row 0 is a header
  // whenever there is a section.
  int d = 0;
  if (Has(DocumentSection)) {
    AddHeader("--- Document Fonts ---");
    for (auto it = m_docFonts.cbegin(); it != m_docFonts.cend(); ++it)
      AddFontRow(it.key(), QColor(255, 230, 255));
  }
  if (Has(StandardSection)) {
    AddHeader("--- Standard Fonts ---");
    for (auto it = m_stdFonts.cbegin(); it != m_stdFonts.cend(); ++it) {
      // count() taken before the row is added is the index that row is about to get.
      if (it.value() && it.value()->GetStandardFont() == MUZ::DAL::StandardFontTimesRoman)
        d = count();
      AddFontRow(it.key(), QColor(230, 255, 255));
    }
  }
  if (Has(SystemSection)) {
    AddHeader("--- System Fonts ---");
    for (auto it = m_sysFonts.cbegin(); it != m_sysFonts.cend(); ++it) {
      // Tried only if the standard section gave no row; the first fitting name wins, for example
      // Times New Roman.
      if (d == 0 && it.key().contains("Times", Qt::CaseInsensitive) && it.key().contains("Roman", Qt::CaseInsensitive))
        d = count();
      AddFontRow(it.key(), QColor(255, 255, 230));
    }
  }
  setCurrentIndex(d != 0 ? d : 1);
}

PdfFont::ConstPtr FontComboBox::GetFontByIndex(int row) const {
  VYK_LOG << currentText();
  // r is the row counted from the header of the section being tried. With all sections on, 2
  // document and 14 standard fonts, row 19 becomes 16 after the document section's 3 rows and 1
  // after the standard section's 15, which is the first system font. Row -1, a box with no current
  // row, gives null like a header.
  int r = row;
  if (Has(DocumentSection)) {
    if (r <= 0) {
      VYK_LOG << "Header Selected";
      return nullptr;
    }
    if (r - 1 < m_docFonts.size())
      return *std::next(m_docFonts.cbegin(), r - 1);
    r -= m_docFonts.size() + 1;
  }
  if (Has(StandardSection)) {
    if (r <= 0) {
      VYK_LOG << "Header Selected";
      return nullptr;
    }
    if (r - 1 < m_stdFonts.size())
      return *std::next(m_stdFonts.cbegin(), r - 1);
    r -= m_stdFonts.size() + 1;
  }
  if (Has(SystemSection)) {
    if (r <= 0) {
      VYK_LOG << "Header Selected";
      return nullptr;
    }
    if (r - 1 < m_sysFonts.size())
      return *std::next(m_sysFonts.cbegin(), r - 1);
    VYK_LOG << "Index out of range!?";
  }
  return nullptr;
}

PdfFont::ConstPtr FontComboBox::GetCurrentFont() const { return GetFontByIndex(currentIndex()); }

void FontComboBox::SetCurrentRowQuietly(int row) {
  const QSignalBlocker blocker(this);
  // A row past the end leaves the box without a current row.
  setCurrentIndex(row < count() ? row : -1);
}

void FontComboBox::SelectFont(PdfFont::ConstPtr font) {
  if (!font) {
    VYK_LOG << "<None>";
    return;
  }
  const QString name = font->GetName();
  const int docRows = SectionRows(DocumentSection);
  const int stdRows = SectionRows(StandardSection);
  int row = 0;
  switch (font->GetKind()) {
  case PdfFont::DocumentFont: {
    const auto doc = std::dynamic_pointer_cast<const PdfDocFont>(font);
    if (!Has(DocumentSection) || !doc) {
      VYK_LOG << "What?";
      row = Has(DocumentSection) ? 1 : 0;
      break;
    }
    // The result if no entry fits is the row just past this section. With 2 document fonts that is
    // row 3, the next section's header, or no row if the list ends there; either way
    // GetCurrentFont then returns null.
    row = 1 + m_docFonts.size();
    int position = 0;
    for (auto it = m_docFonts.cbegin(); it != m_docFonts.cend(); ++it, ++position)
      if (it.key() == name && SameDocFont(it.value(), doc)) {
        row = 1 + position;
        break;
      }
    break;
  }
  case PdfFont::StandardFont: {
    const auto standard = std::dynamic_pointer_cast<const PdfStdFont>(font);
    if (!Has(StandardSection) || !standard) {
      VYK_LOG << "What?";
      row = Has(StandardSection) ? docRows + 1 : docRows;
      break;
    }
    row = docRows + 1 + m_stdFonts.size();
    int position = 0;
    for (auto it = m_stdFonts.cbegin(); it != m_stdFonts.cend(); ++it, ++position)
      if (it.key() == name && it.value() && it.value()->GetStandardFont() == standard->GetStandardFont()) {
        row = docRows + 1 + position;
        break;
      }
    break;
  }
  case PdfFont::SystemFont: {
    const auto system = std::dynamic_pointer_cast<const PdfSysFont>(font);
    if (!Has(SystemSection) || !system) {
      VYK_LOG << "What?";
      row = Has(SystemSection) ? docRows + stdRows + 1 : docRows + stdRows;
      break;
    }
    row = docRows + stdRows + 1 + m_sysFonts.size();
    int position = 0;
    for (auto it = m_sysFonts.cbegin(); it != m_sysFonts.cend(); ++it, ++position)
      if (it.key() == name && it.value() && it.value()->GetWideName() == system->GetWideName()) {
        row = docRows + stdRows + 1 + position;
        break;
      }
    break;
  }
  default:
    VYK_LOG << "What?";
    row = 0;
  }
  SetCurrentRowQuietly(row);
}

void FontComboBox::SelectSysFontByName(QString name) {
  if (name.isEmpty())
    return;
  if (!Has(SystemSection)) {
    VYK_LOG << "What?";
    return;
  }
  // The first system font follows the rows of both other sections and its own header. An unknown
  // name gives the row after the last one, which leaves the box with no current row.
  const int first = SectionRows(DocumentSection) + SectionRows(StandardSection) + 1;
  int row = first + m_sysFonts.size();
  int position = 0;
  for (auto it = m_sysFonts.cbegin(); it != m_sysFonts.cend(); ++it, ++position)
    if (it.key() == name) {
      row = first + position;
      break;
    }
  SetCurrentRowQuietly(row);
}

// A null font, as a header or row -1 gives, is logged and not emitted, so listeners of
// FontNameChanged do not get a null font from here.
void FontComboBox::OnCurrentIndexChanged(int row) {
  PdfFont::ConstPtr font = GetFontByIndex(row);
  if (font)
    emit FontNameChanged(font);
  else
    VYK_LOG << "What?!";
}

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// A list of fonts for text the application writes into a PDF, in up to three
// sections (document, standard, system), each opened by a disabled header
// row. The owner hands over the document and system fonts; the standard
// fonts are there from the start. Rebuilding the list or selecting from code
// reports nothing; a font the user picks is reported once.
#include "app/Widgets/ComboBox.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"

#include <QMap>
#include <QMultiMap>

namespace Brevanteclor {
namespace Vyk {

class FontComboBox : public ComboBox {
  Q_OBJECT
public:
  enum Section { DocumentSection = 1, StandardSection = 2, SystemSection = 4 };

  FontComboBox(int sections, QWidget* parent);

  // Replace a map; the list is rebuilt only by RebuildList.
  // The document map may hold a name more than once (QMap::insertMulti).
  void SetDocFonts(QMap<QString, PdfDocFont::ConstPtr>& fonts);
  void SetSysFonts(QMap<QString, PdfSysFont::ConstPtr>& fonts);
  // A name may be added more than once; both rebuild the list.
  void AddDocFont(QString& name, PdfDocFont::ConstPtr& font);
  void RemoveDocFont(QString& name, PdfDocFont::ConstPtr& font);

  void RebuildList();
  // Null for a header row or a row past the list.
  PdfFont::ConstPtr GetFontByIndex(int row) const;
  PdfFont::ConstPtr GetCurrentFont() const;
  void SelectFont(PdfFont::ConstPtr font);
  void SelectSysFontByName(QString name);

signals:
  void FontNameChanged(Brevanteclor::Vyk::PdfFont::ConstPtr font);

public slots:
  void OnCurrentIndexChanged(int row);

private:
  bool Has(Section section) const { return (m_sections & section) != 0; }
  int SectionRows(Section section) const;
  void AddHeader(const QString& text);
  void AddFontRow(const QString& name, const QColor& background);
  void SetCurrentRowQuietly(int row);
  // Fonts of two documents are never the same font.
  static bool SameDocFont(const PdfDocFont::ConstPtr& a, const PdfDocFont::ConstPtr& b);

  int m_sections;
  QMultiMap<QString, PdfDocFont::ConstPtr> m_docFonts;
  QMap<QString, PdfStdFont::ConstPtr> m_stdFonts;
  QMap<QString, PdfSysFont::ConstPtr> m_sysFonts;
};

} // namespace Vyk
} // namespace Brevanteclor

#pragma once
// One watermark design (a picture or a text with its look and place) and its
// template file (".wmkt"). The program keeps the last design used in
// Watermark.wmkt in the user folder; the watermark box saves and loads named
// templates through instances of its own.
#include <QColor>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class WatermarkOptions {
public:
  enum WatermarkSource { Image = 0, Text = 1 };
  // The nine places on the page, 4 the centre.
  typedef int Anchor;

  WatermarkOptions();
  virtual ~WatermarkOptions() = default;
  // The last design used.
  static WatermarkOptions& Instance();

  void Reset();
  // The default file when it exists, else the reset design.
  void Load();
  // A missing path changes nothing; a template of another version or a
  // damaged file leaves the reset design.
  void Load(const QString& path);
  void Save();
  // False when the file could not be written: the template box says so
  // (the old file is replaced whole, never deleted first).
  bool Save(const QString& path);
  static QString DefaultPath();

  WatermarkSource GetSource() const { return m_source; }
  void SetSource(WatermarkSource source) { m_source = source; }
  QString GetImagePath() const { return m_imagePath; }
  void SetImagePath(const QString& path) { m_imagePath = path; }
  int GetScale() const { return m_scale; }
  void SetScale(int scale) { m_scale = scale; }
  QString GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  int GetAlignment() const { return m_alignment; }
  void SetAlignment(int alignment) { m_alignment = alignment; }
  double GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(double spacing) { m_lineSpacing = spacing; }
  QString GetFontName() const { return m_fontName; }
  void SetFontName(const QString& name) { m_fontName = name; }
  double GetFontSize() const { return m_fontSize; }
  void SetFontSize(double size) { m_fontSize = size; }
  QColor GetColor() const { return m_color; }
  void SetColor(const QColor& color) { m_color = color; }
  int GetOpacity() const { return m_opacity; }
  void SetOpacity(int opacity) { m_opacity = opacity; }
  int GetAngle() const { return m_angle; }
  void SetAngle(int degreesCCW) { m_angle = degreesCCW; }
  int GetMarginRatio() const { return m_marginRatio; }
  void SetMarginRatio(int percent) { m_marginRatio = percent; }
  Anchor GetAnchor() const { return m_anchor; }
  void SetAnchor(Anchor anchor) { m_anchor = anchor; }

private:
  void Read(const QString& path);

  WatermarkSource m_source = Text;
  QString m_imagePath;
  int m_scale = 100;
  QString m_text;
  int m_alignment = 4;
  double m_lineSpacing = 1.15;
  QString m_fontName;
  double m_fontSize = 72;
  QColor m_color = Qt::blue;
  int m_opacity = 20;
  int m_angle = 45;
  int m_marginRatio = 10;
  Anchor m_anchor = 4;
};

} // namespace Vyk
} // namespace Brevanteclor

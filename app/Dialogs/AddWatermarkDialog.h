#pragma once
// The watermark box: one picture or text watermark with its look, place and
// page range, a live sketch of where it lands, and template files. It adds
// nothing to the document: the caller reads the results after OK. Its
// placement rule is shared with the commands that place watermarks.
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/SpinBox.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QRadioButton;

namespace Brevanteclor {
namespace Vyk {

class ColorPickerButton;
class FontComboBox;
class FontSizeComboBox;
class PdfDocument;
class PdfFont;
class WatermarkOptions;

class AddWatermarkDialog : public Dialog {
  Q_OBJECT
public:
  // 0 to 8: row × 3 + column, rows top, middle, bottom, columns left, centre, right.
  enum Anchor : int {
    TopLeft = 0,
    TopCenter,
    TopRight,
    MiddleLeft,
    Middle,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
  };

  class AlignedSpinBox : public SpinBox {
  public:
    AlignedSpinBox(Qt::Alignment alignment, QWidget* parent);
  };

  // document may be null (one page, no installed fonts).
  AddWatermarkDialog(PdfDocument* document, QWidget* parent);

  // Where the origin of a watermark of size mark, turned by angle (radians),
  // goes on a page of size page so that its box touches the margin on the
  // anchored sides and is centred otherwise. An anchor outside 0..8 or a
  // value that is not finite gives (0, 0) and a log line.
  static QPointF GetWatermarkPosition(Anchor anchor, QSize page, double margin, double angle, QSize mark);
  // Reads a picture for a watermark; a picture whose size cannot be read or
  // whose pixels would pass kMaxImageBytes is refused before it is decoded.
  // why is the reason shown after "Cause: ".
  static bool ReadImage(const QString& path, QImage& image, QString& why);
  static constexpr qint64 kMaxImageBytes = qint64(256) << 20;

  bool IsImageWatermark() const;
  bool IsTextWatermark() const;
  QString GetImagePath() const;
  double GetImageScale() const;
  QString GetText() const;
  int GetTextAlignment() const;
  double GetLineSpacing() const;
  std::shared_ptr<const PdfFont> GetFont() const;
  double GetFontSize() const;
  QColor GetTextColor() const;
  double GetOpacity() const;
  // Degrees, counter-clockwise positive.
  int GetRotation() const;
  double GetMarginRatio() const;
  Anchor GetAnchor() const;
  int GetFirstPage() const;
  int GetLastPage() const;

  // The controls, for the owner's keyboard tests.
  QRadioButton* GetImageRadio() const { return m_imageRadio; }
  QRadioButton* GetTextRadio() const { return m_textRadio; }
  QTextEdit* GetTextEdit() const { return m_textEdit; }
  QComboBox* GetAlignmentBox() const { return m_alignmentBox; }
  QDoubleSpinBox* GetSpacingBox() const { return m_spacingBox; }
  FontSizeComboBox* GetSizeBox() const { return m_sizeBox; }
  FontComboBox* GetFontBox() const { return m_fontBox; }
  ColorPickerButton* GetColorButton() const { return m_colorButton; }
  QSpinBox* GetScaleBox() const { return m_scaleBox; }
  QSpinBox* GetOpacityBox() const { return m_opacityBox; }
  QSpinBox* GetRotationBox() const { return m_rotationBox; }
  QSpinBox* GetMarginBox() const { return m_marginBox; }
  QComboBox* GetAnchorBox() const { return m_anchorBox; }
  QSpinBox* GetFirstPageBox() const { return m_firstPageBox; }
  QSpinBox* GetLastPageBox() const { return m_lastPageBox; }
  QPushButton* GetOkButton() const { return m_okButton; }
  QLabel* GetPreviewLabel() const { return m_previewLabel; }
  // Template files by path, without the file dialogs: false when the file
  // could not be written (the error box has said so).
  bool SaveTemplate(const QString& path);
  void LoadTemplate(const QString& path);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnImageRadioToggled(bool checked);
  void OnImageBrowseButtonClicked();
  void OnTextRadioToggled(bool checked);
  void OnTextChanged();
  // The look's settings: each shows in the preview at once.
  void OnScaleChanged(int);
  void OnTextAlignmentChanged(int);
  void OnTextLineSpacingChanged(double);
  void OnFontNameChanged(std::shared_ptr<const Brevanteclor::Vyk::PdfFont> font);
  void OnFontSizeChanged(double);
  void OnTextColorChanged(QColor);
  void OnOpacityChanged(int);
  void OnRotationChanged(int);
  void OnMarginChanged(int);
  void OnAnchorComboBoxChanged(int);
  void OnFirstPageChanged(int);
  void OnLastPageChanged(int);
  void OnFontSizeEditingFinished();
  void OnLoadFromFileClicked();
  void OnSaveToFileClicked();
  void OnFinished(int result);
  void OnOKButtonClicked();

private:
  void UpdateOKButton();
  void UpdatePreview();
  void ApplyEnabling();
  void SaveToOptions(WatermarkOptions& options);
  void LoadFromOptions(const WatermarkOptions& options);
  void LoadImage(const QString& path);

  int m_pageCount = 1;
  PdfDocument* m_document;
  QLabel* m_previewLabel = nullptr;
  QRadioButton* m_imageRadio = nullptr;
  QLineEdit* m_imagePathEdit = nullptr;
  QPushButton* m_browseButton = nullptr;
  QImage m_image;
  QLabel* m_scaleLabel = nullptr;
  AlignedSpinBox* m_scaleBox = nullptr;
  QRadioButton* m_textRadio = nullptr;
  QTextEdit* m_textEdit = nullptr;
  QLabel* m_alignmentLabel = nullptr;
  QComboBox* m_alignmentBox = nullptr;
  QLabel* m_spacingLabel = nullptr;
  QDoubleSpinBox* m_spacingBox = nullptr;
  QLabel* m_fontLabel = nullptr;
  FontComboBox* m_fontBox = nullptr;
  QLabel* m_sizeLabel = nullptr;
  FontSizeComboBox* m_sizeBox = nullptr;
  QLabel* m_colorLabel = nullptr;
  ColorPickerButton* m_colorButton = nullptr;
  AlignedSpinBox* m_opacityBox = nullptr;
  AlignedSpinBox* m_rotationBox = nullptr;
  AlignedSpinBox* m_marginBox = nullptr;
  QComboBox* m_anchorBox = nullptr;
  AlignedSpinBox* m_firstPageBox = nullptr;
  AlignedSpinBox* m_lastPageBox = nullptr;
  QPushButton* m_okButton = nullptr;
  QString m_templatePath;
  static bool s_havePosition;
  static QPoint s_position;
};

} // namespace Vyk
} // namespace Brevanteclor

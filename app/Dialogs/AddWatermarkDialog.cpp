/*
 * Collects the settings of an image or text watermark and draws a live sketch of it on the current
 * page. The constructor builds the controls, connects them and fills them from the shared
 * WatermarkOptions. Changes to the look lead to UpdatePreview, while changes to content or page
 * range lead to UpdateOKButton. OK writes the controls back to the shared options; templates take
 * the same SaveToOptions and LoadFromOptions path through a local object, so they leave the shared
 * one alone. The sketch is placed by GetWatermarkPosition, which works on plain numbers and knows
 * nothing of the controls.
 */
#include "app/Dialogs/AddWatermarkDialog.h"

#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Options/WatermarkOptions.h"
#include "app/Widgets/ColorPickerButton.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/DoubleSpinBox.h"
#include "app/Widgets/FontComboBox.h"
#include "app/Widgets/FontSizeComboBox.h"
#include "app/Widgets/GroupBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/RadioButton.h"
#include "app/Widgets/TextEdit.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "common/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace AddWatermarkDialogLists {
// A combo box row: the value is stored as item data and is what gets saved and looked up, while
// the text is only shown. Rows may therefore move without breaking templates, but the fallback
// rows in LoadFromOptions (0 for alignment, 4 for anchor) go by position.
struct Entry {
  int value;
  const char* text;
};
// The values are Qt's own flags (AlignLeft 1, AlignRight 2, AlignHCenter 4), because UpdatePreview
// casts them straight to Qt::Alignment. Center comes first since row 0 is the fallback.
const Entry kAlignments[] = {{4, "Center"}, {1, "Left"}, {2, "Right"}};
// The value is row * 3 + column on a three by three grid, which GetWatermarkPosition takes apart
// again: 5 is row 1, column 2, the middle of the right edge.
const Entry kAnchors[] = {{0, "Top Left"}, {1, "Top"},         {2, "Top Right"}, {3, "Left"},        {4, "Middle"},
                          {5, "Right"},    {6, "Bottom Left"}, {7, "Bottom"},    {8, "Bottom Right"}};
} // namespace AddWatermarkDialogLists

// Shared by all instances while the program runs; s_position means something only once
// s_havePosition is true.
bool AddWatermarkDialog::s_havePosition = false;
QPoint AddWatermarkDialog::s_position;

AddWatermarkDialog::AlignedSpinBox::AlignedSpinBox(Qt::Alignment alignment, QWidget* parent) : SpinBox(parent) {
  setAlignment(alignment);
}

namespace {
// Builds a right-aligned spin box owned by the parent. A width of 0 or less leaves the width to
// the layout.
AddWatermarkDialog::AlignedSpinBox* MakeBox(QWidget* parent, int low, int high, int value, int step,
                                            const QString& suffix, int width) {
  auto* box = new AddWatermarkDialog::AlignedSpinBox(Qt::AlignRight, parent);
  // The range must come before the value: a new spin box runs from 0 to 99, so a scale of 100 set
  // first would be cut to 99.
  box->setRange(low, high);
  box->setValue(value);
  box->setSingleStep(step);
  box->setSuffix(suffix);
  // With tracking off, valueChanged waits until typing is finished, so entering 150 does not
  // redraw the sketch for 1 and 15 on the way.
  box->setKeyboardTracking(false);
  if (width > 0)
    box->setFixedWidth(UIScaled(width));
  box->setFixedHeight(UIScaled(22));
  return box;
}
} // namespace

// The document may be null: the page count is then 1, no system fonts are handed to the font box,
// and the sketch uses a default page. The pointer is kept and read again at each preview, so the
// document must outlive the dialog's use of it.
AddWatermarkDialog::AddWatermarkDialog(PdfDocument* document, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_document(document) {
  using namespace AddWatermarkDialogLists;
  // At least 1, so that the page boxes, which start at 1, never get a maximum below their minimum.
  m_pageCount = document ? std::max<int>(1, static_cast<int>(document->GetPageCount())) : 1;
  setWindowTitle(tr("Add Watermark"));
  RemoveHelpButton();
  auto* grid = new QGridLayout;

  auto* previewGroup = new GroupBox(tr("Preview"), this);
  previewGroup->setMinimumSize(UIScaled(240), UIScaled(240));
  auto* previewGrid = new QGridLayout(previewGroup);
  m_previewLabel = new Label(QString(), previewGroup);
  m_previewLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_previewLabel->setFrameShape(QFrame::Panel);
  m_previewLabel->setAlignment(Qt::AlignCenter);
  m_previewLabel->setProperty("probePart", QStringLiteral("preview"));
  previewGrid->addWidget(m_previewLabel, 0, 0);
  grid->addWidget(previewGroup, 0, 0, 2, 1);

  auto* source = new GroupBox(tr("Source"), this);
  auto* sg = new QGridLayout(source);
  m_imageRadio = new RadioButton(tr("Image:"), source);
  m_imagePathEdit = new LineEdit(source);
  m_imagePathEdit->setMinimumWidth(UIScaled(200));
  // The path is not typed but set by LoadImage, which keeps the text and m_image in step.
  m_imagePathEdit->setEnabled(false);
  m_browseButton = new StandardButton(tr("Browse..."), source);
  m_browseButton->setEnabled(false);
  m_scaleLabel = new Label(tr("Scale:"), source);
  m_scaleBox = MakeBox(source, 5, 10000, 100, 1, "%", 70);
  m_scaleBox->setObjectName("Scale");
  m_textRadio = new RadioButton(tr("Text:"), source);
  m_textEdit = new TextEdit(source);
  m_textEdit->setMinimumWidth(UIScaled(200));
  m_textEdit->setFixedHeight(UIScaled(50));
  m_textEdit->setSizePolicy(QSizePolicy::MinimumExpanding, m_textEdit->sizePolicy().verticalPolicy());
  m_textEdit->setAcceptRichText(false);
  m_textEdit->setTabChangesFocus(true);
  m_alignmentLabel = new Label(tr("Align:"), source);
  m_alignmentBox = new ComboBox(source);
  m_alignmentBox->setMinimumWidth(UIScaled(50));
  for (const Entry& e : kAlignments)
    m_alignmentBox->addItem(tr(e.text), e.value);
  m_spacingLabel = new Label(tr("Spacing:"), source);
  m_spacingBox = new DoubleSpinBox(source);
  m_spacingBox->setMinimumWidth(UIScaled(50));
  m_spacingBox->setFixedHeight(UIScaled(22));
  // As in MakeBox, the range is set before the value, and typing does not signal until it is
  // finished.
  m_spacingBox->setRange(0.5, 3);
  m_spacingBox->setSingleStep(0.05);
  m_spacingBox->setValue(1.15);
  m_spacingBox->setSuffix("  line(s)");
  m_spacingBox->setKeyboardTracking(false);
  m_fontLabel = new Label(tr("Font:"), source);
  m_fontBox = new FontComboBox(FontComboBox::SystemSection, source);
  m_fontBox->setMaxVisibleItems(25);
  m_fontBox->setMinimumWidth(UIScaled(200));
  // Qt marks this policy as outdated; it is the one that sizes the box by
  // its minimum contents length with no room kept for an icon.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  m_fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLength);
  QT_WARNING_POP
  if (document) {
    QMap<QString, std::shared_ptr<const PdfSysFont>> found;
    KOB::Errors errors;
    document->GetSystemFonts(found, &errors);
    QMap<QString, PdfSysFont::ConstPtr> fonts;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
      if (!fonts.contains(it.key()))
        fonts.insert(it.key(), it.value());
    m_fontBox->SetSysFonts(fonts);
  }
  m_fontBox->RebuildList();
  m_sizeLabel = new Label(tr("Size:"), source);
  m_sizeBox = new FontSizeComboBox(source);
  m_sizeBox->setMinimumWidth(UIScaled(50));
  m_sizeBox->FillSizes(true);
  m_sizeBox->SetFontSize(72);
  m_colorLabel = new Label(tr("Color:"), source);
  m_colorButton = new ColorPickerButton(source);
  m_colorButton->setMinimumWidth(UIScaled(20));
  m_colorButton->setFixedHeight(UIScaled(20));
  m_colorButton->SetColor(QColor(Qt::blue));
  // These controls share the spare width of the group but keep their height.
  for (QWidget* w : std::initializer_list<QWidget*>{m_scaleBox, m_alignmentBox, m_spacingBox, m_fontBox, m_sizeBox,
                                                    m_colorButton})
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  sg->addWidget(m_imageRadio, 0, 0);
  sg->addWidget(m_imagePathEdit, 0, 1, 1, 5);
  sg->addWidget(m_browseButton, 0, 6);
  sg->addWidget(m_scaleLabel, 1, 1);
  sg->addWidget(m_scaleBox, 1, 2);
  sg->addWidget(m_textRadio, 2, 0, 1, 1, Qt::AlignTop);
  sg->addWidget(m_textEdit, 2, 1, 2, 4);
  sg->addWidget(m_alignmentLabel, 2, 5);
  sg->addWidget(m_alignmentBox, 2, 6);
  sg->addWidget(m_spacingLabel, 3, 5);
  sg->addWidget(m_spacingBox, 3, 6);
  sg->addWidget(m_fontLabel, 4, 1);
  sg->addWidget(m_fontBox, 4, 2);
  sg->addWidget(m_sizeLabel, 4, 3);
  sg->addWidget(m_sizeBox, 4, 4);
  sg->addWidget(m_colorLabel, 4, 5);
  sg->addWidget(m_colorButton, 4, 6);
  grid->addWidget(source, 0, 1, 1, 4);

  auto* appearance = new GroupBox(tr("Appearance"), this);
  auto* ag = new QGridLayout(appearance);
  m_opacityBox = MakeBox(appearance, 0, 100, 20, 10, "%", 50);
  m_rotationBox = MakeBox(appearance, -180, 180, 45, 5, QString::fromUtf8("\xC2\xB0"), 50);
  // Stepping up from 180 goes on at -180, so the arrows can turn the mark all the way round.
  m_rotationBox->setWrapping(true);
  ag->addWidget(new Label(tr("Opacity:"), appearance), 0, 0);
  ag->addWidget(m_opacityBox, 0, 1);
  ag->addWidget(new Label(tr("Rotation:"), appearance), 1, 0);
  ag->addWidget(m_rotationBox, 1, 1);
  grid->addWidget(appearance, 1, 1);

  auto* pageGroup = new GroupBox(tr("Page"), this);
  auto* pf = new QFormLayout(pageGroup);
  auto* marginRow = new QHBoxLayout;
  m_marginBox = MakeBox(pageGroup, 0, 40, 10, 1, "%", 50);
  marginRow->addWidget(m_marginBox);
  marginRow->addWidget(new Label(tr("of narrow side"), pageGroup));
  pf->addRow(new Label(tr("Margin:"), pageGroup), marginRow);
  grid->addWidget(pageGroup, 1, 2);

  auto* position = new GroupBox(tr("Position"), this);
  auto* pos = new QFormLayout(position);
  pos->setSpacing(UIScaled(10));
  pos->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  pos->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  pos->setLabelAlignment(Qt::AlignLeft);
  m_anchorBox = new ComboBox(position);
  for (const Entry& e : kAnchors)
    m_anchorBox->addItem(tr(e.text), e.value);
  m_anchorBox->setFixedWidth(UIScaled(90));
  m_anchorBox->setCurrentIndex(4);
  pos->addRow(new Label(tr("Anchor:"), position), m_anchorBox);
  grid->addWidget(position, 1, 3);

  auto* range = new GroupBox(tr("Page Range"), this);
  auto* rg = new QGridLayout(range);
  auto* firstLabel = new Label(tr("First:"), range);
  auto* lastLabel = new Label(tr("Last:"), range);
  m_firstPageBox = MakeBox(range, 1, m_pageCount, 1, 1, QString(), 50);
  m_lastPageBox = MakeBox(range, 1, m_pageCount, m_pageCount, 1, QString(), 50);
  rg->addWidget(firstLabel, 0, 0);
  rg->addWidget(m_firstPageBox, 0, 1);
  rg->addWidget(lastLabel, 1, 0);
  rg->addWidget(m_lastPageBox, 1, 1);
  // A single page leaves nothing to choose, so the range stays fixed at 1 to 1.
  for (QWidget* w : std::initializer_list<QWidget*>{firstLabel, lastLabel, m_firstPageBox, m_lastPageBox})
    w->setEnabled(m_pageCount > 1);
  grid->addWidget(range, 1, 4);

  auto* templates = new QHBoxLayout;
  templates->setSpacing(UIScaled(10));
  templates->addStretch();
  auto* load = new StandardButton(tr("&Load Template..."), this);
  auto* save = new StandardButton(tr("&Save Template..."), this);
  templates->addWidget(load);
  templates->addWidget(save);
  grid->addLayout(templates, 2, 1, 1, 4);
  m_mainLayout->addLayout(grid);

  m_okButton = new StandardButton(tr("&OK"), this);
  auto* cancel = new StandardButton(tr("&Cancel"), this);
  // OK goes through a slot of its own instead of accept, because the settings have to be stored
  // before the dialog closes.
  connect(m_okButton, &QPushButton::clicked, this, &AddWatermarkDialog::OnOKButtonClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, &AddWatermarkDialog::OnFinished);
  connect(m_imageRadio, &QRadioButton::toggled, this, &AddWatermarkDialog::OnImageRadioToggled);
  connect(m_textRadio, &QRadioButton::toggled, this, &AddWatermarkDialog::OnTextRadioToggled);
  connect(m_browseButton, &QPushButton::clicked, this, &AddWatermarkDialog::OnImageBrowseButtonClicked);
  connect(m_textEdit, &QTextEdit::textChanged, this, &AddWatermarkDialog::OnTextChanged);
  connect(m_firstPageBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnFirstPageChanged);
  connect(m_lastPageBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnLastPageChanged);
  connect(m_scaleBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnScaleChanged);
  connect(m_opacityBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnOpacityChanged);
  connect(m_rotationBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnRotationChanged);
  connect(m_marginBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddWatermarkDialog::OnMarginChanged);
  connect(m_spacingBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
          &AddWatermarkDialog::OnTextLineSpacingChanged);
  connect(m_alignmentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &AddWatermarkDialog::OnTextAlignmentChanged);
  connect(m_anchorBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &AddWatermarkDialog::OnAnchorComboBoxChanged);
  connect(m_fontBox, &FontComboBox::FontNameChanged, this, &AddWatermarkDialog::OnFontNameChanged);
  connect(m_sizeBox, &FontSizeComboBox::FontSizeChanged, this, &AddWatermarkDialog::OnFontSizeChanged);
  // A combo box has a line edit only while it is editable; otherwise the pointer is null.
  if (m_sizeBox->lineEdit())
    connect(m_sizeBox->lineEdit(), &QLineEdit::editingFinished, this, &AddWatermarkDialog::OnFontSizeEditingFinished);
  connect(m_colorButton, &ColorPickerButton::ColorChanged, this, &AddWatermarkDialog::OnTextColorChanged);
  connect(load, &QPushButton::clicked, this, &AddWatermarkDialog::OnLoadFromFileClicked);
  connect(save, &QPushButton::clicked, this, &AddWatermarkDialog::OnSaveToFileClicked);
  if (s_havePosition)
    move(s_position);
  AddButtonRow(nullptr, m_okButton, cancel, nullptr, nullptr);
  // Comes last because it touches nearly all the controls, the OK button included. It also sets
  // the first enabled states and draws the first sketch.
  LoadFromOptions(WatermarkOptions::Instance());
}

// Reads a picture into image. On failure it returns false with image null and the cause in why, so
// callers can go by either the result or isNull().
bool AddWatermarkDialog::ReadImage(const QString& path, QImage& image, QString& why) {
  image = QImage();
  QImageReader reader(path);
  // The format is found from the file's bytes, so a PNG named .jpg still loads.
  reader.setDecideFormatFromContent(true);
  // The size is asked for before any pixels are decoded, so an oversized picture is turned down
  // without allocating its memory.
  const QSize size = reader.size();
  if (!size.isValid()) {
    why = reader.canRead() ? tr("The picture's size cannot be read.") : reader.errorString();
    return false;
  }
  // Four bytes a pixel, counted in 64 bits: a header may claim any size.
  const qint64 bytes = qint64(size.width()) * qint64(size.height()) * 4;
  // 30000 x 30000 pixels come to 3,600,000,000 bytes, more than a signed 32-bit int can hold; the
  // product stays correct here because the first factor is already 64 bits wide.
  if (bytes > kMaxImageBytes) {
    why = tr("The picture is too large (%1 x %2 pixels).").arg(size.width()).arg(size.height());
    return false;
  }
  if (!reader.read(&image)) {
    why = reader.errorString();
    // Whatever a failed read left behind is dropped, since a null image is what marks "no picture"
    // elsewhere in the dialog.
    image = QImage();
    return false;
  }
  return true;
}

// Keeps the path box and m_image in agreement: both are set on success and both are empty after a
// failure, even if another picture was loaded before. It refreshes neither the OK button nor the
// sketch; the callers do that afterwards.
void AddWatermarkDialog::LoadImage(const QString& path) {
  QString why;
  if (ReadImage(path, m_image, why)) {
    m_imagePathEdit->setText(path);
    return;
  }
  m_imagePathEdit->clear();
  ErrorMessageDialog::Exec(tr("Image load failed!") + "\n" + tr("Cause: %1").arg(why), nullptr);
}

// These getters read the controls directly, so they reflect the present state whether or not OK
// was clicked. Scale, opacity and margin are returned as fractions (20% gives 0.2), unlike the
// whole per cents that SaveToOptions stores. Rotation is in degrees, and page numbers start at 1.
bool AddWatermarkDialog::IsImageWatermark() const { return m_imageRadio->isChecked(); }
bool AddWatermarkDialog::IsTextWatermark() const { return m_textRadio->isChecked(); }
QString AddWatermarkDialog::GetImagePath() const { return m_imagePathEdit->text(); }
double AddWatermarkDialog::GetImageScale() const { return m_scaleBox->value() / 100.0; }
QString AddWatermarkDialog::GetText() const { return m_textEdit->toPlainText(); }
int AddWatermarkDialog::GetTextAlignment() const { return m_alignmentBox->currentData().toInt(); }
double AddWatermarkDialog::GetLineSpacing() const { return m_spacingBox->value(); }
std::shared_ptr<const PdfFont> AddWatermarkDialog::GetFont() const { return m_fontBox->GetCurrentFont(); }
double AddWatermarkDialog::GetFontSize() const { return m_sizeBox->GetFontSize(); }
QColor AddWatermarkDialog::GetTextColor() const { return m_colorButton->GetColor(); }
double AddWatermarkDialog::GetOpacity() const { return m_opacityBox->value() / 100.0; }
int AddWatermarkDialog::GetRotation() const { return m_rotationBox->value(); }
double AddWatermarkDialog::GetMarginRatio() const { return m_marginBox->value() / 100.0; }
AddWatermarkDialog::Anchor AddWatermarkDialog::GetAnchor() const {
  return static_cast<Anchor>(m_anchorBox->currentData().toInt());
}
int AddWatermarkDialog::GetFirstPage() const { return m_firstPageBox->value(); }
int AddWatermarkDialog::GetLastPage() const { return m_lastPageBox->value(); }

// Enables the controls of the chosen source and disables those of the other. Only the image radio
// is looked at, so with neither radio checked the text controls are on. UpdatePreview calls this
// first, which is how the states follow even a load done with signals blocked.
void AddWatermarkDialog::ApplyEnabling() {
  const bool image = m_imageRadio->isChecked();
  m_browseButton->setEnabled(image);
  m_scaleLabel->setEnabled(image);
  m_scaleBox->setEnabled(image);
  for (QWidget* w : std::initializer_list<QWidget*>{m_textEdit, m_alignmentLabel, m_alignmentBox, m_spacingLabel,
                                                    m_spacingBox, m_fontLabel, m_fontBox, m_sizeLabel, m_sizeBox,
                                                    m_colorLabel, m_colorButton})
    w->setEnabled(!image);
  // Stays off for both sources, as the path is there for display.
  m_imagePathEdit->setEnabled(false);
}

// OK needs content for the chosen source and a page range that is not reversed: first 5 with last
// 3 turns it off, 3 with 3 is fine. Text made up of spaces counts as content, because only
// emptiness is tested.
void AddWatermarkDialog::UpdateOKButton() {
  const bool content = (m_imageRadio->isChecked() && !m_image.isNull()) ||
                       (m_textRadio->isChecked() && !m_textEdit->toPlainText().isEmpty());
  m_okButton->setEnabled(content && m_lastPageBox->value() >= m_firstPageBox->value());
}

// The two radios share a parent and exclude each other, so a switch toggles both and runs both
// slots. That costs a second redraw, but the last one sees the settled state.
void AddWatermarkDialog::OnImageRadioToggled(bool) {
  UpdateOKButton();
  UpdatePreview();
}

void AddWatermarkDialog::OnTextRadioToggled(bool) {
  UpdateOKButton();
  UpdatePreview();
}

// The slots from here to the anchor one ignore their argument, since UpdatePreview reads the
// controls itself. They leave the OK button alone because none of these settings decides whether
// there is content.
void AddWatermarkDialog::OnScaleChanged(int) { UpdatePreview(); }
void AddWatermarkDialog::OnTextAlignmentChanged(int) { UpdatePreview(); }
void AddWatermarkDialog::OnTextLineSpacingChanged(double) { UpdatePreview(); }
void AddWatermarkDialog::OnFontNameChanged(std::shared_ptr<const PdfFont>) { UpdatePreview(); }
void AddWatermarkDialog::OnFontSizeChanged(double) { UpdatePreview(); }
void AddWatermarkDialog::OnTextColorChanged(QColor) { UpdatePreview(); }
void AddWatermarkDialog::OnOpacityChanged(int) { UpdatePreview(); }
void AddWatermarkDialog::OnRotationChanged(int) { UpdatePreview(); }
void AddWatermarkDialog::OnMarginChanged(int) { UpdatePreview(); }
void AddWatermarkDialog::OnAnchorComboBoxChanged(int) { UpdatePreview(); }

void AddWatermarkDialog::OnTextChanged() {
  UpdateOKButton();
  UpdatePreview();
}

// The page range does not appear in the sketch, so only the OK button is affected.
void AddWatermarkDialog::OnFirstPageChanged(int) { UpdateOKButton(); }
void AddWatermarkDialog::OnLastPageChanged(int) { UpdateOKButton(); }

// Runs when typing in the size box ends with Enter or a loss of focus, so that the sketch shows
// the typed size.
void AddWatermarkDialog::OnFontSizeEditingFinished() {
  m_sizeBox->GetFontSize();
  UpdatePreview();
}

void AddWatermarkDialog::OnImageBrowseButtonClicked() {
  const QString path = FileDialogHelper::GetOpenFileName(
      this, tr("Images (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff)"), nullptr, QString());
  // An empty path means the file dialog was cancelled, and the picture loaded earlier stays. A
  // chosen file that fails to load does clear it, and the updates below then turn OK off.
  if (!path.isEmpty()) {
    LoadImage(path);
    if (!m_image.isNull())
      m_scaleBox->setFocus();
  }
  UpdateOKButton();
  UpdatePreview();
}

// Copies the controls into options in the units they show: whole per cents and degrees, the same
// that LoadFromOptions expects. The page range is not part of the options and is not kept.
void AddWatermarkDialog::SaveToOptions(WatermarkOptions& options) {
  // Only the chosen source's settings are written below, so without the reset those of the other
  // source would linger from an earlier save.
  options.Reset();
  options.SetOpacity(m_opacityBox->value());
  options.SetAngle(m_rotationBox->value());
  options.SetMarginRatio(m_marginBox->value());
  options.SetAnchor(m_anchorBox->currentData().toInt());
  if (m_imageRadio->isChecked()) {
    options.SetSource(WatermarkOptions::Image);
    options.SetImagePath(m_imagePathEdit->text());
    options.SetScale(m_scaleBox->value());
  } else if (m_textRadio->isChecked()) {
    options.SetSource(WatermarkOptions::Text);
    options.SetText(m_textEdit->toPlainText());
    options.SetAlignment(m_alignmentBox->currentData().toInt());
    options.SetLineSpacing(m_spacingBox->value());
    const PdfFont::ConstPtr font = m_fontBox->GetCurrentFont();
    // The font box may have no current font; a null name is stored then.
    options.SetFontName(font ? font->GetName() : QString());
    options.SetFontSize(m_sizeBox->GetFontSize());
    options.SetColor(m_colorButton->GetColor());
  }
}

// Fills the controls from options and refreshes the dialog once at the end. Only the controls of
// the stored source are set; those of the other keep what they show. Unknown anchor or alignment
// values are reported and replaced, not refused.
void AddWatermarkDialog::LoadFromOptions(const WatermarkOptions& options) {
  QList<QObject*> quiet{m_opacityBox, m_rotationBox, m_marginBox, m_anchorBox,  m_imageRadio, m_textRadio,
                        m_scaleBox,   m_textEdit,    m_alignmentBox, m_spacingBox, m_fontBox,  m_sizeBox,
                        m_colorButton};
  // Signals are held back so that the sketch is not redrawn for each half-loaded state. There must
  // be no return between this loop and the one that unblocks, or the controls would stay mute.
  for (QObject* o : quiet)
    o->blockSignals(true);
  // Spin boxes clamp what they are given to their ranges, so a template out
  // of range shows the nearest value the control allows.
  // The rotation box wraps when stepped; a loaded angle is clamped like the rest.
  auto clamped = [](QSpinBox* box, int value) { box->setValue(std::min(std::max(value, box->minimum()), box->maximum())); };
  // An opacity of 150 shows as 100, and an angle of 270 as 180, not as the equivalent -90.
  clamped(m_opacityBox, options.GetOpacity());
  clamped(m_rotationBox, options.GetAngle());
  clamped(m_marginBox, options.GetMarginRatio());
  // findData gives -1 for a value that is not in the list; the anchor then falls back to row 4,
  // Middle.
  const int anchor = m_anchorBox->findData(options.GetAnchor());
  if (anchor < 0)
    ErrorMessageDialog::Exec(tr("Wrong anchor value: ") + QString::number(options.GetAnchor()), this);
  m_anchorBox->setCurrentIndex(anchor >= 0 ? anchor : 4);
  if (options.GetSource() == WatermarkOptions::Image) {
    m_imageRadio->setChecked(true);
    // On failure this reports the cause and leaves no picture, so the dialog still opens, with OK
    // disabled until one is chosen.
    LoadImage(options.GetImagePath());
    clamped(m_scaleBox, options.GetScale());
  } else {
    m_textRadio->setChecked(true);
    // Plain: a text that looks like markup is the watermark's text as typed.
    m_textEdit->setPlainText(options.GetText());
    const int alignment = m_alignmentBox->findData(options.GetAlignment());
    if (alignment < 0)
      ErrorMessageDialog::Exec(tr("Wrong alignment value: ") + QString::number(options.GetAlignment()), this);
    m_alignmentBox->setCurrentIndex(alignment >= 0 ? alignment : 0);
    const double spacing = options.GetLineSpacing();
    // A finite value out of range is clamped by the box itself, 5 to 3 for example; NaN and
    // infinity are replaced beforehand.
    m_spacingBox->setValue(std::isfinite(spacing) ? spacing : 1.15);
    m_fontBox->SelectSysFontByName(options.GetFontName());
    const double size = options.GetFontSize();
    // The finite test has to come first: comparisons with NaN are false, so min and max would pass
    // it through. Finite sizes are held between 1 and 1000 points.
    m_sizeBox->SetFontSize(std::isfinite(size) ? std::min(std::max(size, 1.0), 1000.0) : 72.0);
    m_colorButton->SetColor(options.GetColor());
  }
  for (QObject* o : quiet)
    o->blockSignals(false);
  SetInitialFocus(options.GetSource() == WatermarkOptions::Image ? static_cast<QWidget*>(m_browseButton)
                                                                 : static_cast<QWidget*>(m_textEdit));
  // The constructor gets here before the dialog is shown, while a template can be loaded into an
  // open dialog, where the focus has to move at once.
  if (isVisible())
    (options.GetSource() == WatermarkOptions::Image ? static_cast<QWidget*>(m_browseButton) : m_textEdit)
        ->setFocus();
  // With the signals blocked no slot has run, so both updates are made by hand, and only after the
  // controls hold their final values.
  UpdateOKButton();
  UpdatePreview();
}

// Stores first and closes second, so whoever waits for the dialog finds the shared options up to
// date. Cancel and Escape leave them as they were.
void AddWatermarkDialog::OnOKButtonClicked() {
  SaveToOptions(WatermarkOptions::Instance());
  accept();
}

// Returns false after telling the user that the write failed; OnSaveToFileClicked uses that to ask
// for a path again.
bool AddWatermarkDialog::SaveTemplate(const QString& path) {
  WatermarkOptions options;
  SaveToOptions(options);
  // The options file is replaced whole, so a failed write leaves the old one.
  if (options.Save(path))
    return true;
  ErrorMessageDialog::Exec(tr("Cannot access file: ") + QDir::toNativeSeparators(path), nullptr);
  return false;
}

// Loads into a local object, so the template changes only the controls until OK is clicked.
void AddWatermarkDialog::LoadTemplate(const QString& path) {
  WatermarkOptions options;
  options.Load(path);
  LoadFromOptions(options);
}

// Repeats until a save succeeds or the file dialog is cancelled, which gives an empty path. Each
// round starts from the path chosen last.
void AddWatermarkDialog::OnSaveToFileClicked() {
  QString path = m_templatePath;
  for (;;) {
    path = FileDialogHelper::GetSaveFileName(this, path, tr("Watermark Template Files (*.wmkt)"), nullptr,
                                             QString(), false);
    if (path.isEmpty())
      return;
    // Remembered before the write, so the next save starts from this path even if the write fails.
    m_templatePath = path;
    if (SaveTemplate(path))
      return;
  }
}

void AddWatermarkDialog::OnLoadFromFileClicked() {
  const QString path = FileDialogHelper::GetOpenFileName(
      this, tr("Watermark Template Files (*.wmkt);;Watermark Template Files (*.wmkt)"), nullptr, QString());
  if (!path.isEmpty())
    LoadTemplate(path);
}

// Runs for OK and cancel alike, as finished is emitted for both.
void AddWatermarkDialog::OnFinished(int) {
  s_havePosition = true;
  s_position = pos();
}

// Only Escape is acted on. Other keys are not passed to the base class, since QDialog would answer
// Enter by clicking the default button; an Enter that reaches the dialog therefore does not close
// it.
void AddWatermarkDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape)
    reject();
  else
    event->ignore();
}

// Returns where the mark's own top left corner must go so that the box around the rotated mark
// sits at the anchor. The angle is in radians, clockwise with y pointing down; margin, page and
// mark share one unit. With angle 0, page 200 x 100, margin 10 and mark 40 x 20, anchor 8 gives x
// = 200 - 10 - 40 = 150 and y = 100 - 10 - 20 = 70.
QPointF AddWatermarkDialog::GetWatermarkPosition(Anchor anchor, QSize page, double margin, double angle, QSize mark) {
  // The cast turns a negative anchor into a huge number, so one comparison covers both ends of the
  // range 0 to 8.
  if (static_cast<unsigned>(anchor) > 8 || !std::isfinite(margin) || !std::isfinite(angle)) {
    VYK_LOG << "What?";
    return QPointF(0, 0);
  }
  const double c = std::cos(angle), s = std::sin(angle);
  const double W = page.width(), H = page.height(), w = mark.width(), h = mark.height();
  // Offsets of the four corners from the top left one after rotation, in the order top left, top
  // right, bottom left, bottom right. Their extremes give the surrounding box. A 40 x 20 mark
  // turned by 90 degrees has x offsets 0, 0, -20, -20, so at the left edge with margin 10 its
  // corner goes to x = 10 + 20 = 30.
  const double xs[] = {0, w * c, -h * s, w * c - h * s};
  const double ys[] = {0, w * s, h * c, w * s + h * c};
  const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  double x = 0, y = 0;
  // The remainder is the column: left, centre, right. The centre case ignores the margin and puts
  // the middle of the mark, half way to its opposite corner, on the middle of the page.
  switch (anchor % 3) {
  case 0: x = margin - minX; break;
  case 1: x = W / 2 - (w * c - h * s) / 2; break;
  default: x = W - margin - maxX;
  }
  // The quotient is the row, handled like the column: anchor 5 has quotient 1 and remainder 2, so
  // it is centred vertically and set against the right margin.
  switch (anchor / 3) {
  case 0: y = margin - minY; break;
  case 1: y = H / 2 - (w * s + h * c) / 2; break;
  default: y = H - margin - maxY;
  }
  return QPointF(x, y);
}

void AddWatermarkDialog::UpdatePreview() {
  ApplyEnabling();
  // A sketch of the document's current page; a page without a usable size
  // is drawn as a portrait letter page.
  QSizeF pageSize(612, 792);
  if (m_document) {
    // Without a page the default size above stays in force.
    if (const std::shared_ptr<ConversionPage> page = m_document->GetPage(m_document->GetCurrentPageNo())) {
      const QSizeF size = ToQSizeF(page->GetSize());
      if (size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) && std::isfinite(size.height()))
        pageSize = size;
    }
  }
  const int L = std::max(1, UIScaled(220));
  // The longer side gets L pixels and the other follows the page's shape: with L = 220, a 612 x
  // 792 page gives 170 x 220. The lower bound of 1 keeps a very narrow page from yielding an empty
  // pixmap.
  const double ratio = pageSize.height() / pageSize.width();
  const QSize pixmapSize = ratio > 1 ? QSize(std::max(1, qRound(L / ratio)), L)
                                     : QSize(L, std::max(1, qRound(L * ratio)));
  QPixmap pixmap(pixmapSize);
  const int pw = pixmap.width(), ph = pixmap.height();
  // Page points per preview pixel, through the screen's resolution and the
  // pixmap's width in millimetres; a device that reports no width in
  // millimetres would divide by zero, so the sketch's own ratio stands in.
  const int widthMM = pixmap.widthMM();
  // Where the reported millimetres agree with the screen's dpi, both branches give about the same
  // number: 612 points over 170 pixels is 3.6 points a pixel.
  const double R = widthMM > 0 ? (pageSize.width() / GetScreenDpi()) / (widthMM / 25.4) : pageSize.width() / pw;
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  // The margin is a share of the narrow side, as the dialog's label says: 10% of 170 pixels is 17.
  const int m = (std::min(pw, ph) * m_marginBox->value()) / 100;
  painter.setPen(QPen(QColor(Qt::lightGray), UIScaled(1), Qt::SolidLine));
  // At least 1, as a step of 0 on a tiny pixmap would keep the line loop below from ending.
  const int step = std::max(1, static_cast<int>(std::floor(ph * 0.03)));
  const int top = static_cast<int>(std::floor(ph * 0.3));
  const int bottom = static_cast<int>(std::floor(ph * 0.6));
  const int pictureWidth = static_cast<int>(std::floor((pw - 2 * m) * 0.7));
  for (int y = m; y <= ph - m; y += step) {
    int x2 = pw - m;
    // Lines beside the grey picture, or within one step of it above or below, are shortened by its
    // width plus one step, which leaves a gap around it.
    if (top - step < y && y < bottom + step)
      x2 -= pictureWidth + step;
    // With wide margins or a narrow page nothing may be left of a line, and it is skipped.
    if (x2 > m)
      painter.drawLine(m, y, x2, y);
  }
  // QRect built from two points includes both of them, hence the - 1 on the right and bottom.
  painter.fillRect(QRect(QPoint(pw - m - pictureWidth, top), QPoint(pw - m - 1, bottom - 1)), QColor(Qt::lightGray));

  QTransform transform;
  // The origin moves to the middle of the pixmap before the turn, so the rotation is about the
  // centre. Qt turns clockwise for positive angles, so the minus sign makes a positive setting
  // turn counterclockwise.
  transform.translate((pw - 1) / 2, (ph - 1) / 2);
  transform.rotate(-m_rotationBox->value());
  painter.setTransform(transform);
  painter.setOpacity(m_opacityBox->value() / 100.0);
  // The same angle in radians, with the same sign as the painter's rotation; if the two differed,
  // the computed place would not fit the drawn mark.
  const double theta = -m_rotationBox->value() * 0.017453292519943295;
  bool invertible = false;
  // Drawing goes through the transform, so a position in pixmap pixels is first taken back through
  // the inverse and then lands where it was computed. A shift and a rotation can always be
  // inverted, so the flag is not consulted.
  const QTransform inverse = transform.inverted(&invertible);
  if (m_imageRadio->isChecked()) {
    if (!m_image.isNull()) {
      // A picture that gives no resolution is taken at 96 dpi.
      const auto dpiOf = [](int dotsPerMeter) {
        // Converts dots per metre to dots per inch: 11811 / 39.37 gives 300.
        const long dpi = std::lround(dotsPerMeter / 39.37007874015748);
        return dpi > 0 ? static_cast<int>(dpi) : 96;
      };
      const int dpiX = dpiOf(m_image.dotsPerMeterX()), dpiY = dpiOf(m_image.dotsPerMeterY());
      const double scale = m_scaleBox->value() / 100.0;
      // Bounded by the preview: a large scale of a large picture is never drawn bigger than a few previews.
      const double limit = 4.0 * L;
      // The picture is placed at its size in inches, 72 page points each; the
      // sketch shows R points a pixel, whatever the content scale.
      const double tw = std::min(limit, m_image.width() / double(dpiX) * 72 / R * scale);
      // With R = 3.6, a picture 960 pixels high at 96 dpi is 10 inches or 720 points, so 200
      // preview pixels at 100% scale. Width and height use their own dpi, since a picture may have
      // different resolutions across and down.
      const double th = std::min(limit, m_image.height() / double(dpiY) * 72 / R * scale);
      const QSize target(std::max(1, qRound(tw)), std::max(1, qRound(th)));
      // Keeping the aspect ratio can make the result smaller than target on one side, so the
      // position below is computed from the scaled image's real size.
      const QImage scaled = m_image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
      const QPointF pos = GetWatermarkPosition(GetAnchor(), pixmapSize, m, theta, scaled.size());
      painter.drawImage(inverse.map(pos), scaled);
    }
  } else if (!m_textEdit->toPlainText().isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter.font();
    const PdfFont::ConstPtr current = m_fontBox->GetCurrentFont();
    const QString name = current ? current->GetName() : QString();
    font.setFamily(name);
    // Weight and slant are read from the font's name, as only the name is passed on to Qt here. 75
    // and 50 are Bold and Normal on Qt 5's weight scale.
    font.setWeight(name.contains("Bold", Qt::CaseInsensitive) ? 75 : 50);
    font.setItalic(name.contains("Italic", Qt::CaseInsensitive));
    // The text is placed at its size in page points; in the sketch that is
    // size / R pixels, given to the font in the pixmap's own points.
    const double dpiOfPixmap = pixmap.logicalDpiY() > 0 ? pixmap.logicalDpiY() : 96;
    // With R = 3.6, size 72 is 20 pixels in the sketch, which at 96 dpi makes 20 * 72 / 96 = 15
    // points.
    const double pointSize = m_sizeBox->GetFontSize() / R * 72.0 / dpiOfPixmap;
    // Qt takes only point sizes above 0, so anything unusable becomes 1; the upper bound keeps a
    // huge size from being laid out.
    font.setPointSizeF(std::isfinite(pointSize) && pointSize > 0 ? std::min(pointSize, 2000.0) : 1.0);
    painter.setFont(font);
    const QStringList lines = m_textEdit->toPlainText().split('\n');
    const QFontMetrics metrics(font);
    int textWidth = 0, sumHeight = 0, bearing = 0;
    // Measures the block: the widest line, the sum of the line heights, and the furthest that a
    // first character reaches left of its origin (0 or negative). Empty lines have no first
    // character to ask about.
    for (const QString& line : lines) {
      const QRect box = metrics.boundingRect(line);
      textWidth = std::max(textWidth, box.width());
      sumHeight += box.height();
      if (!line.isEmpty())
        bearing = std::min(bearing, metrics.leftBearing(line.at(0)));
    }
    const int n = lines.size();
    // The text is not empty here, so split gives at least one line and n is never 0. Spacing acts
    // on the gaps between lines: three lines of 20 have extra = 40, and a spacing of 1.5 makes the
    // height 60 + 0.5 * 40 = 80.
    const int extra = (sumHeight / n) * (n - 1);
    const int textHeight = static_cast<int>(sumHeight + (m_spacingBox->value() - 1) * extra);
    const QPointF pos = GetWatermarkPosition(GetAnchor(), pixmapSize, m, theta, QSize(textWidth, textHeight));
    const QPointF q = inverse.map(pos);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(font);
    document.setIndentWidth(0);
    document.setDocumentMargin(0);
    // Alignment needs a width to work in; the widest line's width makes the text block as wide as
    // the box that was used for the position.
    document.setTextWidth(textWidth);
    QTextOption option;
    option.setAlignment(static_cast<Qt::Alignment>(GetTextAlignment()));
    document.setDefaultTextOption(option);
    QTextCursor cursor(&document);
    QTextBlockFormat format;
    // Proportional height is given in per cent, so a spacing of 1.15 becomes 115.
    format.setLineHeight(m_spacingBox->value() * 100, QTextBlockFormat::ProportionalHeight);
    // Set before the text goes in, because the blocks that insertText starts at line breaks take
    // over the current block's format.
    cursor.setBlockFormat(format);
    cursor.insertText(m_textEdit->toPlainText());
    // Still in rotated coordinates, so the shift by the bearing runs along the text line, not
    // across the page.
    painter.translate(q.x() + bearing, q.y());
    QAbstractTextDocumentLayout::PaintContext context;
    // -1 means that no text cursor is drawn.
    context.cursorPosition = -1;
    // The layout paints text without a colour of its own in the palette's Text colour, so the
    // chosen colour is passed this way.
    context.palette.setBrush(QPalette::All, QPalette::Text, QBrush(m_colorButton->GetColor()));
    document.documentLayout()->draw(&painter, context);
  }
  // Painting has to be finished before the pixmap is handed to the label.
  painter.end();
  m_previewLabel->setPixmap(pixmap);
}

} // namespace Vyk
} // namespace Brevanteclor

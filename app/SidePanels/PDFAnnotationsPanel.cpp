/*
 * Builds the panel that offers the annotation tools, the properties of an annotation and the list
 * of comments, and keeps the three in step with the current view. Tool clicks go out as signals,
 * and the interaction mode that comes back decides which button is checked and which properties
 * are enabled. The property controls serve two ends: with a tool active they hold values for the
 * getters, otherwise an edit is emitted as a change. The comments tree is thrown away and rebuilt
 * for each document, and filled late while the view is busy or its first page is not shown yet.
 * Annotation events pass through the panel to the tree, and the tree's requests are passed on as
 * the panel's own signals.
 */
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/Common/DebugMessages.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/ColorPickerButton.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/RightSidePanelScrollArea.h"
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"
#include "app/SidePanels/RightSidePanelToolButton.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/CheckBox.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/GroupBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/SpinBox.h"
#include "app/Wrappers/PdfDocument.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

// These texts are both what the user sees and the icon names exchanged with the annotations, so
// they are not translated. A change here also changes what GetStickyNoteIconName returns.
const char* const kStickyNoteIcons[] = {"Comment",  "Help",       "Insert",     "Key",          "NewParagraph", "Note",
                                        "Paragraph", "Check",     "Checkmark",  "Circle",       "Cross",
                                        "CrossHairs", "RightArrow", "RightPointer", "Star",     "UpArrow",
                                        "UpLeftArrow"};
const char* const kAttachmentIcons[] = {"Graph", "Paperclip", "PushPin", "Tag"};

// The three icon boxes share this sizing, so the row keeps its shape when the stack turns to
// another page. As the boxes are not editable, setting a text that is not in the list leaves the
// choice as it was.
void SizeIconBox(QComboBox* box) {
  box->setMinimumWidth(UIScaled(90) + UIScaled(20));
  box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  box->setEditable(false);
}

} // namespace

PDFAnnotationsPanel::PDFAnnotationsPanel(QWidget* parent)
    : RightSidePanel(tr("PDF Annotations"),
                     QString(":/Images/SidePanels/TabBar-Conversion-PDFAnnotations.%1").arg(GetImageFileSuffix()),
                     parent) {
  QWidget* content = GetScrollAreaWidget();
  auto* layout = new QVBoxLayout(content);
  const int margin = UIScaled(10);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(UIScaled(10));

  // The tools.
  auto* tools = new GroupBox(tr("Annotations"), content);
  auto* toolGrid = new QGridLayout(tools);
  toolGrid->setSpacing(UIScaled(10));
  toolGrid->addWidget(new Label(tr("Add:"), tools), 0, 0);
  struct ButtonRow {
    const char* icon;
    const char* tip;
    int row, column;
    void (PDFAnnotationsPanel::*slot)(bool);
  };
  // The order of the rows must follow the tool constants from StickyNoteTool to DeleteTool:
  // GetToolButton finds a button by its distance from StickyNoteTool, not by its icon or slot. The
  // last two numbers are the grid cell.
  const ButtonRow rows[] = {{":/Images/SidePanels/PDFAnnotations-AddStickyNote.%1", QT_TR_NOOP("Add Sticky Note"), 0, 1,
                             &PDFAnnotationsPanel::OnStickyNoteToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddLink.%1", QT_TR_NOOP("Add Link"), 0, 2,
                             &PDFAnnotationsPanel::OnLinkToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddStamp.%1", QT_TR_NOOP("Add Stamp"), 0, 3,
                             &PDFAnnotationsPanel::OnStampToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddHighlight.%1", QT_TR_NOOP("Add Highlight"), 0, 4,
                             &PDFAnnotationsPanel::OnHighlightToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddUnderline.%1", QT_TR_NOOP("Add Underline"), 1, 1,
                             &PDFAnnotationsPanel::OnUnderlineToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddSquiggly.%1", QT_TR_NOOP("Add Squiggly"), 1, 2,
                             &PDFAnnotationsPanel::OnSquigglyToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddStrikeOut.%1", QT_TR_NOOP("Add Strike Out"), 1, 3,
                             &PDFAnnotationsPanel::OnStrikeOutToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddCaret.%1", QT_TR_NOOP("Add Caret"), 1, 4,
                             &PDFAnnotationsPanel::OnCaretToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-AddAttachment.%1", QT_TR_NOOP("Add Attachment"), 2, 1,
                             &PDFAnnotationsPanel::OnAttachmentToolButtonClicked},
                            {":/Images/SidePanels/PDFAnnotations-Delete.%1", QT_TR_NOOP("Delete Annotation"), 3, 1,
                             &PDFAnnotationsPanel::OnDeleteToolButtonClicked}};
  for (const ButtonRow& row : rows) {
    ToolButton* button = MakeToolButton(row.icon, tr(row.tip), true, tools);
    toolGrid->addWidget(button, row.row, row.column);
    connect(button, &QAbstractButton::clicked, this, row.slot);
    m_toolButtons.append(button);
  }
  // The watermark button starts an action and holds no state, so it is not checkable. It stays out
  // of m_toolButtons, where it would shift the index of the buttons after it.
  m_watermark = MakeToolButton(":/Images/SidePanels/PDFAnnotations-AddWatermark.%1", tr("Add Watermark"), false, tools);
  toolGrid->addWidget(m_watermark, 2, 2);
  connect(m_watermark, &QAbstractButton::clicked, this, &PDFAnnotationsPanel::OnWatermarkToolButtonClicked);
  toolGrid->addWidget(new Label(tr("Delete:"), tools), 3, 0);
  layout->addWidget(tools);

  // The properties.
  auto* properties = new GroupBox(tr("Properties"), content);
  properties->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  auto* grid = new QGridLayout(properties);
  grid->setSpacing(UIScaled(10));
  m_iconLabel = new Label(tr("Icon:"), properties);
  m_iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  grid->addWidget(m_iconLabel, 0, 0);
  m_iconStack = new QStackedLayout;
  // Page 0 of the icon stack is an empty, disabled box, shown whenever no icon applies. Pages 1
  // and 2 are the sticky note and attachment boxes; ResetProperties and EnablePropertiesOfKind use
  // these numbers, so the order in which the pages are added counts.
  auto* placeholder = new ComboBox(properties);
  SizeIconBox(placeholder);
  placeholder->setEnabled(false);
  m_stickyNoteIcons = new ComboBox(properties);
  SizeIconBox(m_stickyNoteIcons);
  for (const char* name : kStickyNoteIcons)
    m_stickyNoteIcons->addItem(name);
  // The starting choices are made before the signals are connected, so building the panel reports
  // no icon change.
  m_stickyNoteIcons->setCurrentText("Note");
  m_attachmentIcons = new ComboBox(properties);
  SizeIconBox(m_attachmentIcons);
  for (const char* name : kAttachmentIcons)
    m_attachmentIcons->addItem(name);
  m_attachmentIcons->setCurrentText("PushPin");
  // Names for the test probe only; the user sees no tip on these.
  m_stickyNoteIcons->setProperty("probeName", "Icon");
  m_attachmentIcons->setProperty("probeName", "Icon");
  m_iconStack->addWidget(placeholder);
  m_iconStack->addWidget(m_stickyNoteIcons);
  m_iconStack->addWidget(m_attachmentIcons);
  grid->addLayout(m_iconStack, 0, 1, 1, 3);
  connect(m_stickyNoteIcons, &QComboBox::currentTextChanged, this,
          &PDFAnnotationsPanel::OnStickyNoteIconNameComboBoxCurrentTextChanged);
  connect(m_attachmentIcons, &QComboBox::currentTextChanged, this,
          &PDFAnnotationsPanel::OnFileAttachmentIconNameComboBoxCurrentTextChanged);

  m_colorCheck = new CheckBox(tr("Color:"), properties);
  m_colorCheck->setChecked(false);
  grid->addWidget(m_colorCheck, 1, 0);
  connect(m_colorCheck, &QCheckBox::toggled, this, &PDFAnnotationsPanel::OnColorUsageChanged);
  m_picker = new ColorPickerButton(properties);
  m_picker->setMinimumWidth(UIScaled(20));
  m_picker->setFixedHeight(UIScaled(20));
  m_picker->setProperty("probeName", "Color");
  grid->addWidget(m_picker, 1, 1);
  connect(m_picker, &ColorPickerButton::ColorChanged, this, &PDFAnnotationsPanel::OnColorValueChanged);

  m_opacityLabel = new Label(tr("Opacity:"), properties);
  grid->addWidget(m_opacityLabel, 2, 0);
  m_opacity = new SpinBox(properties);
  m_opacity->setMinimumWidth(UIScaled(20));
  m_opacity->setFixedHeight(UIScaled(22));
  m_opacity->setRange(0, 100);
  m_opacity->setSingleStep(1);
  m_opacity->setValue(80);
  m_opacity->setSuffix(" %");
  // Without keyboard tracking a typed value is reported once it is finished: typing 45 gives one
  // change to 45, not one to 4 and then one to 45.
  m_opacity->setKeyboardTracking(false);
  grid->addWidget(m_opacity, 2, 1);
  connect(m_opacity, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &PDFAnnotationsPanel::OnOpacityValueChanged);
  layout->addWidget(properties);

  // The comments.
  auto* comments = new GroupBox(tr("Comments"), content);
  comments->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  auto* commentsLayout = new QVBoxLayout(comments);
  commentsLayout->setSpacing(UIScaled(10));
  m_commentContainer = new QWidget(comments);
  m_commentLayout = new QVBoxLayout(m_commentContainer);
  m_commentLayout->setSpacing(UIScaled(10));
  m_commentLayout->setContentsMargins(0, 0, 0, 0);
  m_commentContainer->setMinimumWidth(UIScaled(280));
  commentsLayout->addWidget(m_commentContainer);
  // The comments take every row the two fixed groups leave: a trailing
  // stretch would share that height and cut the cards at the bottom.
  layout->addWidget(comments);

  FinishLayout(false);
  // The panel starts with no annotation and no tool, so nothing in the properties can be edited
  // yet.
  ResetProperties();
}

RightSidePanel::ToolButton* PDFAnnotationsPanel::MakeToolButton(const QString& icon, const QString& tip,
                                                                bool checkable, QWidget* parent) {
  // The picture shows its "-Enabled" or "-Disabled" look with the button.
  const QString path = QString(icon).arg(GetImageFileSuffix());
  auto* button = new ToolButton(path, UIScaled(20), UIScaled(20), parent);
  button->setToolTip(tip);
  // A click on a tool leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCheckable(checkable);
  return button;
}

// Tool 0 stands for the watermark button. Otherwise StickyNoteTool gives index 0 and the following
// tools count up from it; a number outside the list gives null.
RightSidePanel::ToolButton* PDFAnnotationsPanel::GetToolButton(int tool) const {
  if (tool == 0)
    return m_watermark;
  const int index = tool - StickyNoteTool;
  return index >= 0 && index < m_toolButtons.size() ? m_toolButtons[index] : nullptr;
}

int PDFAnnotationsPanel::GetIconPage() const { return m_iconStack->currentIndex(); }

// Shared by all the checkable buttons. A press that checks the button prepares the properties
// first and then announces the tool, so that a receiver reading the getters finds the tool's
// values. A press that unchecks it announces only that the tool is off.
void PDFAnnotationsPanel::OnToolButtonClicked(int tool, bool checked) {
  if (!checked) {
    if (tool == HighlightTool) {
      const QSignalBlocker block(m_opacity);
      // Rounded, not cut off: 29 percent is saved as 0.29, and 0.29 times 100 comes out just below
      // 29, which a plain cast would turn into 28.
      m_opacity->setValue(static_cast<int>(std::lround(m_savedOpacity * 100)));
    }
    emit ToolDeactivated();
    return;
  }
  // The text markups start in their kind's colour unless one is chosen; the
  // highlight too (yellow): in the picker's first black it would hide its words.
  auto defaultColour = [this](const QColor& color) {
    // A checked box means that a colour is already in use, and the tool then takes the picker's
    // colour as it is.
    if (m_colorCheck->isChecked())
      return;
    // Both signals are held back: choosing a tool's starting colour is no edit by the user and
    // must not go out as ColorChanged.
    const QSignalBlocker blockCheck(m_colorCheck);
    const QSignalBlocker blockPicker(m_picker);
    m_colorCheck->setChecked(true);
    m_picker->SetColor(color);
  };
  switch (tool) {
  case StickyNoteTool: emit StickyNoteToolActivated(); break;
  case LinkTool: emit LinkToolSelected(); break;
  case StampTool: emit StampToolSelected(); break;
  case HighlightTool: {
    // The user's opacity is kept before 80 percent replaces it, and comes back when the highlight
    // button is unchecked. With 45 set, the box goes from 45 to 80 and then to 45 again.
    m_savedOpacity = m_opacity->value() / 100.0;
    const QSignalBlocker block(m_opacity);
    m_opacity->setValue(80);
    defaultColour(Qt::yellow);
    emit HighlightToolActivated();
    break;
  }
  case UnderlineTool:
    defaultColour(Qt::blue);
    emit UnderlineToolActivated();
    break;
  case SquigglyTool:
    defaultColour(Qt::red);
    emit SquigglyToolActivated();
    break;
  case StrikeOutTool:
    defaultColour(Qt::black);
    emit StrikeOutToolActivated();
    break;
  case CaretTool: emit CaretToolActivated(); break;
  case AttachmentTool: emit FileAttachmentToolSelected(); break;
  case DeleteTool: emit DeleteToolActivated(); break;
  default: break;
  }
}

void PDFAnnotationsPanel::OnStickyNoteToolButtonClicked(bool checked) { OnToolButtonClicked(StickyNoteTool, checked); }
void PDFAnnotationsPanel::OnLinkToolButtonClicked(bool checked) { OnToolButtonClicked(LinkTool, checked); }
void PDFAnnotationsPanel::OnStampToolButtonClicked(bool checked) { OnToolButtonClicked(StampTool, checked); }
void PDFAnnotationsPanel::OnHighlightToolButtonClicked(bool checked) { OnToolButtonClicked(HighlightTool, checked); }
void PDFAnnotationsPanel::OnUnderlineToolButtonClicked(bool checked) { OnToolButtonClicked(UnderlineTool, checked); }
void PDFAnnotationsPanel::OnSquigglyToolButtonClicked(bool checked) { OnToolButtonClicked(SquigglyTool, checked); }
void PDFAnnotationsPanel::OnStrikeOutToolButtonClicked(bool checked) { OnToolButtonClicked(StrikeOutTool, checked); }
void PDFAnnotationsPanel::OnCaretToolButtonClicked(bool checked) { OnToolButtonClicked(CaretTool, checked); }
void PDFAnnotationsPanel::OnAttachmentToolButtonClicked(bool checked) { OnToolButtonClicked(AttachmentTool, checked); }
void PDFAnnotationsPanel::OnDeleteToolButtonClicked(bool checked) { OnToolButtonClicked(DeleteTool, checked); }
void PDFAnnotationsPanel::OnWatermarkToolButtonClicked() { emit WatermarkToolSelected(); }

// Tells whether the property controls now describe an annotation still to be made. While this
// holds, the property slots below emit nothing, so an edit only changes what the getters return.
// The range takes in the delete tool as well.
bool PDFAnnotationsPanel::IsAddingToolActive() const {
  return m_mode == 3 && m_tool >= StickyNoteTool && m_tool <= DeleteTool;
}

void PDFAnnotationsPanel::OnStickyNoteIconNameComboBoxCurrentTextChanged(const QString& name) {
  if (!IsAddingToolActive())
    emit StickyNoteIconNameChanged(name);
}

void PDFAnnotationsPanel::OnFileAttachmentIconNameComboBoxCurrentTextChanged(const QString& name) {
  if (!IsAddingToolActive())
    emit FileAttachmentIconNameChanged(name);
}

// The picker follows the box in either case; only the report depends on the tool. The first
// argument of ColorChanged means transparent, hence the negated check state.
void PDFAnnotationsPanel::OnColorUsageChanged(bool checked) {
  m_picker->setEnabled(checked);
  if (!IsAddingToolActive())
    emit ColorChanged(!checked, m_picker->GetColor());
}

void PDFAnnotationsPanel::OnColorValueChanged(const QColor& color) {
  if (!IsAddingToolActive())
    emit ColorChanged(!m_colorCheck->isChecked(), color);
}

// The box counts in percent, the signal and the getter in fractions: 80 goes out as 0.8.
void PDFAnnotationsPanel::OnOpacityValueChanged(int value) {
  if (!IsAddingToolActive())
    emit OpacityChanged(value / 100.0);
}

QString PDFAnnotationsPanel::GetStickyNoteIconName() const { return m_stickyNoteIcons->currentText(); }

QString PDFAnnotationsPanel::GetFileAttachmentIconName() const { return m_attachmentIcons->currentText(); }

// The picker's colour is returned even when transparent is set to true, so a caller has to look at
// the flag before using the colour.
QColor PDFAnnotationsPanel::GetColor(bool& transparent) const {
  transparent = !m_colorCheck->isChecked();
  return m_picker->GetColor();
}

double PDFAnnotationsPanel::GetOpacity() const { return m_opacity->value() / 100.0; }

// Shows a colour without reporting it as an edit. Since the box's toggled signal is blocked,
// OnColorUsageChanged does not run, and the picker has to be enabled or disabled here.
void PDFAnnotationsPanel::SetColor(bool transparent, const QColor& color) {
  const QSignalBlocker blockCheck(m_colorCheck);
  const QSignalBlocker blockPicker(m_picker);
  if (!transparent)
    m_colorCheck->setChecked(true);
  m_picker->SetColor(color);
  m_picker->setEnabled(!transparent);
}

// Shows a name without emitting StickyNoteIconNameChanged. A name that is not in the list leaves
// the current one.
void PDFAnnotationsPanel::SetStickyNoteIconName(const QString& name) {
  const QSignalBlocker block(m_stickyNoteIcons);
  m_stickyNoteIcons->setCurrentText(name);
}

void PDFAnnotationsPanel::SetFileAttachmentIconName(const QString& name) {
  const QSignalBlocker block(m_attachmentIcons);
  m_attachmentIcons->setCurrentText(name);
}

// Takes a fraction and rounds it to whole percent, so 0.8 shows as 80; the spin box holds the
// result within 0 to 100.
void PDFAnnotationsPanel::SetOpacity(double opacity) {
  const QSignalBlocker block(m_opacity);
  m_opacity->setValue(static_cast<int>(std::lround(opacity * 100)));
}

// Turns everything off but leaves the values alone, so a tool chosen later still finds the last
// colour, opacity and icon.
void PDFAnnotationsPanel::ResetProperties() {
  m_iconStack->setCurrentIndex(0);
  for (QWidget* widget : {static_cast<QWidget*>(m_iconLabel), static_cast<QWidget*>(m_colorCheck),
                          static_cast<QWidget*>(m_picker), static_cast<QWidget*>(m_opacityLabel),
                          static_cast<QWidget*>(m_opacity)})
    widget->setEnabled(false);
}

// Only ever enables, so ResetProperties has to run first or controls of the kind before would stay
// on. A kind not listed here keeps everything disabled, and a watermark gets its opacity alone.
void PDFAnnotationsPanel::EnablePropertiesOfKind(int kind) {
  auto colourAndOpacity = [this]() {
    m_colorCheck->setEnabled(true);
    // The picker is of use only while the colour box is checked, so it takes its state from there.
    m_picker->setEnabled(m_colorCheck->isChecked());
    m_opacityLabel->setEnabled(true);
    m_opacity->setEnabled(true);
  };
  switch (kind) {
  case ANNOTATION_STICKY_NOTE:
    m_iconStack->setCurrentIndex(1);
    m_iconLabel->setEnabled(true);
    colourAndOpacity();
    break;
  case ANNOTATION_FILE_ATTACHMENT:
    m_iconStack->setCurrentIndex(2);
    m_iconLabel->setEnabled(true);
    colourAndOpacity();
    break;
  case ANNOTATION_LINK:
  case ANNOTATION_HIGHLIGHT:
  case ANNOTATION_UNDERLINE:
  case ANNOTATION_SQUIGGLY:
  case ANNOTATION_STRIKEOUT: colourAndOpacity(); break;
  case ANNOTATION_WATERMARK:
    m_opacityLabel->setEnabled(true);
    m_opacity->setEnabled(true);
    break;
  default: break;
  }
}

// Scrolls the panel until the tree is in view, with a margin of 50 pixels. The layouts are settled
// first because the scrolling goes by the tree's geometry. m_tree is tested after that step, and
// the callers test it once more before they pass their event on.
void PDFAnnotationsPanel::ShowTree() {
  // Only the waiting layouts run here, not the event loop: this is reached
  // while a selection is announced, often from inside a mouse press, and the
  // moves queued behind that press must not arrive before it is recorded.
  CommentsTreeWidget::SettleLayouts();
  if (m_tree)
    GetScrollArea()->ensureWidgetVisible(m_tree, 50, 50);
}

// Shows the selected annotation in the list and in the properties; null clears both. A list still
// waiting for the first page is filled at once for a real selection, as there would be no card to
// find otherwise, while clearing the selection lets it wait.
void PDFAnnotationsPanel::OnCurrentAnnotationChanged(AnnotationPtr annotation) {
  if (annotation && m_fillDeferred)
    FillDeferredTree();
  ResetProperties();
  if (m_tree) {
    // Held by a guarded pointer because layouts run in ShowTree before the card is used: if the
    // card is deleted meanwhile, the tree is given null and not a dangling pointer.
    const QPointer<CommentWidget> card = m_tree->FindCommentWidget(annotation);
    ShowTree();
    if (m_tree)
      m_tree->OnCurrentAnnotationChanged(card.data());
  }
  if (!annotation)
    return;
  auto showColour = [this, &annotation]() {
    bool transparent = false;
    const QColor color = annotation->GetColor(transparent);
    SetColor(transparent, color);
  };
  const int kind = annotation->GetType();
  switch (kind) {
  case ANNOTATION_STICKY_NOTE:
    // The order matters here and in the cases below: this call sets the picker by the box's old
    // state, and showColour then corrects it for the annotation. The other way round, a
    // transparent annotation could leave the picker enabled.
    EnablePropertiesOfKind(kind);
    // The cast is unchecked and relies on the kind tested by the switch.
    m_stickyNoteIcons->setCurrentText(std::static_pointer_cast<StickyNoteAnnotation>(annotation)->GetIconType());
    showColour();
    SetOpacity(annotation->GetOpacity());
    break;
  case ANNOTATION_FILE_ATTACHMENT:
    EnablePropertiesOfKind(kind);
    m_attachmentIcons->setCurrentText(std::static_pointer_cast<FileAttachmentAnnotation>(annotation)->GetIconType());
    showColour();
    SetOpacity(annotation->GetOpacity());
    break;
  case ANNOTATION_LINK:
  case ANNOTATION_HIGHLIGHT:
  case ANNOTATION_UNDERLINE:
  case ANNOTATION_SQUIGGLY:
  case ANNOTATION_STRIKEOUT:
    EnablePropertiesOfKind(kind);
    showColour();
    SetOpacity(annotation->GetOpacity());
    break;
  // A caret only shows its opacity: no control has been enabled for it since the reset above.
  case ANNOTATION_CARET: SetOpacity(annotation->GetOpacity()); break;
  case ANNOTATION_WATERMARK:
    EnablePropertiesOfKind(kind);
    SetOpacity(annotation->GetOpacity());
    break;
  default: break;
  }
}

// The handlers for changes follow one pattern: fill a list that is still waiting, since a tree
// without cards has nothing to update, stop if there is no tree, bring it into view, and then pass
// the event on.
void PDFAnnotationsPanel::OnAnnotationCommentChanged(AnnotationPtr annotation) {
  if (m_fillDeferred)
    FillDeferredTree();
  if (!m_tree)
    return;
  ShowTree();
  if (m_tree)
    m_tree->OnAnnotationCommentChanged(annotation);
}

void PDFAnnotationsPanel::OnAnnotationStateSet(AnnotationPtr annotation) {
  if (m_fillDeferred)
    FillDeferredTree();
  if (!m_tree)
    return;
  ShowTree();
  if (m_tree)
    m_tree->OnAnnotationStateSet(annotation);
}

void PDFAnnotationsPanel::OnAnnotationMarkedStateSet(AnnotationPtr annotation) {
  VYK_DEBUG << "-------------PDFAnnotationsPanel::OnAnnotationMarkedStateSet";
  if (m_fillDeferred)
    FillDeferredTree();
  if (!m_tree)
    return;
  ShowTree();
  if (m_tree)
    m_tree->OnAnnotationMarkedStateSet(annotation);
}

// The index is handed to the tree unchanged; the panel keeps no order of its own.
void PDFAnnotationsPanel::OnRootAnnotationAdded(AnnotationPtr annotation, int index) {
  if (m_fillDeferred)
    FillDeferredTree();
  if (!m_tree)
    return;
  ShowTree();
  if (m_tree)
    m_tree->OnRootAnnotationAdded(annotation, index);
}

void PDFAnnotationsPanel::OnAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index) {
  VYK_DEBUG << "----------------------------PDFAnnotationsPanel::OnAnnotationReplyAdded";
  if (m_fillDeferred)
    FillDeferredTree();
  if (!m_tree)
    return;
  ShowTree();
  if (m_tree)
    m_tree->OnAnnotationReplyAdded(parent, reply, index);
}

// A removal is passed on without ShowTree, so the panel does not scroll to the list for something
// that is going away.
void PDFAnnotationsPanel::OnRootAnnotationRemoved(AnnotationPtr annotation) {
  if (m_fillDeferred)
    FillDeferredTree();
  if (m_tree)
    m_tree->OnRootAnnotationRemoved(annotation);
}

void PDFAnnotationsPanel::OnAnnotationReplyRemoved(AnnotationPtr reply) {
  if (m_fillDeferred)
    FillDeferredTree();
  if (m_tree)
    m_tree->OnAnnotationReplyRemoved(reply);
}

// Takes the tree out of use at once but deletes it from the event loop, since the call may come
// from inside one of its own signals. Until then it must neither send requests nor stay visible,
// hence the disconnect and the hide.
void PDFAnnotationsPanel::DropTree() {
  if (!m_tree)
    return;
  disconnect(m_tree, nullptr, this, nullptr);
  m_commentLayout->removeWidget(m_tree);
  m_tree->hide();
  m_tree->deleteLater();
  m_tree = nullptr;
}

// Expects that the old tree, if there was one, has been dropped, because m_tree is simply
// overwritten. With populate false the tree is made without cards and m_treeEmpty records that
// they are still owed; the flag does not mean that the document has no comments.
void PDFAnnotationsPanel::BuildTree(bool populate) {
  m_tree = new CommentsTreeWidget(populate, m_document, m_commentContainer);
  m_treeEmpty = !populate;
  // The tree's requests are connected straight to the panel's signals, so users of the panel
  // connect once and do not notice when the tree is replaced.
  connect(m_tree, &CommentsTreeWidget::AddReplyRequested, this, &PDFAnnotationsPanel::AddReplyRequested);
  connect(m_tree, &CommentsTreeWidget::AnnotationSelectionRequest, this,
          &PDFAnnotationsPanel::AnnotationSelectionRequest);
  connect(m_tree, &CommentsTreeWidget::AnnotationCommentChangeRequested, this,
          &PDFAnnotationsPanel::AnnotationCommentChangeRequested);
  connect(m_tree, &CommentsTreeWidget::DeleteReplyRequested, this, &PDFAnnotationsPanel::DeleteReplyRequested);
  connect(m_tree, &CommentsTreeWidget::DeleteRootAnnotationRequest, this,
          &PDFAnnotationsPanel::DeleteRootAnnotationRequest);
  connect(m_tree, &CommentsTreeWidget::MarkStateSetRequest, this, &PDFAnnotationsPanel::MarkStateSetRequest);
  connect(m_tree, &CommentsTreeWidget::ReviewStateSetRequest, this, &PDFAnnotationsPanel::ReviewStateSetRequest);
  m_commentLayout->addWidget(m_tree);
}

// Starts over for a document: drops the old tree and cancels a fill still waiting for the previous
// view. There are then three ways on: an empty tree until the first page is shown, an empty tree
// until a busy view's mode changes, or a full tree at once. A null document leaves the panel
// without a tree.
void PDFAnnotationsPanel::SetDocument(PdfDocument* document, bool busy) {
  DropTree();
  disconnect(m_fillWhenShown);
  m_fillDeferred = false;
  m_document = document;
  if (!document)
    return;
  // Making the cards reads every page's annotations: while the view's first
  // page is not on screen yet, the list waits for it.
  if (!busy && m_view && m_view->GetDocument() == document && !m_view->IsFirstPageShown()) {
    m_fillDeferred = true;
    BuildTree(false);
    // Queued, so the cards are made after the code that announces the first page has returned. The
    // connection is kept so that another document or an earlier fill can cut it.
    m_fillWhenShown = connect(m_view, &MainDocView::FirstPageShown, this, &PDFAnnotationsPanel::FillDeferredTree,
                              Qt::QueuedConnection);
    return;
  }
  BuildTree(!busy);
  // A new tree knows nothing of the selection, so the current annotation is announced again, but
  // only if the controller works on this same document.
  if (m_controller && m_controller->GetDocument() == document && m_controller->GetCurrentAnnotation()) {
    CommentsTreeWidget::SettleLayouts();
    OnCurrentAnnotationChanged(m_controller->GetCurrentAnnotation());
  }
}

// Replaces the empty tree by a full one, either when the first page has been shown or earlier,
// when an annotation event needs the cards. Whichever comes first does the work, and the later
// call finds the flag cleared.
void PDFAnnotationsPanel::FillDeferredTree() {
  // A queued call already posted still arrives after this, which is why the flag is tested as
  // well.
  disconnect(m_fillWhenShown);
  if (!m_fillDeferred)
    return;
  // Cleared before the work because OnCurrentAnnotationChanged below calls this method again while
  // the flag is set. It is cleared for a busy view too: OnInteractionModeChanged fills an empty
  // tree only when no fill is deferred.
  m_fillDeferred = false;
  // A busy view's empty list is filled when its mode changes, as always.
  if (!m_tree || !m_treeEmpty || !m_document || m_busy)
    return;
  DropTree();
  BuildTree(true);
  // Into a panel already on screen: shown now, not from the layout's queued
  // show, so that the cards have their places when the list is reported.
  if (m_tree && m_commentContainer->isVisible())
    m_tree->show();
  CommentsTreeWidget::SettleLayouts();
  if (m_controller && m_controller->GetDocument() == m_document && m_controller->GetCurrentAnnotation())
    OnCurrentAnnotationChanged(m_controller->GetCurrentAnnotation());
  TestProbe::Mark("commentsListed", QJsonObject{{"cards", m_tree ? m_tree->GetRootBranches().size() : 0}});
  TestProbe::StateChanged();
}

void PDFAnnotationsPanel::SetMainDocView(MainDocView* view) {
  // Stored first, since SetDocument asks m_view whether its first page is shown.
  m_view = view;
  // A view whose document is not a PdfDocument gives null here, just as no view does, and the
  // panel is then left without a list.
  PdfDocument* document = view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr;
  // The lock is read from the view itself: m_busy still holds the last announced mode, which may
  // belong to another view.
  SetDocument(document, view && view->GetInteractionMode().locked);
}

// Brings the whole panel in line with a mode: the list first, then the buttons, then the
// properties. The properties are reset and enabled again for the tool or, without one, for the
// selected annotation.
void PDFAnnotationsPanel::OnInteractionModeChanged(const InteractionMode& mode) {
  // A list left empty for a busy view gets its cards at the next mode announced. One that waits
  // for the first page is left to FillDeferredTree.
  if (m_tree && m_treeEmpty && !m_fillDeferred) {
    DropTree();
    BuildTree(true);
  }
  m_mode = mode.mode;
  m_subMode = mode.selectionKind;
  m_tool = mode.tool;
  m_busy = mode.locked;
  setEnabled(!m_busy);
  for (int tool = StickyNoteTool; tool <= DeleteTool; ++tool) {
    ToolButton* button = GetToolButton(tool);
    const QSignalBlocker block(button);
    // This keeps at most one tool checked. When the mode goes from the link tool to the stamp
    // tool, one pass unchecks the first and checks the second; leaving mode 3 unchecks them all.
    button->setChecked(m_mode == 3 && m_tool == tool);
  }
  // With tool 1 in this mode the properties stay as they are; the reset below would disable them.
  if (m_mode == 3 && m_tool == 1)
    return;
  ResetProperties();
  if (m_mode == 3) {
    // Stamp, caret and delete have no case here, so all properties stay disabled while one of them
    // is active.
    switch (m_tool) {
    case StickyNoteTool: EnablePropertiesOfKind(ANNOTATION_STICKY_NOTE); break;
    case LinkTool: EnablePropertiesOfKind(ANNOTATION_LINK); break;
    case HighlightTool: EnablePropertiesOfKind(ANNOTATION_HIGHLIGHT); break;
    case UnderlineTool: EnablePropertiesOfKind(ANNOTATION_UNDERLINE); break;
    case SquigglyTool: EnablePropertiesOfKind(ANNOTATION_SQUIGGLY); break;
    case StrikeOutTool: EnablePropertiesOfKind(ANNOTATION_STRIKEOUT); break;
    case AttachmentTool: EnablePropertiesOfKind(ANNOTATION_FILE_ATTACHMENT); break;
    default: break;
    }
  }
  // The reset above has also turned off the controls of an annotation that is still selected, so
  // it is announced again to bring them back.
  if (m_mode == 1 && m_subMode == 0 && m_controller && m_controller->GetCurrentAnnotation())
    OnCurrentAnnotationChanged(m_controller->GetCurrentAnnotation());
}

} // namespace Vyk
} // namespace Brevanteclor

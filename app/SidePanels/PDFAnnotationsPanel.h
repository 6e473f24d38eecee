#pragma once
// The comments panel of the right dock: the annotation tools as toggle
// buttons, the property editor (icon, colour, opacity) for the next
// annotation to add or for the current one, and the tree of comments. It
// changes nothing itself: every action leaves as a signal for the annotation
// controller, every change comes back from it as a slot call.
#include "app/Annotations/Annotation.h"
#include "app/SidePanels/RightSidePanel.h"

#include <QColor>
#include <QPointer>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QStackedLayout;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class ColorPickerButton;
class CommentsTreeWidget;
class PdfDocument;

class PDFAnnotationsPanel : public RightSidePanel {
  Q_OBJECT
public:
  // Mode 3 tool codes of the buttons, in the order of the buttons.
  enum Tool {
    StickyNoteTool = 2,
    LinkTool,
    StampTool,
    HighlightTool,
    UnderlineTool,
    SquigglyTool,
    StrikeOutTool,
    CaretTool,
    AttachmentTool,
    DeleteTool
  };

  explicit PDFAnnotationsPanel(QWidget* parent);

  void SetMainDocView(MainDocView* view) override;
  void OnInteractionModeChanged(const InteractionMode& mode) override;
  // Binds the panel to document (null: none). A tree built while busy starts
  // empty until the next mode change.
  void SetDocument(PdfDocument* document, bool busy);
  // The controller whose current annotation the panel shows after binding
  // and in selection mode (set by the controller when it connects).
  void SetAnnotationController(AnnotationController* controller) { m_controller = controller; }

  QString GetStickyNoteIconName() const;
  QString GetFileAttachmentIconName() const;
  // transparent: "Color:" is unchecked.
  QColor GetColor(bool& transparent) const;
  double GetOpacity() const;
  void SetColor(bool transparent, const QColor& color);
  void SetStickyNoteIconName(const QString& name);
  void SetFileAttachmentIconName(const QString& name);
  void SetOpacity(double opacity);

  CommentsTreeWidget* GetTree() const { return m_tree; }
  // The button of a mode 3 tool code; the watermark button for 0.
  ToolButton* GetToolButton(int tool) const;
  ToolButton* GetWatermarkButton() const { return m_watermark; }
  QComboBox* GetStickyNoteIconBox() const { return m_stickyNoteIcons; }
  QComboBox* GetFileAttachmentIconBox() const { return m_attachmentIcons; }
  QCheckBox* GetColorCheckBox() const { return m_colorCheck; }
  ColorPickerButton* GetColorPicker() const { return m_picker; }
  QSpinBox* GetOpacitySpinBox() const { return m_opacity; }
  // The shown page of the icon stack: 0 none, 1 sticky note, 2 attachment.
  int GetIconPage() const;

public slots:
  void OnCurrentAnnotationChanged(AnnotationPtr annotation);
  void OnAnnotationCommentChanged(AnnotationPtr annotation);
  void OnAnnotationStateSet(AnnotationPtr annotation);
  void OnAnnotationMarkedStateSet(AnnotationPtr annotation);
  void OnRootAnnotationAdded(AnnotationPtr annotation, int index);
  void OnAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index);
  void OnRootAnnotationRemoved(AnnotationPtr annotation);
  void OnAnnotationReplyRemoved(AnnotationPtr reply);

signals:
  void StickyNoteToolActivated();
  void LinkToolSelected();
  void StampToolSelected();
  void HighlightToolActivated();
  void UnderlineToolActivated();
  void SquigglyToolActivated();
  void StrikeOutToolActivated();
  void CaretToolActivated();
  void FileAttachmentToolSelected();
  void WatermarkToolSelected();
  void DeleteToolActivated();
  void ToolDeactivated();

  void StickyNoteIconNameChanged(QString name);
  void FileAttachmentIconNameChanged(QString name);
  void ColorChanged(bool transparent, QColor color);
  void OpacityChanged(double opacity);

  void AddReplyRequested(AnnotationPtr annotation);
  void AnnotationSelectionRequest(AnnotationPtr annotation);
  void AnnotationCommentChangeRequested(AnnotationPtr annotation, QString text);
  void DeleteReplyRequested(AnnotationPtr reply, AnnotationPtr parent, int index);
  void DeleteRootAnnotationRequest(AnnotationPtr annotation, int index);
  void MarkStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationMarkedState state);
  void ReviewStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationReviewState state);

private slots:
  void OnStickyNoteToolButtonClicked(bool checked);
  void OnLinkToolButtonClicked(bool checked);
  void OnStampToolButtonClicked(bool checked);
  void OnHighlightToolButtonClicked(bool checked);
  void OnUnderlineToolButtonClicked(bool checked);
  void OnSquigglyToolButtonClicked(bool checked);
  void OnStrikeOutToolButtonClicked(bool checked);
  void OnCaretToolButtonClicked(bool checked);
  void OnAttachmentToolButtonClicked(bool checked);
  void OnWatermarkToolButtonClicked();
  void OnDeleteToolButtonClicked(bool checked);
  void OnStickyNoteIconNameComboBoxCurrentTextChanged(const QString& name);
  void OnFileAttachmentIconNameComboBoxCurrentTextChanged(const QString& name);

private:
  ToolButton* MakeToolButton(const QString& icon, const QString& tip, bool checkable, QWidget* parent);
  // The checkable buttons share one rule: checked emits the tool's signal,
  // unchecked ToolDeactivated.
  void OnToolButtonClicked(int tool, bool checked);
  void OnColorUsageChanged(bool checked);
  void OnColorValueChanged(const QColor& color);
  void OnOpacityValueChanged(int value);
  // The property controls set up the next annotation to add.
  bool IsAddingToolActive() const;
  void ResetProperties();
  // kind: an annotation kind code.
  void EnablePropertiesOfKind(int kind);
  void DropTree();
  void BuildTree(bool populate);
  // The list left for after the first page: made now (at once where a
  // report about the annotations needs it).
  void FillDeferredTree();
  void ShowTree();

  MainDocView* m_view = nullptr;
  int m_mode = 0;
  int m_subMode = 0;
  int m_tool = 0;
  bool m_busy = false;
  PdfDocument* m_document = nullptr;
  QPointer<AnnotationController> m_controller;
  QWidget* m_commentContainer;
  QVBoxLayout* m_commentLayout;
  CommentsTreeWidget* m_tree = nullptr;
  bool m_treeEmpty = false;
  // The list is made once the view's first page is on screen.
  bool m_fillDeferred = false;
  QMetaObject::Connection m_fillWhenShown;
  QVector<ToolButton*> m_toolButtons;
  ToolButton* m_watermark;
  QLabel* m_iconLabel;
  QStackedLayout* m_iconStack;
  QComboBox* m_stickyNoteIcons;
  QComboBox* m_attachmentIcons;
  QCheckBox* m_colorCheck;
  ColorPickerButton* m_picker;
  QLabel* m_opacityLabel;
  QSpinBox* m_opacity;
  double m_savedOpacity = 0.8;
};

} // namespace Vyk
} // namespace Brevanteclor

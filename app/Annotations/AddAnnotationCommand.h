#pragma once
// The shape every add command shares: the first redo creates the annotation
// through the page wrapper, styles it, gives it an item, announces it and
// selects it; undo takes item and comment away again; redo brings them back.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QColor>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class AddAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  AddAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color, bool transparent, double opacity,
                       AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

  const AnnotationPtr& GetAnnotation() const { return m_annotation; }
  const RectAUS& GetRect() const { return m_rect; }
  // The 20-point square centred on a click.
  static RectAUS SquareAround(double x, double y);

protected:
  virtual AnnotationPtr Create(const PdfPage& page) = 0;
  // By default the colour with its no-colour flag, then the opacity.
  virtual void Style(const AnnotationPtr& annotation);
  virtual bool ChangesAttachments() const { return false; }

  quint32 m_pageNo;
  RectAUS m_rect;
  QColor m_color;
  bool m_transparent;
  double m_opacity;
  AnnotationController* m_controller;
  AnnotationPtr m_annotation;
  PdfPagePtr m_page;
};

} // namespace Vyk
} // namespace Brevanteclor

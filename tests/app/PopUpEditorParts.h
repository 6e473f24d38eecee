#pragma once
// The parts of a pop-up note's editor a person clicks, found among its
// children as the editor lays them out: the editor hands none of them out.
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Widgets/PixmapButton.h"

#include <QList>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>

namespace AppTest {

// The header's buttons, OK then Cancel.
inline Brevanteclor::Vyk::PixmapButton* EditorButton(const Brevanteclor::Vyk::AnnotationContentEditorWidget* editor,
                                                     int index) {
  const QList<Brevanteclor::Vyk::PixmapButton*> buttons =
      editor->findChildren<Brevanteclor::Vyk::PixmapButton*>(QString(), Qt::FindDirectChildrenOnly);
  return buttons.value(index);
}
inline Brevanteclor::Vyk::PixmapButton* AcceptButton(const Brevanteclor::Vyk::AnnotationContentEditorWidget* editor) {
  return EditorButton(editor, 0);
}
inline Brevanteclor::Vyk::PixmapButton* CancelButton(const Brevanteclor::Vyk::AnnotationContentEditorWidget* editor) {
  return EditorButton(editor, 1);
}

// The note's own text box: the first pane of the splitter the scroll area shows.
inline QTextEdit* TextBox(const Brevanteclor::Vyk::AnnotationContentEditorWidget* editor) {
  const auto* area = editor->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  const auto* splitter = area ? qobject_cast<QSplitter*>(area->widget()) : nullptr;
  return splitter && splitter->count() > 0 ? qobject_cast<QTextEdit*>(splitter->widget(0)) : nullptr;
}

} // namespace AppTest

// A reset-form action on a real form: every field, the listed ones, all but
// the listed ones, or (an empty include list) none; and undo brings every
// value back, as the form's reset step relies on.
#include "app/Model/PDF/ResetAction.h"
#include "app/AcroForms/AcroFormField.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/forms/TextField.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// The reset as an undoable step, as the form's push button runs it.
class ResetCommand : public Vyk::UndoCommand {
public:
  ResetCommand(Vyk::PdfDocument* document, Vyk::ResetAction* action)
      : Vyk::UndoCommand(document, nullptr, nullptr), m_action(action) {}
  bool result = false;

protected:
  void FirstTimeRedoAction() override { result = m_action->ExecuteOn(GetDocument()); }
  // The document's snapshots do the rest.
  void UndoAction() override {}
  void RedoAction() override {}

private:
  Vyk::ResetAction* m_action;
};

class ResetForm : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.path() + "/form.pdf";
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("012-libreoffice-form/libreoffice-form.pdf"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    const Vyk::PdfPagePtr page = m_document->GetPdfPage(1);
    for (quint32 i = 0; i < page->GetNumberOfFormFields(); ++i) {
      auto text = std::dynamic_pointer_cast<DAL::TextField>(page->GetFormField(i)->GetLibraryField());
      if (text)
        m_texts.push_back(text);
    }
    ASSERT_EQ(m_texts.size(), 4u);
  }
  void TearDown() override {
    m_texts.clear();
    m_document.reset();
    Vyk::UnInitFileSystem();
  }

  // Each text field holds its own value ("v0".."v3").
  void Fill() {
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    for (size_t i = 0; i < m_texts.size(); ++i)
      m_texts[i]->SetText(u"v" + std::u16string(1, char16_t(u'0' + i)));
  }
  // "v" for a field still filled, "-" for one back to its default.
  std::string State() {
    Vyk::ConversionDocument::NativeAccess access(m_document.get());
    std::string state;
    for (const auto& text : m_texts)
      state += text->GetText() == text->GetDefaultText() ? '-' : 'v';
    return state;
  }

  QTemporaryDir m_dir;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  std::vector<std::shared_ptr<DAL::TextField>> m_texts;
};

TEST_F(ResetForm, TheListedFieldsOrAllButThemAreReset) {
  struct Case {
    const char* name;
    std::vector<size_t> listed;
    bool include;
    std::string after;
  } cases[] = {
      {"every field", {}, false, "----"},
      {"the listed", {1, 3}, true, "v-v-"},
      {"all but the listed", {1, 3}, false, "-v-v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill();
    ASSERT_EQ(State(), "vvvv");
    std::vector<std::shared_ptr<DAL::FormField>> fields;
    for (size_t i : c.listed)
      fields.push_back(m_texts[i]);
    Vyk::ResetAction action(std::make_shared<DAL::ResetFormAction>(fields, c.include), m_document.get());
    EXPECT_TRUE(action.ExecuteOn(m_document.get()));
    EXPECT_EQ(State(), c.after);
  }
  // Nothing to act on: false, nothing changed.
  Fill();
  Vyk::ResetAction empty(nullptr, m_document.get());
  EXPECT_FALSE(empty.ExecuteOn(m_document.get()));
  EXPECT_FALSE(empty.ExecuteAction(nullptr));
  EXPECT_EQ(State(), "vvvv");
}

TEST_F(ResetForm, UndoBringsEveryValueBack) {
  Fill();
  Vyk::UndoStack stack(100, nullptr);
  Vyk::ResetAction action(std::make_shared<DAL::ResetFormAction>(std::vector<std::shared_ptr<DAL::FormField>>(), false),
                          m_document.get());
  auto* command = new ResetCommand(m_document.get(), &action);
  ASSERT_TRUE(stack.Push(command));
  EXPECT_TRUE(command->result);
  EXPECT_EQ(State(), "----");
  stack.Undo();
  EXPECT_EQ(State(), "vvvv");
  stack.Redo();
  EXPECT_EQ(State(), "----");
}

} // namespace

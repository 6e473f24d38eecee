// A reset-form action on a real form, carried out on a view: every field,
// the listed ones or all but the listed ones; and the form's reset step runs
// it and undo brings every value back.
#include "app/Model/PDF/ResetAction.h"
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/ResetFormFieldsCommand.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/forms/Text.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

using ResetAction = Brevanteclor::Vyk::Model::PDF::ResetAction;

// The view as the reset sees it: the real document, and a count of the
// redraws the reset step asks for.
class ResetView : public AppTest::FakeDocView {
public:
  Vyk::PdfDocument* pdf = nullptr;
  int refreshed = 0;
  Vyk::ConversionDocument* GetDocument() const override { return pdf; }
  void RefreshFormFieldItems() override { ++refreshed; }
  void UpdateFormFieldItem(quint32, const std::shared_ptr<Vyk::AcroFormField>&) override {}
  void RevealFormField(quint32, const QPointF&) override {}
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
    m_view.pdf = m_document.get();
    const Vyk::PdfPagePtr page = m_document->GetPdfPage(1);
    {
      DAL::Core::AutoLock lock(page->GetNativePage()->GetCore());
      for (const auto& field : page->GetNativePage()->EnumerateFormFields())
        if (auto text = std::dynamic_pointer_cast<DAL::Text>(field))
          m_texts.push_back(text);
    }
    ASSERT_EQ(m_texts.size(), 4u);
  }
  void TearDown() override {
    m_view.pdf = nullptr;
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
  std::vector<std::shared_ptr<DAL::Text>> m_texts;
  ResetView m_view;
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
    ResetAction action(std::make_shared<DAL::ResetFormAction>(fields, c.include), m_document.get(), nullptr);
    EXPECT_EQ(action.GetActionType(), Vyk::PDFAction::ResetForm);
    EXPECT_TRUE(action.ExecuteAction(&m_view));
    EXPECT_EQ(State(), c.after);
  }
  Fill();
  // No view, or a wrapper without its library action: false, nothing
  // changed. The library's own refusal (a document without its library
  // document) is not caught.
  ResetAction all(std::make_shared<DAL::ResetFormAction>(std::vector<std::shared_ptr<DAL::FormField>>(), false),
                  m_document.get(), nullptr);
  EXPECT_FALSE(all.ExecuteAction(nullptr));
  AppTest::FakeDocView other;
  EXPECT_THROW(all.ExecuteAction(&other), KOB::Errors);
  ResetAction empty(nullptr, m_document.get(), nullptr);
  EXPECT_FALSE(empty.ExecuteAction(&m_view));
  EXPECT_EQ(State(), "vvvv");
}

TEST_F(ResetForm, TheResetStepCarriesTheActionOutOnItsViewAndUndoBringsEveryValueBack) {
  Fill();
  Vyk::UndoStack& stack = m_view.undo;
  const auto action = std::make_shared<ResetAction>(
      std::make_shared<DAL::ResetFormAction>(std::vector<std::shared_ptr<DAL::FormField>>(), false), m_document.get(),
      nullptr);
  ASSERT_TRUE(stack.Push(new Vyk::ResetFormFieldsCommand(&m_view, nullptr, action)));
  EXPECT_EQ(State(), "----");
  EXPECT_GE(m_view.refreshed, 1) << "the fields are redrawn after the reset";
  stack.Undo();
  EXPECT_EQ(State(), "vvvv");
  stack.Redo();
  EXPECT_EQ(State(), "----");
}

} // namespace

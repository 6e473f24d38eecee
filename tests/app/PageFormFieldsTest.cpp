// A page's form fields as the application's wrappers: counted, wrapped by
// kind, named (check boxes and radio groups once), against the field lists
// qpdf gives for the corpus forms; and the text a rectangle covers, against
// pdftotext's word boxes.
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/FontNameParts.h"
#include "app/AcroForms/MakeAcroFormField.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FieldImageSize.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace MUZ = Brevanteclor::MUZ;

namespace {

class PageFormFields : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override {
    m_document.reset();
    Vyk::UnInitFileSystem();
  }
  Vyk::PdfPagePtr Page(const QString& corpus, quint32 pageNo = 1) {
    const QString path = m_dir.path() + "/" + QFileInfo(corpus).fileName();
    EXPECT_TRUE(QFile::copy(AppTest::Corpus(corpus), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    return m_document->GetPdfPage(pageNo);
  }

  QTemporaryDir m_dir;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

TEST_F(PageFormFields, FieldsAreWrappedByKindAndNamedAsQpdfListsThem) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  KOB::Errors errors;
  ASSERT_EQ(page->GetNumberOfFormFields(&errors), 9u);
  EXPECT_EQ(page->GetFormFieldNames(&errors), (QStringList{"Last Name", "First Name", "Birthday", "female", "female",
                                                           "Nationality", "gdpr", "other", "First Name_2"}));
  EXPECT_TRUE(errors.empty());
  const int kinds[] = {Vyk::AcroFormField::Text,        Vyk::AcroFormField::Text,        Vyk::AcroFormField::Text,
                       Vyk::AcroFormField::RadioButton, Vyk::AcroFormField::RadioButton, Vyk::AcroFormField::ComboBox,
                       Vyk::AcroFormField::CheckBox,    Vyk::AcroFormField::CheckBox,    Vyk::AcroFormField::Text};
  for (quint32 i = 0; i < 9; ++i) {
    const std::shared_ptr<Vyk::AcroFormField> field = page->GetFormField(i, &errors);
    ASSERT_TRUE(field) << i;
    EXPECT_EQ(field->GetType(), kinds[i]) << i;
    EXPECT_EQ(field->GetPageNo(), 1);
    // In page space: inside the page, y downwards.
    const QRectF box = field->GetBoundingRect();
    EXPECT_TRUE(QRectF(0, 0, 612, 792).contains(box)) << i;
  }
  EXPECT_EQ(page->GetTextFieldNames(), (QStringList{"Last Name", "First Name", "Birthday", "First Name_2"}));
  EXPECT_EQ(page->GetRadioButtonNames(), QStringList{"female"}) << "a group's widgets once";
  EXPECT_EQ(page->GetCheckBoxNames(), (QStringList{"gdpr", "other"}));
  EXPECT_EQ(page->GetComboBoxNames(), QStringList{"Nationality"});
  EXPECT_TRUE(page->GetPushButtonNames().isEmpty());
  EXPECT_TRUE(page->GetListBoxNames().isEmpty());
  EXPECT_TRUE(page->GetSignatureFieldNames().isEmpty());

  // Past the last widget: raised, and the list says why.
  EXPECT_THROW(page->GetFormField(9, &errors), KOB::Errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_OUT_OF_RANGE");
}

// A font name splits at its first dash into family and style; a dash first
// does not split the family, a dash last gives no style of its own.
TEST(AcroFormFieldFontNames, SplitIntoFamilyAndStyle) {
  struct Case {
    const char* name;
    const char* family;
    const char* style;
  };
  const Case cases[] = {{"Courier", "Courier", "Courier"},
                        {"Times-BoldItalic", "Times", "BoldItalic"},
                        {"Helvetica-BoldOblique", "Helvetica", "BoldOblique"},
                        {"-Bold", "-Bold", "Bold"},
                        {"Arial-", "Arial", "Arial-"},
                        {"", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vyk::FontNameParts::Family(c.name), c.family) << c.name;
    EXPECT_EQ(Vyk::FontNameParts::Style(c.name), c.style) << c.name;
  }
}

// The field's interface as its users call it: colours handed over by value,
// the name, font-name, flag and page queries on a field that may change, and
// the looks drawn by each kind.
TEST(AcroFormFieldInterface, SettersAndQueriesHaveTheirDeclaredForms) {
  using F = Vyk::AcroFormField;
  static_assert(std::is_same<decltype(&F::SetTextColor), void (F::*)(QColor)>::value, "");
  static_assert(std::is_same<decltype(&F::SetBorderColor), void (F::*)(QColor)>::value, "");
  static_assert(std::is_same<decltype(&F::SetBackgroundColor), void (F::*)(QColor)>::value, "");
  static_assert(std::is_same<decltype(&F::GetFullName), QString (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::GetPartialName), QString (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::GetAltName), QString (F::*)() const>::value, "");
  static_assert(std::is_same<decltype(&F::GetMappingName), QString (F::*)() const>::value, "");
  static_assert(std::is_same<decltype(&F::GetFontFamily), QString (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::GetFontStyle), QString (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::IsFontBold), bool (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::IsFontItalic), bool (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::IsFlagSet), bool (F::*)(F::Flag)>::value, "");
  static_assert(std::is_same<decltype(&F::GetPageNo), int (F::*)()>::value, "");
  static_assert(std::is_same<decltype(&F::operator==), bool (F::*)(const F&)>::value, "");
  // Each kind draws its own looks, in both forms.
  static_assert(std::is_abstract<F>::value, "");
  void (F::*atSize)(QSize, QVector<QImage>&) = &F::RenderImages;
  void (F::*forJob)(QVector<QImage>&, qreal, qreal, qreal, qreal) = &F::RenderImages;
  EXPECT_TRUE(atSize && forJob);
}

// What is written through a field's wrapper is what a fresh wrapper of the
// same widget reads: colours (alpha below 1 is no colour), border, text
// look, names and the rectangle.
TEST_F(PageFormFields, PropertiesReadBackAsWrittenThroughAnotherWrapper) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  const std::shared_ptr<Vyk::AcroFormField> field = page->GetFormField(0);
  ASSERT_TRUE(field);
  const auto again = [&page]() { return page->GetFormField(0); };
  // The form's text font (/F3) is Ubuntu.
  EXPECT_EQ(field->GetFontFamily(), "Ubuntu");
  EXPECT_FALSE(field->IsFontBold());
  EXPECT_FALSE(field->IsFontItalic());

  field->SetBorderColor(QColor(255, 0, 0));
  EXPECT_EQ(again()->GetBorderColor(), QColor(255, 0, 0));
  QColor half(0, 0, 255);
  half.setAlphaF(0.5);
  field->SetBorderColor(half);
  EXPECT_EQ(again()->GetBorderColor().alpha(), 0) << "stored as no colour";
  field->SetBackgroundColor(QColor(0, 255, 0));
  EXPECT_EQ(again()->GetBackgroundColor(), QColor(0, 255, 0));
  EXPECT_EQ(again()->GetBackgroundColor().alpha(), 255);
  field->SetBorderWidth(3);
  EXPECT_DOUBLE_EQ(again()->GetBorderWidth(), 3);
  field->SetBorderStyle(Vyk::AcroFormField::Dashed);
  EXPECT_EQ(again()->GetBorderStyle(), Vyk::AcroFormField::Dashed);
  field->SetBorderStyle(static_cast<Vyk::AcroFormField::BorderStyle>(7));
  EXPECT_EQ(again()->GetBorderStyle(), Vyk::AcroFormField::Solid) << "an unknown style is solid";
  EXPECT_TRUE(AppTest::ReadMainLog().contains(QRegularExpression("acroformfield \\d+ .*Some unknown border style: 7")))
      << "logged in the field objects' own source";
  Vyk::DashPattern dashes;
  dashes.dashes = {4, 2};
  field->SetBorderDashPattern(dashes);
  EXPECT_EQ(again()->GetBorderDashPattern().dashes, QVector<double>({4, 2}));
  field->SetTextColor(QColor(0, 0, 255));
  EXPECT_EQ(again()->GetTextColor(), QColor(0, 0, 255));
  field->SetFontSize(17);
  EXPECT_DOUBLE_EQ(again()->GetFontSize(), 17);

  field->SetAltName("Your family name");
  EXPECT_EQ(again()->GetAltName(), "Your family name");
  field->SetMappingName("surname");
  EXPECT_EQ(again()->GetMappingName(), "surname");

  const QRectF start = field->GetBoundingRect();
  field->Move(0, 0);
  EXPECT_EQ(again()->GetBoundingRect(), start);
  field->Move(10, -5);
  EXPECT_NEAR(again()->GetPosition().x(), start.x() + 10, 1e-3);
  EXPECT_NEAR(again()->GetPosition().y(), start.y() - 5, 1e-3);
  field->SetSize(50, 20);
  EXPECT_NEAR(again()->GetBoundingRect().width(), 50, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().height(), 20, 1e-3);
  field->SetPosition(QPointF(100, 200));
  EXPECT_NEAR(again()->GetBoundingRect().x(), 100, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().y(), 200, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().width(), 50, 1e-3) << "the size kept";
  field->SetSize(0, 20);
  EXPECT_NEAR(again()->GetBoundingRect().width(), 50, 1e-3) << "no area: refused, logged, unchanged";
  // A rectangle given right to left is the same rectangle.
  field->SetBoundingRect(QRectF(160, 210, -40, 30));
  EXPECT_NEAR(again()->GetBoundingRect().x(), 120, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().y(), 210, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().width(), 40, 1e-3);
  EXPECT_NEAR(again()->GetBoundingRect().height(), 30, 1e-3);
}

// A field's font as the font lists offer it: the form's embedded Ubuntu is
// one of the document's fonts; a standard font of the document set reads
// back as a standard font, and a document font as that font. Nothing, or a
// font not yet in the document (standard or installed), is refused and
// changes nothing.
TEST_F(PageFormFields, TheFontReadsBackAsTheKindOfFontThatWasSet) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  const std::shared_ptr<Vyk::AcroFormField> field = page->GetFormField(0);
  ASSERT_TRUE(field);
  const auto again = [&page]() { return page->GetFormField(0); };
  const Vyk::PdfFont::ConstPtr ubuntu = field->GetFont();
  ASSERT_TRUE(ubuntu);
  EXPECT_EQ(ubuntu->GetKind(), Vyk::PdfFont::DocumentFont);
  EXPECT_TRUE(ubuntu->GetName().startsWith("Ubuntu")) << ubuntu->GetName().toStdString();
  EXPECT_TRUE(ubuntu->GetFont());

  // A standard font object gives no library font of its own: the font lists
  // make it one of the document's first.
  const auto standard = std::make_shared<const Vyk::PdfStdFont>(Brevanteclor::MUZ::DAL::StandardFontCourierBold);
  EXPECT_THROW(field->SetFont(standard), KOB::Errors);
  EXPECT_EQ(again()->GetFont()->GetName(), ubuntu->GetName()) << "a refused font changes nothing";
  field->SetFont(std::make_shared<const Vyk::PdfDocFont>(std::make_shared<const Brevanteclor::MUZ::DAL::Font>(
      page->GetNativePage()->GetCore(), Brevanteclor::MUZ::DAL::StandardFontCourierBold)));
  const Vyk::PdfFont::ConstPtr courier = again()->GetFont();
  ASSERT_TRUE(courier);
  EXPECT_EQ(courier->GetKind(), Vyk::PdfFont::StandardFont);
  EXPECT_EQ(courier->GetName(), "Courier-Bold");
  EXPECT_EQ(again()->GetFontFamily(), "Courier");
  EXPECT_TRUE(again()->IsFontBold());

  field->SetFont(ubuntu);
  const Vyk::PdfFont::ConstPtr back = again()->GetFont();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetKind(), Vyk::PdfFont::DocumentFont);
  EXPECT_EQ(back->GetName(), ubuntu->GetName());

  EXPECT_THROW(field->SetFont(nullptr), KOB::Errors);
  EXPECT_THROW(field->SetFont(std::make_shared<const Vyk::PdfSysFont>("DejaVuSans", L"/nowhere/DejaVuSans.ttf")),
               KOB::Errors);
  EXPECT_EQ(again()->GetFont()->GetName(), ubuntu->GetName()) << "a refused font changes nothing";
}

// The looks a rendering job asks for come at the field's size times the
// job's scale and pixels per point, rounded, and are the pixels the GUI's
// own drawing at that size gives; a size beyond the cap gives empty images.
TEST_F(PageFormFields, JobLooksAreSizedByTheJobsScaleAndMatchTheGuisDrawing) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  const std::shared_ptr<Vyk::AcroFormField> field = page->GetFormField(0);
  ASSERT_TRUE(field);
  const QRectF box = field->GetBoundingRect();
  struct Case {
    qreal scale, pixelsPerPoint;
  };
  for (const Case& c : {Case{1, 96.0 / 72}, Case{2.5, 96.0 / 72}, Case{0.5, 2}}) {
    SCOPED_TRACE(c.scale);
    QVector<QImage> looks(3);
    field->RenderImages(looks, c.scale, c.scale, c.pixelsPerPoint, c.pixelsPerPoint);
    ASSERT_EQ(looks.size(), 3);
    const QSize size(int(std::floor(box.width() * c.scale * c.pixelsPerPoint + 0.5)),
                     int(std::floor(box.height() * c.scale * c.pixelsPerPoint + 0.5)));
    EXPECT_EQ(Brevanteclor::FieldImageSize::Of(*field), size);
    EXPECT_EQ(looks[0].size(), size);
    EXPECT_EQ(looks[0].format(), QImage::Format_RGBA8888);
    QVector<QImage> gui(3);
    field->RenderImages(size, gui);
    EXPECT_EQ(looks[0], gui[0]);
  }
  QVector<QImage> huge(3);
  field->RenderImages(huge, 1e6, 1e6, 1, 1);
  EXPECT_TRUE(huge[0].isNull());
  EXPECT_EQ(Brevanteclor::FieldImageSize::Of(*field), QSize(0, 0));
}

// The rendering thread's looks of a whole page: one normal look per field,
// in the page's field order, and valid for the change count they were drawn at.
TEST_F(PageFormFields, APagesLooksComeOnePerFieldWithTheirChangeCount) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  QVector<QVector<QImage>> looks;
  quint64 count = 0;
  ASSERT_TRUE(page->RenderFormFields(looks, 1, 1, 96.0 / 72, 96.0 / 72, nullptr, count));
  EXPECT_EQ(count, page->GetChangeCount());
  ASSERT_EQ(looks.size(), 9);
  for (int i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(looks[i].size(), 1) << "the normal look: the others are drawn when first shown";
    EXPECT_FALSE(looks[i][0].isNull());
  }
  page->GetFormField(0)->SetFontSize(15);
  EXPECT_NE(page->GetChangeCount(), count) << "an edit moves the count on";
  auto aborted = std::make_shared<Vyk::RenderingAbortEvent>();
  aborted->Abort();
  EXPECT_FALSE(page->RenderFormFields(looks, 1, 1, 96.0 / 72, 96.0 / 72, aborted, count));
}

// The kinds' own properties read back through another wrapper: a text
// field's default value and partial name, a check box's on-state name and
// whether its default checks it, a push button's three captions.
TEST_F(PageFormFields, KindPropertiesReadBackThroughAnotherWrapper) {
  const Vyk::PdfPagePtr page = Page("010-pdflatex-forms/pdflatex-forms.pdf");
  std::shared_ptr<Vyk::TextAcroForm> name;
  std::shared_ptr<Vyk::CheckBoxAcroForm> check;
  std::shared_ptr<Vyk::PushButtonAcroForm> submit;
  const auto find = [&page, &name, &check, &submit]() {
    for (quint32 i = 0; i < page->GetNumberOfFormFields(); ++i) {
      const std::shared_ptr<Vyk::AcroFormField> field = page->GetFormField(i);
      if (auto t = std::dynamic_pointer_cast<Vyk::TextAcroForm>(field))
        name = t;
      if (auto c = std::dynamic_pointer_cast<Vyk::CheckBoxAcroForm>(field))
        check = c;
      if (auto b = std::dynamic_pointer_cast<Vyk::PushButtonAcroForm>(field))
        submit = b;
    }
  };
  find();
  ASSERT_TRUE(name && check && submit);
  name->SetDefaultText("Ada");
  EXPECT_EQ(check->GetExportedValue(), "Yes") << "the box's on state as the file names it";
  check->SetCheckedByDefault(true);
  submit->SetNormalCaption("Send");
  submit->SetRolloverCaption("Send now");
  submit->SetDownCaption("Sending");
  name->SetPartialName("Given");
  name.reset();
  check.reset();
  submit.reset();
  find();
  ASSERT_TRUE(name && check && submit);
  EXPECT_EQ(name->GetDefaultText(), "Ada");
  EXPECT_EQ(name->GetPartialName(), "Given");
  EXPECT_TRUE(check->IsCheckedByDefault());
  // The box's on state is an empty dictionary in this file, not a drawn look:
  // a new export value still reaches the file.
  check->SetExportedValue("Oui");
  check.reset();
  find();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->GetExportedValue(), "Oui");
  EXPECT_EQ(submit->GetNormalCaption(), "Send");
  EXPECT_EQ(submit->GetRolloverCaption(), "Send now");
  EXPECT_EQ(submit->GetDownCaption(), "Sending");
  // A normal caption given to all looks reaches the rollover and down ones;
  // given to the normal look only, it leaves them as they are.
  submit->SetNormalCaption("Go", true);
  EXPECT_EQ(submit->GetNormalCaption(), "Go");
  EXPECT_EQ(submit->GetRolloverCaption(), "Go");
  EXPECT_EQ(submit->GetDownCaption(), "Go");
  submit->SetNormalCaption("Stop", false);
  EXPECT_EQ(submit->GetNormalCaption(), "Stop");
  EXPECT_EQ(submit->GetRolloverCaption(), "Go");
  EXPECT_EQ(submit->GetDownCaption(), "Go");
  check->SetCheckedByDefault(false);
  EXPECT_FALSE(check->IsCheckedByDefault());
}

TEST_F(PageFormFields, APushButtonAndAPageWithoutAForm) {
  const Vyk::PdfPagePtr page = Page("010-pdflatex-forms/pdflatex-forms.pdf");
  EXPECT_EQ(page->GetNumberOfFormFields(), 3u);
  EXPECT_EQ(page->GetPushButtonNames(), QStringList{"Submit"});
  EXPECT_EQ(page->GetCheckBoxNames(), QStringList{"Check"});
  EXPECT_EQ(page->GetTextFieldNames(), QStringList{"Name"});
  EXPECT_EQ(page->GetFormField(2)->GetType(), Vyk::AcroFormField::PushButton);

  const Vyk::PdfPagePtr plain = Page("004-pdflatex-4-pages/pdflatex-4-pages.pdf", 2);
  KOB::Errors errors;
  EXPECT_EQ(plain->GetNumberOfFormFields(&errors), 0u);
  EXPECT_TRUE(plain->GetFormFieldNames(&errors).isEmpty());
  EXPECT_TRUE(plain->GetTextFieldNames().isEmpty());
  EXPECT_THROW(plain->GetFormField(0, &errors), KOB::Errors);
  EXPECT_FALSE(errors.empty());
}

// The wrapper follows the library's kind code; a code without a wrapper, or
// one that names another class than the field's, gives none.
TEST_F(PageFormFields, TheKindCodeChoosesTheWrapper) {
  const Vyk::PdfPagePtr page = Page("012-libreoffice-form/libreoffice-form.pdf");
  std::vector<MUZ::DAL::FormField::Ptr> native;
  {
    Vyk::ConversionDocument::NativeAccess access(page->GetPdfDocument());
    native = page->GetNativePage()->EnumerateFormFields();
  }
  ASSERT_FALSE(native.empty());
  const struct {
    int32_t library;
    int wrapper;
  } table[] = {{0, Vyk::AcroFormField::PushButton}, {1, Vyk::AcroFormField::RadioButton},
               {2, Vyk::AcroFormField::CheckBox},   {3, Vyk::AcroFormField::Text},
               {4, Vyk::AcroFormField::ComboBox},   {5, Vyk::AcroFormField::ListBox},
               {6, Vyk::AcroFormField::Signature}};
  int wrapped = 0;
  for (const MUZ::DAL::FormField::Ptr& field : native) {
    const int32_t own = field->GetType();
    for (const auto& row : table) {
      const Vyk::AcroFormPtr made = Vyk::MakeAcroFormField(field, row.library, page->GetPdfDocument(), page);
      if (row.library == own) {
        ASSERT_TRUE(made) << own;
        EXPECT_EQ(made->GetType(), row.wrapper) << own;
        ++wrapped;
      } else {
        EXPECT_FALSE(made) << own << " read as " << row.library;
      }
    }
    for (const int32_t none : {-1, 7, 100})
      EXPECT_FALSE(Vyk::MakeAcroFormField(field, none, page->GetPdfDocument(), page)) << none;
  }
  EXPECT_EQ(wrapped, int(native.size()));
  EXPECT_FALSE(Vyk::MakeAcroFormField(nullptr, 3, page->GetPdfDocument(), page));
}

TEST_F(PageFormFields, ARectangleCoversTheTextUnderItCutToItsSides) {
  const Vyk::PdfPagePtr page = Page("010-pdflatex-forms/pdflatex-forms.pdf");
  // pdftotext -bbox: "Name" at x 154.69..179.87, y 129.84..138.69 (top-left
  // origin, as the page is shown).
  const Vyk::RectAUS overName(150, 125, 40, 20);
  KOB::Errors errors;
  const QVector<Vyk::RectAUS> covered = page->SelectParagraphArea(overName, &errors);
  ASSERT_FALSE(covered.isEmpty());
  EXPECT_TRUE(errors.empty());
  bool nameSeen = false;
  for (const Vyk::RectAUS& r : covered) {
    EXPECT_GE(r.x, overName.x);
    EXPECT_LE(r.x + r.width, overName.x + overName.width + 1e-9);
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_GT(r.y + r.height, overName.y);
    EXPECT_LT(r.y, overName.y + overName.height);
    if (r.y <= 131 && r.y + r.height >= 137)
      nameSeen = true;
  }
  EXPECT_TRUE(nameSeen) << "the word's line keeps its full height";
  // Empty areas and empty rectangles cover nothing.
  EXPECT_TRUE(page->SelectParagraphArea(Vyk::RectAUS(400, 400, 50, 50), &errors).isEmpty());
  EXPECT_TRUE(page->SelectParagraphArea(Vyk::RectAUS(150, 125, 0, 20), &errors).isEmpty());
  EXPECT_TRUE(page->SelectParagraphArea(Vyk::RectAUS(150, 125, 40, 0), &errors).isEmpty());
}

} // namespace

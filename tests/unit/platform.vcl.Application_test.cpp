#include "platform/vcl/Application.h"

#include "platform/rtl/SysUtils.h"
#include "tests/support/TestApplication.h"
#include "tests/support/VclSeams.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TApplication, HandleEventShowsTheMessageOfAnyEscapingError)
{
  TestApplication();
  const struct {
    const char* Name;
    std::function<void()> Handler;
    const char* Shown; // nullptr: nothing is shown
  } lCases[] = {
      {"no error", [] {}, nullptr},
      {"the platform's Exception", [] { throw Exception("Verbindung fehlgeschlagen"); }, "Verbindung fehlgeschlagen"},
      {"a derived error", [] { throw EInOutError("Cannot create file \"x\": Permission denied"); },
       "Cannot create file \"x\": Permission denied"},
      {"another std::exception", [] { throw std::runtime_error("kaputt"); }, "kaputt"},
      {"something that is no exception", [] { throw 42; }, "Unknown error"},
  };
  QWidget lForm;
  for (const auto& lCase : lCases) {
    TErrorDisplayRecorder lErrors;
    TApplication::HandleEvent(&lForm, lCase.Handler);
    if (!lCase.Shown) {
      EXPECT_TRUE(lErrors.Messages.empty()) << lCase.Name;
      continue;
    }
    ASSERT_EQ(lErrors.Messages.size(), 1u) << lCase.Name;
    EXPECT_EQ(lErrors.Messages[0], lCase.Shown) << lCase.Name;
    EXPECT_EQ(lErrors.Forms[0], &lForm) << lCase.Name;
  }
}

class TClickForm : public QWidget {
public:
  int Clicks = 0;
  void ButtonClick()
  {
    ++Clicks;
    throw EInOutError("Klick " + std::to_string(Clicks));
  }
};

TEST(TApplication, ConnectedHandlersReportTheirErrorsAndStayConnected)
{
  TestApplication();
  TErrorDisplayRecorder lErrors;
  TClickForm lForm;
  auto* lButton = new QPushButton(&lForm);
  ConnectEvent(lButton, &QPushButton::clicked, &lForm, &TClickForm::ButtonClick);
  lButton->click();
  lButton->click();
  EXPECT_EQ(lForm.Clicks, 2);
  EXPECT_EQ(lErrors.Messages, (std::vector<std::string>{"Klick 1", "Klick 2"}));
}

TEST(TApplication, WithoutAHandlerTheErrorAppearsInAMessageBoxOverTheWindow)
{
  TestApplication();
  QWidget lForm;
  lForm.setWindowTitle("Velmora");
  lForm.show();
  QString lCaption;
  QString lText;
  QMessageBox::Icon lIcon = QMessageBox::NoIcon;
  QWidget* lParent = nullptr;
  QTimer::singleShot(0, [&] {
    auto* lBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!lBox)
      return;
    lCaption = lBox->windowTitle();
    lText = lBox->text();
    lIcon = lBox->icon();
    lParent = lBox->parentWidget();
    lBox->accept();
  });
  TApplication::ShowException(&lForm, "Cannot create file \"/x/Fehler.txt\": No such file or directory");
  EXPECT_EQ(lCaption, "Velmora");
  EXPECT_EQ(lText, "Cannot create file \"/x/Fehler.txt\": No such file or directory");
  EXPECT_EQ(lIcon, QMessageBox::Critical);
  EXPECT_EQ(lParent, &lForm);
}

TEST(TApplication, SetOnExceptionPutsBackWhatWasThere)
{
  std::vector<std::string> lOuter;
  const auto lOriginal =
      TApplication::SetOnException([&lOuter](QWidget*, const std::string& AMessage) { lOuter.push_back(AMessage); });
  {
    TErrorDisplayRecorder lInner;
    TApplication::ShowException(nullptr, "innen");
    EXPECT_EQ(lInner.Messages, std::vector<std::string>{"innen"});
  }
  TApplication::ShowException(nullptr, "aussen");
  EXPECT_EQ(lOuter, std::vector<std::string>{"aussen"});
  TApplication::SetOnException(lOriginal);
}

} // namespace

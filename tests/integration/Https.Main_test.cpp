#include "app/Https.Main.h"

#include "platform/vcl/MemoLines.h"
#include "tests/support/TestApplication.h"
#include "tests/support/VclSeams.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

const QStringList CReleaseUrls = {"https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin",
                                  "https://appserver2.tarvo.example/TarvoAppServerISAPI6.dll/bin",
                                  "https://appserver1.tarvo.example/XData/AppServer",
                                  "https://appserver2.tarvo.example/XData/AppServer"};

QByteArray ReadFile(const QString& AFileName)
{
  QFile lFile(AFileName);
  return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray("<missing>");
}

// Types AText key by key, as a keyboard with those keys would (QTest's own typing knows ASCII only).
void TypeText(QWidget* AWidget, const QString& AText)
{
  for (const QChar lChar : AText)
    QTest::sendKeyEvent(QTest::Click, AWidget, Qt::Key_unknown, QString(lChar), Qt::NoModifier);
}

void WriteFile(const QString& AFileName, const QByteArray& ABytes)
{
  QFile lFile(AFileName);
  ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
  lFile.write(ABytes);
}

class HttpsMainTest : public testing::Test {
protected:
  void ShowForm()
  {
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
  }
  QString TempFile(const char* AName) const { return FDir.filePath(QString::fromLatin1(AName)); }

  QApplication& FApplication = TestApplication();
  TErrorDisplayRecorder FErrors;
  QTemporaryDir FDir;
  TfrmMain FForm;
};

TEST_F(HttpsMainTest, StartsAsTheFormDescriptionSays)
{
  EXPECT_EQ(FForm.objectName(), "frmMain");
  EXPECT_EQ(FForm.windowTitle(), "Velmora");
  EXPECT_EQ(FForm.size(), QSize(818, 474));
  EXPECT_EQ(FForm.font().family(), "Tahoma");
  EXPECT_EQ(FForm.font().pointSize(), 8);

  EXPECT_EQ(FForm.btTesten->text(), "Test starten");
  EXPECT_EQ(FForm.cxProxy->text(), "Proxy verwenden");
  EXPECT_FALSE(FForm.cxProxy->isChecked());
  const std::pair<QLineEdit*, const char*> lFields[] = {
      {FForm.edProxy, "IP-Adresse"}, {FForm.edBenutzername, "Benutzername"}, {FForm.edPasswort, "Passwort"}};
  for (const auto& [lField, lText] : lFields) {
    EXPECT_EQ(lField->text(), lText) << lText; // a real content, not a placeholder
    EXPECT_FALSE(lField->isEnabled()) << lText;
  }
  EXPECT_EQ(FForm.edProxy->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(FForm.edPasswort->echoMode(), QLineEdit::Password);
  EXPECT_EQ(FForm.edPasswort->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, FForm.edPasswort),
            '*');

  EXPECT_TRUE(FForm.moFehler->toPlainText().isEmpty());
  EXPECT_FALSE(FForm.moFehler->isReadOnly());
  EXPECT_EQ(FForm.moFehler->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(FForm.moFehler->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(FForm.moInfo->isReadOnly());
  EXPECT_TRUE(FForm.moRTFLines->isHidden());

  ASSERT_EQ(FForm.pmFehler->actions().size(), 1);
  EXPECT_EQ(FForm.pmFehler->actions().front(), FForm.miSave);
  EXPECT_EQ(FForm.miSave->text(), "Speichern unter");
  EXPECT_EQ(FForm.sdSave->FileName(), "Fehler.txt");
  EXPECT_EQ(FForm.sdSave->Filter(), "Textdateien (.txt)|.txt");
  EXPECT_EQ(FForm.sdSave->DefaultExt(), ".txt");
}

// The next control that the tab key reaches, as Qt's own tab handling finds it.
QWidget* NextTabStop(QWidget* AFrom)
{
  for (QWidget* lWidget = AFrom->nextInFocusChain(); lWidget != AFrom; lWidget = lWidget->nextInFocusChain())
    if ((lWidget->focusPolicy() & Qt::TabFocus) && lWidget->isVisible() && lWidget->isEnabled())
      return lWidget;
  return AFrom;
}

TEST_F(HttpsMainTest, TabOrderFollowsTheFormDescription)
{
  ShowForm();
  FForm.cxProxy->setChecked(true); // disabled fields take no focus
  const QWidget* lExpected[] = {FForm.btTesten,       FForm.moFehler,   FForm.cxProxy, FForm.edProxy,
                                FForm.edBenutzername, FForm.edPasswort, FForm.moInfo};
  QWidget* lCurrent = FForm.moInfo;
  for (const QWidget* lWidget : lExpected) {
    lCurrent = NextTabStop(lCurrent);
    EXPECT_EQ(lCurrent, lWidget) << lCurrent->objectName().toStdString();
  }
}

TEST_F(HttpsMainTest, TickingEnablesTheProxyFieldsAndUntickingKeepsWhatWasTyped)
{
  ShowForm();
  QTest::mouseClick(FForm.cxProxy, Qt::LeftButton, {}, QPoint(5, FForm.cxProxy->height() / 2));
  ASSERT_TRUE(FForm.cxProxy->isChecked());
  for (QLineEdit* lField : {FForm.edProxy, FForm.edBenutzername, FForm.edPasswort})
    EXPECT_TRUE(lField->isEnabled()) << lField->objectName().toStdString();

  FForm.edProxy->selectAll();
  QTest::keyClicks(FForm.edProxy, "proxy.example:3128");
  QTest::mouseClick(FForm.cxProxy, Qt::LeftButton, {}, QPoint(5, FForm.cxProxy->height() / 2));
  ASSERT_FALSE(FForm.cxProxy->isChecked());
  for (QLineEdit* lField : {FForm.edProxy, FForm.edBenutzername, FForm.edPasswort})
    EXPECT_FALSE(lField->isEnabled()) << lField->objectName().toStdString();
  EXPECT_EQ(FForm.edProxy->text(), "proxy.example:3128");
  EXPECT_EQ(FForm.edBenutzername->text(), "Benutzername");
}

struct TProxyCase {
  const char* Name;
  bool Ticked;
  const char* Proxy; // nullptr: the field keeps its prefilled text
  const char* User;
  const char* Password;
  TProxyDesc Expected;
};

TEST_F(HttpsMainTest, ReadProxyDescTakesTheFieldsOnlyWhenTicked)
{
  const TProxyCase lCases[] = {
      {"unticked, fields edited", false, "proxy:8080", "anna", "geheim", {"", "", ""}},
      {"unticked, untouched", false, nullptr, nullptr, nullptr, {"", "", ""}},
      {"ticked, untouched", true, nullptr, nullptr, nullptr, {"Passwort", "IP-Adresse", "Benutzername"}},
      {"ticked, each field its own", true, "proxy:8080", "anna", "geheim", {"geheim", "proxy:8080", "anna"}},
      {"ticked, taken as typed", true, " proxy ", "", " p w ", {" p w ", " proxy ", ""}},
  };
  for (const TProxyCase& lCase : lCases) {
    TfrmMain lForm;
    if (lCase.Proxy)
      lForm.edProxy->setText(lCase.Proxy);
    if (lCase.User)
      lForm.edBenutzername->setText(lCase.User);
    if (lCase.Password)
      lForm.edPasswort->setText(lCase.Password);
    lForm.cxProxy->setChecked(lCase.Ticked);
    const TProxyDesc lDesc = lForm.ReadProxyDesc();
    EXPECT_EQ(lDesc.Proxy, lCase.Expected.Proxy) << lCase.Name;
    EXPECT_EQ(lDesc.User, lCase.Expected.User) << lCase.Name;
    EXPECT_EQ(lDesc.Password, lCase.Expected.Password) << lCase.Name;
  }
}

TEST_F(HttpsMainTest, CancellingTheSaveDialogWritesNothing)
{
  TSaveDialogAnswer lAnswer(std::nullopt);
  FForm.moFehler->setPlainText("Zeile");
  FForm.miSave->trigger();
  EXPECT_EQ(lAnswer.Calls, 1);
  EXPECT_EQ(lAnswer.OfferedFileName, "Fehler.txt");
  EXPECT_EQ(lAnswer.OfferedFilter, "Textdateien (.txt)|.txt");
  EXPECT_EQ(lAnswer.OfferedDefaultExt, ".txt");
  EXPECT_TRUE(QDir(FDir.path()).isEmpty());
  EXPECT_TRUE(FErrors.Messages.empty());
}

TEST_F(HttpsMainTest, SavingAnEmptyBoxGivesAnEmptyFile)
{
  TSaveDialogAnswer lAnswer(TempFile("leer.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("leer.txt")), QByteArray());
  EXPECT_TRUE(FErrors.Messages.empty());
}

TEST_F(HttpsMainTest, SavesTypedLinesInUtf8EachEndedByCrLf)
{
  ShowForm();
  FForm.moFehler->setFocus();
  TypeText(FForm.moFehler, QString::fromUtf8("Grüße aus Köln"));
  QTest::keyClick(FForm.moFehler, Qt::Key_Return);
  QTest::keyClicks(FForm.moFehler, "zweite Zeile");
  TSaveDialogAnswer lAnswer(TempFile("Fehler.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("Fehler.txt")), QByteArray("Gr\xC3\xBC\xC3\x9F"
                                                         "e aus K\xC3\xB6ln\r\nzweite Zeile\r\n"));
  EXPECT_TRUE(FErrors.Messages.empty());
}

TEST_F(HttpsMainTest, AfterAddedLinesTheFileEndsWithTheClosingEmptyLine)
{
  TMemoLines lLines(*FForm.moFehler);
  for (const char* lLine :
       {"Aufruf von XData Server 1 (https://appserver1.tarvo.example/XData/AppServer)", "Erfolgreich", ""})
    lLines.Add(lLine);
  TSaveDialogAnswer lAnswer(TempFile("lauf.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("lauf.txt")),
            "Aufruf von XData Server 1 (https://appserver1.tarvo.example/XData/AppServer)\r\nErfolgreich\r\n\r\n");
}

TEST_F(HttpsMainTest, SavingReplacesAnExistingFile)
{
  WriteFile(TempFile("alt.txt"), QByteArray(4096, 'x'));
  FForm.moFehler->setPlainText("neu");
  TSaveDialogAnswer lAnswer(TempFile("alt.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("alt.txt")), "neu\r\n");
}

TEST_F(HttpsMainTest, AFailedSaveShowsTheErrorAndKeepsTheWindowUsable)
{
  ShowForm();
  FForm.moFehler->setPlainText("Fehler: Zeile 1\nZeile 2");
  const QString lBadFile = TempFile("fehlt/Fehler.txt");
  {
    TSaveDialogAnswer lAnswer(lBadFile);
    FForm.miSave->trigger();
  }
  ASSERT_EQ(FErrors.Messages.size(), 1u);
  EXPECT_NE(FErrors.Messages[0].find("Cannot create file \"" + lBadFile.toStdString() + "\""), std::string::npos)
      << FErrors.Messages[0];
  EXPECT_EQ(FErrors.Forms[0], &FForm);
  EXPECT_EQ(FForm.moFehler->toPlainText(), "Fehler: Zeile 1\nZeile 2");
  EXPECT_TRUE(FForm.isVisible());
  EXPECT_TRUE(FForm.isEnabled());

  TSaveDialogAnswer lAnswer(TempFile("Fehler.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("Fehler.txt")), "Fehler: Zeile 1\r\nZeile 2\r\n");
  EXPECT_EQ(FErrors.Messages.size(), 1u);
}

TEST_F(HttpsMainTest, TheResultBoxOffersOnlySpeichernUnter)
{
  ShowForm();
  QWidget* lViewport = FForm.moFehler->viewport();
  const QPoint lPos(20, 20);
  QContextMenuEvent lEvent(QContextMenuEvent::Mouse, lPos, lViewport->mapToGlobal(lPos));
  QApplication::sendEvent(lViewport, &lEvent);
  EXPECT_TRUE(FForm.pmFehler->isVisible());
  const QList<QMenu*> lMenus = FForm.findChildren<QMenu*>();
  for (const QMenu* lMenu : lMenus)
    EXPECT_TRUE(lMenu == FForm.pmFehler || !lMenu->isVisible()) << "the box's own menu is shown";
  FForm.pmFehler->close();
}

struct TGeometryCase {
  const char* Control;
  QRect AtDesignSize;
  QRect At1018x574; // 200 wider, 100 taller
};

TEST_F(HttpsMainTest, ResizingStretchesTheLeftColumnAndKeepsTheProxyControlsRight)
{
  const TGeometryCase lCases[] = {
      {"moInfo", {0, 0, 818, 153}, {0, 0, 1018, 153}},
      {"pnAll", {0, 153, 818, 321}, {0, 153, 1018, 421}},
      {"btTesten", {5, 31, 550, 31}, {5, 31, 750, 31}},
      {"moFehler", {5, 79, 550, 234}, {5, 79, 750, 234}},
      {"cxProxy", {656, 31, 145, 17}, {856, 31, 145, 17}},
      {"edProxy", {656, 64, 145, 21}, {856, 64, 145, 21}},
      {"edBenutzername", {656, 104, 145, 21}, {856, 104, 145, 21}},
      {"edPasswort", {656, 144, 145, 21}, {856, 144, 145, 21}},
      {"moRTFLines", {633, 232, 185, 89}, {633, 232, 185, 89}},
  };
  ShowForm();
  for (const QSize lSize : {QSize(1018, 574), QSize(818, 474)}) {
    FForm.resize(lSize);
    ASSERT_EQ(FForm.size(), lSize);
    for (const TGeometryCase& lCase : lCases) {
      const auto* lControl = FForm.findChild<QWidget*>(lCase.Control);
      ASSERT_NE(lControl, nullptr) << lCase.Control;
      EXPECT_EQ(lControl->geometry(), lSize.width() == 818 ? lCase.AtDesignSize : lCase.At1018x574)
          << lCase.Control << " at " << lSize.width();
    }
  }
}

TEST_F(HttpsMainTest, TheClientAreaCannotBeMadeSmallerThanItsDesignSize)
{
  ShowForm();
  EXPECT_EQ(FForm.minimumSize(), QSize(818, 474));
  FForm.resize(600, 300);
  EXPECT_EQ(FForm.size(), QSize(818, 474));
}

// The four list items of the help text: their text and link target, read from the document.
std::vector<std::pair<QString, QString>> LinkItems(const QTextDocument& ADocument)
{
  std::vector<std::pair<QString, QString>> lItems;
  for (QTextBlock lBlock = ADocument.begin(); lBlock.isValid(); lBlock = lBlock.next()) {
    if (!lBlock.textList() || lBlock.textList()->format().style() != QTextListFormat::ListDisc)
      continue;
    QString lTarget;
    for (auto lFragment = lBlock.begin(); !lFragment.atEnd(); ++lFragment)
      if (lFragment.fragment().charFormat().isAnchor())
        lTarget = lFragment.fragment().charFormat().anchorHref();
    lItems.emplace_back(lBlock.text(), lTarget);
  }
  return lItems;
}

TEST_F(HttpsMainTest, TheHelpTextShowsTheFourReleaseUrlsAsBulletedLinks)
{
  ShowForm();
  const auto lItems = LinkItems(*FForm.moInfo->document());
  ASSERT_EQ(lItems.size(), 4u);
  for (std::size_t lIndex = 0; lIndex < lItems.size(); ++lIndex) {
    EXPECT_EQ(lItems[lIndex].first, CReleaseUrls[static_cast<qsizetype>(lIndex)]);
    EXPECT_EQ(lItems[lIndex].second, CReleaseUrls[static_cast<qsizetype>(lIndex)]);
  }
  const QString lText = FForm.moInfo->toPlainText();
  EXPECT_TRUE(lText.startsWith(QString::fromUtf8("Dieses Programm dient zur Überprüfung"))) << lText.toStdString();
  EXPECT_TRUE(lText.endsWith("ansonsten die rote Farbe.")) << lText.toStdString();
}

TEST_F(HttpsMainTest, TheUnformattedCopyAgreesWithTheHelpDocument)
{
  const QString lCopy = FForm.moInfo->toPlainText();
  ShowForm();
  EXPECT_EQ(FForm.moInfo->toPlainText().simplified(), lCopy.simplified());
  EXPECT_FALSE(LinkItems(*FForm.moInfo->document()).empty()); // FormShow has replaced the copy
}

TEST_F(HttpsMainTest, TypingIntoTheHelpTextChangesNothing)
{
  ShowForm();
  const QString lBefore = FForm.moInfo->toHtml();
  FForm.moInfo->setFocus();
  QTest::keyClicks(FForm.moInfo, "abc");
  for (const Qt::Key lKey : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
    QTest::keyClick(FForm.moInfo, lKey);
  QTest::keyClick(FForm.moInfo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(FForm.moInfo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(FForm.moInfo->toHtml(), lBefore);
}

TEST_F(HttpsMainTest, TheTestButtonIsWired)
{
  ShowForm();
  FForm.moFehler->setPlainText("bleibt");
  QTest::mouseClick(FForm.btTesten, Qt::LeftButton);
  EXPECT_TRUE(FErrors.Messages.empty());
  EXPECT_TRUE(FForm.isEnabled());
}

TEST_F(HttpsMainTest, SavesAScreenshotOfTheShownWindow)
{
  ShowForm();
  const QImage lImage = FForm.grab().toImage();
  EXPECT_EQ(lImage.size(), QSize(818, 474) * lImage.devicePixelRatio());
  const QString lFileName = QStringLiteral(VELMORA_BINARY_DIR "/velmora-window.png");
  ASSERT_TRUE(lImage.save(lFileName)) << lFileName.toStdString();
  EXPECT_FALSE(QImage(lFileName).isNull());
}

} // namespace

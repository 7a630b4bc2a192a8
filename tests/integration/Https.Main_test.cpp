#include "app/Https.Main.h"

#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "RTL/RTL.Func.Date.h"
#include "RTL/RTL.Func.System.h"
#include "app/Https.Main.Resource.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ProxyCredentials.h"
#include "platform/synapse/SSLOpenSSL.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MemoLines.h"
#include "platform/vcl/QtTranslations.h"
#include "platform/vcl/SessionSettings.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/EchoingProxy.h"
#include "tests/support/Environment.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LineOnScreen.h"
#include "tests/support/PacServer.h"
#include "tests/support/ScopedServerEndpoints.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAppServerPair.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/VclSeams.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <system_error>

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

// Answers the next modal dialog (a real one, shown by the code under test) with AAnswer, once it runs its own
// event loop. The dialog is sought anew at each turn of the loop, so a dialog that opens late is still found;
// the search ends with AForm, so that it never reaches another test's dialog.
void AnswerModalDialog(QWidget* AForm, std::function<void(QWidget&)> AAnswer, int ATurnsLeft = 1000)
{
  QTimer::singleShot(0, AForm, [AForm, AAnswer = std::move(AAnswer), ATurnsLeft]() mutable {
    if (QWidget* lDialog = QApplication::activeModalWidget())
      AAnswer(*lDialog);
    else if (ATurnsLeft > 0)
      AnswerModalDialog(AForm, std::move(AAnswer), ATurnsLeft - 1);
  });
}

// The texts of the real save dialog: caption, labels and buttons, without accelerator marks.
struct TDialogTexts {
  QString Caption;
  QStringList Labels;
  QStringList Buttons;
};

QString WithoutAccelerator(QString AText)
{
  return AText.remove(u'&');
}

TDialogTexts DialogTexts(const QWidget& ADialog)
{
  TDialogTexts lTexts{ADialog.windowTitle(), {}, {}};
  for (const QLabel* lLabel : ADialog.findChildren<QLabel*>())
    lTexts.Labels << WithoutAccelerator(lLabel->text());
  for (const QDialogButtonBox* lBox : ADialog.findChildren<QDialogButtonBox*>())
    for (const QAbstractButton* lButton : lBox->buttons())
      lTexts.Buttons << WithoutAccelerator(lButton->text());
  return lTexts;
}

// Chooses AFileName in the real save dialog and accepts it; any other dialog is failed and closed.
void AcceptSaveDialog(QWidget& ADialog, const QString& AFileName)
{
  auto* lDialog = qobject_cast<QFileDialog*>(&ADialog);
  if (!lDialog) {
    ADD_FAILURE() << "not the save dialog: " << ADialog.windowTitle().toStdString();
    ADialog.close();
    return;
  }
  lDialog->selectFile(AFileName);
  QMetaObject::invokeMethod(lDialog, "accept");
}

// The texts of a context menu's entries, without accelerator marks and shortcuts.
QStringList MenuTexts(std::unique_ptr<QMenu> AMenu)
{
  QStringList lTexts;
  for (const QAction* lAction : AMenu->actions()) {
    if (!lAction->isSeparator())
      lTexts << WithoutAccelerator(lAction->text().section(u'\t', 0, 0));
  }
  return lTexts;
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

// The tab key itself, not only the focus chain: a memo takes no tabs, so the key moves on from the boxes too.
TEST_F(HttpsMainTest, TheTabKeyWalksTheTabOrderThroughBothBoxes)
{
  ShowForm();
  FForm.activateWindow();
  FForm.moFehler->setFocus();
  ASSERT_TRUE(FForm.moFehler->hasFocus());
  QTest::keyClick(FForm.moFehler, Qt::Key_Tab);
  EXPECT_TRUE(FForm.cxProxy->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
  EXPECT_TRUE(FForm.moFehler->toPlainText().isEmpty());

  QTest::keyClick(FForm.cxProxy, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(FForm.moFehler->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
  QTest::keyClick(FForm.moFehler, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(FForm.btTesten->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();

  FForm.moInfo->setFocus();
  QTest::keyClick(FForm.moInfo, Qt::Key_Tab);
  EXPECT_TRUE(FForm.btTesten->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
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

// The chosen folder cannot be written into, for root too: it is a file of the same name as the saved one.
// Permission bits would not stop root (the tests run as root in CI), a file in the path does.
TEST_F(HttpsMainTest, AFailedSaveShowsTheGermanErrorAndKeepsTheFileTheBoxAndTheWindow)
{
  ShowForm();
  WriteFile(TempFile("Fehler.txt"), "voriger Lauf\r\n");
  FForm.moFehler->setPlainText("Fehler: Zeile 1\nZeile 2");
  SetControlColor(*FForm.moFehler, clRed);
  SetFontColor(*FForm.moFehler, clWhite);
  const QPalette lPalette = FForm.moFehler->palette();
  const QString lBadFile = TempFile("Fehler.txt/Fehler.txt");
  {
    TSaveDialogAnswer lAnswer(lBadFile);
    FForm.miSave->trigger();
  }
  ASSERT_EQ(FErrors.Messages.size(), 1u);
  EXPECT_EQ(QString::fromStdString(FErrors.Messages[0]),
            "Die Datei \"" + lBadFile + "\" konnte nicht gespeichert werden: Ein Teil des Pfades ist kein Ordner");
  EXPECT_EQ(FErrors.Forms[0], &FForm);
  EXPECT_EQ(ReadFile(TempFile("Fehler.txt")), "voriger Lauf\r\n");
  EXPECT_EQ(FForm.moFehler->toPlainText(), "Fehler: Zeile 1\nZeile 2");
  EXPECT_EQ(FForm.moFehler->palette(), lPalette);
  EXPECT_TRUE(FForm.isVisible());
  EXPECT_TRUE(FForm.isEnabled());

  TSaveDialogAnswer lAnswer(TempFile("Fehler.txt"));
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(TempFile("Fehler.txt")), "Fehler: Zeile 1\r\nZeile 2\r\n");
  EXPECT_EQ(FErrors.Messages.size(), 1u);
}

// Qt's own texts, as the program entry loads them: German, whatever the locale (the tests run in C or
// English). The real save dialog is shown and answered; its history goes to a folder of the test's own.
class HttpsMainGermanQtTest : public HttpsMainTest {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(FGerman.Loaded()) << "no qtbase_de in " << TQtTranslations::Folder().toStdString();
  }

  TQtTranslations FGerman{FApplication, QLocale::German};
  TSessionSettings FSessionSettings;
};

TEST_F(HttpsMainGermanQtTest, TheSaveDialogIsGerman)
{
  ShowForm();
  TDialogTexts lTexts;
  AnswerModalDialog(&FForm, [&](QWidget& ADialog) {
    lTexts = DialogTexts(ADialog);
    QMetaObject::invokeMethod(&ADialog, "reject");
  });
  FForm.miSave->trigger();
  EXPECT_EQ(lTexts.Caption, "Speichern unter");
  for (const char* lLabel : {"Suchen in:", "Dateiname:", "Dateien des Typs:"})
    EXPECT_TRUE(lTexts.Labels.contains(QString::fromUtf8(lLabel)))
        << lLabel << " in " << lTexts.Labels.join(" | ").toStdString();
  EXPECT_EQ(lTexts.Buttons, (QStringList{"Speichern", "Abbrechen"}));
  EXPECT_TRUE(QDir(FDir.path()).isEmpty()) << "cancelled: nothing written";
  EXPECT_TRUE(FErrors.Messages.empty());
}

TEST_F(HttpsMainGermanQtTest, ReplacingAFileIsAskedInGermanAndNoKeepsIt)
{
  ShowForm();
  WriteFile(TempFile("Fehler.txt"), "voriger Lauf\r\n");
  FForm.moFehler->setPlainText("neu");
  QString lQuestion;
  QStringList lButtons;
  AnswerModalDialog(&FForm, [&](QWidget& ASaveDialog) {
    // The question comes up inside the dialog's accept; "Nein" returns to the dialog, which is then cancelled.
    AnswerModalDialog(&FForm, [&, lSaveDialog = &ASaveDialog](QWidget& AQuestion) {
      QTimer::singleShot(0, lSaveDialog, [lSaveDialog] { QMetaObject::invokeMethod(lSaveDialog, "reject"); });
      auto* lBox = qobject_cast<QMessageBox*>(&AQuestion);
      if (!lBox)
        return; // no question was asked
      lQuestion = lBox->text();
      for (const QAbstractButton* lButton : lBox->buttons())
        lButtons << WithoutAccelerator(lButton->text());
      lBox->button(QMessageBox::No)->click();
    });
    AcceptSaveDialog(ASaveDialog, TempFile("Fehler.txt"));
  });
  FForm.miSave->trigger();
  EXPECT_EQ(lQuestion, "Die Datei Fehler.txt existiert bereits.\nSoll sie überschrieben werden?");
  lButtons.sort();
  EXPECT_EQ(lButtons, (QStringList{"Ja", "Nein"}));
  EXPECT_EQ(ReadFile(TempFile("Fehler.txt")), "voriger Lauf\r\n");
}

TEST_F(HttpsMainGermanQtTest, TheContextMenusOfTheEditFieldsAndTheHelpTextAreGerman)
{
  ShowForm();
  FForm.cxProxy->setChecked(true);
  const QStringList lEditMenu = {"Rückgängig", "Wiederherstellen", "Ausschneiden",   "Kopieren",
                                 "Einfügen",   "Löschen",          "Alles auswählen"};
  for (QLineEdit* lField : {FForm.edProxy, FForm.edBenutzername})
    EXPECT_EQ(MenuTexts(std::unique_ptr<QMenu>(lField->createStandardContextMenu())), lEditMenu)
        << lField->objectName().toStdString();
  // The help text is read-only: it offers copying only.
  EXPECT_EQ(MenuTexts(std::unique_ptr<QMenu>(FForm.moInfo->createStandardContextMenu())),
            (QStringList{"Kopieren", "Alles auswählen"}));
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

// The help text's list items: paragraphs that begin with a bullet and a tab.
const QString cBullet = QStringLiteral("\u2022\t");

std::vector<QTextBlock> BulletedBlocks(const QTextDocument& ADocument)
{
  std::vector<QTextBlock> lBlocks;
  for (QTextBlock lBlock = ADocument.begin(); lBlock.isValid(); lBlock = lBlock.next()) {
    if (lBlock.text().startsWith(cBullet))
      lBlocks.push_back(lBlock);
  }
  return lBlocks;
}

// The list items of the help text: their text after the bullet and their link target, read from the document.
std::vector<std::pair<QString, QString>> LinkItems(const QTextDocument& ADocument)
{
  std::vector<std::pair<QString, QString>> lItems;
  for (const QTextBlock& lBlock : BulletedBlocks(ADocument)) {
    QString lTarget;
    for (auto lFragment = lBlock.begin(); !lFragment.atEnd(); ++lFragment)
      if (lFragment.fragment().charFormat().isAnchor())
        lTarget = lFragment.fragment().charFormat().anchorHref();
    lItems.emplace_back(lBlock.text().mid(cBullet.size()), lTarget);
  }
  return lItems;
}

// Where a character of ABlock stands, in pixels from the left edge of the document's text area.
qreal XOf(const QTextBlock& ABlock, int APosition)
{
  const QTextLayout* lLayout = ABlock.layout();
  return lLayout->position().x() + lLayout->lineAt(0).cursorToX(APosition) - ABlock.document()->documentMargin();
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

// The document's hanging indent (first line -360 twips, left 720 twips): each bullet at 360 twips (24 px),
// its URL at 720 twips (48 px), as the rich edit shows them.
TEST_F(HttpsMainTest, TheHelpTextsBulletsStandAtTheFirstLineIndentAndTheUrlsAtTheLeftIndent)
{
  ShowForm();
  const std::vector<QTextBlock> lItems = BulletedBlocks(*FForm.moInfo->document());
  ASSERT_EQ(lItems.size(), 4u);
  for (const QTextBlock& lItem : lItems) {
    ASSERT_GT(lItem.layout()->lineCount(), 0);
    EXPECT_NEAR(XOf(lItem, 0), 24, 0.5) << lItem.text().toStdString();
    EXPECT_NEAR(XOf(lItem, cBullet.size()), 48, 0.5) << lItem.text().toStdString();
  }
}

TEST_F(HttpsMainTest, TheUnformattedCopyAgreesWithTheHelpDocument)
{
  const QString lCopy = FForm.moInfo->toPlainText();
  ShowForm();
  // The formatted document writes its bullets as text; the copy has none.
  EXPECT_EQ(FForm.moInfo->toPlainText().remove(u'\u2022').simplified(), lCopy.simplified());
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

// ---- The test run

using namespace HttpsMainResource;

const std::array<std::string_view, 6> cAnnouncements = {SAufrufRemObjectsWinAPIServer1,
                                                        SAufrufRemObjectsWinAPIServer2,
                                                        SAufrufRemObjectsSynapseServer1,
                                                        SAufrufRemObjectsSynapseServer2,
                                                        SAufrufXDataServer1,
                                                        SAufrufXDataServer2};

QString Q(std::string_view AText)
{
  return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

// The URL in an announcement's parentheses.
std::string AnnouncedUrl(std::string_view AAnnouncement)
{
  const auto lOpen = AAnnouncement.find('(');
  return std::string(AAnnouncement.substr(lOpen + 1, AAnnouncement.size() - lOpen - 2));
}

TEST(HttpsMainResource, AnnouncementsEndpointTablesAndHelpDocumentNameTheSameReleaseEndpoints)
{
  TestApplication();
  TfrmMain lForm;
  lForm.FormShow();
  const auto lHelpLinks = LinkItems(*lForm.moInfo->document());
  ASSERT_EQ(lHelpLinks.size(), 4u);
  const std::string lRemObjects[] = {RemObjectsEndpointBanks().Release[0], RemObjectsEndpointBanks().Release[1]};
  const std::string lXData[] = {XDataEndpointTables().Release[0], XDataEndpointTables().Release[1]};
  const struct {
    std::string_view Announcement;
    std::string Table;
    QString Help;
  } lCases[] = {
      {SAufrufRemObjectsWinAPIServer1, lRemObjects[0], lHelpLinks[0].second},
      {SAufrufRemObjectsWinAPIServer2, lRemObjects[1], lHelpLinks[1].second},
      {SAufrufRemObjectsSynapseServer1, lRemObjects[0], lHelpLinks[0].second},
      {SAufrufRemObjectsSynapseServer2, lRemObjects[1], lHelpLinks[1].second},
      {SAufrufXDataServer1, lXData[0], lHelpLinks[2].second},
      {SAufrufXDataServer2, lXData[1], lHelpLinks[3].second},
  };
  for (const auto& lCase : lCases) {
    EXPECT_EQ(AnnouncedUrl(lCase.Announcement), lCase.Table) << lCase.Announcement;
    EXPECT_EQ(AnnouncedUrl(lCase.Announcement), lCase.Help.toStdString()) << lCase.Announcement;
  }
  EXPECT_EQ(lRemObjects[0], "https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin");
  EXPECT_EQ(lXData[1], "https://appserver2.tarvo.example/XData/AppServer");
}

// How a server answers one call of a run.
enum class TAnswer {
  Ok,       // a regular answer
  Fails,    // an error: a RemObjects server exception, an XData error status
  ErrorText // a regular answer whose AError holds cErrorText
};

const char* const cServerFailure = "Datenbank nicht erreichbar";
const char* const cErrorText = "Keine Aktualisierung vorhanden";
using TAnswers = std::array<TAnswer, 6>;
constexpr TAnswers cAllOk = {TAnswer::Ok, TAnswer::Ok, TAnswer::Ok, TAnswer::Ok, TAnswer::Ok, TAnswer::Ok};

TROScript RemObjectsScript(TAnswer AAnswer)
{
  switch (AAnswer) {
  case TAnswer::Ok: return {};
  case TAnswer::Fails: return {.ServerException = std::make_pair("EDatabaseError", cServerFailure)};
  case TAnswer::ErrorText: return {.Result = false, .AError = cErrorText};
  }
  return {};
}

TXDataScript XDataScript(TAnswer AAnswer)
{
  switch (AAnswer) {
  case TAnswer::Ok: return {};
  case TAnswer::Fails: return {.Status = 500, .Error = std::make_pair("DbDown", cServerFailure)};
  case TAnswer::ErrorText: return {.Result = false, .AError = cErrorText};
  }
  return {};
}

const QColor cGreen(0, 128, 0);
const QColor cRed(255, 0, 0);
const QColor cWhite(255, 255, 255);

// Whole runs against server 1 and server 2 of the test application server; the window is shown.
class HttpsMainRunTest : public testing::Test {
protected:
  void SetUp() override
  {
    FEnvironment.Set("SSL_CERT_FILE", FServers.Ca().CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
    ORM_Intf_AppServer_RO_Initialization();
    FSavedForceRelease = std::exchange(ForceRelease, false);
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
  }

  void TearDown() override
  {
    ForceRelease = FSavedForceRelease;
    ORM_Intf_AppServer_RO_Finalization();
    SetSSLImplementation(std::make_shared<TSSLNone>());
  }

  void Run() { QTest::mouseClick(FForm.btTesten, Qt::LeftButton); }
  // Ticks "Proxy verwenden" and fills its fields.
  void FillProxyFields(const std::string& AAddress, const std::string& AUser, const std::string& APassword)
  {
    FForm.cxProxy->setChecked(true);
    FForm.edProxy->setText(QString::fromStdString(AAddress));
    FForm.edBenutzername->setText(QString::fromStdString(AUser));
    FForm.edPasswort->setText(QString::fromStdString(APassword));
  }
  QStringList Lines() const { return TMemoLines(*FForm.moFehler).Strings(); }
  QColor BoxColor() const { return FForm.moFehler->palette().color(QPalette::Base); }
  QColor TextColor() const { return FForm.moFehler->palette().color(QPalette::Text); }
  // The outcome line of call ACall (0 to 5) of a run of eighteen lines.
  QString Outcome(int ACall) const { return Lines().value(3 * ACall + 1); }

  // Each server answers each call as AAnswers says: the call's endpoint is scripted when the call is
  // announced (both RemObjects channels reach the same endpoint of a server).
  void ScriptCalls(const TAnswers& AAnswers)
  {
    QObject::connect(FForm.moFehler->document(), &QTextDocument::contentsChanged, &FForm, [this, AAnswers] {
      const QStringList lLines = Lines();
      for (std::size_t lCall = 0; lCall < cAnnouncements.size(); ++lCall) {
        if (lLines.isEmpty() || lLines.back() != Q(cAnnouncements[lCall]))
          continue;
        const int lServer = static_cast<int>(lCall % 2) + 1;
        if (lCall < 4)
          FServers.RemObjects(lServer).Script(RemObjectsScript(AAnswers[lCall]));
        else
          FServers.XData(lServer).Script(XDataScript(AAnswers[lCall]));
      }
    });
  }

  // AAction runs on the user-interface thread while the run goes on: when it lets events through.
  void DuringTheRun(std::function<void()> AAction)
  {
    QTimer::singleShot(0, &FForm, [this, AAction] {
      FRanDuringTheRun = !Lines().isEmpty();
      AAction();
    });
  }

  QApplication& FApplication = TestApplication();
  TScopedProxyEnvironment FEnvironment;
  TTestAppServerPair FServers;
  TClosedPort FClosedPort;
  // A test may point the tables elsewhere in its place.
  std::optional<TScopedServerEndpoints> FEndpoints{std::in_place, FServers.Server(1).Origin(),
                                                   FServers.Server(2).Origin(), FClosedPort.Origin()};
  TErrorDisplayRecorder FErrors;
  TfrmMain FForm;
  bool FSavedForceRelease = false;
  bool FRanDuringTheRun = false;
};

QStringList AllSucceeded()
{
  QStringList lLines;
  for (const std::string_view lAnnouncement : cAnnouncements)
    lLines << Q(lAnnouncement) << "Erfolgreich"
           << "";
  return lLines;
}

// The share of AImage's pixels that have the colour AColor.
double ShareOf(const QImage& AImage, const QColor& AColor)
{
  std::size_t lCount = 0;
  for (int lY = 0; lY < AImage.height(); ++lY)
    for (int lX = 0; lX < AImage.width(); ++lX)
      lCount += AImage.pixelColor(lX, lY).rgb() == AColor.rgb() ? 1 : 0;
  return static_cast<double>(lCount) / (static_cast<double>(AImage.width()) * AImage.height());
}

TEST_F(HttpsMainRunTest, SixSuccessfulCallsGiveEighteenLinesAndAGreenBoxWithWhiteText)
{
  const TDateTime lBefore = Now();
  Run();
  const TDateTime lAfter = Now();

  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(BoxColor(), cGreen);
  EXPECT_EQ(TextColor(), cWhite);
  EXPECT_GT(ShareOf(FForm.moFehler->viewport()->grab().toImage(), cGreen), 0.5) << "the box shows green";
  EXPECT_TRUE(FErrors.Messages.empty());
  EXPECT_TRUE(ForceRelease) << "the run forces the release endpoints, whatever the build";

  for (const int lServer : {1, 2}) {
    const std::vector<TROReceived> lRemObjects = FServers.RemObjects(lServer).Received();
    ASSERT_EQ(lRemObjects.size(), 2u) << "server " << lServer;
    EXPECT_EQ(lRemObjects[0].Request.Header("User-Agent"), "RemObjects SDK") << "the WinInet channel calls first";
    EXPECT_EQ(lRemObjects[1].Request.Header("User-Agent"), "Mozilla/4.0 (compatible; Synapse)");
    for (const TROReceived& lReceived : lRemObjects) {
      EXPECT_EQ(lReceived.InterfaceName, "TarvoBLZService");
      EXPECT_EQ(lReceived.MessageName, "BLZUpdateVerfuegbar");
      EXPECT_EQ(lReceived.KeyDate, GetUtcDate()) << "today's key";
      ASSERT_TRUE(lReceived.Datum.has_value());
      EXPECT_GE(*lReceived.Datum, lBefore - 1.0 / 86400e3); // the wire keeps milliseconds
      EXPECT_LE(*lReceived.Datum, lAfter);
    }
    const std::vector<TXDataReceived> lXData = FServers.XData(lServer).Received();
    ASSERT_EQ(lXData.size(), 1u) << "server " << lServer;
    EXPECT_EQ(lXData[0].Operation, "BLZUpdateVerfuegbar");
    EXPECT_TRUE(lXData[0].Encrypted);
    ASSERT_TRUE(lXData[0].Json.has_value());
    EXPECT_TRUE(lXData[0].Json->contains("ADatum"));
  }
}

TEST_F(HttpsMainRunTest, SavingAfterARunGivesEighteenLinesEachEndedByCrLf)
{
  Run();
  QTemporaryDir lDir;
  const QString lFileName = lDir.filePath("Fehler.txt");
  TSaveDialogAnswer lAnswer(lFileName);
  FForm.miSave->trigger();
  EXPECT_EQ(ReadFile(lFileName), (AllSucceeded().join("\r\n") + "\r\n").toUtf8());
}

TEST_F(HttpsMainRunTest, ReturnOnTheFocusedButtonStartsARun)
{
  FForm.activateWindow();
  FForm.btTesten->setFocus();
  ASSERT_TRUE(FForm.btTesten->hasFocus());
  QTest::keyClick(FForm.btTesten, Qt::Key_Return);
  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(FServers.XData(2).Received().size(), 1u);
  QTest::keyClick(FForm.btTesten, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(FServers.XData(2).Received().size(), 2u) << "Enter on the number pad too";
}

// Nothing is kept between runs of the program: a user whose home folder was empty finds only the file they
// saved, after a run and a save through the real file dialog, set up as the program entry sets it up.
TEST_F(HttpsMainRunTest, ARunAndASaveLeaveOnlyTheSavedFileInAnEmptyHomeFolder)
{
  const TTempDir lHome;
  FEnvironment.Set("HOME", lHome.Path());
  for (const char* lName : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
    FEnvironment.Unset(lName);
  const TQtTranslations lGerman(FApplication, QLocale::German);
  const TSessionSettings lSessionSettings;
  Run();
  const QString lFileName = QString::fromStdString(lHome.File("Fehler.txt"));
  AnswerModalDialog(&FForm, [&](QWidget& ADialog) { AcceptSaveDialog(ADialog, lFileName); });
  FForm.miSave->trigger();
  EXPECT_TRUE(FErrors.Messages.empty()) << FErrors.Messages.front();
  EXPECT_EQ(ReadFile(lFileName), (AllSucceeded().join("\r\n") + "\r\n").toUtf8());
  EXPECT_EQ(FolderContents(lHome.Path()), std::vector<std::string>{"Fehler.txt"});
}

// The picture of the window after a successful run (kept in the build folder, for a look at the window):
// the result box shows green below its last line, the help text keeps its white page.
TEST_F(HttpsMainRunTest, SavesAScreenshotThatShowsTheGreenBoxAfterARun)
{
  Run();
  ASSERT_EQ(BoxColor(), cGreen);
  const QImage lImage = FForm.grab().toImage();
  ASSERT_EQ(lImage.size(), QSize(818, 474) * lImage.devicePixelRatio());
  // The colour of AImage inside a box's text area, 3 pixels in from its lower right corner.
  const auto lColorNearCorner = [&](const QImage& AImage, const QAbstractScrollArea& ABox) {
    const QWidget* lArea = ABox.viewport();
    const QPoint lPoint = lArea->mapTo(&FForm, QPoint(lArea->width() - 3, lArea->height() - 3));
    return AImage.pixelColor(lPoint * AImage.devicePixelRatio());
  };
  EXPECT_EQ(lColorNearCorner(lImage, *FForm.moFehler), cGreen);
  EXPECT_EQ(lColorNearCorner(lImage, *FForm.moInfo), cWhite);
  const QString lFileName = QStringLiteral(VELMORA_BINARY_DIR "/velmora-window.png");
  ASSERT_TRUE(lImage.save(lFileName)) << lFileName.toStdString();
  EXPECT_EQ(lColorNearCorner(QImage(lFileName), *FForm.moFehler), cGreen) << "the saved picture shows it";
}

struct TRunCase {
  const char* Name;
  TAnswers Answers;
  bool Green;
};

void PrintTo(const TRunCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class HttpsMainRunCases : public HttpsMainRunTest, public testing::WithParamInterface<TRunCase> {};

TEST_P(HttpsMainRunCases, OutcomeLinesAndColourFollowTheAnswers)
{
  ScriptCalls(GetParam().Answers);
  Run();
  ASSERT_EQ(Lines().size(), 18) << Lines().join('\n').toStdString();
  for (int lCall = 0; lCall < 6; ++lCall) {
    const QString lOutcome = Outcome(lCall);
    const bool lRemObjects = lCall < 4;
    switch (GetParam().Answers[static_cast<std::size_t>(lCall)]) {
    case TAnswer::Ok: EXPECT_EQ(lOutcome, "Erfolgreich") << lCall; break;
    case TAnswer::Fails:
      EXPECT_TRUE(lOutcome.startsWith("Fehler: ") && lOutcome.contains(cServerFailure)) << lOutcome.toStdString();
      break;
    case TAnswer::ErrorText:
      // The RemObjects server's error text is not looked at; the XData server's is the call's.
      EXPECT_EQ(lOutcome, lRemObjects ? QString("Erfolgreich") : QString("Fehler: ") + cErrorText) << lCall;
      break;
    }
  }
  EXPECT_EQ(BoxColor(), GetParam().Green ? cGreen : cRed);
  EXPECT_EQ(TextColor(), cWhite);
}

constexpr TAnswer O = TAnswer::Ok;
constexpr TAnswer F = TAnswer::Fails;
constexpr TAnswer E = TAnswer::ErrorText;

// Calls: WinInet 1, WinInet 2, Synapse 1, Synapse 2, XData 1, XData 2.
INSTANTIATE_TEST_SUITE_P(Answers, HttpsMainRunCases,
                         testing::Values(TRunCase{"WinInetFailsOnOneServerOnly", {O, F, O, O, O, O}, true},
                                         TRunCase{"OnlySynapseSucceedsOnBothServers", {F, F, O, O, O, O}, true},
                                         TRunCase{"EachChannelOnOneServerOnly", {O, F, F, O, O, O}, false},
                                         TRunCase{"BothChannelsFineButOneXDataCallFails", {O, O, O, O, O, F}, false},
                                         TRunCase{"XDataServerFillsAError", {O, O, O, O, E, O}, false},
                                         TRunCase{"RemObjectsServersFillAError", {E, E, E, E, O, O}, true},
                                         TRunCase{"EverythingFails", {F, F, F, F, F, F}, false}),
                         [](const testing::TestParamInfo<TRunCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(HttpsMainRunTest, AnErrorTextOfSeveralLinesLandsAsSeveralIndentedLines)
{
  FServers.XData(2).Script({.Result = false, .AError = "Zeile 1\r\nZeile 2\nZeile 3"});
  Run();
  const QStringList lLines = Lines();
  ASSERT_EQ(lLines.size(), 20) << lLines.join('\n').toStdString();
  EXPECT_EQ(lLines.mid(15), (QStringList{Q(SAufrufXDataServer2), "Fehler: Zeile 1", "    Zeile 2", "    Zeile 3", ""}));
  EXPECT_EQ(BoxColor(), cRed);
}

// A server's text that holds the program's own lines cannot add one to the box, nor hide or turn round
// what follows it, on any stack: each further line of it is indented under the call's outcome.
TEST_F(HttpsMainRunTest, AServerTextCannotForgeALineOrHideACharacter)
{
  const std::string lForged = "Datenbank nicht erreichbar\r\nErfolgreich\r\n\r\n" + std::string(SAufrufXDataServer2) +
                              "\nErfolgreich\xD8\x9C\xE2\x80\x8B\xEF\xBB\xBF\xE2\x80\xAE\x1B";
  for (const int lServer : {1, 2})
    FServers.RemObjects(lServer).Script({.ServerException = std::make_pair("EDatabaseError", lForged)});
  FServers.XData(1).Script({.Result = false, .AError = lForged});
  FServers.XData(2).Script({.Status = 500, .Error = std::make_pair("E\r\nErfolgreich", lForged)});
  Run();
  const QStringList lLines = Lines();
  ASSERT_EQ(lLines.size(), 6 * 3 + 6 * 3) << lLines.join('\n').toStdString();
  int lCall = 0;
  for (int lLine = 0; lLine < lLines.size(); lLine += 6, ++lCall) {
    EXPECT_EQ(lLines[lLine], Q(cAnnouncements[lCall]));
    EXPECT_TRUE(lLines[lLine + 1].startsWith("Fehler: ") && lLines[lLine + 1].endsWith("Datenbank nicht erreichbar"))
        << lLines[lLine + 1].toStdString();
    EXPECT_EQ(lLines.mid(lLine + 2, 3),
              (QStringList{"    Erfolgreich", "    " + Q(SAufrufXDataServer2), "    Erfolgreich"}));
    EXPECT_EQ(lLines[lLine + 5], "");
  }
  for (const char16_t lHidden : {u'\u061C', u'\u200B', u'\uFEFF', u'\u202E', u'\u001B'})
    EXPECT_FALSE(FForm.moFehler->toPlainText().contains(QChar(lHidden))) << int(lHidden);
  EXPECT_TRUE(lLines[31].endsWith("status 500: E Erfolgreich: Datenbank nicht erreichbar")) << lLines[31].toStdString();
  EXPECT_EQ(BoxColor(), cRed);
}

// A text layout takes U+FDD0 and U+FDD1 for the start and end of a frame, and would break the line there:
// in a server's text on any stack they are blanks, in the box and in the saved file, and add no line.
TEST_F(HttpsMainRunTest, FrameMarkersInAServerTextAddNoLine)
{
  const std::string lMarked = "Datenbank nicht erreichbar\xEF\xB7\x90"
                              "Erfolgreich\xEF\xB7\x91" +
                              std::string(SAufrufXDataServer2);
  for (const int lServer : {1, 2})
    FServers.RemObjects(lServer).Script({.ServerException = std::make_pair("EDatabaseError", lMarked)});
  FServers.XData(1).Script({.Result = false, .AError = lMarked});
  FServers.XData(2).Script(
      {.Status = 500, .Error = std::make_pair(std::string("E\xEF\xB7\x90") + "Erfolgreich", lMarked)});
  Run();
  const QStringList lLines = Lines();
  ASSERT_EQ(lLines.size(), 18) << lLines.join('\n').toStdString();
  const QString lShown = "Datenbank nicht erreichbar Erfolgreich " + Q(SAufrufXDataServer2);
  for (int lCall = 0; lCall < 6; ++lCall) {
    EXPECT_EQ(lLines[3 * lCall], Q(cAnnouncements[static_cast<std::size_t>(lCall)]));
    EXPECT_TRUE(Outcome(lCall).startsWith("Fehler: ") && Outcome(lCall).endsWith(lShown))
        << Outcome(lCall).toStdString();
    EXPECT_EQ(lLines[3 * lCall + 2], "");
  }
  EXPECT_TRUE(Outcome(5).contains("status 500: E Erfolgreich: ")) << Outcome(5).toStdString();
  QTemporaryDir lDir;
  const QString lFileName = lDir.filePath("Fehler.txt");
  TSaveDialogAnswer lAnswer(lFileName);
  FForm.miSave->trigger();
  const QByteArray lSaved = ReadFile(lFileName);
  EXPECT_EQ(lSaved, (lLines.join("\r\n") + "\r\n").toUtf8());
  EXPECT_FALSE(lSaved.contains("\xEF\xB7\x90") || lSaved.contains("\xEF\xB7\x91"));
  EXPECT_EQ(BoxColor(), cRed);
}

// A further line of a server's text that begins with a right-to-left letter keeps its indentation at its
// start on screen, and its words in order: it never shows flush left like one of the program's lines.
TEST_F(HttpsMainRunTest, AFurtherLineThatBeginsRightToLeftStaysIndented)
{
  const std::string lHebrew = "Datenbank nicht erreichbar\n\xD7\x90 Erfolgreich";
  const std::string lArabic = "Datenbank nicht erreichbar\n\xD8\xA8 Erfolgreich";
  for (const int lServer : {1, 2})
    FServers.RemObjects(lServer).Script({.ServerException = std::make_pair("EDatabaseError", lArabic)});
  FServers.XData(1).Script({.Result = false, .AError = lHebrew});
  // Unassigned, in the Hebrew block: a blank.
  FServers.XData(2).Script({.Result = false, .AError = "Datenbank nicht erreichbar\n\xD6\x90 Erfolgreich"});
  Run();
  const QStringList lLines = Lines();
  ASSERT_EQ(lLines.size(), 24) << lLines.join('\n').toStdString();
  EXPECT_EQ(lLines[23 - 1], "      Erfolgreich");
  for (int lLine = 0; lLine < lLines.size(); ++lLine) {
    if (!lLines[lLine].startsWith("    "))
      continue;
    SCOPED_TRACE(lLines[lLine].toStdString());
    const TLineOnScreen lOnScreen = LineOnScreen(*FForm.moFehler, lLine);
    EXPECT_EQ(lOnScreen.Direction, Qt::LeftToRight);
    EXPECT_EQ(lOnScreen.Start, LineOnScreen(*FForm.moFehler, 0).Start) << "at the left margin";
    EXPECT_LT(lOnScreen.Start, lOnScreen.Indent) << "the indentation stands first";
    EXPECT_LE(lOnScreen.Indent, lOnScreen.Latin) << "the words in the program's order";
  }
}

// Texts of a megabyte took the box minutes to lay out, with the window frozen all the while: each shows
// its first 2,000 characters and the count of the rest, and the window answers at once afterwards.
TEST_F(HttpsMainRunTest, HugeServerTextsShowCutAndTheWindowAnswersAfterwards)
{
  const std::string lMessage(1000000, 'M');
  const std::string lAError(1024 * 1024, 'A');
  for (const int lServer : {1, 2}) {
    FServers.RemObjects(lServer).Script({.ServerException = std::make_pair("EDatabaseError", lMessage)});
    FServers.XData(lServer).Script({.Result = false, .AError = lAError});
  }
  Run();
  ASSERT_EQ(Lines().size(), 18) << Lines().join('\n').left(2000).toStdString();
  const QString lCutMessage = QString(2000, 'M') + " \u2026 (998000 more characters)";
  for (int lCall = 0; lCall < 4; ++lCall)
    EXPECT_TRUE(Outcome(lCall).startsWith("Fehler: ") && Outcome(lCall).endsWith("EDatabaseError: " + lCutMessage))
        << Outcome(lCall).left(300).toStdString();
  const QString lCutAError = "Fehler: " + QString(2000, 'A') + " \u2026 (1046576 more characters)";
  EXPECT_EQ(Outcome(4), lCutAError);
  EXPECT_EQ(Outcome(5), lCutAError);
  EXPECT_EQ(BoxColor(), cRed);

  QTest::mouseClick(FForm.cxProxy, Qt::LeftButton, {}, QPoint(5, FForm.cxProxy->height() / 2));
  EXPECT_TRUE(FForm.cxProxy->isChecked()) << "the window takes input after the run";
}

// A text that shows nothing is still an error text: the call fails and says so.
TEST_F(HttpsMainRunTest, AnErrorTextOfBlanksAndControlsFailsTheCall)
{
  FServers.XData(1).Script({.Result = false, .AError = " \r\n\x1B "});
  Run();
  ASSERT_EQ(Lines().size(), 18) << Lines().join('\n').toStdString();
  EXPECT_EQ(Outcome(4), "Fehler: (5 characters without readable text)");
  EXPECT_EQ(BoxColor(), cRed);
}

TEST_F(HttpsMainRunTest, ASecondRunClearsTheBoxFirstAndKeepsTheColoursUntilItEnds)
{
  Run();
  ASSERT_EQ(BoxColor(), cGreen);
  FServers.XData(1).Script(XDataScript(TAnswer::Fails));
  QStringList lLinesDuring;
  QColor lColorDuring;
  DuringTheRun([&] {
    lLinesDuring = Lines();
    lColorDuring = BoxColor();
  });
  Run();
  ASSERT_TRUE(FRanDuringTheRun);
  EXPECT_EQ(lLinesDuring, QStringList{Q(SAufrufRemObjectsWinAPIServer1)});
  EXPECT_EQ(lColorDuring, cGreen);
  EXPECT_EQ(Lines().size(), 18);
  EXPECT_EQ(BoxColor(), cRed);
  EXPECT_EQ(TextColor(), cWhite);
}

TEST_F(HttpsMainRunTest, WhileItRunsTheCursorIsBusyAndUserInputIsDropped)
{
  const QString lTypedBefore = FForm.edProxy->text();
  std::optional<Qt::CursorShape> lCursorDuring;
  DuringTheRun([&] {
    if (const QCursor* lCursor = QApplication::overrideCursor())
      lCursorDuring = lCursor->shape();
    QTest::mouseClick(FForm.cxProxy, Qt::LeftButton, {}, QPoint(5, FForm.cxProxy->height() / 2));
    FForm.moFehler->setFocus();
    QTest::keyClicks(FForm.moFehler, "getippt");
    QTest::keyClick(FForm.moFehler, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FForm.moFehler, Qt::Key_Delete);
    FForm.btTesten->click(); // not input, but no second run starts inside this one
  });
  Run();
  ASSERT_TRUE(FRanDuringTheRun);
  EXPECT_EQ(lCursorDuring, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
  QApplication::processEvents(); // dropped, not kept for later
  EXPECT_FALSE(FForm.cxProxy->isChecked());
  EXPECT_EQ(FForm.edProxy->text(), lTypedBefore);
  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(FServers.RemObjects(1).Received().size(), 2u);
  EXPECT_TRUE(FErrors.Messages.empty());

  // Input works again after the run.
  QTest::mouseClick(FForm.cxProxy, Qt::LeftButton, {}, QPoint(5, FForm.cxProxy->height() / 2));
  EXPECT_TRUE(FForm.cxProxy->isChecked());
}

TEST_F(HttpsMainRunTest, EachAddedLineIsPaintedBeforeTheRunGoesOn)
{
  std::set<int> lPaintedCounts;
  struct TPaintWatch : QObject {
    std::function<void()> OnPaint;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
      if (AEvent->type() == QEvent::Paint)
        OnPaint();
      return false;
    }
  } lWatch;
  lWatch.OnPaint = [&] { lPaintedCounts.insert(static_cast<int>(Lines().size())); };
  FForm.moFehler->viewport()->installEventFilter(&lWatch);
  Run();
  FForm.moFehler->viewport()->removeEventFilter(&lWatch);
  for (int lCount = 1; lCount <= 18; ++lCount)
    EXPECT_TRUE(lPaintedCounts.count(lCount)) << "no paint showed " << lCount << " lines";
}

TEST_F(HttpsMainRunTest, ACloseRequestDuringARunTakesEffectWhenTheRunHasEnded)
{
  bool lVisibleAfterRequest = false;
  DuringTheRun([&] {
    FForm.windowHandle()->close();
    lVisibleAfterRequest = FForm.isVisible();
  });
  Run();
  ASSERT_TRUE(FRanDuringTheRun);
  EXPECT_TRUE(lVisibleAfterRequest);
  EXPECT_FALSE(FForm.isVisible());
  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(BoxColor(), cGreen);

  // The request does not outlive the run: a later run leaves the window open.
  FForm.show();
  Run();
  EXPECT_TRUE(FForm.isVisible());
}

TEST_F(HttpsMainRunTest, EndpointsOnAClosedPortGiveSixRefusedConnectionsAndRed)
{
  const std::string lClosed = FClosedPort.Origin();
  FEndpoints.reset();
  FEndpoints.emplace(lClosed, lClosed, lClosed);
  Run();
  ASSERT_EQ(Lines().size(), 18);
  // In the words of the process's locale, as the C library gives them to every stack.
  const QString lRefused = QString::fromStdString(std::system_category().message(ECONNREFUSED));
  for (int lCall = 0; lCall < 6; ++lCall) {
    const QString lOutcome = Outcome(lCall);
    EXPECT_TRUE(lOutcome.startsWith("Fehler: ") && lOutcome.contains(lRefused)) << lOutcome.toStdString();
  }
  EXPECT_EQ(BoxColor(), cRed);
  EXPECT_EQ(TextColor(), cWhite);
}

// The network's proxy configuration script, edited between two runs of one window, counts from the next
// run on: a user whose administrators have just mended it is told the truth without a restart.
TEST_F(HttpsMainRunTest, AProxyScriptEditedBetweenTwoRunsCountsInTheSecond)
{
  TPacServer lScript(
      "function FindProxyForURL(url, host) { return \"PROXY 127.0.0.1:" + std::to_string(FClosedPort.Port()) + "\"; }");
  lScript.UseAsSystemProxy(FEnvironment);
  Run();
  ASSERT_EQ(Lines().size(), 18);
  // The WinInet channel and the XData engine follow the system's proxy; the Synapse channel has none.
  for (const int lCall : {0, 1, 4, 5})
    EXPECT_TRUE(Outcome(lCall).startsWith("Fehler: ")) << Outcome(lCall).toStdString();
  EXPECT_EQ(BoxColor(), cRed);

  lScript.SetScript("function FindProxyForURL(url, host) { return \"DIRECT\"; }");
  Run();
  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(BoxColor(), cGreen);
}

class HttpsMainProxyRunTest : public HttpsMainRunTest {
protected:
  void EnterProxy(const std::string& APassword) { FillProxyFields(FProxy.Address(), FProxy.User(), APassword); }
  std::string Target(int AServer) { return "127.0.0.1:" + std::to_string(FServers.Server(AServer).Port()); }

  TTinyProxy FProxy;
};

TEST_F(HttpsMainProxyRunTest, WrongCredentialsGiveTheProxysRefusalOnTheSynapseAndXDataLines)
{
  EnterProxy("Falsches-Passwort");
  Run();
  ASSERT_EQ(Lines().size(), 18);
  // The WinInet channel goes through the system's proxy (none here), not the entered one.
  EXPECT_EQ(Outcome(0), "Erfolgreich");
  EXPECT_EQ(Outcome(1), "Erfolgreich");
  for (int lCall = 2; lCall < 6; ++lCall) {
    const QString lOutcome = Outcome(lCall);
    const std::string lRefusal = "Fehler: Proxy " + FProxy.Address() + " refused CONNECT to " + Target(lCall % 2 + 1);
    EXPECT_TRUE(lOutcome.startsWith(QString::fromStdString(lRefusal))) << lOutcome.toStdString();
    EXPECT_FALSE(lOutcome.contains("Falsches-Passwort")) << lOutcome.toStdString();
  }
  EXPECT_EQ(BoxColor(), cRed);
}

TEST_F(HttpsMainProxyRunTest, RightCredentialsCarryTheSynapseAndXDataCallsThroughTheProxy)
{
  EnterProxy(FProxy.Password());
  Run();
  EXPECT_EQ(Lines(), AllSucceeded());
  EXPECT_EQ(BoxColor(), cGreen);
  for (const int lServer : {1, 2})
    EXPECT_TRUE(FProxy.SawConnectTo(Target(lServer))) << FProxy.Log();
}

// A proxy that echoes the request's headers in its refusal hands back the Basic token of the user's
// password; neither reaches a line of the box or the saved file, on any of the three stacks.
TEST_F(HttpsMainRunTest, AProxyThatEchoesTheCredentialsNeverShowsThePassword)
{
  const std::string lUser = "anna";
  const std::string lPassword = "Geheim-17!";
  TScriptedPeer lProxy(EchoingProxyScript());
  FEnvironment.Set("https_proxy", "http://" + lProxy.Address());
  FillProxyFields(lProxy.Address(), lUser, lPassword);
  Run();
  ASSERT_EQ(Lines().size(), 18) << Lines().join('\n').toStdString();
  const std::string lToken = BasicCredentials(lUser, lPassword).substr(6);
  for (int lCall = 0; lCall < 6; ++lCall)
    EXPECT_TRUE(Outcome(lCall).startsWith("Fehler: Proxy " + QString::fromStdString(lProxy.Address())) &&
                Outcome(lCall).contains("407"))
        << Outcome(lCall).toStdString();
  QTemporaryDir lDir;
  const QString lFileName = lDir.filePath("Fehler.txt");
  TSaveDialogAnswer lAnswer(lFileName);
  FForm.miSave->trigger();
  const QByteArray lSaved = ReadFile(lFileName);
  EXPECT_FALSE(lSaved.isEmpty());
  EXPECT_FALSE(lSaved.contains(lPassword.c_str())) << lSaved.toStdString();
  EXPECT_FALSE(lSaved.contains(lToken.c_str())) << lSaved.toStdString();
  EXPECT_TRUE(lSaved.contains("You sent: CONNECT")) << "the proxy's reason is shown, less the credentials";
}

// However short the password, only what the proxy echoes of it is hidden: the program's own words, the
// announced URLs and the proxy's and servers' hosts, ports and statuses stay as they are.
TEST_F(HttpsMainRunTest, AnEchoedPasswordIsHiddenAndTheProgramsOwnWordsStay)
{
  const std::string lUser = "anna";
  for (const std::string lPassword : {"e", "1", "er", "pw", "pwsecret"}) {
    TScriptedPeer lProxy(EchoingProxyScript(TEcho::PasswordAndHead));
    FEnvironment.Set("https_proxy", "http://" + lProxy.Address());
    FillProxyFields(lProxy.Address(), lUser, lPassword);
    Run();
    const QStringList lLines = Lines();
    ASSERT_EQ(lLines.size(), 18) << lPassword << "\n" << lLines.join('\n').toStdString();
    const QString lToken = Q(BasicCredentials(lUser, lPassword).substr(6));
    for (int lCall = 0; lCall < 6; ++lCall) {
      EXPECT_EQ(lLines[3 * lCall], Q(cAnnouncements[lCall])) << lPassword;
      const std::string lTarget = "127.0.0.1:" + std::to_string(FServers.Server(lCall % 2 + 1).Port());
      const QString lRefusal = Q("Fehler: Proxy " + lProxy.Address() + " refused CONNECT to " + lTarget +
                                 ": status 407 Password *** refused; you sent: CONNECT ");
      EXPECT_TRUE(Outcome(lCall).startsWith(lRefusal)) << lPassword << ": " << Outcome(lCall).toStdString();
      EXPECT_FALSE(Outcome(lCall).contains(lToken)) << lPassword << ": " << Outcome(lCall).toStdString();
    }
  }
}

// The WinInet channel goes through the system's proxy, and there is none here: its calls sent no password,
// so nothing of a server's text is hidden on their lines.
TEST_F(HttpsMainRunTest, APasswordIsHiddenOnlyOnTheCallsThatSentIt)
{
  TTinyProxy lProxy("anna", "e");
  FillProxyFields(lProxy.Address(), "anna", "e");
  for (const int lServer : {1, 2}) {
    FServers.RemObjects(lServer).Script({.ServerException = std::make_pair("EAuth", "password e is wrong")});
    FServers.XData(lServer).Script({.Result = false, .AError = "password e is wrong"});
  }
  Run();
  ASSERT_EQ(Lines().size(), 18) << Lines().join('\n').toStdString();
  for (const int lCall : {0, 1})
    EXPECT_TRUE(Outcome(lCall).endsWith("reported EAuth: password e is wrong")) << Outcome(lCall).toStdString();
  for (const int lCall : {2, 3})
    EXPECT_TRUE(Outcome(lCall).endsWith("reported EAuth: password *** is wrong")) << Outcome(lCall).toStdString();
  for (const int lCall : {4, 5})
    EXPECT_EQ(Outcome(lCall), "Fehler: password *** is wrong");
  for (const int lServer : {1, 2})
    EXPECT_TRUE(lProxy.SawConnectTo("127.0.0.1:" + std::to_string(FServers.Server(lServer).Port()))) << lProxy.Log();
}

TEST_F(HttpsMainProxyRunTest, EachCallTakesTheProxyFieldsAsTheyAreWhenItStarts)
{
  EnterProxy("Falsches-Passwort");
  // Corrected while the run goes on: the calls that start afterwards take the new password.
  QObject::connect(FForm.moFehler->document(), &QTextDocument::contentsChanged, &FForm, [this] {
    if (Lines().value(Lines().size() - 1) == Q(SAufrufRemObjectsSynapseServer2))
      FForm.edPasswort->setText(QString::fromStdString(FProxy.Password()));
  });
  Run();
  ASSERT_EQ(Lines().size(), 18);
  EXPECT_TRUE(Outcome(2).startsWith("Fehler: Proxy ")) << Outcome(2).toStdString();
  for (const int lCall : {0, 1, 3, 4, 5})
    EXPECT_EQ(Outcome(lCall), "Erfolgreich") << lCall;
  EXPECT_EQ(BoxColor(), cGreen);
}

} // namespace

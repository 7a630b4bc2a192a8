/*
 * Tests TSaveDialog: how it turns a '|'-separated filter string into Qt name filters, and how
 * Execute drives a QFileDialog. The fixture forces Qt's own dialog and gives the dialog a default
 * extension, a file name and a filter. ExecuteAnswered queues a zero-delay timer that fires inside
 * Execute's modal loop, finds the open QFileDialog and hands it to the test's answer. The last
 * test bypasses the dialog through the static execute hook and then puts the previous hook back.
 */
#include "platform/vcl/SaveDialog.h"

#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fields alternate description and pattern. A description that already has parentheses is kept as
// it is, while a bare one gets its patterns appended in parentheses, with ';' turned into a blank.
// A description with no pattern after it yields nothing.
TEST(TSaveDialog, NameFiltersKeepThePatternsAsGiven)
{
  const struct {
    const char* Filter;
    QStringList Expected;
  } lCases[] = {
      {"Textdateien (.txt)|.txt", {"Textdateien (.txt)"}}, // the pattern stays ".txt", without an asterisk
      {"Text files|*.txt", {"Text files (*.txt)"}},
      {"Bilder|*.png;*.jpg|Alle Dateien (*.*)|*.*", {"Bilder (*.png *.jpg)", "Alle Dateien (*.*)"}},
      {"|*.log", {"(*.log)"}},
      {"", {}},
      {"nur eine Beschreibung", {}},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(TSaveDialog::NameFilters(lCase.Filter), lCase.Expected) << lCase.Filter;
}

class SaveDialogTest : public testing::Test {
protected:
  SaveDialogTest()
  {
    // Qt's own dialog, whatever the desktop offers, so that the test can answer it.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    FDialog.SetDefaultExt(".txt");
    FDialog.SetFileName("Fehler.txt");
    FDialog.SetFilter("Textdateien (.txt)|.txt");
  }

  // Runs Execute and lets AAnswer deal with the file dialog it opens.
  bool ExecuteAnswered(const std::function<void(QFileDialog&)>& AAnswer)
  {
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop Execute
    // starts. The answer therefore sees the dialog already shown, and AAnswer stays alive because
    // Execute blocks until the dialog closes.
    QTimer::singleShot(0, [&AAnswer] {
      if (auto* lDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        AAnswer(*lDialog);
    });
    return FDialog.Execute();
  }

  // Declared first so that a QApplication exists before FForm, a QWidget, is constructed, since
  // members initialise in declaration order.
  QApplication& FApplication = TestApplication();
  QTemporaryDir FDir;
  QWidget FForm;
  TSaveDialog& FDialog = *new TSaveDialog(&FForm);
};

TEST_F(SaveDialogTest, ExecuteOffersTheFileNameAndFilterAndAddsTheDefaultExtension)
{
  QStringList lFilters;
  QString lSuffix;
  QString lOffered;
  QFileDialog::AcceptMode lMode = QFileDialog::AcceptOpen;
  const bool lAccepted = ExecuteAnswered([&](QFileDialog& ADialog) {
    lFilters = ADialog.nameFilters();
    lSuffix = ADialog.defaultSuffix();
    lMode = ADialog.acceptMode();
    lOffered = ADialog.selectedFiles().value(0);
    // A name without extension shows the suffix being added: the default extension ".txt" becomes
    // the dialog's suffix "txt", so "bericht" ends up as "bericht.txt".
    ADialog.selectFile(FDir.filePath("bericht"));
    static_cast<QDialog&>(ADialog).accept(); // QFileDialog::accept, which also adds the suffix
  });
  EXPECT_TRUE(lAccepted);
  EXPECT_EQ(lFilters, QStringList{"Textdateien (.txt)"});
  EXPECT_EQ(lSuffix, "txt");
  EXPECT_EQ(lMode, QFileDialog::AcceptSave);
  EXPECT_TRUE(lOffered.endsWith("/Fehler.txt")) << lOffered.toStdString();
  EXPECT_EQ(FDialog.FileName(), FDir.filePath("bericht.txt"));
}

TEST_F(SaveDialogTest, CancellingKeepsTheFileName)
{
  // A rejected dialog makes Execute return false and must not touch the file name set by the
  // fixture.
  EXPECT_FALSE(ExecuteAnswered([](QFileDialog& ADialog) { ADialog.reject(); }));
  EXPECT_EQ(FDialog.FileName(), "Fehler.txt");
}

TEST_F(SaveDialogTest, AnInstalledHookAnswersInPlaceOfTheDialog)
{
  // SetExecuteHook returns the hook it replaces so it can be restored. While this hook is
  // installed, Execute opens no dialog and takes the file name and the result from the lambda.
  const auto lPrevious = TSaveDialog::SetExecuteHook([](TSaveDialog& ADialog) {
    ADialog.SetFileName("/tmp/antwort.txt");
    return true;
  });
  EXPECT_TRUE(FDialog.Execute());
  EXPECT_EQ(FDialog.FileName(), "/tmp/antwort.txt");
  // EXPECT failures do not abort the test, so this restore is always reached and later tests get
  // the real dialog again.
  TSaveDialog::SetExecuteHook(lPrevious);
}

} // namespace

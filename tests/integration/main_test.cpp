// The program entry, run for real: the built program starts on the offscreen platform with an empty home
// folder, a probe plugin inside it (tests/entry) looks at its window, saves the result box through the real
// file dialog and asks the window to close; the program must end by itself with exit code 0, without a
// sanitizer's report (in the sanitizer build), and leave nothing but the saved file behind.

#include "tests/support/FolderContents.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApplication.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const QString cProgram = QStringLiteral(VELMORA_BINARY_DIR "/app/velmora");
const QString cProbeFolder = QStringLiteral(VELMORA_BINARY_DIR "/tests/entry/plugins");
constexpr int cDeadlineMs = 120'000; // the whole run, start to exit, in the sanitizer build on a loaded machine

struct TProgramRun {
  bool Finished = false;
  QProcess::ExitStatus ExitStatus = QProcess::CrashExit;
  int ExitCode = -1;
  std::multimap<std::string, std::string> Report; // the probe's lines, name to value
  std::string StandardError;
};

// The environment of a user with an empty home folder and an English locale; only the variables that Qt,
// the sanitizers and the probe read are set, the rest is the test's own.
QProcessEnvironment ProgramEnvironment(const TTempDir& AHome, const TTempDir& ARuntime, const QString& ASaveTo)
{
  QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
  for (const char* lName : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "LANGUAGE",
                            "LC_ALL", "LC_MESSAGES", "QT_PLUGIN_PATH"})
    lEnvironment.remove(lName);
  lEnvironment.insert("HOME", QString::fromStdString(AHome.Path()));
  lEnvironment.insert("XDG_RUNTIME_DIR", QString::fromStdString(ARuntime.Path()));
  lEnvironment.insert("LANG", "C");
  lEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
  lEnvironment.insert("QT_QPA_GENERIC_PLUGINS", "velmoraprobe");
  lEnvironment.insert("QT_PLUGIN_PATH", cProbeFolder);
  lEnvironment.insert("VELMORA_PROBE_SAVE", ASaveTo);
  lEnvironment.insert("LSAN_OPTIONS", "suppressions=" VELMORA_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0");
  lEnvironment.insert("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1");
  return lEnvironment;
}

TProgramRun RunProgram(const QProcessEnvironment& AEnvironment)
{
  QProcess lProcess;
  lProcess.setProcessEnvironment(AEnvironment);
  lProcess.start(cProgram, {});
  TProgramRun lRun;
  lRun.Finished = lProcess.waitForStarted() && lProcess.waitForFinished(cDeadlineMs);
  if (!lRun.Finished) {
    lProcess.kill();
    lProcess.waitForFinished();
  }
  lRun.ExitStatus = lProcess.exitStatus();
  lRun.ExitCode = lProcess.exitCode();
  lRun.StandardError = lProcess.readAllStandardError().toStdString();
  for (const QByteArray& lLine : lProcess.readAllStandardOutput().split('\n')) {
    const qsizetype lColon = lLine.indexOf(": ");
    if (lColon > 0)
      lRun.Report.emplace(lLine.left(lColon).toStdString(), lLine.mid(lColon + 2).toStdString());
  }
  return lRun;
}

std::vector<std::string> Values(const TProgramRun& ARun, const std::string& AName)
{
  std::vector<std::string> lValues;
  const auto [lBegin, lEnd] = ARun.Report.equal_range(AName);
  for (auto lEntry = lBegin; lEntry != lEnd; ++lEntry)
    lValues.push_back(lEntry->second);
  return lValues;
}

TEST(ProgramEntry, StartsIntoItsGermanWindowSavesAndEndsCleanlyWhenClosed)
{
  TestApplication(); // QProcess needs an application object for its notifications
  ASSERT_TRUE(std::filesystem::exists(cProgram.toStdString())) << cProgram.toStdString();
  const TTempDir lHome;
  const TTempDir lRuntime; // Qt wants a private runtime folder; outside the home folder, as on a desktop
  std::filesystem::permissions(lRuntime.Path(), std::filesystem::perms::owner_all);
  const std::string lSaved = lHome.File("Fehler.txt");

  const TProgramRun lRun = RunProgram(ProgramEnvironment(lHome, lRuntime, QString::fromStdString(lSaved)));

  ASSERT_TRUE(lRun.Finished) << "the program did not end within " << cDeadlineMs << " ms\n" << lRun.StandardError;
  EXPECT_EQ(lRun.ExitStatus, QProcess::NormalExit) << lRun.StandardError;
  EXPECT_EQ(lRun.ExitCode, 0) << lRun.StandardError;
  for (const char* lReport : {"Sanitizer", "runtime error", "velmora:"})
    EXPECT_EQ(lRun.StandardError.find(lReport), std::string::npos) << lRun.StandardError;

  EXPECT_EQ(Values(lRun, "caption"), std::vector<std::string>{"Velmora"}) << "the window was shown once";
  EXPECT_EQ(Values(lRun, "size"), std::vector<std::string>{"818x474"});
  EXPECT_EQ(Values(lRun, "exposed"), std::vector<std::string>{"yes"});
  // Qt's own texts are German although the locale is C.
  EXPECT_EQ(Values(lRun, "save dialog caption"), std::vector<std::string>{"Speichern unter"});
  EXPECT_EQ(Values(lRun, "dialog"), std::vector<std::string>{"Speichern unter"});
  EXPECT_EQ(Values(lRun, "dialog button"), (std::vector<std::string>{"S&peichern", "Abbrechen"}));
  EXPECT_TRUE(Values(lRun, "message").empty()) << Values(lRun, "message").front();
  EXPECT_EQ(Values(lRun, "closing"), std::vector<std::string>{"Velmora"});

  // The empty result box went into the chosen file; the file dialog's history went nowhere.
  EXPECT_EQ(FolderContents(lHome.Path()), std::vector<std::string>{"Fehler.txt"});
  EXPECT_EQ(std::filesystem::file_size(lSaved), 0u);
}

} // namespace
